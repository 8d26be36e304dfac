/*
 * Escapes CSV fields and joins them into lines: csvLine separates fields with commas, and csvField
 * passes plain text unchanged, handing anything else to csvQuoted.
 */
#include "core/csv_fields.h"

namespace core {

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  return csvQuoted(text);
}

std::string csvQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Each quote is doubled, so a"b is written "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += csvField(fields[i]);
  }
  return line;
}

}  // namespace core
