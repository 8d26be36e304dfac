#pragma once
// The floor a reader of ERD files is measured against: every number after the "END" line of the
// file's bytes parsed with std::from_chars and nothing else.
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace bench {

// Adds every number after the "END" line to sum and gives how many there were; ends the program
// on text that is no number.
inline int addErdNumbers(std::string_view bytes, double& sum) {
  const char* p = bytes.data() + bytes.find("\nEND") + 4;
  const char* const end = bytes.data() + bytes.size();
  int count = 0;
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
    if (p == end) break;
    double v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc()) std::abort();
    sum += v;
    ++count;
    p = next;
  }
  return count;
}

}  // namespace bench
