/*
 * Lays out one value kind of the comparison results as the page's grid table and as CSV lines, in
 * cross or single form. TableData reads each pair value through pairValue and the IRI and PSD
 * texts from the results, and takes its means from the values. The grid builders write cells and
 * merged blocks through LayoutWriter; the CSV writers build text lines. Only the cross grid
 * averages the texts it has already placed, so its means follow the rounded figures, while the
 * single grid and both CSV forms average the unrounded values. Profiles, columns and rows count
 * from 1, with row 1 for the headers.
 */
#include "verification/comparison_tables.h"

#include "core/csv_fields.h"
#include "core/text_routines.h"

namespace verification {

namespace {

// The pair values, averages and side columns shared by every form.
class TableData {
 public:
  // Holds a reference to the request, so the request and the results and names it points at must
  // outlive this object.
  explicit TableData(const TableRequest& q) : q_(q), n_(q.results->n) {}

  int n() const { return n_; }
  int extraColumns() const { return (q_.iri ? 1 : 0) + (q_.psd ? 1 : 0); }
  const std::string& name(int k) const { return (*q_.names)[static_cast<size_t>(k)]; }
  std::optional<double> value(int i, int j) const { return pairValue(*q_.results, q_.kind, i, j); }
  std::string valueText(int i, int j) const { return verification::valueText(q_.kind, value(i, j)); }

  // The headers and the texts of the IRI and PSD columns of profile k, in column order.
  std::vector<std::string> sideHeaders() const {
    std::vector<std::string> out;
    if (q_.iri) out.push_back("IRI値");
    if (q_.psd) out.push_back("PSD値");
    return out;
  }
  std::vector<std::string> sideTexts(int k) const {
    std::vector<std::string> out;
    if (q_.iri) out.push_back(fixedText(q_.results->iri[static_cast<size_t>(k)]));
    if (q_.psd) out.push_back(fixedText(q_.results->psd[static_cast<size_t>(k)]));
    return out;
  }

  // Means of the values of the pairs (i, j), i < j, with firstBase <= i <= lastBase.
  std::string mean(int firstBase, int lastBase) const {
    std::vector<std::optional<double>> values;
    // A missing pair value is kept as none and skipped by meanOf; for n = 3, mean(1, 2) takes
    // pairs (1,2), (1,3) and (2,3), and mean(2, 2) takes only (2,3).
    for (int i = firstBase; i <= lastBase; ++i)
      for (int j = i + 1; j <= n_; ++j) values.push_back(value(i, j));
    return fixedText(meanOf(values));
  }
  std::string rowMean(int i) const { return mean(i, i); }           // A(i)
  std::string overallMean() const { return mean(1, n_ - 1); }       // G
  std::string meanWithoutFirst() const { return mean(2, n_ - 1); }  // H

 private:
  const TableRequest& q_;
  int n_;
};

class LayoutWriter {
 public:
  explicit LayoutWriter(TableLayout& layout) : layout_(layout) {}
  // Empty texts are not stored, which is why an unlisted cell reads as empty.
  void set(int col, int row, const std::string& text) {
    if (!text.empty()) layout_.cells.push_back({col, row, text});
  }
  void merge(int col, int row, int cols, int rows) {
    // A block of one cell, or of none when a count is 0, is not recorded.
    if (cols * rows > 1) layout_.spans.push_back({col, row, cols, rows});
  }

 private:
  TableLayout& layout_;
};

// The mean of the non-blank texts of rows row1..row2 of the cross table's value cells, as numbers.
std::string meanOfTexts(const std::vector<std::vector<std::string>>& texts, int row1, int row2) {
  double sum = 0.0;
  int count = 0;
  for (int i = row1; i <= row2; ++i) {
    // Blank cells are skipped after trimming and the rest are parsed with uCDbl, so the mean is of
    // the rounded figures shown; a shift text is a whole number and is averaged like the others.
    for (const std::string& cell : texts[static_cast<size_t>(i)]) {
      const std::string text = core::Trim(cell);
      if (text.empty()) continue;
      sum += core::uCDbl(text);
      ++count;
    }
  }
  if (count == 0) return {};
  return fixedText(sum / count);
}

TableLayout crossTable(const TableData& d) {
  const int n = d.n(), e = d.extraColumns();
  TableLayout t;
  // Column 1 holds the names, columns 2..1+e the side texts, column e+j partner j for j = 2..n,
  // then the two mean columns; for n = 3 and e = 1 the partners are columns 3 and 4 and the means
  // 5 and 6.
  t.cols = n + 2 + e;
  t.rows = n + 1;
  LayoutWriter w(t);
  const std::vector<std::string> headers = d.sideHeaders();
  for (int c = 0; c < e; ++c) w.set(2 + c, 1, headers[static_cast<size_t>(c)]);
  for (int j = 2; j <= n; ++j) w.set(e + j, 1, d.name(j));
  w.set(e + n + 1, 1, "平均(基準)");
  w.set(e + n + 2, 1, "平均(全体)");
  std::vector<std::vector<std::string>> texts(static_cast<size_t>(n) + 1);  // value cells of profile i's row
  for (int i = 1; i <= n; ++i) {
    w.set(1, i + 1, d.name(i));
    const std::vector<std::string> side = d.sideTexts(i);
    for (int c = 0; c < e; ++c) w.set(2 + c, i + 1, side[static_cast<size_t>(c)]);
    // Only the upper triangle j > i is filled; profile n's row gets its side texts but no values.
    for (int j = i + 1; j <= n; ++j) {
      texts[static_cast<size_t>(i)].push_back(d.valueText(i, j));
      w.set(e + j, i + 1, texts[static_cast<size_t>(i)].back());
    }
  }
  // The whole-table mean stays in row 2, and the mean without profile 1 covers rows 3..n+1; for n
  // = 2 that block is a single cell, merge skips it and the second mean is not written.
  w.merge(e + n + 2, 3, 1, n - 1);
  // Profile n is never a base, so the per-base means stop at n-1.
  for (int i = 1; i <= n - 1; ++i) w.set(e + n + 1, i + 1, meanOfTexts(texts, i, i));
  w.set(e + n + 2, 2, meanOfTexts(texts, 1, n - 1));
  if (n > 2) w.set(e + n + 2, 3, meanOfTexts(texts, 2, n - 1));
  return t;
}

TableLayout singleTable(const TableData& d) {
  const int n = d.n(), e = d.extraColumns();
  TableLayout t;
  t.cols = e + 6;
  // One header row, one row per pair and one row for profile n, which has no partner: n = 4 gives
  // 6 pairs and 8 rows.
  t.rows = n * (n - 1) / 2 + 2;
  LayoutWriter w(t);
  const std::vector<std::string> headers = d.sideHeaders();
  for (int c = 0; c < e; ++c) w.set(2 + c, 1, headers[static_cast<size_t>(c)]);
  w.set(e + 2, 1, "組み合わせ");
  w.set(e + 3, 1, "算出値");
  w.set(e + 4, 1, "平均");
  w.merge(e + 4, 1, 3, 1);
  int row = 2;
  for (int i = 1; i <= n; ++i) {
    // Base i's block takes n-i rows starting at row, with its name, side texts and row mean merged
    // down the block.
    const int blockRows = std::max(n - i, 1);  // the last profile stands alone on the last row
    w.set(1, row, d.name(i));
    const std::vector<std::string> side = d.sideTexts(i);
    for (int c = 0; c < e; ++c) w.set(2 + c, row, side[static_cast<size_t>(c)]);
    for (int c = 1; c <= 1 + e; ++c) w.merge(c, row, 1, blockRows);
    if (i == n) {
      w.set(e + 2, row, d.name(n));
      break;
    }
    for (int j = i + 1; j <= n; ++j) {
      w.set(e + 2, row + j - i - 1, d.name(j));
      w.set(e + 3, row + j - i - 1, d.valueText(i, j));
    }
    w.set(e + 4, row, d.rowMean(i));
    w.merge(e + 4, row, 1, blockRows);
    row += blockRows;
  }
  // Column e+5 splits the rows into base 1's block, rows 2..n, and the rest, rows n+1 to the last,
  // profile n's row included; for n = 3 these are rows 2-3 and 4-5. Column e+6 spans every data
  // row.
  w.set(e + 5, 2, d.rowMean(1));
  w.merge(e + 5, 2, 1, n - 1);
  if (n > 2) {
    w.set(e + 5, n + 1, d.meanWithoutFirst());
    w.merge(e + 5, n + 1, 1, t.rows - n);
  }
  w.set(e + 6, 2, d.overallMean());
  w.merge(e + 6, 2, 1, t.rows - 1);
  return t;
}

// The IRI and PSD cells of profile k, each followed by ",".
std::string sideFields(const TableData& d, int k) {
  std::string out;
  for (const std::string& text : d.sideTexts(k)) out += text + ",";
  return out;
}

std::string sideHeaderFields(const TableData& d) {
  std::string out;
  for (const std::string& text : d.sideHeaders()) out += text + ",";
  return out;
}

// Follows the cross grid's columns, writing an empty field for each j <= i, but takes its means
// from the values: row 1 carries the whole mean, row 2 the mean without profile 1, rows 3..n-1 an
// empty second mean, and profile n's row nothing after its last value.
void crossCsv(const TableData& d, std::vector<std::string>& lines) {
  const int n = d.n();
  std::string header = "," + sideHeaderFields(d);
  for (int j = 2; j <= n; ++j) header += core::csvField(d.name(j)) + ",";
  lines.push_back(header + "平均(基準),平均(全体)");
  for (int i = 1; i <= n; ++i) {
    std::string line = core::csvField(d.name(i)) + "," + sideFields(d, i);
    for (int j = 2; j <= n; ++j) line += (j > i ? d.valueText(i, j) : std::string()) + ",";
    if (i == 1 && n >= 2) {
      line += d.rowMean(1) + "," + d.overallMean();
    } else if (i == 2 && n > 2) {
      line += d.rowMean(2) + "," + d.meanWithoutFirst();
    } else if (i < n) {
      line += d.rowMean(i) + ",,";
    }
    lines.push_back(line);
  }
}

void singleCsv(const TableData& d, std::vector<std::string>& lines) {
  const int n = d.n();
  lines.push_back("," + sideHeaderFields(d) + "組み合わせ,算出値,平均,,");
  const std::string emptySide(static_cast<size_t>(d.extraColumns()), ',');
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const bool first = j == i + 1;
      // Only the first line of a block carries the base name and side texts; later lines get an
      // empty name plus e empty side fields from emptySide.
      std::string line = first ? core::csvField(d.name(i)) + "," + sideFields(d, i) : "," + emptySide;
      line += core::csvField(d.name(j)) + "," + d.valueText(i, j) + ",";
      if (!first) {
        line += ",";
      } else if (i == 1) {
        line += d.rowMean(1) + "," + d.rowMean(1) + "," + d.overallMean();
      } else if (i == 2) {
        line += d.rowMean(2) + "," + d.meanWithoutFirst() + ",";
      } else {
        line += d.rowMean(i) + ",";
      }
      lines.push_back(line);
    }
  }
  // Profile n closes the table alone, its name standing as its own partner, as in the grid's last
  // row.
  lines.push_back(core::csvField(d.name(n)) + "," + sideFields(d, n) + core::csvField(d.name(n)) + ",,");
}

}  // namespace

std::string TableLayout::text(int col, int row) const {
  // Linear search that returns the first cell at the position.
  for (const TableCell& cell : cells)
    if (cell.col == col && cell.row == row) return cell.text;
  return {};
}

TableLayout comparisonTable(const TableRequest& request) {
  const TableData data(request);
  // Any form other than 1 gives the cross table.
  return request.form == 1 ? singleTable(data) : crossTable(data);
}

std::vector<std::string> comparisonCsvLines(const TableRequest& request) {
  const TableData data(request);
  // The quoted kind name goes first, followed by seven commas so the line has eight fields.
  std::vector<std::string> lines{core::uQuote(valueKindName(request.kind)) + ",,,,,,,"};
  if (request.form == 1) {
    singleCsv(data, lines);
  } else {
    crossCsv(data, lines);
  }
  return lines;
}

}  // namespace verification
