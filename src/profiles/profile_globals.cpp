#include "profiles/profile_globals.h"

namespace profiles {

std::string gImportFile;

}  // namespace profiles
