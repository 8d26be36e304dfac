/*
 * Defines the start-up globals: the debug switch starts off, the two ini names are fixed and every
 * path starts empty.
 */
#include "core/app_globals.h"

namespace core {

bool gSwDebug = false;
std::string gIniFile = "KORVELPREC.ini";
std::string gDefaultIniFile = "Default.ini";
std::string gAppPath;
std::string gMyDocumentsPath;
std::string gMyPicturesPath;
std::string gLocalAppDataPath;
std::string gPublicPath;
std::string gUserLocalPath;
std::string gTempPath;
std::string gDebugPath;
std::string gTempBmpFile;

}  // namespace core
