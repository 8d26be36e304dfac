#include "core/text_routines.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "platform/cp932.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace core {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000, the full-width blank

size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Decodes the code point at `pos` (invalid bytes count as one character of their own value).
char32_t decodeAt(std::string_view s, size_t pos, size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(s[pos]);
  length = std::min(utf8Length(lead), s.size() - pos);
  if (length == 1) return lead;
  char32_t cp = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t toLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;                 // full-width Latin
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 0x20;  // Greek
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;                 // Cyrillic
  if (c == 0x0401) return 0x0451;
  return c;
}

char32_t toUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return c - 0x20;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c == 0x0451) return 0x0401;
  return c;
}

template <class Map>
std::string mapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t length = 1;
    const char32_t cp = decodeAt(text, pos, length);
    const char32_t mapped = map(cp);
    if (mapped == cp)
      out.append(text.substr(pos, length));
    else
      appendUtf8(out, mapped);
    pos += length;
  }
  return out;
}

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The value's 15 significant digits and decimal exponent: value = d.ddd... x 10^exponent.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // 15 digits, the first non-zero unless the value is 0
  int exponent = 0;
};

// |value| x 10^(14 - k) by exact integer arithmetic: its whole part n and whether rounding it
// (halves to even) goes up. False when the product does not fit 128 bits.
bool scaledDigits(double magnitude, int k, unsigned __int128& n, bool& up) {
  const int s = 14 - k;
  if (s < 0 || s > 22) return false;
  int e2 = 0;
  const double fraction = std::frexp(magnitude, &e2);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // magnitude = mantissa x 2^(e2 - 53)
  static const auto kPowers = [] {
    std::array<unsigned __int128, 23> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPowers[static_cast<size_t>(s)];
  const int shift = 53 - e2;
  if (shift <= 0) {
    if (shift < -20) return false;
    n = product << -shift;
    up = false;
    return true;
  }
  if (shift > 126) return false;
  const unsigned __int128 one = 1;
  n = product >> shift;
  const unsigned __int128 rest = product & ((one << shift) - 1);
  const unsigned __int128 half = one << (shift - 1);
  up = rest > half || (rest == half && (n & 1) != 0);
  return true;
}

DecimalDigits decimalDigits(double value) {
  DecimalDigits d;
  d.negative = value < 0.0;
  const double magnitude = std::fabs(value);
  // Most values fit exact integer arithmetic, far quicker than formatting them as text first.
  if (magnitude > 0.0) {
    constexpr std::uint64_t kLow = 100000000000000ULL;  // 10^14
    // The decimal exponent from the binary one; off by at most one, which the loop corrects.
    int e2 = 0;
    std::frexp(magnitude, &e2);
    int k = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
    unsigned __int128 n = 0;
    bool up = false;
    // k is the exponent whose whole part has 15 digits; a carry of the rounding to 16 digits
    // makes the digits 1000... of the next exponent.
    for (int attempt = 0; attempt < 4 && scaledDigits(magnitude, k, n, up); ++attempt) {
      if (n >= static_cast<unsigned __int128>(kLow) * 10) {
        ++k;
      } else if (n < kLow) {
        --k;
      } else {
        auto digits = static_cast<std::uint64_t>(n) + (up ? 1 : 0);
        if (digits == kLow * 10) {
          digits = kLow;
          ++k;
        }
        char text[15];
        for (int i = 14; i >= 0; --i, digits /= 10) text[i] = static_cast<char>('0' + digits % 10);
        d.digits.assign(text, sizeof text);
        d.exponent = k;
        return d;
      }
    }
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
  return d;
}

// Adds one to a string of decimal digits; returns true when it grew by a digit ("999" -> "1000").
bool incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The first `keep` digits of d, rounded with halves away from zero on the next digit; the result
// can have keep + 1 digits after a carry.
std::string roundDigits(const std::string& digits, int keep, bool& carried) {
  carried = false;
  if (keep >= static_cast<int>(digits.size()))
    return digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
  if (keep < 0) return std::string();
  std::string kept = digits.substr(0, static_cast<size_t>(keep));
  if (digits[static_cast<size_t>(keep)] >= '5') {
    if (kept.empty()) {
      kept = "1";
      carried = true;
    } else {
      carried = incrementDigits(kept);
    }
  }
  return kept;
}

struct NumberPattern {
  std::string prefix, suffix;
  int intZeros = 0;   // "0" placeholders before the point
  int intHashes = 0;  // "#" placeholders before the point
  bool point = false;
  int fracZeros = 0;   // required decimals
  int fracHashes = 0;  // optional decimals after the required ones
  bool exponent = false;
  char exponentLetter = 'E';
  bool exponentPlus = false;  // "E+": the sign is always written
  int exponentDigits = 0;
};

NumberPattern parsePattern(std::string_view pattern) {
  NumberPattern p;
  size_t i = 0;
  while (i < pattern.size() && pattern[i] != '0' && pattern[i] != '#' && pattern[i] != '.') p.prefix += pattern[i++];
  while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) {
    if (pattern[i] == '0')
      ++p.intZeros;
    else if (p.intZeros == 0)
      ++p.intHashes;
    else
      ++p.intZeros;  // a "#" after a "0" still writes its digit
    ++i;
  }
  if (i < pattern.size() && pattern[i] == '.') {
    p.point = true;
    ++i;
    while (i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#')) {
      if (pattern[i] == '0' && p.fracHashes == 0)
        ++p.fracZeros;
      else
        ++p.fracHashes;
      ++i;
    }
  }
  if (i + 2 < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'e') &&
      (pattern[i + 1] == '+' || pattern[i + 1] == '-') && pattern[i + 2] == '0') {
    p.exponent = true;
    p.exponentLetter = pattern[i];
    p.exponentPlus = pattern[i + 1] == '+';
    i += 2;
    while (i < pattern.size() && pattern[i] == '0') {
      ++p.exponentDigits;
      ++i;
    }
  }
  p.suffix = std::string(pattern.substr(i));
  return p;
}

// How many decimals of `frac` are written: the required ones always, the optional ones without
// trailing zeros.
size_t decimalsKept(std::string_view frac, const NumberPattern& p) {
  size_t kept = frac.size();
  while (static_cast<int>(kept) > p.fracZeros && frac[kept - 1] == '0') --kept;
  return kept;
}

// Appends the fixed form of d to out: round(|value| x 10^decimals) with halves away from zero
// on the 15 significant digits, split at the decimal point. Works in one buffer, as it runs once
// per field of every exported table.
void appendFixed(std::string& out, const DecimalDigits& d, const NumberPattern& p) {
  const int decimals = p.fracZeros + p.fracHashes;
  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  // Digits kept before rounding; below 0 the value rounds to 0 whatever its digits.
  const int keep = zero ? -1 : d.exponent + decimals + 1;
  // scaled[0] takes a carry; scaled[1..keep] are the kept digits; at least decimals + 1 digits follow.
  const int kept = std::max(keep, 0);
  const int length = std::max(kept, decimals + 1) + 1;
  char small[64];
  std::string large;
  char* scaled = small;
  if (length > static_cast<int>(sizeof small)) {
    large.assign(static_cast<size_t>(length), '0');
    scaled = large.data();
  }
  std::fill(scaled, scaled + length, '0');
  const int lead = length - 1 - kept;  // zeros in front of the kept digits
  const int significant = static_cast<int>(d.digits.size());
  for (int i = 0; i < kept && i < significant; ++i) scaled[lead + 1 + i] = d.digits[static_cast<size_t>(i)];
  if (keep >= 0 && keep < significant && d.digits[static_cast<size_t>(keep)] >= '5') {
    int i = lead + kept;  // the last kept digit (or the carry slot when none is kept)
    while (scaled[i] == '9') scaled[i--] = '0';
    ++scaled[i];
  }
  // Integer part without leading zeros, padded to the required digits.
  const int pointAt = length - decimals;
  int first = 0;
  while (first < pointAt && scaled[first] == '0') ++first;
  for (int i = pointAt - first; i < p.intZeros; ++i) out += '0';
  out.append(scaled + first, scaled + pointAt);
  if (p.point) {
    out += '.';
    out.append(scaled + pointAt, decimalsKept({scaled + pointAt, static_cast<size_t>(length - pointAt)}, p));
  }
}

std::string formatScientific(const DecimalDigits& d, const NumberPattern& p) {
  const int intDigits = std::max(1, p.intZeros + p.intHashes);
  const int decimals = p.fracZeros + p.fracHashes;
  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  std::string mantissa;
  int exponent = 0;
  if (zero) {
    mantissa = std::string(static_cast<size_t>(intDigits + decimals), '0');
  } else {
    bool carried = false;
    mantissa = roundDigits(d.digits, intDigits + decimals, carried);
    exponent = d.exponent - (intDigits - 1);
    if (carried) {
      mantissa.pop_back();
      ++exponent;
    }
  }
  std::string out = mantissa.substr(0, static_cast<size_t>(intDigits));
  if (p.point) {
    const std::string_view frac = std::string_view(mantissa).substr(static_cast<size_t>(intDigits));
    out += '.';
    out.append(frac.data(), decimalsKept(frac, p));
  }
  out += p.exponentLetter;
  if (exponent < 0)
    out += '-';
  else if (p.exponentPlus)
    out += '+';
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < p.exponentDigits)
    digits.insert(0, static_cast<size_t>(p.exponentDigits) - digits.size(), '0');
  return out + digits;
}

// Error trap of the library routines of this module: log under "bas共通" with the warning box.
constexpr const char* kModuleLabel = "bas共通";

}  // namespace

// ---- Runtime text helpers ----

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string_view TrimView(std::string_view text) {
  size_t b = 0, e = text.size();
  for (;;) {
    if (b < e && text[b] == ' ')
      ++b;
    else if (e - b >= 3 && text.substr(b, 3) == kIdeographicSpace)
      b += 3;
    else
      break;
  }
  for (;;) {
    if (e > b && text[e - 1] == ' ')
      --e;
    else if (e - b >= 3 && text.substr(e - 3, 3) == kIdeographicSpace)
      e -= 3;
    else
      break;
  }
  return text.substr(b, e - b);
}

std::string LCase(std::string_view text) { return mapCase(text, toLower); }
std::string UCase(std::string_view text) { return mapCase(text, toUpper); }

std::vector<std::string> splitCharacters(std::string_view text) {
  std::vector<std::string> chars;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t length = std::min(utf8Length(static_cast<unsigned char>(text[pos])), text.size() - pos);
    chars.emplace_back(text.substr(pos, length));
    pos += length;
  }
  return chars;
}

int charLength(std::string_view text) {
  int n = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    pos += std::min(utf8Length(static_cast<unsigned char>(text[pos])), text.size() - pos);
    ++n;
  }
  return n;
}

std::optional<double> parseNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlankOrTab(text[b])) ++b;
  while (e > b && isBlankOrTab(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // mantissa: digits [. digits] or . digits; then an optional exponent. `firstDigit` is the
  // decimal exponent of the first significant digit (1 for "5", 0 for "0.5", -2 for "0.005").
  size_t i = 0;
  long long wholeDigits = 0, fracDigits = 0, firstDigit = 0;
  bool significant = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (s[i] != '0' && !significant) {
      significant = true;
      firstDigit = 0;
    }
    if (significant) ++firstDigit;
    ++wholeDigits;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (!significant) {
        if (s[i] != '0')
          significant = true;
        else
          --firstDigit;
      }
      ++fracDigits;
      ++i;
    }
  }
  if (wholeDigits + fracDigits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    const size_t digitsStart = j;
    // Saturated far beyond any digit count a text can hold, so the sum below cannot overflow.
    constexpr long long kExponentLimit = 1LL << 53;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      exponent = std::min<long long>(exponent * 10 + (s[j] - '0'), kExponentLimit);
      ++j;
    }
    if (j == digitsStart) return std::nullopt;
    if (expNegative) exponent = -exponent;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the Double range the runtime's numeric test fails; below it the value is zero. The
    // value lies in [10^(m-1), 10^m) with m the first significant digit's place plus the exponent.
    if (significant && firstDigit + exponent > 0) return std::nullopt;
    value = 0.0;
  } else if (result.ec != std::errc() || result.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// ---- Splitting and text ----

void uToken(const std::string& text, const std::string& delimiter, std::vector<std::string>& fields, int& count,
            std::optional<int> minimumUpperIndex) {
  try {
    count = 0;
    fields.assign(11, std::string());
    size_t upper = 10;
    bool inQuotes = false;
    bool skipNext = false;
    const std::string_view all(text);
    const auto characterAt = [&all](size_t pos) {
      return all.substr(pos, std::min(utf8Length(static_cast<unsigned char>(all[pos])), all.size() - pos));
    };
    for (size_t pos = 0; pos < all.size();) {
      const std::string_view c = characterAt(pos);
      const size_t next = pos + c.size();
      if (skipNext) {
        skipNext = false;
        pos = next;
        continue;
      }
      if (inQuotes && c == "\"" && next < all.size() && all[next] == '"') skipNext = true;
      std::string& field = fields[static_cast<size_t>(count)];
      if (c == "\"") {
        if (skipNext)
          field += '"';
        else
          inQuotes = !inQuotes;
      } else if (inQuotes) {
        field += c;
      } else if (c == delimiter) {
        ++count;
        if (static_cast<size_t>(count) >= upper) {
          upper += 10;
          fields.resize(upper + 1);
        }
      } else {
        field += c;
      }
      pos = next;
    }
    ++count;
    int newUpper = count;
    if (minimumUpperIndex && *minimumUpperIndex >= count) newUpper = *minimumUpperIndex;
    fields.resize(static_cast<size_t>(newUpper) + 1);
  } catch (const std::exception&) {
    ErrLogWrite(kModuleLabel, "uToken");
  }
}

std::string gCommandLine;

void setCommandLine(int argc, char** argv) {
  gCommandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) gCommandLine += ' ';
    gCommandLine += argv[i];
  }
}

std::vector<std::string> uGetCommandArgs(const std::string& commandLine, int maxArgs) {
  std::vector<std::string> args(static_cast<size_t>(std::max(maxArgs, 0)) + 1);
  int n = 0;
  bool inArgument = false;
  for (const char c : commandLine) {
    if (c == ' ' || c == '\t') {
      inArgument = false;
      continue;
    }
    if (!inArgument) {
      if (n == maxArgs) break;
      ++n;
      inArgument = true;
    }
    args[static_cast<size_t>(n)] += c;
  }
  args.resize(static_cast<size_t>(n) + 1);
  return args;
}

std::vector<std::string> uGetCommandArgs(int maxArgs) { return uGetCommandArgs(gCommandLine, maxArgs); }

bool uStrEqual(const std::string& a, const std::string& b) { return Trim(LCase(a)) == Trim(LCase(b)); }

std::string uReplaceI(const std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return text;
  // Case mapping keeps the byte length of every character, so positions carry over.
  const size_t at = LCase(text).find(LCase(find));
  if (at == std::string::npos) return text;
  return text.substr(0, at) + replacement + text.substr(at + find.size());
}

std::string uQuote(const std::string& text) { return "\"" + text + "\""; }

int AnsiLenB(const std::string& text) { return platform::ansiByteLength(text); }

std::string AnsiLeftB(const std::string& text, int byteCount) { return platform::ansiLeftBytes(text, byteCount); }

// ---- Numbers from texts ----

int uCLng(const std::string& text) {
  const std::optional<double> value = parseNumber(text);
  return value ? toLong(*value) : 0;
}

double uCDbl(const std::string& text) { return parseNumber(text).value_or(0.0); }

double uCDblUnset(const std::string& text) { return Trim(text).empty() ? kUnset : uCDbl(text); }

int uCLngUnset(const std::string& text) { return Trim(text).empty() ? kUnsetLong : uCLng(text); }

std::string uFormatD(double value, const std::string& pattern) {
  return value == kUnset ? std::string() : FormatNumber(value, pattern);
}

std::string uFormatL(int value) { return value == kUnsetLong ? std::string() : std::to_string(value); }

double uUnset2Zero(double value) { return value == kUnset ? 0.0 : value; }

// ---- Number formats ----

std::string FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  }
  // The exports format millions of fields with a few patterns: the last one parsed is kept.
  thread_local std::string lastPattern;
  thread_local NumberPattern parsed;
  if (lastPattern != pattern || lastPattern.empty()) {
    parsed = parsePattern(pattern);
    lastPattern.assign(pattern);
  }
  const NumberPattern& p = parsed;
  const DecimalDigits d = decimalDigits(value);
  std::string out = p.prefix;
  if (d.negative) out += '-';
  if (p.exponent)
    out += formatScientific(d, p);
  else
    appendFixed(out, d, p);
  out += p.suffix;
  return out;
}

namespace {

// Drops the minus sign at `from` when the number written after it has no digit other than 0.
void dropSignOfZero(std::string& out, size_t from) {
  if (from < out.size() && out[from] == '-' && out.find_first_of("123456789", from) == std::string::npos)
    out.erase(from, 1);
}

}  // namespace

void AppendFormatFixed(std::string& out, double value, int decimals) {
  const size_t from = out.size();
  if (!std::isfinite(value) || decimals < 1 || decimals > 15) {
    out += FormatNumber(value, "0." + std::string(static_cast<size_t>(std::max(decimals, 0)), '0'));
    if (std::isfinite(value)) dropSignOfZero(out, from);
    return;
  }
  // Below 10^13 units of the last decimal, the product's rounding and the cut to 15 significant
  // digits together move the value by less than 0.007 units: away from a half, the rounded whole
  // number is the one FormatNumber finds. Other values take FormatNumber's own steps below.
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals <= 9) {
    const double scaled = std::fabs(value) * kScale[decimals];
    if (scaled < 1e13) {
      const unsigned long long whole = static_cast<unsigned long long>(scaled);  // floor, scaled >= 0
      const double fraction = scaled - static_cast<double>(whole);
      // Below 10^10 units both moves stay under 1e-5 units, so a closer margin serves.
      if (std::fabs(fraction - 0.5) > (scaled < 1e10 ? 1e-4 : 0.01)) {
        const unsigned long long rounded = whole + (fraction > 0.5 ? 1 : 0);
        // Digits from the right in 32-bit steps: eight low digits always, then the high part.
        char digits[48];
        char* const end = digits + sizeof digits;
        char* p = end;
        const auto low = static_cast<std::uint32_t>(rounded % 100000000u);
        auto high = static_cast<std::uint32_t>(rounded / 100000000u);
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        const std::uint32_t upper = low / 10000, lower = low % 10000;
        p -= 8;
        std::memcpy(p, kPairs + 2 * (upper / 100), 2);
        std::memcpy(p + 2, kPairs + 2 * (upper % 100), 2);
        std::memcpy(p + 4, kPairs + 2 * (lower / 100), 2);
        std::memcpy(p + 6, kPairs + 2 * (lower % 100), 2);
        for (; high != 0; high /= 10) *--p = static_cast<char>('0' + high % 10);
        int count = static_cast<int>(end - p);
        while (count > decimals + 1 && *p == '0') ++p, --count;
        while (count < decimals + 1) *--p = '0', ++count;
        // The whole part (at most 14 digits) moves one place left for the point, as one fixed
        // 16-byte block, so that the text is appended with a single copy.
        char* const point = end - decimals - 1;
        std::memmove(point - 16, point - 15, 16);
        *point = '.';
        char* start = end - count - 1;
        if (value < 0.0 && rounded != 0) *--start = '-';
        out.append(start, static_cast<size_t>(end - start));
        return;
      }
    }
  }
  // Otherwise FormatNumber's own steps: 15 significant digits, then halves away from zero at the
  // last decimal.
  NumberPattern pattern;
  pattern.intZeros = 1;
  pattern.point = true;
  pattern.fracZeros = decimals;
  const DecimalDigits d = decimalDigits(value);
  if (d.negative) out += '-';
  appendFixed(out, d, pattern);
  dropSignOfZero(out, from);
}

std::string FormatFixed(double value, int decimals) {
  std::string text;
  AppendFormatFixed(text, value, decimals);
  return text;
}

std::string uFormatRight(double value, const std::string& pattern) {
  std::string withoutHashes;
  for (const char c : pattern)
    if (c != '#') withoutHashes += c;
  std::string text = FormatNumber(value, withoutHashes);
  if (text.size() < pattern.size()) text.insert(0, pattern.size() - text.size(), ' ');
  return text;
}

std::string uFormatTrimZero(double value) {
  const std::string s = FormatNumber(value, "0.0000000000");
  // An infinity or NaN has no decimals to trim: its text is returned whole.
  if (!std::isfinite(value)) return s;
  const size_t length = s.size();
  size_t i = 1;
  for (; i <= 10; ++i)
    if (s[length - i - 1] != '0') break;
  if (i >= 10) return s.substr(0, length - 11);
  return s.substr(0, length - i);
}

double trimZeroValue(double value) { return uCDbl(uFormatTrimZero(value)); }

int Kiriage(double value) {
  try {
    return toLong(std::floor(checked(value + 0.99999)));
  } catch (const std::exception&) {
    ShowErrorBox("Kiriage");
    return 0;
  }
}

int uNextPow2(int n) {
  std::int64_t p = 2;
  do {
    p *= 2;
  } while (p < n);
  if (p > 0x40000000) raise(ErrorNumber::Overflow);
  return static_cast<int>(p);
}

double uSqr(double x) { return x >= 0.0 ? std::sqrt(x) : 0.0; }

int RGB(int red, int green, int blue) {
  const auto clamp = [](int c) { return std::clamp(c, 0, 255); };
  return clamp(red) + 256 * clamp(green) + 65536 * clamp(blue);
}

void uRGBSplit(int colour, int& red, int& green, int& blue) {
  red = colour % 256;
  green = (colour / 256) % 256;
  blue = colour / 65536;
}

// ---- Comparisons ----

bool uGreaterEqual(double a, double b) { return std::fabs(b - a) < kTolerance || a > b; }
bool uLessEqual(double a, double b) { return std::fabs(b - a) < kTolerance || a < b; }
bool uEqualD(double a, double b) { return std::fabs(a - b) < kTolerance; }

void uReverseArrayD(int n, std::vector<double>& values) {
  for (int i = 1, j = n; i < j; ++i, --j)
    std::swap(values.at(static_cast<size_t>(i)), values.at(static_cast<size_t>(j)));
}

}  // namespace core
