/*
 * Carries out the seven project commands (new, open, save, save as, rename, copy, delete) reached
 * from the project buttons and the File menu. A project lives unpacked in the "Project" work
 * folder under the user's local path. Saving writes User.dat and each profile's ERD file there and
 * packs the folder into a .prj archive; opening unpacks an archive there and reloads each profile.
 * core::gProjectFile names the current archive and is empty before the first save.
 * top.savedProject holds the records as last saved or opened, and IsProjectChanged compares it
 * with top.loadedProject to decide whether to offer a save first.
 */
#include "profiles/project_commands.h"

#include "analysis/profile_loading.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/project_archive.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/text_routines.h"
#include "core/user_data_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "mainwindow/startup.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/qt/busy_cursor.h"
#include "platform/text_file.h"
#include "platform/working_directory.h"
#include "profiles/header_editor.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"

#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace profiles {
namespace {

using mainwindow::frmTop;

// The settings section and key under which the folder of the last project file chosen is
// remembered.
constexpr const char* kDialogSection = "CommonDialogPath";
constexpr const char* kProjectFolderKey = "プロジェクト読込みフォルダ";
// Description and pattern pairs separated by "|"; filterIndex 1 selects the first pair.
constexpr const char* kSaveFilter = "データファイル (*.prj)|*.prj|すべてのファイル (*.*)|*.*";

// How a save ended: the user may cancel the file dialog (the command then goes on, as after No),
// but a save that failed stops the command so that the unsaved project is not thrown away.
enum class SaveResult { Saved, Cancelled, Failed };

bool gProjectCommandRunning = false;  // a command is running (the open command yields to events)

// The paths nest as work root, then "Project", then "User.dat".
std::string workRoot() { return core::gUserLocalPath; }
std::string projectFolder() { return core::flAddDirSep(workRoot()) + "Project"; }
std::string userDataFile() { return core::flAddDirSep(projectFolder()) + "User.dat"; }

// A project without a file is captioned "新規作成".
void showCaption(frmTop& top) {
  const std::string name =
      core::gProjectFile.empty() ? std::string("新規作成") : core::flGetFileNameNonExt(core::gProjectFile);
  top.setWindowTitle(QString::fromStdString(" veltrane : [ " + name + " ]"));
}

void enableProjectButtons(frmTop& top) {
  // Rename, copy and delete work on the project file, so they follow its existence.
  for (int i = 3; i <= 6; ++i) top.page0->cmdProject[i]->setEnabled(i == 3 || !core::gProjectFile.empty());
}

std::string lastProjectFolder() {
  const std::string folder = core::Read前回値(kDialogSection, kProjectFolderKey);
  // A stored folder that fails DirCheck, or none at all, falls back to the application folder.
  return core::DirCheck(folder) ? folder : core::gAppPath;
}

void rememberProjectFolder(const std::string& file) {
  core::Write前回値(kDialogSection, kProjectFolderKey, core::flGetPathName(file));
}

// A project name typed or chosen by the user becomes part of a path only when it is a plain name.
bool refuseProjectName(const std::string& name) {
  // Returns true when the name is refused, after the warning; callers then stop.
  if (core::isPlainFileName(name)) return false;
  platform::msgBox("プロジェクト名として使用できない名前です。\n指定名称：" + name + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  return true;
}

bool refuseEmptyProject(frmTop& top) {
  // Save, save as, rename, copy and delete all need at least one profile.
  if (top.loadedProject.ProfileCount > 0) return false;
  platform::msgBox("プロファイルデータが１個も指定されていません。\n\n保存処理は中止します。", platform::Buttons::OK,
                   platform::Icon::Exclamation, "警告");
  return true;
}

// Rename, copy and delete act on the project file; a project never saved has none.
bool refuseWithoutFile() {
  if (!core::gProjectFile.empty()) return false;
  platform::msgBox("プロジェクトはまだ保存されていません。\n\n先に保存してください。", platform::Buttons::OK,
                   platform::Icon::Exclamation, "警告");
  return true;
}

platform::FileDialogRequest projectDialog(platform::FileDialogRequest::Kind kind, const std::string& folder,
                                          const char* filter) {
  platform::FileDialogRequest request;
  request.kind = kind;
  request.initialFolder = folder;
  request.filter = filter;
  request.filterIndex = 1;
  // Only a save dialog asks before overwriting.
  request.overwritePrompt = kind == platform::FileDialogRequest::Kind::Save;
  // A project saved under a name typed without extension still opens through the ".prj" filter.
  if (kind == platform::FileDialogRequest::Kind::Save) request.defaultExtension = "prj";
  return request;
}

// The work folders, the working data and the window as a new project leaves them.
void resetToNewProject(frmTop& top) {
  // Folders first, then the working data, then the window, so the caption shows the reset state.
  core::InitCreateFolder();
  mainwindow::InitData();
  top.Init_新規作成画面();
  showCaption(top);
}

// A save that failed: the project was not saved, with the system's reason for a failed write, the
// profile whose file could not be written and the project's file, when there are any. The work
// folder is the program's own and is not named.
void reportSaveFailure(const std::exception& error, const std::string& profile, const std::string& file) {
  std::string text = "プロジェクトを保存できませんでした。";
  // Only a FileWriteError carries the system's reason. Any other error adds its description after
  // a blank line instead: a failure on profile "A1" reads "...\nプロファイル名：A1\n\n<description>".
  const auto* write = dynamic_cast<const core::FileWriteError*>(&error);
  if (write) text += "（" + write->reason() + "）";
  if (!profile.empty()) text += "\nプロファイル名：" + profile;
  if (!file.empty()) text += "\nファイル名：" + file;
  if (!write) text += "\n\n" + core::errorDescription(error);
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Critical, core::kAppTitle);
}

SaveResult packInto(frmTop& top, const std::string& file, bool showMessage) {
  return SaveProjectData(top, file, showMessage) ? SaveResult::Saved : SaveResult::Failed;
}

SaveResult saveAs(frmTop& top) {
  try {
    const platform::FileDialogResult chosen =
        platform::fileDialog(projectDialog(platform::FileDialogRequest::Kind::Save, lastProjectFolder(), kSaveFilter));
    // Cancelled lets the calling command go on as after No; it does not stop it.
    if (chosen.cancelled()) return SaveResult::Cancelled;
    const std::string file = chosen.paths.front();
    // The folder is remembered even when the name is refused just below.
    rememberProjectFolder(file);
    // A chosen path that is only blanks counts as a cancel.
    if (core::Trim(file).empty()) return SaveResult::Cancelled;
    // A refused name counts as Failed, so offerToSave stops the command.
    if (refuseProjectName(core::flGetFileName(file))) return SaveResult::Failed;
    return packInto(top, file, true);
  } catch (const std::exception& e) {
    reportSaveFailure(e, "", "");
    return SaveResult::Failed;
  }
}

// Writes the loaded project's files into the work folder and packs them.
SaveResult saveProject(frmTop& top, bool showMessage) {
  core::typProject& project = top.loadedProject;
  // A title holding the field separator would shift the position fields of its ERD title line,
  // whichever command saves.
  if (!chkDat_プロファイルタイトル(top, 255)) return SaveResult::Failed;
  std::string current;  // the profile being written, named when its file fails
  try {
    mainwindow::LongWork work(top, top.SSTab1, "プロジェクト保存処理", "しばらくお待ちください。");
    // User.dat is written first, then each profile file into the profile folder.
    core::writeUserData(userDataFile(), project, core::g計算条件);
    const std::string folder = profileFolder();
    // create_directories does nothing when the folder already exists.
    std::filesystem::create_directories(core::nativePath(folder));
    for (int k = 1; k <= project.ProfileCount; ++k) {
      const core::typProfile& profile = project.Profiles.at(static_cast<size_t>(k));
      current = core::flGetFileNameNonExt(profile.FileName);
      // Registration and the project reader admit plain names only; checked again before writing.
      if (!core::isPlainFileName(profile.FileName)) core::raise(core::ErrorNumber::BadFileNameOrNumber);
      top.lblProgress[1]->setText(QString::fromStdString(profile.FileName));
      core::WriteERD(core::flAddDirSep(folder) + profile.FileName, profile.ERDHeader);
      // Progress runs as k of ProfileCount: profile 2 of 4 gives 50.
      top.subProgressValue(100.0 * k / project.ProfileCount);
    }
  } catch (const std::exception& e) {
    reportSaveFailure(e, current, core::gProjectFile);
    return SaveResult::Failed;
  }
  // A project never saved goes through the save dialog; otherwise it is packed into its current
  // file without asking.
  const SaveResult result = core::gProjectFile.empty() ? saveAs(top) : packInto(top, core::gProjectFile, showMessage);
  // savedProject moves only on Saved, so after a cancelled or failed save the project still counts
  // as changed.
  if (result == SaveResult::Saved) {
    top.savedProject = projectRecords(project);
    core::gProjectData = top.savedProject;
  }
  return result;
}

// The save question of the new, open, rename and copy commands; false when the command ends
// (Cancel, or a save that failed).
bool offerToSave(frmTop& top, bool changed) {
  if (!changed) return true;
  const platform::Answer answer = platform::msgBox("プロジェクトデータが変更されています。保存しますか？",
                                                   platform::Buttons::YesNoCancel, platform::Icon::Exclamation, "確認");
  if (answer == platform::Answer::Cancel) return false;
  // Only Failed stops the command; a save cancelled in its dialog lets it go on, as No does.
  if (answer == platform::Answer::Yes) return saveProject(top, false) != SaveResult::Failed;
  return true;
}

// Fills the window from the archive; any failure leaves a new, empty project. A folder, a named
// pipe or a device is refused by its kind, before anything waits on it.
void openProject(frmTop& top, const std::string& file) {
  // The kind of file is checked first, because unpacking a pipe or device could wait on it.
  const std::string notOrdinary = platform::notOrdinaryFile(core::nativePath(file));
  if (!notOrdinary.empty() || !ReadProjectData(top, file)) {
    std::string text = "プロジェクトファイルの読み込みに失敗しました。\n\nファイル名：" + file;
    if (!notOrdinary.empty()) text += "\n\n" + notOrdinary;
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "ReadError");
    resetToNewProject(top);
    return;
  }
  // User.dat is read from the folder just unpacked; a failure leaves a new project.
  if (!core::funReadUserData(userDataFile(), core::gProjectData, core::g計算条件)) {
    resetToNewProject(top);
    return;
  }
  std::string current;  // the profile file being loaded, named by an error message
  try {
    // The window is cleared before profile rows are appended. gProjectFile is set before loading,
    // so the archive is named even if a profile fails.
    top.Init_新規作成画面();
    core::gProjectFile = file;
    bool loaded = true;
    {
      mainwindow::LongWork work(top, top.SSTab1, "プロファイル読み込み処理", "しばらくお待ちください。");
      core::typProject& project = top.loadedProject;
      const std::string folder = profileFolder();
      // The loop stops at the first profile that fails to load.
      for (int k = 1; k <= project.ProfileCount && loaded; ++k) {
        top.subProgressValue(100.0 * k / project.ProfileCount);
        core::typProfile& profile = project.Profiles.at(static_cast<size_t>(k));
        appendProfileRows(top, core::flGetFileNameNonExt(profile.FileName));
        // Archives made on Windows may name a copy in another letter case.
        current = findFileIgnoringCase(folder, profile.FileName);
        // When no file matches ignoring case, the exact name is tried, so the load reports that
        // file.
        if (current.empty()) current = core::flAddDirSep(folder) + profile.FileName;
        loaded = analysis::LoadProfileData(current, profile);
        // What its source file holds stays unknown: the project's file holds it as opened.
        profile.Held.RegisteredDate = profile.Info.MeasureDate;
      }
    }
    // Events run only after the loading block has closed. gProjectCommandRunning keeps a second
    // command out meanwhile.
    platform::doEvents();
    if (!loaded) {
      resetToNewProject(top);
      return;
    }
  } catch (const std::exception& e) {
    std::string text = core::errorDescription(e) + "\n" + "cmdProject_Click";
    if (!current.empty()) text += "\n\nファイル名：" + current;
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Critical, core::kAppTitle);
    resetToNewProject(top);
    return;
  }
  // The snapshot is taken from the freshly loaded project and gModified is cleared, so an open
  // project starts unchanged.
  top.savedProject = projectRecords(top.loadedProject);
  core::gModified = false;
  showCaption(top);
  enableProjectButtons(top);
}

void newProject(frmTop& top, bool changed) {
  if (!offerToSave(top, changed)) return;
  resetToNewProject(top);
}

void open(frmTop& top, bool changed) {
  if (!offerToSave(top, changed)) return;
  // The save question comes before the dialog; cancelling the dialog leaves the current project as
  // it is.
  const platform::FileDialogResult chosen =
      platform::fileDialog(projectDialog(platform::FileDialogRequest::Kind::Open, lastProjectFolder(),
                                         "プロジェクトファイル (*.prj)|*.prj|すべてのファイル (*.*)|*.*"));
  if (chosen.cancelled()) return;
  const std::string file = chosen.paths.front();
  rememberProjectFolder(file);
  // The reset comes before openProject because unpacking replaces the work folder's contents.
  resetToNewProject(top);
  openProject(top, file);
}

void save(frmTop& top) {
  if (refuseEmptyProject(top)) return;
  saveProject(top, true);
  enableProjectButtons(top);
}

void saveAsCommand(frmTop& top) {
  if (refuseEmptyProject(top)) return;
  // The project keeps its file unless the new one was saved, errors included.
  struct KeepFile {
    std::string file = core::gProjectFile;
    bool saved = false;
    ~KeepFile() {
      if (!saved) core::gProjectFile = file;
    }
  } previous;
  // With no file set, saveProject goes through the save dialog.
  core::gProjectFile.clear();
  previous.saved = saveProject(top, true) == SaveResult::Saved;
  enableProjectButtons(top);
}

void rename(frmTop& top, bool changed) {
  if (refuseEmptyProject(top) || refuseWithoutFile()) return;
  if (!offerToSave(top, changed)) return;
  const std::string folder = core::flGetPathName(core::gProjectFile);
  const std::string currentName = core::flGetFileNameNonExt(core::gProjectFile);
  std::string proposal = currentName;
  std::string typed;
  std::string newFile;
  for (;;) {
    typed = platform::inputBox("変更後のプロジェクト名を指定してください。", "名前の変更", proposal);
    // An empty name, or the current name with case ignored, ends the command without renaming.
    if (core::Trim(typed).empty() || core::uStrEqual(typed, currentName)) return;
    // The box reopens with the last text typed after a refusal or a declined overwrite.
    proposal = typed;
    if (refuseProjectName(typed + ".prj")) continue;
    newFile = core::flAddDirSep(folder) + typed + ".prj";
    std::error_code error;
    // With an error_code, an error while checking also yields false, so the loop ends as it does
    // for a free name.
    if (!std::filesystem::exists(core::nativePath(newFile), error)) break;
    const std::string question =
        "指定されたプロジェクト名は既に存在します。\n指定名称：" + typed + "\n\n上書きしますか？";
    // OK overwrites the existing file; Cancel asks for a name again.
    if (platform::msgBox(question, platform::Buttons::OKCancel, platform::Icon::Exclamation, "警告", 2) ==
        platform::Answer::OK)
      break;
  }
  // The rename comes after the save question, so the archive renamed includes a save just made.
  core::uFileRename(core::gProjectFile, newFile);
  core::gProjectFile = newFile;
  showCaption(top);
}

void copy(frmTop& top, bool changed) {
  if (refuseEmptyProject(top) || refuseWithoutFile()) return;
  if (!offerToSave(top, changed)) return;
  const platform::FileDialogResult chosen = platform::fileDialog(
      projectDialog(platform::FileDialogRequest::Kind::Save, core::flGetPathName(core::gProjectFile), kSaveFilter));
  if (chosen.cancelled()) return;
  const std::string file = chosen.paths.front();
  rememberProjectFolder(file);
  if (refuseProjectName(core::flGetFileName(file))) return;
  // Only the archive on disk is copied; gProjectFile keeps naming the original.
  core::uFileCopy_A(core::gProjectFile, file);
}

void deleteProject(frmTop& top) {
  if (refuseEmptyProject(top) || refuseWithoutFile()) return;
  const std::string name = core::flGetFileNameNonExt(core::gProjectFile);
  // Deleting needs two confirmations, and the second one says it cannot be undone.
  if (platform::msgBox("現時読み込み中のプロジェクトを削除します。\n\nプロジェクト名：" + name + "\n\nよろしいですか？",
                       platform::Buttons::YesNo, platform::Icon::Exclamation, "警告") != platform::Answer::Yes)
    return;
  if (platform::msgBox(
          "削除したプロジェクトは元に戻りません。\n\nプロジェクト名：" + name + "\n\n本当によろしいですか？",
          platform::Buttons::YesNo, platform::Icon::Critical, "確認") != platform::Answer::Yes)
    return;
  // The file is deleted before the reset, and the reset leaves a project without a file.
  core::DeleteFile(core::gProjectFile);
  resetToNewProject(top);
}

// Step and StartKP are compared with uEqualD, the other fields exactly.
bool sameHeader(const core::typERDHeader& a, const core::typERDHeader& b) {
  if (a.NumChannels != b.NumChannels || a.NumSamples != b.NumSamples || a.StorageCode != b.StorageCode) return false;
  if (!core::uEqualD(a.Step, b.Step) || a.Title != b.Title || a.XUnits != b.XUnits) return false;
  for (int c = 1; c <= 2; ++c)
    if (a.UnitsName[c] != b.UnitsName[c] || a.ShortName[c] != b.ShortName[c]) return false;
  if (a.Metric != b.Metric || a.MetricReserved != b.MetricReserved) return false;
  if (a.IRIUnitFactor != b.IRIUnitFactor || a.IRIUnitText != b.IRIUnitText) return false;
  // A negative sample count gives n = 1, so no elevation is compared.
  const size_t n = static_cast<size_t>(std::max(a.NumSamples, 0)) + 1;
  if (a.NumSamples > 0) {
    // When either vector is shorter than n, whole-vector equality decides instead of comparing a
    // range that is not there.
    if (a.Elevations.size() < n || b.Elevations.size() < n) return a.Elevations == b.Elevations;
    // Only elevations 1..NumSamples are compared, so element 0 never matters: NumSamples 3 gives n
    // = 4 and elements 1 to 3.
    if (!std::equal(a.Elevations.begin() + 1, a.Elevations.begin() + static_cast<std::ptrdiff_t>(n),
                    b.Elevations.begin() + 1))
      return false;
  }
  return core::uEqualD(a.StartKP, b.StartKP) && a.Lane == b.Lane && a.KPDirection == b.KPDirection;
}

}  // namespace

bool IsProjectChanged(const core::typProject& saved, const core::typProject& current) {
  // Any recorded edit decides at once, before any field is compared.
  if (core::gModified) return true;
  if (saved.ProfileCount != current.ProfileCount) return true;
  for (int k = 1; k <= current.ProfileCount; ++k) {
    // A profile index missing from either vector counts as a change.
    if (static_cast<size_t>(k) >= saved.Profiles.size() || static_cast<size_t>(k) >= current.Profiles.size())
      return true;
    const core::typProfile& a = saved.Profiles[static_cast<size_t>(k)];
    const core::typProfile& b = current.Profiles[static_cast<size_t>(k)];
    // Only file name, header, route name, measure date and comment are compared; other profile
    // members are not.
    if (a.FileName != b.FileName || !sameHeader(a.ERDHeader, b.ERDHeader)) return true;
    if (a.Info.RouteName != b.Info.RouteName || a.Info.MeasureDate != b.Info.MeasureDate ||
        a.Info.Comment != b.Info.Comment)
      return true;
  }
  return false;
}

// Copies the versions, user, profile count, graph scales and, for each profile, the listed fields.
// Every other member keeps its default value.
core::typProject projectRecords(const core::typProject& project) {
  core::typProject records;
  records.VersionMajor = project.VersionMajor;
  records.VersionMinor = project.VersionMinor;
  records.VersionRevision = project.VersionRevision;
  records.User = project.User;
  records.ProfileCount = project.ProfileCount;
  records.OctGraphScale = project.OctGraphScale;
  records.OctGraphScale2 = project.OctGraphScale2;
  records.Profiles.resize(project.Profiles.size());
  for (size_t k = 0; k < project.Profiles.size(); ++k) {
    const core::typProfile& from = project.Profiles[k];
    core::typProfile& to = records.Profiles[k];
    to.Reserved = from.Reserved;
    to.FileType = from.FileType;
    to.FullPath = from.FullPath;
    to.FileName = from.FileName;
    to.ERDHeader = from.ERDHeader;
    to.Info = from.Info;
  }
  return records;
}

bool ReadProjectData(frmTop&, const std::string& file) {
  if (file.empty()) return false;
  try {
    const platform::BusyCursor busy;
    // The work root becomes the current directory and is also the unpack target.
    std::filesystem::current_path(core::nativePath(workRoot()));
    // The archive is unpacked into a staging folder and replaces "Project" only when whole.
    if (core::uUnZip(file, "", workRoot()) != core::kArchiveOk) return false;
    core::gModified = false;
    return true;
  } catch (const std::exception& e) {
    core::ShowErrorBox("ReadProjectData", core::errorDescription(e));
    return false;
  }
}

bool SaveProjectData(frmTop& top, const std::string& file, bool showMessage) {
  try {
    // Any "*.bin" files are removed from the project folder first, so they are not packed.
    core::DeletePath(projectFolder(), "*.bin");
    core::DeleteFolderFiles(projectFolder(), "*.bin");
    {
      const platform::BusyCursor busy;
      // A failed pack raises an error; the catch below reports it with the target file.
      if (core::uZip(core::flAddDirSep(workRoot()), "Project", "", file) != core::kArchiveOk)
        core::raise(core::ErrorNumber::PathFileAccessError);
    }
    // gProjectFile changes only once the archive has been written.
    core::gProjectFile = file;
    if (showMessage)
      platform::msgBox("プロジェクトファイルを保存しました。\n\n保存先：" + file, platform::Buttons::OK,
                       platform::Icon::Information, "SAVE");
    core::gModified = false;
    showCaption(top);
    return true;
  } catch (const std::exception& e) {
    reportSaveFailure(e, "", file);
    return false;
  }
}

// A cancelled dialog counts as false here, as a failure does.
bool SaveAsProjectData(frmTop& top) { return saveAs(top) == SaveResult::Saved; }

bool SaveProject(frmTop& top, bool showMessage) { return saveProject(top, showMessage) == SaveResult::Saved; }

void cmdProject_Click(frmTop& top, int index) {
  // Only indexes 0 to 6 exist, and a command arriving while another runs is ignored.
  if (index < 0 || index > 6 || gProjectCommandRunning) return;
  struct Running {
    Running() { gProjectCommandRunning = true; }
    ~Running() { gProjectCommandRunning = false; }
  } running;
  platform::WorkingDirectoryGuard directory;
  try {
    // If the header editor cannot commit its edits, no command runs.
    if (!top.commitProfileHeader()) return;
    // The change check is taken once, before the command alters anything.
    const bool changed = IsProjectChanged(top.savedProject, top.loadedProject);
    switch (index) {
      case 0:
        newProject(top, changed);
        break;
      case 1:
        open(top, changed);
        break;
      case 2:
        save(top);
        break;
      case 3:
        saveAsCommand(top);
        break;
      case 4:
        rename(top, changed);
        break;
      case 5:
        copy(top, changed);
        break;
      case 6:
        deleteProject(top);
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdProject_Click", core::errorDescription(e));
  }
}

void mnuFileSub_Click(frmTop& top, int index) {
  // Menu items map to commands; items 4 and 7 map to none, and item 10 closes the window. For
  // example, item 5 runs command 4, rename.
  constexpr int kCommandOfItem[] = {0, 1, 2, 3, -1, 4, 5, -1, 6};
  if (index >= 0 && index < static_cast<int>(std::size(kCommandOfItem)) && kCommandOfItem[index] >= 0)
    cmdProject_Click(top, kCommandOfItem[index]);
  else if (index == 10)
    top.close();
}

void installProjectCommands(frmTop& top) {
  frmTop* window = &top;
  // Each button captures its own index, so button i runs command i.
  for (int i : top.page0->cmdProject.indexes())
    QObject::connect(top.page0->cmdProject[i], &QPushButton::clicked, window,
                     [window, i] { cmdProject_Click(*window, i); });
  top.routines.mnuFileSub_Click = [window](int index) { mnuFileSub_Click(*window, index); };
}

}  // namespace profiles
