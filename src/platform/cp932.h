#pragma once
// Text in the Windows ANSI code page (CP932) at file boundaries; UTF-8 inside the program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// CP932 bytes to UTF-8. Bytes that are not valid CP932 become U+FFFD.
std::string fromCp932(std::string_view cp932);

// True when the text is plain ASCII, which reads the same in UTF-8 and CP932 (checked eight bytes at
// a time, as long numeric tables pass through it).
bool isAscii(std::string_view text);

// UTF-8 to CP932 bytes; nullopt when a character has no CP932 form.
std::optional<std::string> tryToCp932(std::string_view utf8);

// UTF-8 to CP932 bytes; characters without a CP932 form become "?" (use only where loss is harmless).
std::string toCp932Lossy(std::string_view utf8);

// True when every character of the UTF-8 text can be written in CP932.
bool isCp932Representable(std::string_view utf8);

// What stands in for a character without a CP932 form where outside text enters a profile: the
// geta mark "〓", which Japanese text has long used for a character that cannot be set.
inline constexpr std::string_view kStandIn = "〓";

// The characters of the UTF-8 text that have no CP932 form, each once, in the order they first
// appear; a byte that starts no well-formed character is given as U+FFFD.
std::vector<std::string> unwritableCharacters(std::string_view utf8);

// The text with kStandIn in place of every character (or stray byte) that has no CP932 form.
std::string withStandIns(std::string_view utf8);

// Number of CP932 bytes the UTF-8 text takes (characters without a CP932 form count one byte).
int ansiByteLength(std::string_view utf8);

// The UTF-8 text of the CP932 bytes start..start+length-1 (1-based, as the ANSI byte routines count).
// A double-byte character cut in half at either end is dropped.
std::string ansiMidBytes(std::string_view utf8, int start, int length);

// The first `length` CP932 bytes of the text, as UTF-8 (a cut double-byte character is dropped).
std::string ansiLeftBytes(std::string_view utf8, int length);

}  // namespace platform
