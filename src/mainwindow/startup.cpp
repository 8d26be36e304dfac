#include "mainwindow/startup.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/print_option.h"
#include "core/project_records.h"
#include "core/record_housekeeping.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/splash_window.h"
#include "platform/event_loop.h"
#include "platform/file_size_signal.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"
#include "platform/single_instance.h"

#include <filesystem>
#include <system_error>

namespace mainwindow {
namespace {

// A folder outside the work root that must exist; one that cannot be created is left to the
// routines that use it to report.
void ensureFolder(const std::string& folder) {
  if (core::DirCheck(folder)) return;
  std::error_code ec;
  std::filesystem::create_directory(std::filesystem::path(folder), ec);
}

// A graph frame of no drawn graph: no picture, every value from ScaleLeft to YMax 0; the axis
// directions stay.
void resetFrame(graph::typGraphFrame& frame) {
  const int xReversed = frame.XReversed;
  const int yReversed = frame.YReversed;
  const int kpDescending = frame.KPDescending;
  frame = graph::typGraphFrame{};
  frame.XReversed = xReversed;
  frame.YReversed = yReversed;
  frame.KPDescending = kpDescending;
}

void refuseSecondInstance() {
  platform::msgBox("このアプリケーションはすでに開かれています。", platform::Buttons::OK, platform::Icon::Exclamation,
                   "APP Load Error");
}

// A work folder that cannot be locked (another instance could be working in it) or cannot be written
// is left as it is and the start ends, naming the folder and the system's reason.
void refuseWorkFolder(const platform::WorkFolderLock& lock, const std::string& folder) {
  const char* what = lock.state == platform::WorkFolderLock::State::Unwritable
                         ? "作業フォルダーに書き込みできませんでした。（"
                         : "作業フォルダーをロックできませんでした。（";
  platform::msgBox(what + std::generic_category().message(lock.error) + "）\nフォルダー名：" + folder +
                       "\n\n作業フォルダーを初期化せずに終了します。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "APP Load Error");
}

void resetOctaveScales(core::typOctGraphScale& scales) {
  constexpr double kUnset = -99999.0;
  for (int i = 1; i <= 10; ++i)
    scales[i] = {0, 0, kUnset, kUnset, kUnset, kUnset, kUnset, kUnset};
}

}  // namespace

void InitData() {
  core::gProjectFile.clear();
  core::gModified = false;
  core::typProject& project = core::gProjectData;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k)
    core::ClearProfileRecord(project.Profiles[k]);
  project.ProfileCount = 0;
  project.Profiles.clear();
  resetOctaveScales(project.OctGraphScale);
  resetOctaveScales(project.OctGraphScale2);
  core::gCurProfile = -1;
  core::InitCalcCond();
  core::ClearPrintoption(core::gPrintOption);
  resetFrame(graph::gFrameProfile);
  resetFrame(graph::gFrameFilter);
  for (int i = 1; i <= 11; ++i) resetFrame(graph::gFrameOct[i]);
  for (int i = 1; i <= 11; ++i) resetFrame(graph::gFrameBand[i]);
  for (int i = 1; i <= 13; ++i) resetFrame(graph::gFrameIRI[i]);
}

std::unique_ptr<frmTop> Main(const std::string& commandLine, const std::string& programFolder,
                             const std::function<void(frmTop&)>& install) {
  // Under a file-size limit a write past it fails and is named, rather than ending the program.
  platform::ignoreFileSizeSignal();
  if (!platform::acquireSingleInstanceLock()) {
    refuseSecondInstance();
    return nullptr;
  }
  core::gSwDebug = false;
  const std::vector<std::string> args = core::uGetCommandArgs(commandLine);
  for (size_t i = 1; i < args.size(); ++i)
    if (core::UCase(args[i]) == "SWDEBUG") core::gSwDebug = true;
  core::gIniFile = "KORVELPREC.ini";
  core::gDefaultIniFile = "Default.ini";
  core::gAppPath = programFolder;

  core::gMyDocumentsPath = core::GetSpecialFolder(5);
  core::gMyPicturesPath = core::GetSpecialFolder(39);
  core::gLocalAppDataPath = core::GetSpecialFolder(0x801C);
  core::gUserLocalPath = core::flAddDirSep(core::gLocalAppDataPath) + "Veltrane";
  // The work folder is emptied below: another instance working in it, whatever its runtime folder
  // (another login or machine sharing the home), refuses this start as the runtime lock does; a
  // folder that cannot be locked at all, or not written, is not emptied either.
  const platform::WorkFolderLock lock = platform::acquireWorkFolderLock(core::nativePath(core::gUserLocalPath));
  if (lock.state == platform::WorkFolderLock::State::HeldElsewhere) {
    refuseSecondInstance();
    return nullptr;
  }
  if (lock.state != platform::WorkFolderLock::State::Held) {
    refuseWorkFolder(lock, core::gUserLocalPath);
    return nullptr;
  }
  ensureFolder(core::flAddDirSep(core::gMyDocumentsPath) + "Veltrane");
  ensureFolder(core::flAddDirSep(core::gMyPicturesPath) + "Veltrane");
  core::gPublicPath = core::GetSpecialFolder(46) + "/Veltrane_Public";
  ensureFolder(core::gPublicPath);
  ensureFolder(core::flAddDirSep(core::gPublicPath) + "Resource");

  core::InitCreateFolder();
  core::gTempPath = core::flAddDirSep(core::gUserLocalPath) + "Temp";
  core::gDebugPath = core::flAddDirSep(core::gUserLocalPath) + "Debug";
  core::gTempBmpFile = core::flAddDirSep(core::gTempPath) + "temp.bmp";
  InitData();

  const std::string defaults = core::flAddDirSep(core::gAppPath) + core::gDefaultIniFile;
  if (!core::flSearchPath(defaults)) {
    platform::msgBox("下記の設定ファイルが見つかりませんでした。\n\n設定ファイル名：" + defaults + "\n\n確認してください。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "設定ファイル");
    return nullptr;
  }
  core::ReadGeneral();
  core::DebugLogStart();
  if (core::gGeneral.SplushTime > 0) {
    frmSplash splash(core::gGeneral.SplushTime);
    splash.exec();
    platform::doEvents();
  }
  auto top = std::make_unique<frmTop>();
  if (install) install(*top);
  top->Form_Load();
  platform::setDialogParent(top.get());
  top->show();
  return top;
}

}  // namespace mainwindow
