/*
 * Tests that layoutStatisticsTables turns statistics settings and per-profile or per-IRI section
 * cells into grid layouts: the result table in vertical or horizontal arrangement, with merged
 * label spans and numbered headers, plus its sort and data companion tables. Small builders make
 * sections, cells and side settings, and the fixture sets up two profiles on a three-row 10 m
 * grid. Each test lays out the tables and compares the result grid's CSV lines or the layout
 * fields.
 */
#include "verification/statistics_tables.h"

#include "core/fake_grid.h"

#include <gtest/gtest.h>

namespace {

using namespace verification;
using Lines = std::vector<std::string>;

// Builds one section whose Min is Mean minus 1 and whose StdDev is fixed at 0.125, so Range is max
// - mean + 1; for example, section(1, 3) gives Min 0 and Range 3, the 最大小差 expected in the IRI
// test.
core::typSectionStat section(double mean, double max, double from = 0, double to = 0) {
  core::typSectionStat s;
  s.Mean = mean;
  s.Max = max;
  s.Min = mean - 1;
  s.StdDev = 0.125;
  s.Range = max - s.Min;
  s.From = from;
  s.To = to;
  return s;
}

// Index 0 of Sections is an empty placeholder, so real sections start at 1 and SectionCount counts
// only them. A negative FirstSectionNo places its sections from row |first| upwards, as with B
// below.
typStatCell cellOf(int first, std::vector<core::typSectionStat> sections) {
  typStatCell c;
  c.FirstSectionNo = first;
  c.SectionCount = static_cast<int>(sections.size());
  c.Sections.assign(1, {});
  c.Sections.insert(c.Sections.end(), sections.begin(), sections.end());
  return c;
}

// Each listed band, statistic or basis index is flagged with 1. Order gets a leading empty entry
// so the nesting names are 1-based, while OrderCount counts only the names.
typStatList sideOf(std::vector<int> bands, std::vector<int> stats, std::vector<std::string> order,
                   std::vector<int> bases = {}) {
  typStatList l;
  for (int b : bands) l.Band[static_cast<size_t>(b)] = 1;
  for (int s : stats) l.Stat[static_cast<size_t>(s)] = 1;
  for (int r : bases) l.Basis[static_cast<size_t>(r)] = 1;
  l.Order = {""};
  l.Order.insert(l.Order.end(), order.begin(), order.end());
  l.OrderCount = static_cast<int>(order.size());
  return l;
}

class StatisticsTables : public ::testing::Test {
 protected:
  // Profiles A (ascending, from section row 1) and B (descending, from section row 3) in a 10 m
  // grid of three boundaries from KP 1.000.
  void SetUp() override {
    // Row 1 of each profile table holds the whole-range cell and row 2 holds the 10 m cells.
    // ProfileGrid[2] starts at KP 1.0 with 3 rows, giving KP 1.000, 1.010 and 1.020.
    // WholeRangeStart 0.9995 prints as 1.000.
    settings.ProfileCount = 2;
    settings.ProfileName = {"", "A", "B"};
    settings.ProfileIndex = {0, 1, 2};
    settings.Prof = sideOf({1}, {1, 3}, {"プロファイル", "帯域", "統計値"});
    results.ProfileStatTable.resize(3);
    results.ProfileStatTable[1].Row[1].Cell[1] = cellOf(1, {section(1.5, 2)});
    results.ProfileStatTable[2].Row[1].Cell[1] = cellOf(-1, {section(-2.25, 0)});
    results.ProfileStatTable[1].Row[2].Cell[1] = cellOf(1, {section(1, 2), section(3, 4)});
    results.ProfileStatTable[2].Row[2].Cell[1] = cellOf(-3, {section(5, 6), section(7, 8)});
    results.ProfileGrid[2] = {1.0, 3};
    results.ProfileGrid[3] = {1.0, 1};
    results.ProfileGrid[4] = {1.0, 1};
    results.WholeRangeStart = 0.9995;
  }

  // The grid starts at 0 by 0, so fillStatisticsGrid must size it from the layout.
  Lines csv(const GridLayout& layout) {
    testing_support::FakeGrid grid(0, 0);
    fillStatisticsGrid(grid, layout, false);
    return gridCsvLines(grid);
  }

  typStatSettings settings;
  StatisticsResults results;
};

TEST_F(StatisticsTables, ProfileTableVerticalPlacesDescendingProfilesUpwards) {
  // The flags select the profile side only, in vertical arrangement, which the horizontal test
  // flips to false.
  const auto tables = layoutStatisticsTables(settings, results, true, false, true);
  const GridLayout& t = tables[1].result;
  EXPECT_EQ(csv(t), (Lines{"KP,プロファイル,,,", ",A,,B,", ",全波長,,,", ",平均,最大値,平均,最大値",
                           "1.000,1.00000000,2.00000000,,", "1.010,3.00000000,4.00000000,7.00000000,8.00000000",
                           "1.020,,,5.00000000,6.00000000"}));
  // Runs of equal labels are merged line by line; a run may cross the profile boundary.
  const std::vector<std::tuple<int, int, int, int>> spans{
      {1, 1, 1, 4}, {2, 1, 4, 1}, {2, 2, 2, 1}, {4, 2, 2, 1}, {2, 3, 4, 1}};
  // Each span is (col, row, cols, rows). For example, {1,1,1,4} is KP over the four header lines,
  // and {2,3,4,1} is 全波長 running across both A and B.
  for (const auto& span : spans) {
    SCOPED_TRACE(testing::Message() << std::get<0>(span) << "," << std::get<1>(span));
    EXPECT_TRUE(std::any_of(t.spans.begin(), t.spans.end(), [&](const TableSpan& s) {
      return std::tuple(s.col, s.row, s.cols, s.rows) == span;
    }));
  }
  // Comparing the count as well rules out any extra merge besides the listed ones.
  EXPECT_EQ(t.spans.size(), spans.size());
  EXPECT_TRUE(t.colHeaders.empty());  // the profile tables keep the grid's own numbering

  // The whole-range table: one row at the whole-range start; no groups or tables of the IRI side.
  EXPECT_EQ(csv(tables[0].result).back(), "1.000,1.50000000,2.00000000,-2.25000000,0.00000000");
  EXPECT_EQ(tables[4].result.rows, 0);
}

TEST_F(StatisticsTables, ProfileTableHorizontalAndAnotherNesting) {
  settings.ProfileName[2] = "B,2";  // a comma in a name stays one quoted field
  auto tables = layoutStatisticsTables(settings, results, true, false, false);
  EXPECT_EQ(csv(tables[1].result),
            (Lines{"KP,,,,1.000,1.010,1.020", "プロファイル,A,全波長,平均,1.00000000,3.00000000,",
                   ",,,最大値,2.00000000,4.00000000,", ",\"B,2\",,平均,,7.00000000,5.00000000",
                   ",,,最大値,,8.00000000,6.00000000"}));

  settings.ProfileName[2] = "B";
  settings.Prof = sideOf({1}, {1, 3}, {"統計値", "プロファイル", "帯域"});
  tables = layoutStatisticsTables(settings, results, true, false, true);
  const Lines lines = csv(tables[1].result);
  EXPECT_EQ(lines[1], ",平均,,最大値,");
  EXPECT_EQ(lines[2], ",A,B,A,B");
  EXPECT_EQ(lines[4], "1.000,1.00000000,,2.00000000,");
  // The sort table lists the series in table order with their generation numbers.
  const GridLayout& sort = tables[1].sort;
  // Sort keys pad the profile index to three digits and prefix bands with a and statistics with b,
  // each numbered from 01.
  EXPECT_EQ(sort.text(1, 2), "002_B");
  EXPECT_EQ(sort.text(2, 2), "a01_全波長");
  EXPECT_EQ(sort.text(3, 2), "b01_平均");
  EXPECT_EQ(sort.text(4, 2), "3");
}

// Rows 1 and 2 are A's mean and max, and rows 3 and 4 are B's. Row 4 holds B's first section
// number -3 and its first section's max 6.
TEST_F(StatisticsTables, DataTableHoldsCountsFirstSectionsAndValuesInGenerationOrder) {
  const auto tables = layoutStatisticsTables(settings, results, true, false, true);
  const GridLayout& data = tables[1].data;
  EXPECT_EQ(data.cols, 4);
  EXPECT_EQ(data.rows, 4);
  EXPECT_EQ(data.colHeaders[1], "データ件数");
  EXPECT_EQ(data.colHeaders[2], "ABS(Index)");
  EXPECT_EQ(data.text(2, 4), "-3");
  EXPECT_EQ(data.text(3, 4), "6.00000000");
  std::vector<std::string> row3;
  for (const RowHeaderCell& c : data.rowHeaderCells)
    if (c.row == 3) row3.push_back(c.text + "/" + std::to_string(c.rows));
  EXPECT_EQ(row3, (std::vector<std::string>{"3/1", "Prf-2/2", "全波長/2", "平均/1"}));
}

TEST_F(StatisticsTables, IriTablesCarryFromAndToAndNumberTheirHeaders) {
  // Only basis 2 (10m固定) of band 4 gets a cell, so the 200m固定 columns stay empty. The single
  // section, starting at section 2, lands on the 0.010 to 0.020 row with StdDev 0.125 and Range 3.
  settings.ProfileCount = 1;
  settings.IRI = sideOf({4}, {2, 5}, {"プロファイル", "IRI算出基準長", "帯域", "統計値"}, {2, 4});
  results.IRIStatTable.resize(2);
  results.IRIStatTable[1].Block[2].Row[2].Cell[4] = cellOf(2, {section(1, 3)});
  results.IRIGrid[2].SectionCount = 2;
  // Section bounds are 1-based with an empty placeholder at index 0, and each pair gives KP(自) and
  // KP(至).
  results.IRIGrid[2].Sections = {{}, {0.0, 0.01}, {0.01, 0.02}};
  const auto tables = layoutStatisticsTables(settings, results, false, true, true);
  const GridLayout& v = tables[5].result;
  EXPECT_EQ(csv(v),
            (Lines{"KP(自),KP(至),IRI,,,", ",,A,,,", ",,10m固定,,200m固定,",
                   ",,1-OCT,,,",  // one run across both bases
                   ",,標準偏差,最大小差,標準偏差,最大小差", "0.000,0.010,,,,", "0.010,0.020,0.12500000,3.00000000,,"}));
  EXPECT_EQ(v.colHeaders, (std::vector<std::string>{"", " ", " ", "1", "2", "3", "4"}));
  EXPECT_EQ(v.rowHeaders, (std::vector<std::string>{"", " ", " ", " ", " ", " ", "1", "2"}));

  const auto horizontal = layoutStatisticsTables(settings, results, false, true, false);
  const GridLayout& h = horizontal[5].result;
  EXPECT_EQ(csv(h),
            (Lines{"KP(自),,,,,0.000,0.010", "KP(至),,,,,0.010,0.020", "IRI,A,10m固定,1-OCT,標準偏差,,0.12500000",
                   ",,,,最大小差,,3.00000000", ",,200m固定,,標準偏差,,", ",,,,最大小差,,"}));
  EXPECT_EQ(h.colHeaders, (std::vector<std::string>{"", " ", " ", " ", " ", " ", "1", "2"}));
  EXPECT_EQ(h.rowHeaders, (std::vector<std::string>{"", " ", " ", "1", "2", "3", "4"}));
  // With the profile side off, the whole-range profile table has no rows.
  EXPECT_EQ(tables[0].result.rows, 0);
}

TEST_F(StatisticsTables, PlacementOutsideTheSectionRowsIsSkipped) {
  // A first section number past the grid, and a descending series running below row 1.
  results.ProfileStatTable[1].Row[2].Cell[1] = cellOf(3, {section(1, 2), section(3, 4)});
  results.ProfileStatTable[2].Row[2].Cell[1] = cellOf(-1, {section(5, 6), section(7, 8)});
  const Lines lines = csv(layoutStatisticsTables(settings, results, true, false, true)[1].result);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "1.000,,,5.00000000,6.00000000");
  EXPECT_EQ(lines[6], "1.020,1.00000000,2.00000000,,");
}

}  // namespace
