/*
 * Checks that dates and serial day numbers convert both ways with 1899-12-30 as day 0. It also
 * checks that date texts are parsed into whole days, with the time of day rounded to the nearest
 * day and unreadable texts raising TypeMismatch, and that the current day number follows a clock
 * the test can replace.
 */
#include "core/day_numbers.h"

#include "core/date_time.h"
#include "core/run_time_error.h"

#include <gtest/gtest.h>

using namespace core;

TEST(DayNumbers, DatesAndTheirNumbers) {
  struct Case {
    int year, month, day, number;
  };
  // 1900/3/1 is 61: 2 for January 1, plus 31 for January, plus 28 for February, so 1900 counts as
  // a common year; dates before the start day give negative numbers.
  const Case cases[] = {{1899, 12, 30, 0},   {1899, 12, 29, -1},   {1900, 1, 1, 2},      {1900, 3, 1, 61},
                        {2000, 1, 1, 36526}, {2000, 2, 29, 36585}, {2024, 2, 29, 45351}, {1800, 1, 1, -36522}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DateSerial(c.year, c.month, c.day), c.number);
    int y = 0, m = 0, d = 0;
    // SplitDayNumber fills y, m and d through references, so each case is checked as a round trip
    // back to the date it came from.
    SplitDayNumber(c.number, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
  // A whole day number formats with a time of midnight.
  EXPECT_EQ(FormatDayNumber(45351, "YYYY/MM/DD HH:NN:SS"), "2024/02/29 00:00:00");
}

TEST(DayNumbers, DateTextsToWholeDays) {
  struct Case {
    const char* text;
    int number;
  };
  // 12:00:01 on day 45351 passes the half and gives 45352; 45351.5 rounds to the even 45352, while
  // 45350.5 rounds to the even 45350.
  const Case cases[] = {
      {"2024/02/29 00:00:00", 45351}, {"2024-02-29", 45351},
      {" 2024/2/9 ", 45331},          {"2024/02/29 11:59:59", 45351},
      {"2024/02/29 12:00:01", 45352}, {"2024/02/29 12:00", 45352},  // exactly half a day: to the even number
      {"2024/02/28 12:00:00", 45350}};
  for (const Case& c : cases) EXPECT_EQ(DayNumberFromDateText(c.text), c.number) << c.text;
  // Each text must raise RunTimeError with TypeMismatch, including the nonexistent 2023/02/29,
  // hour 24, mixed separators, day-first order and an hour without minutes.
  for (const char* bad : {"", "昨日", "2023/02/29", "2024/13/01", "2024/01/01 24:00", "2024/01/01x", "2024/01-01",
                          "01/02/2024", "2024/01/01 10"}) {
    try {
      DayNumberFromDateText(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), ErrorNumber::TypeMismatch) << bad;
    }
  }
}

TEST(DayNumbers, NowRoundsToTheNearestDay) {
  // setClockOverride returns the clock it replaces, which is put back at the end so later tests
  // see the usual clock; 13:00 is past noon and rounds up to 45352, 11:00 rounds down.
  auto previous = setClockOverride([] { return LocalDateTime{2024, 2, 29, 13, 0, 0}; });
  EXPECT_EQ(DayNumberNow(), 45352);
  setClockOverride([] { return LocalDateTime{2024, 2, 29, 11, 0, 0}; });
  EXPECT_EQ(DayNumberNow(), 45351);
  setClockOverride(previous);
}
