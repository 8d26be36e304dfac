/*
 * Rejects names that are empty, dot names, longer than 255 bytes, or hold control or path-reserved
 * bytes, and then requires a CP932 form.
 */
#include "core/plain_names.h"

#include "platform/cp932.h"

namespace core {

bool isPlainFileName(const std::string& name) {
  constexpr std::size_t kMaxNameBytes = 255;
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) return false;
  // The full-width bar spans several bytes, so it is looked for as a substring before the
  // byte-by-byte loop.
  if (name.find("｜") != std::string::npos) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    switch (c) {
      case '/':
      case '\\':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return platform::isCp932Representable(name);
}

}  // namespace core
