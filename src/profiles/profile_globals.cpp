/*
 * Storage for the deferred import file and the dialogs' profile choice.
 */
#include "profiles/profile_globals.h"

namespace profiles {

std::string gImportFile;
typProfileChoice gProfileChoice;

}  // namespace profiles
