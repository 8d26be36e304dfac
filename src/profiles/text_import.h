#pragma once
// The text and CSV import source without its wizard: a delimited text file split into the rows and
// fields the preview grid shows, the points of a column within a block of rows, and the checks the
// block must pass before each of its columns becomes a profile. No Qt: the wizard only fills the
// options and shows the results.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profiles {

// The separators ticked in the wizard. `other` is the further separator character, trimmed
// (empty: none).
struct TextSeparators {
  bool comma = true;
  bool tab = true;
  bool semicolon = true;
  bool blank = false;
  std::string other;
};

// A text file split into fields. Row 0 is the heading line (all fields empty unless the header
// option took the first line); data rows are 1..rowCount(), columns 1..columnCount() (the most
// fields any line has). A cell beyond its row's fields is empty.
class TextTable {
 public:
  int rowCount() const { return rowCount_; }
  int columnCount() const { return columnCount_; }
  std::string_view cell(int column, int row) const;

  // An empty table of the given size (the preview of a file that does not exist).
  static TextTable empty(int rows, int columns);

 private:
  friend TextTable splitText(std::string, const TextSeparators&, bool);
  struct Field {
    std::uint32_t offset, length;
  };
  std::string text_;                  // the file's text, UTF-8
  std::vector<Field> fields_;         // the fields of all lines, line after line
  std::vector<std::uint32_t> rowAt_;  // rows 0..rowCount: index of the row's first field; one more at the end
  int rowCount_ = 0;
  int columnCount_ = 0;
};

// The longest text a table holds: its fields are found by 32-bit offsets (4 GiB less two bytes, so
// that the fields, at most one more than the bytes, and the rows can be counted too).
inline constexpr std::uint64_t kLongestTableText = 0xFFFFFFFEu;

// Splits UTF-8 text into the table, which keeps the text. Lines end at CR, LF or CR LF; each line
// is trimmed of blanks and an empty line is skipped. With `headerLine` the first remaining line is
// the heading row. A line is split at every separator character; with the blank separator ticked,
// a run of separators counts as one. A separator at the end of a line adds an empty last field,
// one at the start gives an empty first field. Quotes are ordinary characters. A text longer than
// kLongestTableText throws std::length_error.
TextTable splitText(std::string utf8, const TextSeparators& separators, bool headerLine);

// Reads the file (system code page, CP932) and splits it, reading it in pieces so that only its
// text in UTF-8 is held. A file that platform::TextEncodingCheck tells as UTF-8 is read as UTF-8,
// and so is one that starts with the UTF-8 byte-order mark, without it (a byte that starts no
// well-formed character reads as U+FFFD). False when the file cannot be read, and also when it
// is refused: no ordinary file (a folder, a named pipe, a device), a UTF-16 file (by its
// byte-order mark), a text that could be longer than a table holds, or an import that would not
// fit in the memory available (the text and its table with the values of a column as long as every
// line, or that column's profile as registration loads it); then `refusal` (when given) says why,
// with the file's size where it counts.
bool readTextTable(const std::string& path, const TextSeparators& separators, bool headerLine, TextTable& table,
                   std::string* refusal = nullptr);

// The chosen block: data rows and columns, both ranges inclusive and 1-based.
struct ImportBlock {
  int firstRow = 1;
  int lastRow = 1;
  int firstColumn = 1;
  int lastColumn = 1;
};

// The points of a column within the rows of a block: from its first non-blank cell to the last one
// before the next blank cell (cells are trimmed of blanks).
struct ColumnPoints {
  int firstRow = 0;  // 0 when the column has no point in the rows
  int count = 0;
};
ColumnPoints columnPoints(const TextTable& table, int column, int firstRow, int lastRow);

// What keeps a block from being imported, in the order the checks run.
struct ImportProblem {
  enum class Kind { None, NoPoints, OnePoint, NotANumber };
  Kind kind = Kind::None;
  int row = 0;       // NotANumber: the data row of the cell
  int column = 0;    // the column concerned
  std::string text;  // NotANumber: the cell as written (trimmed)
};

// Checks every column of the block: each must have at least two points, every point a number.
// `shortest` gets the smallest point count over the block's columns (99999 for an empty block).
ImportProblem checkBlock(const TextTable& table, const ImportBlock& block, int& shortest);

// The values of the points of a column (elevations in millimetres), 1-based with element 0 unused.
// Cells that are not numbers read as 0; checkBlock refuses them first.
std::vector<double> columnValues(const TextTable& table, int column, int firstRow, int lastRow);

}  // namespace profiles
