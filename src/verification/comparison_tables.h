#pragma once
// The comparison results laid out as tables: the page's cross and single tables (cells and merged
// blocks, for the grid) and the CSV lines of one value kind in either form.
#include "verification/comparison.h"

#include <string>
#include <vector>

namespace verification {

struct TableCell {
  int col = 0;  // from 1
  int row = 0;  // from 1
  std::string text;
};

struct TableSpan {
  int col = 0;
  int row = 0;
  int cols = 1;
  int rows = 1;
};

struct TableLayout {
  int cols = 0;
  int rows = 0;
  std::vector<TableCell> cells;  // cells not listed are empty
  std::vector<TableSpan> spans;  // only blocks of more than one cell

  std::string text(int col, int row) const;  // "" for an empty cell
};

// What a table shows: the results with the names (1..n) of the compared profiles, the value
// kind, the form (1 = single table, 0 = cross table) and the IRI and PSD columns.
struct TableRequest {
  const ComparisonResults* results = nullptr;
  const std::vector<std::string>* names = nullptr;
  int kind = kMatchDegree;
  int form = 0;
  bool iri = false;
  bool psd = false;
};

// The page's table. The cross table's averages are those of the texts standing in its value
// cells (so they average the rounded values); the single table's are those of the values.
// Cells without a value are empty and left out of every average; an average over no value is empty.
TableLayout comparisonTable(const TableRequest& request);

// The CSV lines of one value kind (without line ends): line 1 the quoted kind name, then the
// table in the requested form, every average taken from the values. Profile names are written as
// CSV fields.
std::vector<std::string> comparisonCsvLines(const TableRequest& request);

}  // namespace verification
