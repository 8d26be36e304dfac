#pragma once
// The position columns of the repair-study CSV tables: the distance column of a table with one row
// per sample and the start column of a table with one row per evaluation window, in KP, metres or
// kilometres as the window's position display options say.
#include <string>
#include <vector>

class QWidget;

namespace exporting {

// The position display options the columns follow (the fields of graph::gAxisView).
struct PositionOptions {
  int KP位置表示 = 0;  // 0 KP values, 1 distance from the start
  int KP単位 = 0;      // distance display: 0 metres, 1 kilometres
  int X軸反転 = 0;     // 1: the rows of a per-sample table run from the last position to the first
};

// A repair-study table: rows 1..n (element 0 unused), one position per row and value columns
// 1..C (Columns[0] unused). A value that is NaN is a cell the source series does not have.
struct StudyTable {
  std::vector<double> Positions;
  std::vector<std::vector<double>> Columns;
};

// Reads the window's position display options (getParam_表示オプション) and returns them.
PositionOptions positionOptionsOf(const QWidget& window);

// The distance column of a per-sample table of n rows: prefixes "Distance(KP), ",
// "Distance(m), " or "Distance(km), " to the header, sets the scale (unit per metre) and writes
// the positions. A decreasing KP (kpDirection != 0) in KP display starts at the lowest KP and
// reverses columns 1..C so that the rows run upward; the reversed axis reverses them (again).
// Positions add the step one row at a time, unlike the analysis pages' distance column, which
// computes x0 + (j - 1) * dx: the repair-study tables keep their own rule.
void FillDistanceColumn(const PositionOptions& options, int n, int kpDirection, double startKP, double pitch,
                        int columnCount, StudyTable& table, std::string& header, double& scale);

// The start column of a per-window table of n rows, pitch metres apart: prefixes the Start, End
// and Mid titles, sets the scale and the origin (the start KP in KP display, else 0). In KP
// display the rows go down from the start KP when the KP decreases; the table is never reversed.
void FillSectionColumn(const PositionOptions& options, int n, int kpDirection, double startKP, double pitch,
                       StudyTable& table, std::string& header, double& scale, double& origin);

// The same two with the options read from the calling window first.
void SetCsv_距離列(const QWidget& window, int n, int kpDirection, double startKP, double pitch, int columnCount,
                   StudyTable& table, std::string& header, double& scale);
void SetCsv_区間列(const QWidget& window, int n, int kpDirection, double startKP, double pitch, int columnCount,
                   StudyTable& table, std::string& header, double& scale, double& origin);

}  // namespace exporting
