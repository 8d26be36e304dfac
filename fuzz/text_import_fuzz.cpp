// The text import's splitting and column reading on any text. The split is checked against a
// plain split at the separators where one applies (no run of blanks folded, one-byte separators),
// and the columns against their cells: points run between blank cells, values are the cells'
// numbers, and a block's check names a cell that really is no number.
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "profiles/text_import.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The lines of the text as the import sees them: ended by CR, LF or CR LF, trimmed, empty ones left out.
std::vector<std::string_view> importedLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(start, end - start));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A line split at every one of the separator bytes.
std::vector<std::string_view> plainSplit(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find_first_of(separators, start);
    if (at == std::string_view::npos) break;
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  if (size < 2) return 0;
  // The first byte ticks the separators and the heading line; the second picks a further
  // separator; the rest is file text, decoded as the import decodes it.
  static const char* const kOthers[] = {"", "", "|", ".", "、", "ab"};
  profiles::TextSeparators separators;
  separators.comma = data[0] & 1;
  separators.tab = data[0] & 2;
  separators.semicolon = data[0] & 4;
  separators.blank = data[0] & 8;
  separators.other = kOthers[data[1] % std::size(kOthers)];
  const bool header = data[0] & 16;
  const std::string text = platform::fromCp932(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  const profiles::TextTable table = profiles::splitText(text, separators, header);

  const std::vector<std::string_view> lines = importedLines(text);
  const int dataLines = static_cast<int>(lines.size()) - (header && !lines.empty() ? 1 : 0);
  expect(table.rowCount() == dataLines, "one data row per line that is not blank");
  for (int row = 0; row <= table.rowCount(); ++row) {
    for (int column = 1; column <= table.columnCount() + 1; ++column) {
      const std::string_view cell = table.cell(column, row);
      expect(cell.find_first_of("\r\n") == std::string_view::npos, "no cell holds a line end");
      if (!separators.other.empty()) expect(cell.find(separators.other) == std::string_view::npos, "no cell holds a separator");
    }
    expect(table.cell(table.columnCount() + 1, row).empty(), "no cell beyond the widest row");
  }
  std::string single = std::string(separators.comma ? "," : "") + (separators.tab ? "\t" : "") + (separators.semicolon ? ";" : "");
  if (!separators.blank && separators.other.size() <= 1) {
    single += separators.other;
    size_t widest = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::vector<std::string_view> fields = plainSplit(lines[k], single);
      widest = std::max(widest, fields.size());
      const int row = static_cast<int>(k) + (header ? 0 : 1);  // the heading line is row 0
      for (size_t f = 0; f < fields.size(); ++f)
        expect(table.cell(static_cast<int>(f) + 1, row) == fields[f], "the fields are the line split at its separators");
    }
    expect(static_cast<size_t>(table.columnCount()) == widest, "the column count is the widest line's");
  }

  // Columns within every block of rows of a small table.
  const int rows = std::min(table.rowCount(), 40), columns = std::min(table.columnCount(), 8);
  for (int column = 1; column <= columns; ++column) {
    const profiles::ColumnPoints points = profiles::columnPoints(table, column, 1, rows);
    auto blank = [&](int row) { return trimmed(table.cell(column, row)).empty(); };
    if (points.count == 0) {
      for (int row = 1; row <= rows; ++row) expect(blank(row), "a column without points is blank");
      continue;
    }
    for (int row = 1; row < points.firstRow; ++row) expect(blank(row), "points start at the first value");
    for (int row = points.firstRow; row < points.firstRow + points.count; ++row) expect(!blank(row), "points hold values");
    expect(points.firstRow + points.count > rows || blank(points.firstRow + points.count), "points end at a gap");
    const std::vector<double> values = profiles::columnValues(table, column, 1, rows);
    expect(values.size() == static_cast<size_t>(points.count) + 1, "one value per point");
    for (int k = 1; k <= points.count; ++k) {
      const auto number = core::parseNumber(trimmed(table.cell(column, points.firstRow + k - 1)));
      const double want = number.value_or(0.0), got = values[static_cast<size_t>(k)];
      expect(got == want || (std::isnan(want) && std::isnan(got)), "a value is its cell's number");
    }
  }
  if (rows >= 1 && columns >= 1) {
    // A column passes with two points or more, every one a number.
    auto passes = [&](int column) {
      const profiles::ColumnPoints points = profiles::columnPoints(table, column, 1, rows);
      for (int row = points.firstRow; row < points.firstRow + points.count; ++row)
        if (!core::parseNumber(trimmed(table.cell(column, row)))) return false;
      return points.count >= 2;
    };
    int shortest = 0;
    const profiles::ImportProblem problem = profiles::checkBlock(table, profiles::ImportBlock{1, rows, 1, columns}, shortest);
    int fewest = 99999;
    for (int column = 1; column <= columns; ++column)
      fewest = std::min(fewest, profiles::columnPoints(table, column, 1, rows).count);
    expect(shortest == fewest, "the shortest column is reported");
    using Kind = profiles::ImportProblem::Kind;
    const int refused = problem.kind == Kind::None ? columns + 1 : problem.column;
    for (int column = 1; column < refused; ++column) expect(passes(column), "the columns before a refused one pass");
    if (problem.kind != Kind::None) {
      expect(refused >= 1 && refused <= columns && !passes(refused), "the refused column does not pass");
      const int count = profiles::columnPoints(table, refused, 1, rows).count;
      if (problem.kind == Kind::NotANumber) {
        const std::string_view cell = trimmed(table.cell(refused, problem.row));
        expect(count >= 2 && !core::parseNumber(cell) && problem.text == cell, "the named cell is no number");
      } else {
        expect(count == (problem.kind == Kind::NoPoints ? 0 : 1), "the refused column has no or one point");
      }
    }
  }
  return 0;
}
