// The number parser and formats on any text. An accepted number is finite and is the value the C
// library reads from the same text; a plain decimal the C library reads as a normal number is
// accepted; every formatted value reads back as a number.
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "fuzz_support.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Only digits, signs, points, exponent letters, blanks and tabs: the texts both readers share.
bool plainNumberCharacters(const std::string& text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || c == ' ' || c == '\t'))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> value = core::parseNumber(text);

  if (plainNumberCharacters(text) && text.find_first_not_of(" \t") != std::string::npos) {
    const std::size_t begin = text.find_first_not_of(" \t");
    const std::string inner = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
    errno = 0;
    char* end = nullptr;
    const double c = std::strtod(inner.c_str(), &end);
    const bool whole = end == inner.c_str() + inner.size() && inner.find_first_of(" \t") == std::string::npos;
    if (whole && std::isnormal(c) && errno == 0) {
      expect(value.has_value(), "a number the C library reads is accepted");
      expect(*value == c, "the value is the C library's");
    }
  }
  if (!value) return 0;
  expect(std::isfinite(*value), "an accepted number is finite");

  // Rounding may carry a value next to the largest Double beyond it; below that every format reads back.
  if (std::fabs(*value) < 1e300) {
    for (const char* pattern : {"0", "0.00000", "0.00000000", "0.000E+00", "##0.0#", "0.00e-00"})
      expect(core::parseNumber(core::FormatNumber(*value, pattern)).has_value(), "a formatted value reads back");
    expect(core::parseNumber(core::uFormatTrimZero(*value)).has_value(), "a trimmed value reads back");
  }
  try {
    core::uCLng(text);
  } catch (const core::RunTimeError& error) {
    expect(error.number() == core::ErrorNumber::Overflow, "only the Long range is refused");
  }
  return 0;
}
