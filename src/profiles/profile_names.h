#pragma once
// Profile names become file names in the project's profile folder: a name taken from a file or typed
// by the user is used only when it is a plain file name there.
#include <string>

namespace profiles {

// True when the name can name a file directly in a folder, on this system and on the Windows
// machines the project files travel to: not empty, not "." or "..", no separator ("/" or "\"), none
// of the characters : * ? " < > |, no control character, at most 255 bytes, and a CP932 form.
bool isPlainFileName(const std::string& name);

}  // namespace profiles
