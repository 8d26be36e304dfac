#include "platform/ini_file.h"

#include "platform/cp932.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

std::string trimBlanks(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; };
    if (lower(x) != lower(y)) return false;
  }
  return true;
}

// A line of the file: its raw CP932 bytes (kept for writing back) and its UTF-8 text.
struct Line {
  std::string raw;
  std::string text;
};

std::vector<Line> loadLines(const std::string& path, bool& exists) {
  std::vector<Line> lines;
  std::string bytes;
  exists = readWholeFile(path, bytes);
  if (!exists) return lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{raw, fromCp932(raw)};
    lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// The section name of a "[name]" line, or nullopt.
std::optional<std::string> sectionName(const std::string& text) {
  const std::string t = trimBlanks(text);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return trimBlanks(std::string_view(t).substr(1, close - 1));
}

// Key names compare as written, and also with surrounding blanks removed on both sides, so a key
// whose name ends in a blank matches its own line and "key = value" matches "key".
bool keyMatches(std::string_view lineKey, const std::string& key) {
  return equalsNoCase(lineKey, key) || equalsNoCase(trimBlanks(lineKey), trimBlanks(key));
}

// The key of a key line, as written without leading blanks (the value follows the line's first
// "="); nullopt for a blank line, a comment or a line without "=".
std::optional<std::string_view> lineKeyOf(const std::string& text) {
  const std::string trimmed = trimBlanks(text);
  if (trimmed.empty() || trimmed[0] == ';') return std::nullopt;
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::string_view lineKey(text.data(), eq);
  while (!lineKey.empty() && (lineKey.front() == ' ' || lineKey.front() == '\t')) lineKey.remove_prefix(1);
  return lineKey;
}

// Finds the key's line inside [begin, end) of a section; returns its index or -1.
int findKey(const std::vector<Line>& lines, size_t begin, size_t end, const std::string& key) {
  for (size_t i = begin; i < end; ++i) {
    const std::optional<std::string_view> lineKey = lineKeyOf(lines[i].text);
    if (lineKey && keyMatches(*lineKey, key)) return static_cast<int>(i);
  }
  return -1;
}

// The range of lines of the first section with this name: [header+1, next header). Returns false when absent.
bool findSection(const std::vector<Line>& lines, const std::string& section, size_t& header, size_t& begin, size_t& end) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = sectionName(lines[i].text);
    if (!name || !equalsNoCase(*name, trimBlanks(section))) continue;
    header = i;
    begin = i + 1;
    end = begin;
    while (end < lines.size() && !sectionName(lines[end].text)) ++end;
    return true;
  }
  return false;
}

std::string unquote(std::string value) {
  if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
    return value.substr(1, value.size() - 2);
  return value;
}

// Calls visit(key, rest) for each key line of the first section with this name, in file order,
// until it returns false: the key as written without leading blanks and the text after "=". Only
// section headers and the lines of that section are decoded, and no line is kept, so a large file
// costs one pass and its own bytes.
template <class Visit>
void scanSection(const std::string& path, const std::string& section, Visit visit) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) return;
  const std::string wanted = trimBlanks(section);
  bool inside = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view raw = std::string_view(bytes).substr(pos, end - pos);
    pos = end + 1;
    // A header starts with "[" after blanks; no CP932 character holds that byte as its first.
    const size_t first = raw.find_first_not_of(" \t\r");
    const bool header = first != std::string_view::npos && raw[first] == '[';
    if (header) {
      const auto name = sectionName(fromCp932(raw));
      if (name) {
        if (inside) return;  // only the first section of that name counts
        inside = equalsNoCase(*name, wanted);
        continue;
      }
    }
    if (!inside) continue;
    const std::string text = fromCp932(raw.substr(0, raw.size() - (raw.ends_with('\r') ? 1 : 0)));
    const std::optional<std::string_view> lineKey = lineKeyOf(text);
    if (lineKey && !visit(*lineKey, std::string_view(text).substr(text.find('=') + 1))) return;
  }
}

WriteResult saveLines(const std::string& path, const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) {
    bytes += line.raw;
    bytes += "\r\n";
  }
  return writeWholeFileAtomic(path, bytes);
}

}  // namespace

std::optional<std::string> iniRead(const std::string& path, const std::string& section, const std::string& key) {
  std::optional<std::string> found;
  scanSection(path, section, [&](std::string_view lineKey, std::string_view rest) {
    if (!keyMatches(lineKey, key)) return true;
    found = unquote(trimBlanks(rest));
    return false;
  });
  return found;
}

std::vector<std::string> iniKeys(const std::string& path, const std::string& section) {
  std::vector<std::string> keys;
  scanSection(path, section, [&](std::string_view lineKey, std::string_view) {
    keys.push_back(trimBlanks(lineKey));
    return true;
  });
  return keys;
}

std::vector<std::pair<std::string, std::string>> iniSection(const std::string& path, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> entries;
  scanSection(path, section, [&](std::string_view lineKey, std::string_view rest) {
    entries.emplace_back(trimBlanks(lineKey), unquote(trimBlanks(rest)));
    return true;
  });
  return entries;
}

WriteResult iniWrite(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) {
  const auto rawLine = tryToCp932(key + "=" + value);
  const auto rawSection = tryToCp932("[" + section + "]");
  if (!rawLine || !rawSection) return WriteResult{EILSEQ};
  bool exists = false;
  std::vector<Line> lines = loadLines(path, exists);
  Line newLine{*rawLine, key + "=" + value};
  size_t header = 0, begin = 0, end = 0;
  if (findSection(lines, section, header, begin, end)) {
    const int at = findKey(lines, begin, end, key);
    if (at >= 0) {
      lines[static_cast<size_t>(at)] = newLine;
    } else {
      // After the section's last non-blank line, as Windows does.
      size_t insertAt = end;
      while (insertAt > begin && trimBlanks(lines[insertAt - 1].text).empty()) --insertAt;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    }
  } else {
    lines.push_back(Line{*rawSection, "[" + section + "]"});
    lines.push_back(newLine);
  }
  return saveLines(path, lines);
}

WriteResult iniDeleteKey(const std::string& path, const std::string& section, const std::string& key) {
  bool exists = false;
  std::vector<Line> lines = loadLines(path, exists);
  size_t header = 0, begin = 0, end = 0;
  if (!exists || !findSection(lines, section, header, begin, end)) return {};
  const int at = findKey(lines, begin, end, key);
  if (at < 0) return {};
  lines.erase(lines.begin() + at);
  return saveLines(path, lines);
}

}  // namespace platform
