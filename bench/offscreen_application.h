#pragma once
// The one application object a benchmark program that draws needs, on the offscreen platform.
#include "core/app_globals.h"

#include <QApplication>

#include <filesystem>
#include <string>

inline QApplication& offscreenApplication() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's own globals may already be gone, and a static application's
  // destructor then crashes after the results are printed.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Fresh work folders (Temp, Debug, Project\Profile, the program folder) under `folder`, set as the
// program's folders.
inline void useBenchWorkFolders(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  core::gUserLocalPath = (folder / "Veltrane").string();
  core::gTempPath = core::gUserLocalPath + "/Temp";
  core::gDebugPath = core::gUserLocalPath + "/Debug";
  core::gAppPath = (folder / "app").string();
  for (const std::string& f :
       {core::gTempPath, core::gDebugPath, core::gUserLocalPath + "/Project/Profile", core::gAppPath})
    std::filesystem::create_directories(f);
}
