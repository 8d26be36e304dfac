#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The fields of a CSV line, split at its commas, the blanks around each removed.
inline std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t comma = line.find(',', from);
    const std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const size_t first = field.find_first_not_of(' ');
    fields.push_back(first == std::string::npos ? std::string()
                                                : field.substr(first, field.find_last_not_of(' ') + 1 - first));
    if (comma == std::string::npos) return fields;
    from = comma + 1;
  }
}

}  // namespace testing_support
