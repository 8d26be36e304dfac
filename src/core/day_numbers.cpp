/*
 * Converts between calendar dates and whole day numbers. Dates map to days from 1970 by civil-day
 * arithmetic, shifted by kEpochOffset. DayNumberFromDateText parses and checks a date text, adds
 * the time of day as a fraction of a day and rounds with toLong; DayNumberNow does the same with
 * the current time.
 */
#include "core/day_numbers.h"

#include "core/checked_math.h"
#include "core/date_time.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"

#include <charconv>

namespace core {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
constexpr int kEpochOffset = 25569;  // day number of 1970-01-01

long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Counts the day of the year from March 1. For 15 January, m is 1, so (153*10+2)/5 + 14 = 306 +
  // 14 = 320.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y becomes 1969, era is 4, yoe 369, doy 306 and doe 135080, so 4*146097 +
  // 135080 - 719468 gives 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Reads an unsigned decimal number of 1..maxDigits digits at pos; false when there is none.
bool readNumber(const std::string& text, size_t& pos, int maxDigits, int& value) {
  // Stops after maxDigits digits, so "20241/01/01" reads the year 2024 and then fails the
  // separator test on the 1.
  const size_t start = pos;
  while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
    ++pos;
  if (pos == start) return false;
  std::from_chars(text.data() + start, text.data() + pos, value);
  return true;
}

}  // namespace

int DateSerial(int year, int month, int day) {
  // DateSerial(1899, 12, 30) gets -25569 from daysFromCivil, so adding the offset gives 0.
  return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset);
}

void SplitDayNumber(int dayNumber, int& year, int& month, int& day) {
  civilFromDays(static_cast<long long>(dayNumber) - kEpochOffset, year, month, day);
}

std::string FormatDayNumber(int dayNumber, const std::string& pattern) {
  LocalDateTime time;
  SplitDayNumber(dayNumber, time.year, time.month, time.day);
  return formatDateTime(time, pattern);
}

int DayNumberFromDateText(const std::string& text) {
  const std::string s = Trim(text);
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool ok = readNumber(s, pos, 4, year) && pos < s.size() && (s[pos] == '/' || s[pos] == '-');
  // The separator found after the year must come again after the month, so 2024/01-05 is refused.
  const char separator = ok ? s[pos] : 0;
  ok = ok && readNumber(s, ++pos, 2, month) && pos < s.size() && s[pos] == separator && readNumber(s, ++pos, 2, day);
  if (ok && pos < s.size()) {
    // A time needs at least one blank after the date; any other character after the day makes the
    // text invalid.
    ok = s[pos] == ' ';
    while (pos < s.size() && s[pos] == ' ') ++pos;
    ok = ok && readNumber(s, pos, 2, hour) && pos < s.size() && s[pos] == ':' && readNumber(s, ++pos, 2, minute);
    if (ok && pos < s.size()) ok = s[pos] == ':' && readNumber(s, ++pos, 2, second) && pos == s.size();
  }
  // Hours and minutes cannot be negative, because readNumber reads no sign.
  ok = ok && year >= 100 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour <= 23 &&
       minute <= 59 && second <= 59;
  if (!ok) raise(ErrorNumber::TypeMismatch);
  const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // 12:00 on day 45000 gives 45000.5, which rounds to the even 45000, while 12:00:01 gives 45001.
  return toLong(DateSerial(year, month, day) + fraction);
}

int DayNumberNow() {
  const LocalDateTime now = currentLocalDateTime();
  const double fraction = (now.hour * 3600.0 + now.minute * 60.0 + now.second) / 86400.0;
  return toLong(DateSerial(now.year, now.month, now.day) + fraction);
}

}  // namespace core
