#pragma once
// Small text and number routines every part of the program calls: the quote-aware field splitter,
// the command-line splitter, conversions and formats that know the unset value -99999, tolerance
// comparisons, fixed-width and trimmed number formats, round-up, ANSI byte lengths and array
// reversals. None of them keeps state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace core {

// The unset value: a missing Double, and its Long form.
inline constexpr double kUnset = -99999.0;
inline constexpr int kUnsetLong = -99999;
// Two values are equal when they differ by less than this.
inline constexpr double kTolerance = 1e-9;

// ---- Runtime text helpers (the old runtime's Trim, LCase, UCase, IsNumeric) ----

// Removes leading and trailing blanks (space characters only, as the runtime's Trim).
std::string Trim(std::string_view text);
// The part of the text that Trim keeps, without a copy.
std::string_view TrimView(std::string_view text);
// Letter case of ASCII, full-width Latin, Greek and Cyrillic letters (the cased letters of CP932).
std::string LCase(std::string_view text);
std::string UCase(std::string_view text);
// The UTF-8 text split into its characters (one string per code point).
std::vector<std::string> splitCharacters(std::string_view text);
// Number of characters (code points) of a UTF-8 text.
int charLength(std::string_view text);
// The runtime's numeric test: blanks around, a sign, digits with at most one decimal point and an
// optional exponent ("1e-3", "-.5", " 12 "). Returns the value, or nullopt when the text is not
// numeric (a number beyond the Double range is not numeric; one too small for it is 0).
std::optional<double> parseNumber(std::string_view text);

// ---- Splitting and text ----

// Quote-aware split of `text` at the one-character `delimiter`. Fields are 0-based; `count` is the
// number of fields (an empty text gives one empty field). The array ends with an empty spare
// element at index `count`, or is padded to `minimumUpperIndex` when that is larger.
// A doubled quote inside quotes gives one quote; the quotes themselves are dropped.
void uToken(const std::string& text, const std::string& delimiter, std::vector<std::string>& fields, int& count,
            std::optional<int> minimumUpperIndex = std::nullopt);

// Command line of the program, as the start-up receives it (arguments joined by blanks).
extern std::string gCommandLine;
// Sets gCommandLine from the process arguments (argv[1..]).
void setCommandLine(int argc, char** argv);
// Splits a command line at blanks and tabs into at most maxArgs arguments; element 0 is empty and
// the arguments are elements 1..n. Quotes have no special meaning.
std::vector<std::string> uGetCommandArgs(const std::string& commandLine, int maxArgs = 10);
// The same for gCommandLine.
std::vector<std::string> uGetCommandArgs(int maxArgs = 10);

// Equal after lower-casing and removing surrounding blanks.
bool uStrEqual(const std::string& a, const std::string& b);
// Replaces the first occurrence of `find` (letter case ignored) by `replacement`.
std::string uReplaceI(const std::string& text, const std::string& find, const std::string& replacement);
// The text between two double quotes (quotes inside are not doubled).
std::string uQuote(const std::string& text);
// Bytes of the text in the ANSI code page (CP932; a double-byte character counts 2).
int AnsiLenB(const std::string& text);
// The first n ANSI bytes of the text, converted back (a double-byte character cut in half is dropped).
std::string AnsiLeftB(const std::string& text, int byteCount);

// ---- Numbers from texts, unset-aware conversions ----

// The number when the text is numeric, rounded to a whole number with halves to even; otherwise 0.
// A number outside the Long range raises Overflow.
int uCLng(const std::string& text);
// The number when the text is numeric; otherwise 0.
double uCDbl(const std::string& text);
// -99999.0 when the text is empty or blank; otherwise uCDbl.
double uCDblUnset(const std::string& text);
// -99999 when the text is empty or blank; otherwise uCLng.
int uCLngUnset(const std::string& text);
// "" for -99999.0; otherwise the value formatted with the pattern.
std::string uFormatD(double value, const std::string& pattern);
// "" for -99999; otherwise the decimal digits.
std::string uFormatL(int value);
// 0 for -99999.0; otherwise the value.
double uUnset2Zero(double value);

// ---- Number formats and rounding ----

// The value written with a number pattern, independent of the locale. Supported pattern
// characters: "0" (a digit always written), "#" (a digit written only when significant), "." (the
// decimal point) and an exponent part "E+00", "E-00", "e+00" or "e-00" (sign always / only when
// negative; at least as many exponent digits as zeros). Other characters before or after the
// number part are copied. The value is taken at 15 significant digits and rounded at the last
// placeholder with halves away from zero, as the runtime's Format did.
std::string FormatNumber(double value, std::string_view pattern);
// Appends what FormatNumber(value, "0." followed by `decimals` zeros) gives, without building the
// pattern or temporary strings: for tables of hundreds of thousands of values. decimals 1..15.
// Unlike FormatNumber, a value that rounds to zero is written without a sign ("0.00000", never
// "-0.00000"), as every table and file the program writes takes it.
void AppendFormatFixed(std::string& out, double value, int decimals);
// The text AppendFormatFixed appends.
std::string FormatFixed(double value, int decimals);
// Fixed-width, right-aligned: the value formatted with the pattern without its "#" characters,
// padded on the left with blanks to the pattern's length; a longer result is not cut.
std::string uFormatRight(double value, const std::string& pattern);
// Up to nine decimals without trailing zeros (the tenth decimal of "0.0000000000" is cut off).
std::string uFormatTrimZero(double value);
// The number uFormatTrimZero writes for the value, read back: a bound as a message names it, so
// that typing the named value meets the bound.
double trimZeroValue(double value);
// The whole number not greater than value + 0.99999. Errors show a critical box and give 0.
int Kiriage(double value);
// The smallest power of two that is at least n, never less than 4. Above 2^30 raises Overflow.
int uNextPow2(int n);
// Square root, 0 for a negative argument.
double uSqr(double x);
// Windows colour value from red, green and blue (each component above 255 counts as 255, below 0
// as 0).
int RGB(int red, int green, int blue);
// Splits a colour: red = low byte, green = next byte, blue = colour / 65536 (not reduced).
void uRGBSplit(int colour, int& red, int& green, int& blue);

// ---- Comparisons and selection ----

template <class A, class B>
std::common_type_t<A, B> uMax(A a, B b) {
  using R = std::common_type_t<A, B>;
  return static_cast<R>(b) > static_cast<R>(a) ? static_cast<R>(b) : static_cast<R>(a);
}
template <class A, class B>
std::common_type_t<A, B> uMin(A a, B b) {
  using R = std::common_type_t<A, B>;
  return static_cast<R>(b) < static_cast<R>(a) ? static_cast<R>(b) : static_cast<R>(a);
}
// Largest element, starting from element 0 (the array must have one).
template <class Container>
auto uMaxArray(const Container& values) {
  auto best = values.at(0);
  for (const auto& v : values)
    if (v > best) best = v;
  return best;
}
template <class Container>
auto uMinArray(const Container& values) {
  auto best = values.at(0);
  for (const auto& v : values)
    if (v < best) best = v;
  return best;
}
bool uGreaterEqual(double a, double b);
bool uLessEqual(double a, double b);
bool uEqualD(double a, double b);
template <class T>
void uSwap(T& a, T& b) {
  std::swap(a, b);
}
template <class T>
bool uIsNothing(const T& reference) {
  return reference == nullptr;
}

// ---- Arrays (data in elements 1..n) ----

void uReverseArrayD(int n, std::vector<double>& values);
// The same for records of two Doubles (typComplex, position-value pairs).
template <class Pair>
void uReverseArray16(int n, std::vector<Pair>& values) {
  for (int i = 1, j = n; i < j; ++i, --j) std::swap(values.at(i), values.at(j));
}

}  // namespace core
