#pragma once
// The statistics results laid out as the page's eight result tables (profile and IRI side, whole
// range and 10 m, 100 m, 200 m sections), each with its sort table and data table, and the CSV
// lines of a shown table.
#include "platform/grid.h"
#include "verification/comparison_tables.h"
#include "verification/statistics_computation.h"

#include <array>
#include <string>
#include <vector>

namespace verification {

struct LayoutCell {
  int col = 0;  // from 1
  int row = 0;  // from 1
  std::string text;
  platform::GridHAlign horizontal = platform::GridHAlign::Default;
  platform::GridVAlign vertical = platform::GridVAlign::Default;
};

// A row-header cell of the data table (headerCol counted from 1 at the left) and its span.
struct RowHeaderCell {
  int headerCol = 0;
  int row = 0;
  std::string text;
  int rows = 1;  // rows spanned from `row`
};

// The content of one grid. Headers left empty keep the grid's own numbering.
struct GridLayout {
  int cols = 0;
  int rows = 0;
  std::vector<LayoutCell> cells;        // cells not listed are empty
  std::vector<TableSpan> spans;         // only blocks of more than one cell
  std::vector<std::string> colHeaders;  // 1..cols when set
  std::vector<std::string> rowHeaders;  // 1..rows when set
  int rowHeaderCols = 0;                // > 1: the data table's row-header columns
  std::vector<RowHeaderCell> rowHeaderCells;

  std::string text(int col, int row) const;  // "" for an empty cell
};

// The three grids of one result tab.
struct StatTableSet {
  GridLayout sort;    // one row per series in table order: its key texts and generation number
  GridLayout data;    // one row per series in generation order: section count, first section, values
  GridLayout result;  // the table shown
};

// The tables of a run: grids 0..3 (profile side, aggregations 1..4) when profileSide, grids 4..7
// (IRI side) when iriSide; the others stay empty. vertical: each series is a column.
std::array<StatTableSet, 8> layoutStatisticsTables(const typStatSettings& settings, const StatisticsResults& results,
                                                   bool profileSide, bool iriSide, bool vertical);

// Writes a layout into a grid, replacing what it held (cells, spans and headers); activeFirstCell
// makes cell (1, 1) the active cell.
void fillStatisticsGrid(platform::Grid& grid, const GridLayout& layout, bool activeFirstCell);

// The CSV lines (without line ends) of a grid as it stands: rows 1..last, each with the texts of
// columns 1..last as CSV fields.
std::vector<std::string> gridCsvLines(const platform::Grid& grid);

}  // namespace verification
