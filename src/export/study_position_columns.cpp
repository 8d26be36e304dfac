/*
 * Builds the position column of the repair-study CSV tables and the titles that go with it, in KP,
 * metres or kilometres. FillDistanceColumn and FillSectionColumn size the 1-based Positions
 * vector, pick the unit from the display options, prefix the position titles to the caller's
 * header and write each position by adding a step to the one before. The distance version also
 * reverses the value columns already in the table, so those columns must be added before it is
 * called. The SetCsv_ wrappers read the options from the window first.
 */
#include "export/study_position_columns.h"

#include <algorithm>

#include "graph/graph_records.h"
#include "profiles/position_display_options.h"

namespace exporting {

namespace {

// Element 0 stays unused, so n rows take n + 1 slots; a negative n leaves only the unused slot.
void sizePositions(StudyTable& table, int n) { table.Positions.assign(static_cast<size_t>(std::max(n, 0)) + 1, 0.0); }

// Reverses rows 1..n of the positions and of value columns 1..C together.
void reverseRows(StudyTable& table, int n, int columnCount) {
  std::reverse(table.Positions.begin() + 1, table.Positions.begin() + 1 + n);
  // Columns[0] is unused, so at most size - 1 columns exist; a shorter column reverses only the
  // rows it holds, e.g. n = 5 and a column of size 4 reverses rows 1..3.
  const int columns = std::min(columnCount, static_cast<int>(table.Columns.size()) - 1);
  for (int c = 1; c <= columns; ++c) {
    std::vector<double>& column = table.Columns[static_cast<size_t>(c)];
    const int rows = std::min(n, static_cast<int>(column.size()) - 1);
    std::reverse(column.begin() + 1, column.begin() + 1 + rows);
  }
}

}  // namespace

PositionOptions positionOptionsOf(const QWidget& window) {
  // Called for its effect of loading the options into graph::gAxisView, which the next line reads.
  profiles::getParam_表示オプション(window);
  return {graph::gAxisView.KP位置表示, graph::gAxisView.KP単位, graph::gAxisView.X軸反転};
}

namespace {

// The unit of the position titles and the scale that turns metres into it.
struct PositionUnit {
  std::string title;  // "(KP)", "(m)" or "(km)"
  double scale = 1.0;
};
PositionUnit unitOf(const PositionOptions& options) {
  // KP display writes positions as kilometre KP values, so the scale per metre is 1/1000.
  if (options.KP位置表示 == 0) return {"(KP)", 1.0 / 1000};
  if (options.KP単位 == 1) return {"(km)", 1.0 / 1000};
  return {"(m)", 1.0};
}

// Positions 1..n from x, each the one before plus the step.
void fillPositions(StudyTable& table, int n, double x, double step) {
  for (int i = 1; i <= n; ++i) {
    table.Positions[static_cast<size_t>(i)] = x;
    x = x + step;
  }
}

}  // namespace

void FillDistanceColumn(const PositionOptions& options, int n, int kpDirection, double startKP, double pitch,
                        int columnCount, StudyTable& table, std::string& header, double& scale) {
  sizePositions(table, n);
  const PositionUnit unit = unitOf(options);
  header = "Distance" + unit.title + ", " + header;
  scale = unit.scale;
  double x = 0.0;
  if (options.KP位置表示 == 0) {
    x = startKP;
    if (kpDirection != 0) {
      // Example: startKP 12.0, n 5, pitch 100 m gives x = 12.0 - 4 * 0.1 = 11.6, the lowest KP, so
      // the rows are reversed to go with the rising positions.
      x = startKP - (n - 1) * pitch / 1000;
      reverseRows(table, n, columnCount);
    }
  }
  // In KP display the step is the pitch in kilometres and x is a KP; otherwise x starts at 0 and
  // the step is the pitch times the unit's scale.
  fillPositions(table, n, x, options.KP位置表示 == 0 ? pitch / 1000 : pitch * scale);
  // Positions and columns reverse together, so each value keeps its position; with a decreasing KP
  // the two reversals leave the value rows in source order.
  if (options.X軸反転 == 1) reverseRows(table, n, columnCount);
}

void FillSectionColumn(const PositionOptions& options, int n, int kpDirection, double startKP, double pitch,
                       StudyTable& table, std::string& header, double& scale, double& origin) {
  sizePositions(table, n);
  const PositionUnit unit = unitOf(options);
  header = "Start" + unit.title + ", End" + unit.title + ", Mid" + unit.title + ", " + header;
  scale = unit.scale;
  if (options.KP位置表示 == 0) {
    origin = startKP;
    // A decreasing KP steps down: startKP 12.0 and pitch 100 give 12.0, 11.9, 11.8 and so on,
    // while the value columns stay as they are.
    fillPositions(table, n, startKP, kpDirection == 0 ? pitch / 1000 : -pitch / 1000);
  } else {
    origin = 0.0;
    // Distances count from 0 at the first window.
    fillPositions(table, n, 0.0, pitch * scale);
  }
}

void SetCsv_距離列(const QWidget& window, int n, int kpDirection, double startKP, double pitch, int columnCount,
                   StudyTable& table, std::string& header, double& scale) {
  FillDistanceColumn(positionOptionsOf(window), n, kpDirection, startKP, pitch, columnCount, table, header, scale);
}

void SetCsv_区間列(const QWidget& window, int n, int kpDirection, double startKP, double pitch, int /*columnCount*/,
                   StudyTable& table, std::string& header, double& scale, double& origin) {
  FillSectionColumn(positionOptionsOf(window), n, kpDirection, startKP, pitch, table, header, scale, origin);
}

}  // namespace exporting
