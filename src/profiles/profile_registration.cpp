#include "profiles/profile_registration.h"

#include "analysis/profile_loading.h"
#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/header_panel.h"
#include "profiles/profile_lists.h"
#include "core/plain_names.h"

#include <QListWidget>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

namespace profiles {
namespace {

// The position (1-based) of the first entry of the list equal to the name, 0 when none.
int findListed(const QListWidget* list, const std::string& name) {
  for (int i = 0; i < list->count(); ++i)
    if (core::uStrEqual(list->item(i)->text().toStdString(), name)) return i + 1;
  return 0;
}

bool askToReplace(const std::string& name) {
  const std::string text =
      "指定されたプロファイル名は既に登録されています。\nプロファイル名：" + name + "\n\n置き換えますか？";
  return platform::msgBox(text, platform::Buttons::YesNo, platform::Icon::Question, "確認", 2) == platform::Answer::Yes;
}

// A file whose name cannot name the profile's copy (a folder part, characters the file systems
// refuse, no CP932 form) is refused before anything is read.
bool refuseFileName(const std::string& path, const std::string& name, const std::string& fileName) {
  const std::string onDisk = std::filesystem::path(path).filename().string();
  if (core::isPlainFileName(fileName) && core::isPlainFileName(name) && onDisk == fileName) return false;
  platform::msgBox("プロファイル名として使用できないファイル名です。\nファイル名：" + onDisk + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  return true;
}

// Today's whole day number: the date of registration, whatever the time of day.
int today() {
  const core::LocalDateTime now = core::currentLocalDateTime();
  return core::DateSerial(now.year, now.month, now.day);
}

// Makes sure the profile folder exists, then copies the file in under its name. A copy of the
// same name in another letter case is removed first, so the copy's name is the profile's file name.
void copyIntoProject(const std::string& path, const std::string& fileName) {
  const std::string folder = profileFolder();
  if (!core::DirCheck(folder)) std::filesystem::create_directories(folder);
  const std::string target = core::flAddDirSep(folder) + fileName;
  const std::string existing = findFileIgnoringCase(folder, fileName);
  std::error_code error;
  if (!existing.empty() && existing != target && !std::filesystem::equivalent(existing, core::nativePath(path), error))
    core::DeleteFile(existing);
  core::uFileCopy_A(path, target);
}

}  // namespace

void addProfileColours(mainwindow::frmTop& top, int n) {
  for (const ColourColumnSpec& column : colourColumnTable(top)) {
    mainwindow::ControlArray<QPushButton>& buttons = *column.buttons;
    if (n >= 2) buttons.load(n - 1);
    QPushButton* button = buttons[n - 1];
    if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    const double h = mainwindow::heightOf(buttons[0]);
    mainwindow::setHeight(column.panel, h * n);
    // Button n - 1 stands level with list entry n - 1: one list row (whole pixels) per profile.
    mainwindow::setTop(button, mainwindow::toTwips(colourRowPixels(buttons[0])) * (n - 1));
    const int m = column.palette == 1 ? core::gPaletteCount1 : core::gPaletteCount2;
    const std::vector<int>& palette = column.palette == 1 ? core::gPalette1 : core::gPalette2;
    // Without palette colours the buttons are black.
    const int index = m > 0 ? (n - 1) % m + 1 : 0;
    const int colour = index > 0 && index < static_cast<int>(palette.size()) ? palette[index] : 0;
    mainwindow::setBackColor(button, static_cast<std::uint32_t>(colour));
    button->show();
    button->setText(QString());
  }
}

int appendProfileRows(mainwindow::frmTop& top, const std::string& name) {
  for (QListWidget* list : pageLists(top)) addListItem(list, name, listRowPixels(top, list));
  const int n = top.page1->lstProfile->count();
  addProfileColours(top, n);
  return n;
}

bool AddProfileList(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace) {
  std::string current;  // the file being registered, named by the error message
  try {
    QListWidget* lstProfile = top.page1->lstProfile;
    core::typProject& project = loadedProject(top);
    int selected = 0;
    std::vector<int> positions;
    std::vector<std::string> names;
    platform::subGetSelectList(lstProfile, selected, positions, names);

    // The files are read side by side first; what reading one showed or raised comes out where
    // it is taken in below, and a file never taken in leaves no trace.
    std::vector<core::typProfile> loaded(static_cast<size_t>(std::max(count, 0)) + 1);
    std::vector<char> read(loaded.size(), 0);
    std::vector<std::vector<platform::MessageRequest>> shown(loaded.size());
    std::vector<std::exception_ptr> failed(loaded.size());
    core::parallelFor(count, [&](int k) {
      const size_t i = static_cast<size_t>(k) + 1;
      core::runHeld([&](int) { read[i] = analysis::LoadProfileData(files[i], loaded[i]); }, k, shown[i], failed[i]);
    });

    for (int i = 1; i <= count; ++i) {
      const std::string& path = files[static_cast<size_t>(i)];
      current = path;
      const std::string name = core::flGetFileNameNonExt(path);
      const std::string fileName = core::flGetFileName(path);
      if (refuseFileName(path, name, fileName)) return false;

      int n = findListed(lstProfile, name);
      if (n > 0 && askReplace && !askToReplace(name)) continue;

      platform::showHeldMessages(shown[static_cast<size_t>(i)]);
      if (failed[static_cast<size_t>(i)]) std::rethrow_exception(failed[static_cast<size_t>(i)]);
      if (!read[static_cast<size_t>(i)]) return false;
      core::typProfile work = std::move(loaded[static_cast<size_t>(i)]);
      work.Reserved = 0;
      work.FileType = 0;
      work.FullPath = path;
      work.FileName = fileName;

      if (n == 0) {
        n = appendProfileRows(top, name);
        project.ProfileCount += 1;
        project.Profiles.resize(static_cast<size_t>(project.ProfileCount) + 1);
      }

      copyIntoProject(path, fileName);

      core::typProfile& profile = project.Profiles[static_cast<size_t>(n)];
      profile = std::move(work);
      profile.Info.RouteName = name;
      profile.Info.MeasureDate = today();
      profile.Info.Comment.clear();

      if (selected == 1 && positions[1] == n) {
        Disp緒元情報(top, profile);
        if (top.routines.ReDraw_Profile) top.routines.ReDraw_Profile();
      }
    }
    core::gModified = true;
    return true;
  } catch (const std::exception& e) {
    // Several files may be added at once: the message names the one that failed, and the line of
    // a data line that could not be read.
    std::string text = core::errorDescription(e) + "\n" + "AddProfileList";
    if (!current.empty()) text += "\n\nファイル名：" + current;
    if (const auto* line = dynamic_cast<const core::ERDDataLineError*>(&e))
      text += "\n行番号：" + std::to_string(line->line());
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Critical, core::kAppTitle);
    return false;
  }
}

}  // namespace profiles
