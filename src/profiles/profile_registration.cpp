#include "profiles/profile_registration.h"

#include "analysis/profile_loading.h"
#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/profile_writes.h"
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

// Why a file's name cannot name its profile and the profile's copy; "" when it can.
std::string fileNameRefusal(const std::string& path, const std::string& name, const std::string& fileName) {
  if (plainFileName(path, name, fileName)) return {};
  if (const std::string unwritable = core::unwritableReason("ファイル名", fileName); !unwritable.empty())
    return unwritable;
  return "プロファイル名として使用できないファイル名です。";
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

// Why a file could not be copied into the project: the system's reason, or for one that is no
// ordinary file its kind.
std::string copyFailure(const StagedCopy& copy) {
  return copy.notOrdinary().empty() ? "プロジェクトにファイルをコピーできませんでした。（" + copy.error().message() + "）"
                                    : copy.notOrdinary();
}

// Why a file could not be read: what the reader raised, or the refusals it showed, without the line
// naming the file, which the end box names.
std::string readFailure(const std::vector<platform::MessageRequest>& shown, const std::exception_ptr& failed,
                        const std::string& path) {
  if (failed) {
    try {
      std::rethrow_exception(failed);
    } catch (const std::exception& e) {
      return core::errorDescription(e);
    }
  }
  std::string reason;
  for (const platform::MessageRequest& message : shown) {
    std::string text = message.text;
    const std::string fileLine = "\n\nファイル名：" + path;
    if (const size_t at = text.rfind(fileLine); at != std::string::npos && at + fileLine.size() == text.size())
      text.erase(at);
    reason += (reason.empty() ? "" : "\n") + text;
  }
  return reason.empty() ? "ERDファイルとして読み込めませんでした。" : reason;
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

// AddProfileList without its last words: the profiles registered with stand-ins for text without a
// CP932 form are added to `standIns`, the files left out to `leftOut` with the reason.
bool registerFiles(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace,
                   const std::vector<std::string>& refusals, std::vector<core::StandIns>& standIns,
                   core::ProfileWrites& leftOut) {
  // The reason a file was refused before it reached here; "" for one to be taken.
  const auto refusedBefore = [&refusals](size_t i) { return i < refusals.size() ? refusals[i] : std::string(); };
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
            if (!refusedBefore(i).empty()) return;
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

    // A file that cannot be taken is left out, named at the end with the reason; the others go on.
    bool registeredAny = false;
    for (int i = 1; i <= count; ++i) {
      const size_t at = static_cast<size_t>(i);
      const std::string& path = files[at];
      current = path;
      const std::string name = core::flGetFileNameNonExt(path);
      const std::string fileName = core::flGetFileName(path);
      if (const std::string refusal = refusedBefore(at); !refusal.empty()) {
        leftOut.leaveOut(path, refusal);
        continue;
      }
      if (const std::string refusal = fileNameRefusal(path, name, fileName); !refusal.empty()) {
        leftOut.leaveOut(path, refusal);
        continue;
      }
      if (copies[at]->error()) {
        leftOut.leaveOut(path, copyFailure(*copies[at]));
        continue;
      }
      if (failed[at] || !read[at]) {
        leftOut.leaveOut(path, readFailure(shown[at], failed[at], path));
        copies[at].reset();
        continue;
      }

      int n = findListed(lstProfile, name);
      if (n > 0 && askReplace && !askToReplace(name)) continue;

      platform::showHeldMessages(shown[at]);
      copies[at]->commit(path);
      if (copies[at]->error()) {
        leftOut.leaveOut(path, copyFailure(*copies[at]));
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
      registeredAny = true;

      if (selected == 1 && positions[1] == n) {
        Disp緒元情報(top, profile);
        if (top.routines.ReDraw_Profile) top.routines.ReDraw_Profile();
      }
    }
    if (registeredAny || !leftOut.anyFailed()) core::gModified = true;
    return !leftOut.anyFailed();
  } catch (const std::exception& e) {
    // Several files may be added at once: the message names the one that failed.
    std::string text = core::errorDescription(e) + "\n" + "AddProfileList";
    if (!current.empty()) text += "\n\nファイル名：" + current;
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Critical, core::kAppTitle);
    return false;
  }
}

}  // namespace

bool AddProfileList(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace,
                    const std::vector<std::string>& refusals) {
  // At the end, however it ends: one message names every profile registered with stand-ins, and one
  // every file left out with the reason.
  std::vector<core::StandIns> standIns;
  core::ProfileWrites leftOut("ファイル名：");
  const bool registered = registerFiles(top, count, files, askReplace, refusals, standIns, leftOut);
  core::showStandIns(standIns);
  leftOut.showEnd({}, "次のファイルは登録できませんでした。");
  return registered;
}

}  // namespace profiles
