#pragma once
// Start-up globals: set once by the start-up (and by tests) and read throughout the program.
// Paths are native, without a trailing separator.
#include <string>

namespace core {

inline constexpr const char* kAppTitle = "KORVELPREC";  // the application title: titles every message box that names none

extern bool gSwDebug;                 // command-line switch "SWDEBUG": the PSD routines write their dumps
extern std::string gIniFile;          // "KORVELPREC.ini" (name only, in the program folder)
extern std::string gDefaultIniFile;   // "Default.ini" (name only, in the program folder)
extern std::string gAppPath;          // program folder
extern std::string gMyDocumentsPath;  // documents folder
extern std::string gMyPicturesPath;   // pictures folder
extern std::string gLocalAppDataPath; // local application-data folder
extern std::string gPublicPath;       // common documents folder + "Veltrane_Public"
extern std::string gUserLocalPath;    // per-user work root "Veltrane" ("$(UserLocalPath)")
extern std::string gTempPath;         // work root + "Temp"
extern std::string gDebugPath;        // work root + "Debug"
extern std::string gTempBmpFile;      // Temp + "temp.bmp"

}  // namespace core
