// The INI reader and writer on any bytes. Every key a section lists reads back as the first line of
// that key; writing a key makes it read back with its value and changes no other section.
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

bool sameNoCase(std::string a, std::string b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The names between "[" and the first "]" of the lines that start with "[" (at most a few).
std::vector<std::string> sectionNames(const std::string& bytes) {
  std::vector<std::string> names;
  std::size_t pos = 0;
  while (pos < bytes.size() && names.size() < 4) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = platform::fromCp932(std::string_view(bytes).substr(pos, end - pos));
    pos = end + 1;
    const std::size_t open = line.find_first_not_of(" \t\r");
    const std::size_t close = line.find(']');
    if (open != std::string::npos && line[open] == '[' && close != std::string::npos && close > open)
      names.push_back(line.substr(open + 1, close - open - 1));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzzing::scratchFile("input.ini");
  fuzzing::writeBytes(path, bytes);
  const std::vector<std::string> names = sectionNames(bytes);
  std::vector<Entries> before;
  for (const std::string& section : names) {
    Entries entries = platform::iniSection(path, section);
    for (std::size_t k = 0; k < entries.size() && k < 6; ++k) {
      const std::optional<std::string> value = platform::iniRead(path, section, entries[k].first);
      expect(value.has_value(), "a listed key reads");
      std::size_t firstOfKey = 0;
      while (!sameNoCase(entries[firstOfKey].first, entries[k].first)) ++firstOfKey;
      expect(*value == entries[firstOfKey].second, "a key reads as its first line");
    }
    before.push_back(std::move(entries));
  }
  if (names.empty()) return 0;

  const std::string key = "Fuzz鍵", value = "値 1";
  if (!platform::iniWrite(path, names[0], key, value)) return 0;  // a name with no CP932 form
  expect(platform::iniRead(path, names[0], key) == value, "a written key reads back");
  // Another name of the same section (letter case, blanks) shows the written key too.
  for (std::size_t s = 1; s < names.size(); ++s)
    if (!sameNoCase(names[s], names[0]))
      expect(platform::iniSection(path, names[s]) == before[s], "writing one section leaves the others");
  return 0;
}
