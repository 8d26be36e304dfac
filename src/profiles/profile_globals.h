#pragma once
// The shared state of the profile commands.
#include <string>

namespace profiles {

// The text or CSV file waiting for the deferred import ("" when none): set by the file drop and
// the add command, read by the import wizard and timImport_Timer.
extern std::string gImportFile;

}  // namespace profiles
