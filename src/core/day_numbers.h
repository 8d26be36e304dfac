#pragma once
// Whole day numbers of the old runtime's dates: day 0 is 1899-12-30, one per day, negative before.
// The measurement date of a profile is kept as one.
#include <string>

namespace core {

// The day number of a calendar date (proleptic Gregorian).
int DateSerial(int year, int month, int day);
// The calendar date of a day number.
void SplitDayNumber(int dayNumber, int& year, int& month, int& day);
// The day number written with a pattern of formatDateTime ("YYYY/MM/DD HH:NN:SS"), at 00:00:00.
std::string FormatDayNumber(int dayNumber, const std::string& pattern);
// A date text "YYYY/MM/DD", "YYYY-MM-DD" or either followed by " HH:NN" or " HH:NN:SS", as a
// whole day number: a time of day of 12:00 or later rounds to the next day (exactly 12:00 to the
// even number), as the runtime's conversion of a date to a whole number. Any other text raises
// the type-mismatch run-time error.
int DayNumberFromDateText(const std::string& text);
// The current local date and time as a whole day number, to the nearest whole day.
int DayNumberNow();

}  // namespace core
