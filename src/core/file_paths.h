#pragma once
// File-name and folder-path routines. Paths are native ("/" inside the program); every routine
// also accepts "\" as a separator, so paths stored by older files keep working.
#include <string>

namespace core {

// The path with every "\" turned into "/", the form the file system is asked with.
std::string nativePath(const std::string& path);

// The text after the last separator; the whole path when it holds none.
std::string flGetFileName(const std::string& path);
// The text before the last separator (the separator excluded); empty when the path holds none.
std::string flGetPathName(const std::string& path);
// The file name without the part from its last "." on; the file name when it has no ".".
// (A "." in a folder name does not count.)
std::string flGetFileNameNonExt(const std::string& path);
// Scanning from the end: at the first "." the text after it in upper case; empty when a separator
// comes first or there is no ".".
std::string flGetExtension(const std::string& path);
// The path with "/" appended unless it already ends in a separator ("" gives "/").
std::string flAddDirSep(const std::string& path);
// True when the file or folder exists. A path with a separator is tested as it is (relative to the
// current folder when not absolute); a bare name is looked for in the program folder (gAppPath),
// the current folder and the folders of PATH. An empty text gives false.
bool flSearchPath(const std::string& path);
// True when the folder exists.
bool DirCheck(const std::string& path);
// The position of `sought` searched from the end: both texts reversed, searched from character
// `start` (1-based); comparison 0 = by character codes, otherwise letter case ignored; 0 when not
// found. For one character: its distance from the end, 1 being the last character.
int flInStrRev(int start, const std::string& text, const std::string& sought, int comparison);
// The characters in reverse order.
std::string flStrRev(const std::string& text);

}  // namespace core
