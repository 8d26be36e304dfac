#pragma once
// INI files with the semantics of the Windows private-profile functions, stored in CP932 with CR LF.
//  - sections and keys compare without regard to ASCII letter case;
//  - a missing file, section or key reads as absent;
//  - a value is returned with surrounding blanks removed (and one pair of enclosing quotes);
//  - writing creates the file and the section when missing and keeps every other line and its order.
#include "platform/text_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The value of the key (UTF-8), or nullopt when the file, the section or the key is absent.
// A key present with an empty value gives an empty string.
std::optional<std::string> iniRead(const std::string& path, const std::string& section, const std::string& key);

// Every key of a section in file order (empty when the section is absent).
std::vector<std::string> iniKeys(const std::string& path, const std::string& section);

// Every key line of a section in file order: the key without surrounding blanks and the value as
// iniRead gives it (empty when the section is absent). One read of the file for the whole section.
std::vector<std::pair<std::string, std::string>> iniSection(const std::string& path, const std::string& section);

// Writes key=value into the section. Fails when the file cannot be written (with the system's
// error number) or the text cannot be written in CP932 (EILSEQ). The file is replaced atomically.
WriteResult iniWrite(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value);

// Removes the key from the section (nothing when absent). Fails when the file cannot be written.
WriteResult iniDeleteKey(const std::string& path, const std::string& section, const std::string& key);

}  // namespace platform
