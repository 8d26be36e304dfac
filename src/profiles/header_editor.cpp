#include "profiles/header_editor.h"

#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/project_records.h"
#include "core/record_housekeeping.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/windows_color.h"
#include "profiles/header_panel.h"
#include "profiles/profile_lists.h"

#include <filesystem>
#include <system_error>

namespace profiles {
namespace {

using mainwindow::frmTop;

constexpr const char* kBar = "｜";

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }
std::string tagOf(const QWidget* box) { return platform::textTag(box).toStdString(); }

bool holdsBar(const std::string& title) { return title.find(kBar) != std::string::npos; }

std::string titleBarWarning(const std::string& fileName) {
  std::string text =
      std::string("プロファイルのタイトル文字列に") + "  \"" + kBar + "\" (0x8162) は使用できません。\n\n";
  if (!fileName.empty()) text += "ファイル名：" + fileName + "\n\n";
  return text + "確認してください。";
}

void warnTitleBar(const std::string& fileName) {
  platform::msgBox(titleBarWarning(fileName), platform::Buttons::OK, platform::Icon::Exclamation,
                   "プロファイルデータ不正");
}

// The profile of the Profile page list's current entry, or none.
core::typProfile* currentEntryProfile(frmTop& top) {
  core::typProject& project = loadedProject(top);
  const int k = top.page1->lstProfile->currentRow() + 1;
  if (k < 1 || k > project.ProfileCount || k >= static_cast<int>(project.Profiles.size())) return nullptr;
  return &project.Profiles[static_cast<size_t>(k)];
}

// The two ERD commands rewrite the profile's own file only when the stored full path names an
// existing regular ".ERD" file; anything else (a path from a project file pointing elsewhere, a
// folder, a link, a profile without a file) is refused with a warning.
bool isRewritableErdFile(const std::string& path) {
  if (core::Trim(path).empty() || !core::uStrEqual(core::flGetExtension(path), "ERD")) return false;
  const std::filesystem::path native(core::nativePath(path));
  if (!native.is_absolute()) return false;
  std::error_code error;
  return std::filesystem::symlink_status(native, error).type() == std::filesystem::file_type::regular;
}

void warnNoErdFile(const std::string& path) {
  platform::msgBox("書き換えるERDファイルが見つかりません。\n\nファイル名：" + path + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

bool confirmRewrite(const std::string& what, const std::string& path) {
  return platform::msgBox(what + "\n\n" + path + "\n\nよろしいですか？", platform::Buttons::OKCancel,
                          platform::Icon::Question, "確認") == platform::Answer::OK;
}

// Two texts of a number box hold the same value when both are blank or both hold the same number
// (a blank box holds no value, so 0 typed into it is a change).
bool sameNumber(const std::string& a, const std::string& b) {
  return core::Trim(a).empty() == core::Trim(b).empty() && core::uCDbl(a) == core::uCDbl(b);
}

// A box whose number changed since its saved text: the position box is rebuilt, the overwrite
// button follows it, and the change is committed to the saved text. Two texts with the same
// number are no change; text that is no number changes nothing (it is refused when stored).
void commitChangedNumber(frmTop& top, QLineEdit* box) {
  if (!frmTop::headerNumberAccepted(box)) return;
  const std::string now = textOf(box);
  if (sameNumber(tagOf(box), now)) return;
  top.page1->txt緒元[9]->setText(q(get位置情報(top)));
  chkDat_ERD上書き(top);
  platform::setTextTag(box, q(now));
}

// A number box marked as holding no number (blue, by the colouring or by a refused store) loses
// the mark as soon as it holds a value the record can take: it takes the panel's usual colours for
// what it now shows.
void releaseNoNumberMark(frmTop& top, QLineEdit* box) {
  const QColor noNumber = platform::qColorFromWindows(mainwindow::rgb(0, 0, 255));
  if (box->palette().color(QPalette::Base) != noNumber || !frmTop::headerNumberAccepted(box)) return;
  platform::uTextColorNormal(box);
  chkDat_不正項目の色表示(top, 1);
}

}  // namespace

void chkDat_ERD上書き(frmTop& top) {
  mainwindow::ProfilePage& page = *top.page1;
  if (core::Trim(tagOf(page.cmdERD上書き)).empty()) return;
  QLineEdit* position = page.txt緒元[9];
  const bool changed = position->text() != platform::textTag(position);
  position->setEnabled(changed);
  page.cmdERD上書き->setEnabled(changed);
}

bool refuseTitleBar(const std::string& title, const std::string& fileName) {
  if (!holdsBar(title)) return false;
  warnTitleBar(fileName);
  return true;
}

bool chkDat_プロファイルタイトル(frmTop& top, int checks) {
  if ((checks & 1) == 0) return true;
  const core::typProject& project = loadedProject(top);
  QLineEdit* titleBox = top.page1->txt緒元[5];
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k) {
    const core::typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    // The current profile's title may still be an edit in the panel that was not stored.
    const bool offending = holdsBar(profile.ERDHeader.Title) || (k == core::gCurProfile && holdsBar(textOf(titleBox)));
    if (!offending) continue;
    top.setCurrentPage(1);
    platform::uSetFocus(titleBox);
    warnTitleBar(profile.FileName);
    return false;
  }
  return true;
}

void txt緒元_Change(frmTop& top, int index) {
  // The start KP box's warning colour follows what it holds at every keystroke.
  if (index == 7) colourHeaderField(top, 7);
  if (top.EventStopLocal || index != 7) return;
  txt緒元_LostFocus(top, 7);
}

void txt緒元_KeyPress(frmTop& top, int index, int keyAscii) {
  if (top.EventStopLocal || keyAscii != 13) return;
  core::typProject& project = loadedProject(top);
  const int k = core::gCurProfile;
  if (k < 1 || k > project.ProfileCount) return;
  const std::string startKP = textOf(top.page1->txt緒元[7]);
  if (core::Trim(startKP).empty()) return;
  if (core::uCDbl(startKP) != project.Profiles[static_cast<size_t>(k)].ERDHeader.StartKP) {
    if (top.routines.lstProfile_Click) top.routines.lstProfile_Click();
    top.markPages({2, 3, 4, 6, 10, 11, 12, 13});
  }
  if (index == 7) txt緒元_LostFocus(top, 7);
}

void txt緒元_LostFocus(frmTop& top, int index) {
  if (index == 7) commitChangedNumber(top, top.page1->txt緒元[7]);
}

void txt補修計画範囲_Change(frmTop& top, int index) {
  if (QLineEdit* box = top.page1->txt補修計画範囲[index]) releaseNoNumberMark(top, box);
  chk補修計画範囲_Click(top);
}

void txt補修計画範囲_KeyPress(frmTop& top, int index, int keyAscii) {
  if (top.EventStopLocal || keyAscii != 13) return;
  txt補修計画範囲_LostFocus(top, index);
}

void txt補修計画範囲_LostFocus(frmTop& top, int index) {
  if (QLineEdit* box = top.page1->txt補修計画範囲[index]) commitChangedNumber(top, box);
}

void chk補修計画範囲_Click(frmTop& top) {
  core::typProject& project = loadedProject(top);
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k)
    core::InvalidateRepairWaves(project.Profiles[static_cast<size_t>(k)].Analysis.RepairStudy);
  if (top.routines.repairWavesStale) top.routines.repairWavesStale();
}

void cmd位置情報クリア_Click(frmTop& top) {
  mainwindow::ProfilePage& page = *top.page1;
  QLineEdit* startKP = page.txt緒元[7];
  // Red behind the text colour the box had before it was emptied.
  const std::uint32_t textColour = mainwindow::foreColor(startKP);
  startKP->setText(QString());
  platform::uTextColorSet(startKP, mainwindow::rgb(255, 0, 0), textColour);
  page.optKP[0]->setChecked(true);
  page.opt上下[2]->setChecked(true);
  std::vector<QWidget*> boxes;
  for (int i : page.txt緒元.indexes()) boxes.push_back(page.txt緒元[i]);
  platform::uSetTagFromText(boxes);
}

void cmdERD修正_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  try {
    core::typProfile* profile = currentEntryProfile(top);
    if (!profile) return;
    const std::string path = profile->FullPath;
    if (!isRewritableErdFile(path)) {
      warnNoErdFile(path);
      return;
    }
    if (!confirmRewrite("下記のERDファイルを実データ件数で書き換えます。", path)) return;

    core::typERDHeader copy = profile->ERDHeader;
    const int n = copy.NumSamples;
    const std::vector<double>& working = profile->Analysis.Profile.Values;
    if (n < 0 || working.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    copy.Elevations.assign(working.begin(), working.begin() + n + 1);
    core::WriteERD(path, copy);
    profile->Held.Source = core::heldContentOf(copy);

    core::typERDHeader& header = profile->ERDHeader;
    header.NumSamples = n;
    header.NumSamplesHeader = n;
    profile->Analysis.PointCount = n;
    header.Elevations.resize(static_cast<size_t>(n) + 1);
    top.markAllPages();
    if (top.routines.ReDraw_Profile) top.routines.ReDraw_Profile();
    mainwindow::ProfilePage& page = *top.page1;
    page.txt緒元[4]->setText(QString::number(n));
    page.txt緒元[10]->setText(QString::number(n));
    page.cmdERD修正->setEnabled(false);
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdERD修正_Click", core::errorDescription(e));
  }
}

void cmdERD上書き_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  try {
    mainwindow::ProfilePage& page = *top.page1;
    core::typProfile* profile = currentEntryProfile(top);
    if (!profile) return;
    const std::string path = profile->FullPath;
    QLineEdit* position = page.txt緒元[9];
    const auto done = [&] {
      position->setEnabled(false);
      platform::setTextTag(position, position->text());
      page.cmdERD上書き->setEnabled(false);
    };
    if (!isRewritableErdFile(path)) {
      warnNoErdFile(path);
      done();
      return;
    }
    if (!confirmRewrite("下記のERDファイルのタイトル情報を書き換えます。", path)) return;
    // A bar in the title would shift the position fields of the title line.
    const std::string title = core::Trim(textOf(page.txt緒元[5]));
    if (holdsBar(title)) {
      warnTitleBar(profile->FileName);
      return;
    }
    std::string line = title;
    const std::string positionText = core::Trim(textOf(position));
    if (!positionText.empty()) line += kBar + positionText;
    if (!core::UpdateERD(path, line, false)) return;
    // The closing question goes by what the file now holds, also for a profile opened from a project.
    profile->Held.Source = core::heldContentOfFile(path);
    done();
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdERD上書き_Click", core::errorDescription(e));
  }
}

void cmd補修計画範囲確認_Click(frmTop& top, int) {
  top.setCurrentPage(1);
  platform::uSetFocus(top.page1->chk補修計画範囲);
}

void installHeaderEditor(frmTop& top) {
  frmTop* window = &top;
  top.routines.chkDat_ERD上書き = [window] { chkDat_ERD上書き(*window); };
  mainwindow::ProfilePage& page = *top.page1;
  for (int i : page.txt緒元.indexes()) {
    QLineEdit* box = page.txt緒元[i];
    QObject::connect(box, &QLineEdit::textChanged, window, [window, i] { txt緒元_Change(*window, i); });
    QObject::connect(box, &QLineEdit::returnPressed, window, [window, i] { txt緒元_KeyPress(*window, i, 13); });
    mainwindow::onFocusOut(box, [window, i] { txt緒元_LostFocus(*window, i); });
    mainwindow::selectAllOnFocus(box);
  }
  for (int i : page.txt補修計画範囲.indexes()) {
    QLineEdit* box = page.txt補修計画範囲[i];
    QObject::connect(box, &QLineEdit::textChanged, window, [window, i] { txt補修計画範囲_Change(*window, i); });
    QObject::connect(box, &QLineEdit::returnPressed, window, [window, i] { txt補修計画範囲_KeyPress(*window, i, 13); });
    mainwindow::onFocusOut(box, [window, i] { txt補修計画範囲_LostFocus(*window, i); });
    mainwindow::selectAllOnFocus(box);
  }
  QObject::connect(page.chk補修計画範囲, &QCheckBox::toggled, window, [window] { chk補修計画範囲_Click(*window); });
  QObject::connect(page.cmd位置情報クリア, &QPushButton::clicked, window,
                   [window] { cmd位置情報クリア_Click(*window); });
  QObject::connect(page.cmdERD修正, &QPushButton::clicked, window, [window] { cmdERD修正_Click(*window); });
  QObject::connect(page.cmdERD上書き, &QPushButton::clicked, window, [window] { cmdERD上書き_Click(*window); });
  for (int i : top.cmd補修計画範囲確認.indexes())
    QObject::connect(top.cmd補修計画範囲確認[i], &QPushButton::clicked, window,
                     [window, i] { cmd補修計画範囲確認_Click(*window, i); });
}

}  // namespace profiles
