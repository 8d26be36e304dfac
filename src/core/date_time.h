#pragma once
// The current local date and time, read once per use, and its fixed-width texts.
#include <functional>
#include <string>

namespace core {

struct LocalDateTime {
  int year = 0;    // four digits
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

// The current local time (or the override's time, for tests).
LocalDateTime currentLocalDateTime();
// Replaces the clock; an empty function restores the system clock. Returns the previous override.
std::function<LocalDateTime()> setClockOverride(std::function<LocalDateTime()> clock);

// The time written with a pattern of the letters YYYY, MM (month), DD, HH (0-23), NN (minute), SS;
// every other character is copied ("YYYY/MM/DD HH:NN:SS", "YYYYMMDDHHNNSS").
std::string formatDateTime(const LocalDateTime& time, const std::string& pattern);

}  // namespace core
