/*
 * Checks the statistics routines on 1-based arrays. CalcMeanStdDev fills a typStat with min, max,
 * mean and population deviation, while the xl functions return single spreadsheet-style values.
 * CalcSectionStatistics splits a series into leading, full and trailing sections, and
 * CalcBandStatistics pools typIRISection records weighted by their counts. Faults are expected as
 * run-time errors with a given ErrorNumber, caught through raisedError.
 */
#include "core/statistics.h"

#include "core/run_time_error.h"

#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace core;

using testing_support::raisedError;

namespace {

// 1-based arrays: element 0 is a sentinel that must never be read.
std::vector<double> oneBased(std::initializer_list<double> values) {
  // The sentinel is huge so that reading element 0 would visibly change any min, max or mean
  // checked below.
  std::vector<double> v{1e300};
  v.insert(v.end(), values);
  return v;
}

}  // namespace

TEST(Statistics, MeanStdDevOfSmallSeries) {
  typStat stat;
  CalcMeanStdDev(4, oneBased({1, 2, 3, 4}), stat);
  EXPECT_EQ(stat.Min, 1.0);
  EXPECT_EQ(stat.Max, 4.0);
  EXPECT_EQ(stat.Mean, 2.5);
  // Population deviation: squared distances from 2.5 sum to 5, and 5 / 4 = 1.25.
  EXPECT_DOUBLE_EQ(stat.StdDev, std::sqrt(1.25));

  CalcMeanStdDev(1, oneBased({-7.5}), stat);
  EXPECT_EQ(stat.Min, -7.5);
  EXPECT_EQ(stat.Max, -7.5);
  EXPECT_EQ(stat.Mean, -7.5);
  EXPECT_EQ(stat.StdDev, 0.0);

  // The unset value is not skipped: it counts like any other value.
  CalcMeanStdDev(2, oneBased({-99999.0, 1.0}), stat);
  EXPECT_EQ(stat.Min, -99999.0);
  // (-99999 + 1) / 2 = -49999.
  EXPECT_EQ(stat.Mean, -49999.0);
}

TEST(Statistics, FaultsRaiseAndLeaveTheRecordAlone) {
  typStat stat{9, 9, 9, 9};
  // A zero count, a count past the array end and a sum that overflows double each raise, and the
  // record keeps its earlier 9s through all three.
  EXPECT_EQ(raisedError([&] { CalcMeanStdDev(0, oneBased({}), stat); }), ErrorNumber::DivisionByZero);
  EXPECT_EQ(raisedError([&] { CalcMeanStdDev(5, oneBased({1, 2}), stat); }), ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(raisedError([&] { CalcMeanStdDev(2, oneBased({1e308, 1e308}), stat); }), ErrorNumber::Overflow);
  EXPECT_EQ(stat.Min, 9.0);
  EXPECT_EQ(stat.StdDev, 9.0);
  EXPECT_EQ(raisedError([] { xlAVERAGE(0, oneBased({})); }), ErrorNumber::DivisionByZero);
  // xlSTDEV divides by n - 1, so one value gives a zero divisor; four values give sqrt(5 / 3).
  EXPECT_EQ(raisedError([] { xlSTDEV(1, oneBased({3})); }), ErrorNumber::DivisionByZero);
}

TEST(Statistics, SpreadsheetFunctions) {
  const auto v = oneBased({1, 2, 3, 4});
  EXPECT_DOUBLE_EQ(xlSTDEV(4, v), std::sqrt(5.0 / 3.0));
  EXPECT_EQ(xlAVERAGE(4, v), 2.5);
  EXPECT_EQ(xlSUMPRODUCT(3, oneBased({1, 2, 3}), oneBased({4, 5, 6})), 32.0);
  EXPECT_EQ(xlMIN(4, oneBased({3, -1, 7, 2})), -1.0);
  EXPECT_EQ(xlMAX(4, oneBased({3, -1, 7, 2})), 7.0);
  EXPECT_EQ(xlSUMPRODUCT(0, oneBased({}), oneBased({})), 0.0);
  EXPECT_EQ(xlMIN(0, oneBased({})), 0.0);
  EXPECT_EQ(xlMAX(-1, oneBased({})), 0.0);
}

TEST(Statistics, SectionStatisticsSplitsLeadingFullAndTrailingParts) {
  const auto values = oneBased({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  struct Row {
    int L, s;
    std::vector<std::pair<int, int>> sections;  // first..last of each section
  };
  // L is the section length and s the index where full sections begin: for L = 4, s = 3 the values
  // 1..2 form a leading part, then 3..6 and 7..10 follow. s = 0 acts like s = 1, and L = 0 gives
  // no sections.
  const Row rows[] = {
      {4, 3, {{1, 2}, {3, 6}, {7, 10}}},
      {4, 1, {{1, 4}, {5, 8}, {9, 10}}},
      {4, 0, {{1, 4}, {5, 8}, {9, 10}}},
      {10, 1, {{1, 10}}},
      {3, 11, {{1, 10}}},    // s = n + 1: everything is the leading part
      {100, 25, {{1, 10}}},  // the first boundary lies beyond the last value: one short section, nothing read past it
      {0, 1, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "L=" << r.L << " s=" << r.s);
    int count = -1;
    // Seven entries at the start show that the routine resizes the array to count + 1.
    std::vector<typSectionStat> sections(7);
    CalcSectionStatistics(10, values, r.L, r.s, count, sections);
    ASSERT_EQ(count, static_cast<int>(r.sections.size()));
    ASSERT_EQ(sections.size(), r.sections.size() + 1);
    for (int i = 1; i <= count; ++i) {
      const auto [first, last] = r.sections[i - 1];
      const int k = last - first + 1;
      // Values equal their indices, so each expected mean is the section's midpoint and its
      // deviation the population one over k values.
      double mean = (first + last) / 2.0, ss = 0.0;
      for (int v = first; v <= last; ++v) ss += (v - mean) * (v - mean);
      EXPECT_EQ(sections[i].Min, first);
      EXPECT_EQ(sections[i].Max, last);
      EXPECT_EQ(sections[i].Range, last - first);
      EXPECT_DOUBLE_EQ(sections[i].Mean, mean);
      EXPECT_DOUBLE_EQ(sections[i].StdDev, std::sqrt(ss / k));
      EXPECT_EQ(sections[i].From, 0.0);
      EXPECT_EQ(sections[i].To, 0.0);
    }
  }
}

TEST(Statistics, SectionExtremesStartFromTheFixedSentinels) {
  // The running maximum starts at -1e16: values below it leave it there.
  int count = 0;
  std::vector<typSectionStat> sections;
  // With L = 2, s = 1 both values fall in one section. The max stays at its -1e16 start while the
  // min reaches -3e16.
  CalcSectionStatistics(2, oneBased({-2e16, -3e16}), 2, 1, count, sections);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(sections[1].Max, -1e16);
  EXPECT_EQ(sections[1].Min, -3e16);
}

TEST(Statistics, BandStatisticsWeightsTheMeanByCounts) {
  std::vector<typIRISection> sections(3);
  sections[1] = {10, 1.0, 1.01, 2.0, 1, false};
  sections[2] = {30, 1.01, 1.04, 4.0, 11, false};
  double from = 0, to = 0;
  typStat stat;
  // The mean is weighted by Count: (10 * 2 + 30 * 4) / 40 = 3.5. From and to take 1.0 from section
  // 1 and 1.04 from section 2.
  CalcBandStatistics(2, sections, from, to, stat);
  EXPECT_EQ(stat.Mean, 3.5);
  EXPECT_EQ(stat.Min, 2.0);
  EXPECT_EQ(stat.Max, 4.0);
  EXPECT_DOUBLE_EQ(stat.StdDev, std::sqrt(1.25));
  EXPECT_EQ(from, 1.0);
  EXPECT_EQ(to, 1.04);

  sections[1].Count = 0;
  sections[2].Count = 0;
  // A total count of zero raises DivisionByZero.
  EXPECT_EQ(raisedError([&] { CalcBandStatistics(2, sections, from, to, stat); }), ErrorNumber::DivisionByZero);
}
