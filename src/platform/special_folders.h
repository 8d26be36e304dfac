#pragma once
// The Windows special folders, resolved on Linux. Each can be overridden by an environment
// variable (tests point them all at a temporary folder):
//   VELTRANE_DOCUMENTS_DIR, VELTRANE_PICTURES_DIR, VELTRANE_LOCAL_APPDATA_DIR, VELTRANE_COMMON_DOCUMENTS_DIR.
#include <string>

namespace platform {

// Numbered by the shell's CSIDL values the program asks for.
enum class SpecialFolder { Documents = 5, Pictures = 39, LocalAppData = 28, CommonDocuments = 46 };

// The folder's path without a trailing separator, or empty when it cannot be resolved.
std::string specialFolderPath(SpecialFolder folder);

// The folder holding the running program.
std::string programFolder();

}  // namespace platform
