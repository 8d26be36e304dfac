#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// One iconv descriptor per direction and thread: conversions are frequent and opening is costly.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv_open failed: ") + from + " -> " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; on an unconvertible or invalid sequence calls onBad(input position) which returns
  // the replacement bytes and how many input bytes to skip, or false to stop.
  template <class OnBad>
  bool convert(std::string_view in, std::string& out, OnBad onBad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    out.reserve(in.size() * 3 / 2 + 4);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, outPtr - buffer);
      if (rc == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        std::string replacement;
        size_t skip = 1;
        if (!onBad(static_cast<size_t>(inPtr - in.data()), replacement, skip)) return false;
        out += replacement;
        skip = std::min(skip, inLeft);
        inPtr += skip;
        inLeft -= skip;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& toUtf8() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& toAnsi() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Length in bytes of the UTF-8 sequence starting with lead byte c.
size_t utf8SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string fromCp932(std::string_view cp932) {
  std::string out;
  toUtf8().convert(cp932, out, [](size_t, std::string& replacement, size_t& skip) {
    replacement = "\xEF\xBF\xBD";
    skip = 1;
    return true;
  });
  return out;
}

bool isAscii(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  for (; end - p >= 64; p += 64) {
    std::uint64_t words[8];
    std::memcpy(words, p, sizeof words);
    std::uint64_t any = 0;
    for (const std::uint64_t w : words) any |= w;
    if (any & kHigh) return false;
  }
  for (; p != end; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  return true;
}

std::optional<std::string> tryToCp932(std::string_view utf8) {
  // ASCII is the same in both encodings: long number tables skip the converter.
  if (isAscii(utf8)) return std::string(utf8);
  std::string out;
  if (!toAnsi().convert(utf8, out, [](size_t, std::string&, size_t&) { return false; })) return std::nullopt;
  return out;
}

std::string toCp932Lossy(std::string_view utf8) {
  std::string out;
  toAnsi().convert(utf8, out, [&utf8](size_t pos, std::string& replacement, size_t& skip) {
    replacement = "?";
    skip = utf8SequenceLength(static_cast<unsigned char>(utf8[pos]));
    return true;
  });
  return out;
}

bool isCp932Representable(std::string_view utf8) { return tryToCp932(utf8).has_value(); }

namespace {

// Calls onCharacter(character, writable) for each character of the UTF-8 text in order; a byte that
// starts no well-formed sequence is one character of its own, never writable.
template <class OnCharacter>
void forEachCharacter(std::string_view utf8, OnCharacter onCharacter) {
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
    bool wellFormed = length > 1 || static_cast<unsigned char>(utf8[i]) < 0x80;
    if (length > 1) {
      if (i + length > utf8.size()) wellFormed = false;
      for (size_t k = 1; wellFormed && k < length; ++k)
        wellFormed = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
      if (!wellFormed) length = 1;
    }
    const std::string_view character = utf8.substr(i, length);
    onCharacter(character, wellFormed && (length == 1 || tryToCp932(character).has_value()));
    i += length;
  }
}

}  // namespace

std::vector<std::string> unwritableCharacters(std::string_view utf8) {
  std::vector<std::string> found;
  if (isCp932Representable(utf8)) return found;
  forEachCharacter(utf8, [&found](std::string_view character, bool writable) {
    if (writable) return;
    // Only a stray byte is a single unwritable byte: ASCII is the same in CP932.
    std::string named = character.size() > 1 ? std::string(character) : std::string("\xEF\xBF\xBD");
    if (std::find(found.begin(), found.end(), named) == found.end()) found.push_back(std::move(named));
  });
  return found;
}

std::string withStandIns(std::string_view utf8) {
  if (isCp932Representable(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + 8);
  forEachCharacter(utf8, [&out](std::string_view character, bool writable) {
    if (writable)
      out += character;
    else
      out += kStandIn;
  });
  return out;
}

int ansiByteLength(std::string_view utf8) { return static_cast<int>(toCp932Lossy(utf8).size()); }

namespace {
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
}  // namespace

std::string ansiMidBytes(std::string_view utf8, int start, int length) {
  const std::string bytes = toCp932Lossy(utf8);
  if (start < 1) start = 1;
  if (length <= 0 || start > static_cast<int>(bytes.size())) return {};
  const size_t from = static_cast<size_t>(start - 1);
  const size_t to = std::min(bytes.size(), from + static_cast<size_t>(length));
  // Walk the characters so that a double-byte character split by either end is left out.
  std::string slice;
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t width = (isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
    if (i >= from && i + width <= to) slice.append(bytes, i, width);
    i += width;
  }
  return fromCp932(slice);
}

std::string ansiLeftBytes(std::string_view utf8, int length) { return ansiMidBytes(utf8, 1, length); }

}  // namespace platform
