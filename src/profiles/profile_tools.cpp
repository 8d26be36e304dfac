/*
 * Implements the frame shared by the four profile tool windows and installs them behind the Tools
 * menu. The constructor lays out the list and the two buttons and wires them. loadFrame fills the
 * list from gToolProfiles so that list row k-1 is entry k. A press of the register button runs
 * checkInput and then runTool. runTool calls prepareRun once, then the subclass's computeProfile
 * on a copy of each selected entry's header. It writes each result to the temporary folder,
 * registers every written file in one AddProfileList call and then deletes the temporary files.
 * Each new result joins the list and gToolProfiles at once, so the two stay in step.
 */
#include "profiles/profile_tools.h"

#include "core/app_globals.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tool_inputs.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/form_routines.h"
#include "profiles/profile_registration.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace profiles {
namespace {

using mainwindow::gToolProfiles;

using platform::BusyCursor;

// The 1-based position of the first list item equal to the name (case and surrounding blanks
// ignored), 0 when none.
int findItem(const QListWidget* list, const std::string& name) {
  // List rows are 0-based and gToolProfiles entries are 1-based, so row i is reported as position
  // i + 1.
  for (int i = 0; i < list->count(); ++i)
    if (core::uStrEqual(list->item(i)->text().toStdString(), name)) return i + 1;
  return 0;
}

}  // namespace

// All geometry is in twips and converted by toPixels. The cancel button keeps the same margin from
// the right edge as the register button has from the left: width 5000 and listFrame.left 120 put
// it at 5000 - 120 - 1935 = 2945.
frmProfileTool::frmProfileTool(mainwindow::frmTop& top, const char* name, const char* title, double width,
                               double height, mainwindow::Twips listFrame, double buttonTop, QWidget* parent)
    : QDialog(parent), top_(top) {
  using namespace mainwindow;
  setObjectName(QString::fromUtf8(name));
  setWindowTitle(QString::fromUtf8(title));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(toPixels(width), toPixels(height));
  fraProfile = makeFrame(this, QStringLiteral("fraProfile"), QStringLiteral("対象プロファイル"), listFrame);
  // The list is inset in its frame by 120 at the left and 300 at the top, and is 240 narrower and
  // 420 shorter than the frame.
  lstProfile = makeList(fraProfile, QStringLiteral("lstProfile"),
                        {120, 300, listFrame.width - 240, listFrame.height - 420}, true);
  constexpr double kButtonWidth = 1935, kButtonHeight = 495;
  cmdProfile登録 = makeButton(this, QStringLiteral("cmdProfile登録"), QString(),
                              {listFrame.left, buttonTop, kButtonWidth, kButtonHeight});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"),
                         {width - listFrame.left - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight});
  connect(lstProfile, &QListWidget::itemSelectionChanged, this, [this] { lstProfile_Click(); });
  connect(cmdProfile登録, &QPushButton::clicked, this, [this] { cmdProfile登録_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmProfileTool::loadFrame() {
  cmdProfile登録->setEnabled(false);
  cmdProfile登録->setText(QStringLiteral("登録"));
  lstProfile->clear();
  // Entry i goes to row i - 1, named by its file name without extension; findItem and runTool
  // depend on this order.
  for (int i = 1; i <= gToolProfiles.Count; ++i)
    lstProfile->addItem(
        QString::fromStdString(core::flGetFileNameNonExt(gToolProfiles.Items[static_cast<size_t>(i)].Name)));
  platform::uFormCenter(this);
}

void frmProfileTool::lstProfile_Click() {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(lstProfile, count, positions, texts);
  // Registering needs at least one selected profile.
  cmdProfile登録->setEnabled(count >= 1);
}

void frmProfileTool::cmdProfile登録_Click() {
  if (running_) return;
  running_ = true;
  try {
    // When checkInput returns false it has already shown its warning and nothing runs; an error
    // from the run is shown in a box instead of leaving the handler.
    if (checkInput()) runTool();
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdProfile登録_Click", core::errorDescription(e));
  }
  running_ = false;
}

void frmProfileTool::cmdCancel_Click() { reject(); }

void frmProfileTool::warnInput(const std::string& text, QWidget* box) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "Error");
  platform::uSetFocus(box);
}

ToolOutcome frmProfileTool::kpNotReached() { return {false, {}, "指定されたKPの位置にデータが見つかりませんでした。"}; }

bool frmProfileTool::writeNewProfile(const std::string& newName, core::typERDHeader&& header,
                                     std::vector<std::string>& paths) {
  const std::string fileName = newName + ".ERD";
  // The name is checked before anything is written, so a refused name leaves no file and no list
  // entry.
  if (!core::isPlainFileName(fileName)) {
    platform::msgBox(
        "プロファイル名として使用できない名前です。\nプロファイル名：" + newName + "\n\n確認してください。",
        platform::Buttons::OK, platform::Icon::Exclamation, "Error");
    return false;
  }
  // The file goes to the temporary folder and its path is collected, so runTool can register it
  // and delete it afterwards.
  const std::string path = core::flAddDirSep(core::gTempPath) + fileName;
  core::WriteERD(path, header);
  paths.push_back(path);

  // A name already offered is replaced at its position, so that list position k stays entry k.
  mainwindow::typToolProfile entry{core::flGetFileName(path), std::move(header)};
  const int position = findItem(lstProfile, newName);
  if (position > 0) {
    // If the list and gToolProfiles have drifted apart, this raises an error instead of writing
    // past the last entry.
    if (position > gToolProfiles.Count) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    gToolProfiles.Items[static_cast<size_t>(position)] = std::move(entry);
    return true;
  }
  lstProfile->addItem(QString::fromStdString(newName));
  // Resizing to Count + 1 first makes push_back land at index Count + 1, because element 0 is
  // unused. For example, Count 3 gives size 4 (indexes 0..3), the new entry lands at 4, and Count
  // becomes 4.
  gToolProfiles.Items.resize(static_cast<size_t>(gToolProfiles.Count) + 1);
  gToolProfiles.Items.push_back(std::move(entry));
  gToolProfiles.Count += 1;
  return true;
}

void frmProfileTool::runTool() {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  // positions and texts are read from index 1, matching the 1-based selection.
  platform::subGetSelectList(lstProfile, count, positions, texts);
  if (count == 0) return;

  const BusyCursor busy;
  // The empty element 0 makes written paths 1..m, as AddProfileList takes them.
  std::vector<std::string> paths{std::string()};  // 1..m
  // A profile whose result cannot be made or written is named at the end; the others go on.
  core::ProfileWrites writes;
  try {
    if (prepareRun()) {
      for (int k = 1; k <= count; ++k) {
        const int position = positions[static_cast<size_t>(k)];
        if (position < 1 || position > gToolProfiles.Count) core::raise(core::ErrorNumber::SubscriptOutOfRange);
        const std::string& name = texts[static_cast<size_t>(k)];
        writes.attemptOwnFile(name, [&] {
          // computeProfile works on a copy, so the offered entry keeps its original header.
          core::typERDHeader header = gToolProfiles.Items[static_cast<size_t>(position)].Header;
          const ToolOutcome outcome = computeProfile(name, gToolProfiles.Items[static_cast<size_t>(position)], header);
          // A profile the tool cannot take is named at the end with the reason, as a failed write is.
          if (!outcome.reason.empty()) core::raise(core::ErrorNumber::ApplicationDefined, outcome.reason);
          // The new name is the selected name plus the tool's suffix. A false result from
          // writeNewProfile (a refused name) skips only this profile.
          if (outcome.write) writeNewProfile(name + outcome.suffix, std::move(header), paths);
        });
      }
    }
  } catch (const std::exception& e) {
    // The profiles written before the failure are still registered; the temporary files go in any case.
    core::ShowErrorBox("cmdProfile登録_Click", core::errorDescription(e));
  }
  // Files written before a caught failure are still registered.
  const int m = static_cast<int>(paths.size()) - 1;
  if (m > 0) AddProfileList(top_, m, paths, false);
  // The temporary files are deleted only after registration has read them.
  for (int k = 1; k <= m; ++k) core::DeleteFile(paths[static_cast<size_t>(k)]);
  writes.showEnd({}, core::kNotMadeHeading);
}

void installProfileTools(mainwindow::frmTop& top) {
  // The routine installed before is kept, so indexes other than 0 to 3 still reach it.
  std::function<void(int)> previous = top.routines.showToolWindow;
  // top is captured by reference, so the installed routine must not outlive the main window.
  top.routines.showToolWindow = [&top, previous](int index) {
    std::unique_ptr<frmProfileTool> window;
    switch (index) {
      case 0:
        window = std::make_unique<frmTools_プロファイル合成>(top, &top);
        break;
      case 1:
        window = std::make_unique<frmTools_高さシフト>(top, &top);
        break;
      case 2:
        window = std::make_unique<frmTools_始終点逆転>(top, &top);
        break;
      case 3:
        window = std::make_unique<frmTools_プロファイル切出し>(top, &top);
        break;
      default:
        if (previous) previous(index);
        return;
    }
    // The window runs modally and is destroyed when the routine returns, through the unique_ptr.
    window->exec();
  };
}

}  // namespace profiles
