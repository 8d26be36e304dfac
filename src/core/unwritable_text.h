#pragma once
// Text from outside that CP932 cannot hold, where it enters a profile. What a file brings takes a
// stand-in for each such character, told once per registration or import; what the user types is
// refused, and the user told. So no profile holds text that its files cannot be written with.
#include "core/erd_file.h"

#include <string>
#include <vector>

namespace core {

// The characters as a message names them: "「–」(U+2013)、「😀」(U+1F600)".
std::string namedCharacters(const std::vector<std::string>& characters);

// Puts the stand-in in place of every character without a CP932 form in the header's texts that
// are written or shown (title, short name, general name, x label, position and range texts).
// Returns the characters replaced, each once.
std::vector<std::string> standInUnwritable(typERDHeader& header);

// A profile whose texts took stand-ins, and the characters they stand for.
struct StandIns {
  std::string profile;
  std::vector<std::string> characters;
};
// Names, in one warning box, each profile that took stand-ins and their characters; nothing when
// there is none.
void showStandIns(const std::vector<StandIns>& profiles);

// Why the text given for `what` (an item such as "ファイル名") cannot be used, naming its characters
// without a CP932 form, as a line of a list of refusals; "" for text that can be written.
std::string unwritableReason(const std::string& what, const std::string& text);

// The warning that the text given for `what` (an item such as "タイトル") cannot be used, as it holds
// characters without a CP932 form, naming them and the profile when one is given; "" for text that
// can be written.
std::string unwritableMessage(const std::string& what, const std::string& text, const std::string& profile = {});
// Shows that warning (titled "警告") and returns true, so the caller keeps what it had; false,
// without a message, for text that can be written.
bool refuseUnwritable(const std::string& what, const std::string& text, const std::string& profile = {});

}  // namespace core
