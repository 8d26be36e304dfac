#include "profiles/profile_registration.h"

#include "analysis/profile_loading.h"
#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/project_records.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/text_file.h"
#include "profiles/header_panel.h"
#include "profiles/profile_lists.h"
#include "core/plain_names.h"

#include <QListWidget>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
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

// A file whose name can name the profile's copy: no folder part, no character the file systems
// refuse, a CP932 form.
bool plainFileName(const std::string& path, const std::string& name, const std::string& fileName) {
  return core::isPlainFileName(fileName) && core::isPlainFileName(name) &&
         std::filesystem::path(path).filename().string() == fileName;
}

// Any other file name is refused before anything is registered.
bool refuseFileName(const std::string& path, const std::string& name, const std::string& fileName) {
  if (plainFileName(path, name, fileName)) return false;
  platform::msgBox("プロファイル名として使用できないファイル名です。\nファイル名：" +
                       std::filesystem::path(path).filename().string() + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  return true;
}

// Today's whole day number: the date of registration, whatever the time of day.
int today() {
  const core::LocalDateTime now = core::currentLocalDateTime();
  return core::DateSerial(now.year, now.month, now.day);
}

// The copy of a file for the project's profile folder, made before the file is read: the profile
// is read from it, so the profile and its copy hold the same bytes whatever becomes of the file
// meanwhile. It waits beside its target under a temporary name until the profile is registered.
class StagedCopy {
 public:
  StagedCopy(const std::string& source, const std::string& fileName)
      : target_(core::nativePath(core::flAddDirSep(profileFolder()) + fileName)), temp_(target_) {
    // A folder, a named pipe or a device is refused by its kind, before anything waits on it.
    notOrdinary_ = platform::notOrdinaryFile(core::nativePath(source));
    if (!notOrdinary_.empty()) {
      error_ = std::make_error_code(std::errc::invalid_argument);
      return;
    }
    // As the program's other new files: the permissions the umask leaves, not the source's. A
    // write that fails keeps its own reason (no space left on the device, say).
    if (const platform::WriteResult copied = platform::copyIntoNewFile(core::nativePath(source), temp_.path()); !copied)
      error_.assign(copied.error, std::generic_category());
  }
  const std::error_code& error() const { return error_; }
  // Why the source is no ordinary file; "" for an ordinary one.
  const std::string& notOrdinary() const { return notOrdinary_; }
  std::string path() const { return temp_.path().string(); }

  // Puts the copy in place of any copy of the same name, also in another letter case (unless
  // that is the file registered itself), so the copy's name is the profile's file name.
  void commit(const std::string& source) {
    const std::string existing = findFileIgnoringCase(profileFolder(), target_.filename().string());
    if (!platform::syncFile(temp_.path())) {
      error_.assign(errno, std::generic_category());
      return;
    }
    std::filesystem::rename(temp_.path(), target_, error_);
    if (error_) return;
    std::error_code ignored;
    if (!existing.empty() && existing != target_.string() &&
        !std::filesystem::equivalent(existing, core::nativePath(source), ignored))
      core::DeleteFile(existing);
    if (!platform::syncFolder(target_.parent_path())) error_.assign(errno, std::generic_category());
  }

 private:
  std::filesystem::path target_;
  platform::SaveTemporary temp_;
  std::error_code error_;
  std::string notOrdinary_;
};

// A file that could not be copied into the project is named with the system's reason, one that is
// no ordinary file with its kind; it is not registered.
void reportCopyFailure(const std::string& path, const StagedCopy& copy) {
  const std::string text = copy.notOrdinary().empty()
                               ? "プロジェクトにファイルをコピーできませんでした。（" + copy.error().message() + "）"
                               : copy.notOrdinary();
  platform::msgBox(text + "\nファイル名：" + path + "\n\nこのファイルは登録されていません。", platform::Buttons::OK,
                   platform::Icon::Exclamation, core::kAppTitle);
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

namespace {

// AddProfileList without its last word: the profiles registered with stand-ins for text without a
// CP932 form are added to `standIns`.
bool registerFiles(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace,
                   std::vector<core::StandIns>& standIns) {
  std::string current;  // the file being registered, named by the error message
  try {
    QListWidget* lstProfile = top.page1->lstProfile;
    core::typProject& project = loadedProject(top);
    int selected = 0;
    std::vector<int> positions;
    std::vector<std::string> names;
    platform::subGetSelectList(lstProfile, selected, positions, names);

    // Each file is copied into the profile folder and read from its copy, side by side, first;
    // what reading one showed or raised comes out where it is taken in below, and a file never
    // taken in leaves no trace.
    if (count > 0) {
      const std::string folder = profileFolder();
      if (!core::DirCheck(folder)) std::filesystem::create_directories(folder);
    }
    std::vector<core::typProfile> loaded(static_cast<size_t>(std::max(count, 0)) + 1);
    std::vector<std::unique_ptr<StagedCopy>> copies(loaded.size());
    std::vector<char> read(loaded.size(), 0);
    std::vector<std::vector<std::string>> replaced(loaded.size());
    std::vector<std::vector<platform::MessageRequest>> shown(loaded.size());
    std::vector<std::exception_ptr> failed(loaded.size());
    core::parallelFor(count, [&](int k) {
      const size_t i = static_cast<size_t>(k) + 1;
      core::runHeld(
          [&](int) {
            const std::string& path = files[i];
            const std::string fileName = core::flGetFileName(path);
            if (!plainFileName(path, core::flGetFileNameNonExt(path), fileName)) return;
            copies[i] = std::make_unique<StagedCopy>(path, fileName);
            if (!copies[i]->error())
              read[i] = analysis::LoadProfileData(copies[i]->path(), loaded[i], path, &replaced[i]);
            // The file holds the profile as read, until the profile changes.
            if (read[i]) loaded[i].Held.Source = core::heldContentOf(loaded[i].ERDHeader);
          },
          k, shown[i], failed[i]);
    });

    bool allCopied = true;
    for (int i = 1; i <= count; ++i) {
      const size_t at = static_cast<size_t>(i);
      const std::string& path = files[at];
      current = path;
      const std::string name = core::flGetFileNameNonExt(path);
      const std::string fileName = core::flGetFileName(path);
      if (refuseFileName(path, name, fileName)) return false;
      if (copies[at] && copies[at]->error()) {
        reportCopyFailure(path, *copies[at]);
        allCopied = false;
        continue;
      }

      int n = findListed(lstProfile, name);
      if (n > 0 && askReplace && !askToReplace(name)) continue;

      platform::showHeldMessages(shown[at]);
      if (failed[at]) std::rethrow_exception(failed[at]);
      if (!read[at]) return false;
      copies[at]->commit(path);
      if (copies[at]->error()) {
        reportCopyFailure(path, *copies[at]);
        allCopied = false;
        continue;
      }
      copies[at].reset();
      core::typProfile work = std::move(loaded[at]);
      work.Reserved = 0;
      work.FileType = 0;
      work.FullPath = path;
      work.FileName = fileName;

      if (n == 0) {
        n = appendProfileRows(top, name);
        project.ProfileCount += 1;
        project.Profiles.resize(static_cast<size_t>(project.ProfileCount) + 1);
      }

      core::typProfile& profile = project.Profiles[static_cast<size_t>(n)];
      profile = std::move(work);
      profile.Info.RouteName = name;
      profile.Info.MeasureDate = today();
      profile.Info.Comment.clear();
      profile.Held.RegisteredDate = profile.Info.MeasureDate;
      if (!replaced[at].empty()) standIns.push_back({name, std::move(replaced[at])});

      if (selected == 1 && positions[1] == n) {
        Disp緒元情報(top, profile);
        if (top.routines.ReDraw_Profile) top.routines.ReDraw_Profile();
      }
    }
    core::gModified = true;
    return allCopied;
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

}  // namespace

bool AddProfileList(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace) {
  // One message, at the end, names every profile registered with stand-ins, however it ends.
  std::vector<core::StandIns> standIns;
  const bool registered = registerFiles(top, count, files, askReplace, standIns);
  core::showStandIns(standIns);
  return registered;
}

}  // namespace profiles
