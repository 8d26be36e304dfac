/*
 * Supplies the current local time, from the system clock or from a replaceable function kept in
 * one static, and writes it through fixed-width pattern tokens.
 */
#include "core/date_time.h"

#include <ctime>

namespace core {
namespace {

std::function<LocalDateTime()>& clockOverride() {
  // Built on its first call, so it is ready whenever a caller first asks for it; an empty function
  // means the system clock.
  static std::function<LocalDateTime()> clock;
  return clock;
}

std::string twoDigits(int value) {
  std::string s = std::to_string(value);
  // Pads to two places only: 7 gives 07, while 123 stays 123.
  return s.size() < 2 ? "0" + s : s;
}

std::string fourDigits(int value) {
  std::string s = std::to_string(value);
  while (s.size() < 4) s = "0" + s;
  return s;
}

}  // namespace

LocalDateTime currentLocalDateTime() {
  if (clockOverride()) return clockOverride()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm counts years from 1900 and months from 0, hence the additions.
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::function<LocalDateTime()> setClockOverride(std::function<LocalDateTime()> clock) {
  std::function<LocalDateTime()> previous = std::move(clockOverride());
  clockOverride() = std::move(clock);
  return previous;
}

std::string formatDateTime(const LocalDateTime& time, const std::string& pattern) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const std::string_view rest = std::string_view(pattern).substr(i);
    // Tokens are tried at each position in this order, and an unmatched character is copied alone:
    // "MMM" gives the month and then a literal M.
    if (rest.starts_with("YYYY")) {
      out += fourDigits(time.year);
      i += 4;
    } else if (rest.starts_with("MM")) {
      out += twoDigits(time.month);
      i += 2;
    } else if (rest.starts_with("DD")) {
      out += twoDigits(time.day);
      i += 2;
    } else if (rest.starts_with("HH")) {
      out += twoDigits(time.hour);
      i += 2;
    } else if (rest.starts_with("NN")) {
      out += twoDigits(time.minute);
      i += 2;
    } else if (rest.starts_with("SS")) {
      out += twoDigits(time.second);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace core
