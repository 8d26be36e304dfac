// The position columns of the repair-study tables: KP, metres and kilometres, decreasing KP and
// the reversed axis, and the one-row-at-a-time positions.
#include <gtest/gtest.h>

#include "export/study_position_columns.h"

namespace exporting {
namespace {

// A table of three rows whose value column 1 holds 1, 2, 3 and column 2 holds 10, 20, 30.
StudyTable threeRows() {
  // Column 0 is unused, and each column is 1-based, with slot 0 holding 0.
  StudyTable table;
  table.Columns = {{}, {0, 1, 2, 3}, {0, 10, 20, 30}};
  return table;
}

struct DistanceCase {
  const char* name;
  PositionOptions options;
  // 0 for increasing KP and 1 for decreasing, as the cases use it.
  int direction;
  std::vector<double> positions;
  std::vector<double> column1;
  const char* prefix;
  double scale;
};

TEST(StudyPositionColumns, DistanceColumnFollowsDisplayDirectionAndReversal) {
  // A step of 0.25 m is 0.00025 in KP or km.
  const double step = 0.25 / 1000;
  // In KP, a decreasing direction and a reversed axis each flip the rows, so together they cancel.
  // Decreasing also moves the first position to 12.3 − 2 × 0.00025 for three rows. In km and m
  // only the reversed axis flips.
  const double down = 12.3 - 2 * 0.25 / 1000;
  const std::vector<DistanceCase> cases = {
      {"KP increasing", {0, 0, 0}, 0, {12.3, 12.3 + step, 12.3 + step + step}, {1, 2, 3}, "Distance(KP), ", 0.001},
      {"KP decreasing", {0, 0, 0}, 1, {down, down + step, down + step + step}, {3, 2, 1}, "Distance(KP), ", 0.001},
      {"KP decreasing, reversed axis",
       {0, 0, 1},
       1,
       {down + step + step, down + step, down},
       {1, 2, 3},
       "Distance(KP), ",
       0.001},
      {"KP increasing, reversed axis",
       {0, 1, 1},
       0,
       {12.3 + step + step, 12.3 + step, 12.3},
       {3, 2, 1},
       "Distance(KP), ",
       0.001},
      {"kilometres, KP decreasing ignored", {1, 1, 0}, 1, {0, step, step + step}, {1, 2, 3}, "Distance(km), ", 0.001},
      {"metres", {1, 0, 0}, 0, {0, 0.25, 0.5}, {1, 2, 3}, "Distance(m), ", 1.0},
      {"metres, reversed axis", {1, 0, 1}, 1, {0.5, 0.25, 0}, {3, 2, 1}, "Distance(m), ", 1.0},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    StudyTable table = threeRows();
    std::string header = "Profile, L波";
    double scale = 0;
    // The header gets the distance prefix, and scale receives 0.001 for KP or km and 1 for metres.
    FillDistanceColumn(c.options, 3, c.direction, 12.3, 0.25, 2, table, header, scale);
    EXPECT_EQ(header, std::string(c.prefix) + "Profile, L波");
    EXPECT_EQ(scale, c.scale);
    ASSERT_EQ(table.Positions.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(table.Positions[i], c.positions[i - 1]) << "row " << i;
      EXPECT_EQ(table.Columns[1][i], c.column1[i - 1]) << "row " << i;
      // Column 2 moves with column 1, so a flip applies to every column.
      EXPECT_EQ(table.Columns[2][i], 10 * c.column1[i - 1]) << "row " << i;
    }
  }
}

// Positions are sums of steps, not start + (i - 1) * step: the two differ in the last bits here.
TEST(StudyPositionColumns, PositionsAddTheStepOneRowAtATime) {
  const int n = 1000;
  StudyTable table;
  std::string header;
  double scale = 0;
  // 1000 rows from 7.1 with a 0.1 m step, which is 0.0001 a row in KP.
  FillDistanceColumn({0, 0, 0}, n, 0, 7.1, 0.1, 0, table, header, scale);
  double x = 7.1;
  bool differsFromProduct = false;
  for (int i = 1; i <= n; ++i) {
    ASSERT_EQ(table.Positions[i], x) << "row " << i;
    // At least one row must differ from start + (i − 1) × step, which shows the positions are
    // running sums.
    differsFromProduct = differsFromProduct || x != 7.1 + (i - 1) * 0.1 / 1000;
    x = x + 0.1 / 1000;
  }
  EXPECT_TRUE(differsFromProduct);
}

TEST(StudyPositionColumns, SectionColumnRunsDownForDecreasingKPAndIsNeverReversed) {
  struct Case {
    const char* name;
    PositionOptions options;
    int direction;
    std::vector<double> positions;
    const char* prefix;
    double scale;
    double origin;
  };
  const double step = 0.25 / 1000;
  // Rows are never flipped here. For decreasing KP the positions run down from the start, and the
  // origin is the start. In m and km the origin is 0, and positions count up from it whatever the
  // direction.
  const std::vector<Case> cases = {
      {"KP increasing",
       {0, 0, 0},
       0,
       {12.3, 12.3 + step, 12.3 + step + step},
       "Start(KP), End(KP), Mid(KP), ",
       0.001,
       12.3},
      {"KP decreasing, reversed axis",
       {0, 0, 1},
       1,
       {12.3, 12.3 - step, 12.3 - step - step},
       "Start(KP), End(KP), Mid(KP), ",
       0.001,
       12.3},
      {"metres, KP decreasing", {1, 0, 1}, 1, {0, 0.25, 0.5}, "Start(m), End(m), Mid(m), ", 1.0, 0.0},
      {"kilometres", {1, 1, 0}, 0, {0, step, step + step}, "Start(km), End(km), Mid(km), ", 0.001, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StudyTable table = threeRows();
    std::string header = "L波-IRI(mm/m)";
    double scale = 0;
    // The origin starts at −1, so the check below sees it overwritten.
    double origin = -1;
    FillSectionColumn(c.options, 3, c.direction, 12.3, 0.25, table, header, scale, origin);
    EXPECT_EQ(header, std::string(c.prefix) + "L波-IRI(mm/m)");
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(origin, c.origin);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(table.Positions[i], c.positions[i - 1]) << "row " << i;
      EXPECT_EQ(table.Columns[1][i], i) << "row " << i;
    }
  }
}

TEST(StudyPositionColumns, NoRowsStillPrefixTheHeaderAndSetTheScale) {
  StudyTable table;
  table.Columns = {{}, {0}};
  std::string header = "Profile";
  double scale = 0;
  FillDistanceColumn({1, 1, 1}, 0, 1, 5.0, 0.1, 1, table, header, scale);
  EXPECT_EQ(header, "Distance(km), Profile");
  EXPECT_EQ(scale, 0.001);
  // With no rows, Positions holds only slot 0.
  EXPECT_EQ(table.Positions.size(), 1u);

  std::string sectionHeader = "IRI";
  double origin = 0;
  FillSectionColumn({0, 0, 0}, 0, 0, 5.0, 0.1, table, sectionHeader, scale, origin);
  EXPECT_EQ(sectionHeader, "Start(KP), End(KP), Mid(KP), IRI");
  // In KP the origin is the start even with no rows.
  EXPECT_EQ(origin, 5.0);
}

}  // namespace
}  // namespace exporting
