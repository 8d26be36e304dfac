#pragma once
// Path placeholders "$(AppPath)" and "$(UserLocalPath)" in stored folder paths, the date tokens of
// file-name templates, and the first free numbered file name of a folder.
#include <string>

namespace core {

// A leading program folder (gAppPath) or work root (gUserLocalPath), compared without regard to
// letter case, replaced by its placeholder. The prefix must be followed by a separator or end the
// path, so a sibling folder whose name merely begins with the same letters is left alone.
std::string uPathToMacro(const std::string& path);
// The first "$(AppPath)" (letter case ignored) expanded; when there is none, the first
// "$(UserLocalPath)".
std::string uMacroToPath(const std::string& text);
// The first occurrence of each date token ("$(YYYYMMDDHHNNSS)$" ... "$(SS)$", letter case ignored)
// replaced by the current local time in that token's pattern.
std::string uDateMacro(const std::string& fileNameTemplate);
// The first of folder/base(001).ext ... folder/base(999).ext that does not exist; "" when the
// folder does not exist or every name is taken.
std::string uUniqueFileName(const std::string& folder, const std::string& baseName, const std::string& extension);

}  // namespace core
