#pragma once
// Names that become part of a path: a profile name, a project name, a file name read from a project
// file or typed by the user is used only when it is a plain file name, so nothing leaves its folder.
#include <string>

namespace core {

// True when the name can name a file directly in a folder, on this system and on the Windows
// machines the project files travel to: not empty, not "." or "..", no separator ("/" or "\"), none
// of the characters : * ? " < > | or the full-width bar "｜" that separates stored fields, no
// control character, at most 255 bytes, and a CP932 form.
bool isPlainFileName(const std::string& name);

}  // namespace core
