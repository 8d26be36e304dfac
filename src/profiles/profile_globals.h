#pragma once
// The shared state of the profile commands.
#include <array>
#include <string>

namespace profiles {

// The text or CSV file waiting for the deferred import ("" when none): set by the file drop and
// the add command, read by the import wizard and timImport_Timer.
extern std::string gImportFile;

// The profiles chosen in a profile choice dialog. Numbers(1): append the process name (0/1);
// Numbers(2): append date and time (0/1); Numbers(50): the count, 1..50; Numbers(51..50 + count):
// the chosen profiles' 1-based positions in list order. Texts(1): the cut-off text the caller sets
// before the register dialog opens; Texts(51..50 + count): the chosen names. The dialogs never
// clear it.
struct typProfileChoice {
  std::array<int, 101> Numbers{};
  std::array<int, 101> Spare1{};
  std::array<int, 101> Spare2{};
  std::array<std::string, 101> Texts{};
};
extern typProfileChoice gProfileChoice;

}  // namespace profiles
