#pragma once
// Writing CSV fields: every CSV writer of the program builds its lines with these, so a name holding
// a comma, a quote or a line break reads back as one field and ordinary values stay as they were.
#include <string>
#include <vector>

namespace core {

// The field as written: unchanged unless it holds a comma, a double quote, CR or LF; then between
// double quotes with every inner quote doubled.
std::string csvField(const std::string& text);

// The field between double quotes with every inner quote doubled, whatever it holds: for layouts
// that quote their text cells always.
std::string csvQuoted(const std::string& text);

// The fields joined with commas, each written by csvField.
std::string csvLine(const std::vector<std::string>& fields);

}  // namespace core
