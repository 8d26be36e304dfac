#include "profiles/text_import.h"

#include "analysis/profile_loading.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/system_memory.h"
#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

namespace profiles {

namespace {

std::string_view trimBlanks(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

// Bytes of the UTF-8 character that starts with this byte (1 for a stray continuation byte).
size_t charBytes(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The separator test: single-byte separators by table, a multi-byte further separator by its bytes.
class SeparatorSet {
 public:
  explicit SeparatorSet(const TextSeparators& s) {
    single_.fill(false);
    if (s.comma) single_[','] = true;
    if (s.tab) single_['\t'] = true;
    if (s.semicolon) single_[';'] = true;
    if (s.blank) single_[' '] = true;
    if (s.other.size() == 1)
      single_[static_cast<unsigned char>(s.other[0])] = true;
    else
      multi_ = s.other;
  }
  // The bytes of the separator at p, 0 when the character at p is none.
  size_t at(const char* p, const char* end) const {
    if (single_[static_cast<unsigned char>(*p)]) return 1;
    if (!multi_.empty() && static_cast<size_t>(end - p) >= multi_.size() &&
        std::string_view(p, multi_.size()) == multi_)
      return multi_.size();
    return 0;
  }

 private:
  std::array<bool, 256> single_{};
  std::string multi_;
};

// At most how many fields and lines a text splits into, counted piece by piece: a line holds one
// field more than its separators (runs of them with the blank separator), and lines end at CR or LF.
class SplitBound {
 public:
  // `firstBytes` are the first bytes of a separator of several bytes in the encodings the text may
  // have (the CP932 file's, the UTF-8 file's or text's), each counted as if it were one.
  SplitBound(const TextSeparators& s, std::string_view firstBytes) : runs_(s.blank) {
    counted_.fill(false);
    if (s.comma) counted_[','] = true;
    if (s.tab) counted_['\t'] = true;
    if (s.semicolon) counted_[';'] = true;
    if (s.blank) counted_[' '] = true;
    if (s.other.size() == 1) counted_[static_cast<unsigned char>(s.other[0])] = true;
    if (s.other.size() > 1)
      for (const char c : firstBytes) counted_[static_cast<unsigned char>(c)] = true;
  }
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      const bool separator = counted_[static_cast<unsigned char>(c)];
      if (separator && !(runs_ && afterSeparator_)) ++fields_;
      afterSeparator_ = separator;
      // CR LF ends one line: the empty line between them gives no row.
      if (c == '\r' || (c == '\n' && !afterReturn_)) {
        ++lines_;
        ++fields_;
      }
      afterReturn_ = c == '\r';
    }
  }
  std::uint64_t fields() const { return fields_; }
  std::uint64_t lines() const { return lines_; }

 private:
  std::array<bool, 256> counted_{};
  bool runs_;
  bool afterSeparator_ = false;
  bool afterReturn_ = false;
  std::uint64_t fields_ = 1, lines_ = 1;
};

// Bytes of the table of a text of that many fields and lines besides the text: two 32-bit numbers
// per field and one per row.
std::uint64_t tableBytes(const SplitBound& bound) { return bound.fields() * 8 + (bound.lines() + 2) * 4; }

// Bytes the import of a text of `textBytes` (UTF-8) holds at most: the text and its table with the
// values of one column as long as every line, written out as a profile file; then, the table let
// go, that column's profile loaded as registration loads it.
std::uint64_t importBytes(std::uint64_t textBytes, const SplitBound& bound) {
  return std::max(textBytes + tableBytes(bound) + core::elevationBytes(bound.lines()),
                  analysis::loadingBytes(bound.lines()));
}

// The encoding a byte-order mark at the start of the file names; a file without one is told by
// its bytes.
enum class Encoding { Unmarked, Utf8, Utf16LE, Utf16BE };
Encoding encodingOf(std::string_view head, size_t& markBytes) {
  markBytes = platform::utf8MarkBytes(head);
  if (markBytes > 0) return Encoding::Utf8;
  if (head.starts_with("\xFF\xFE")) return Encoding::Utf16LE;
  if (head.starts_with("\xFE\xFF")) return Encoding::Utf16BE;
  return Encoding::Unmarked;
}

}  // namespace

std::string_view TextTable::cell(int column, int row) const {
  if (row < 0 || row > rowCount_ || column < 1 || static_cast<size_t>(row) + 1 >= rowAt_.size()) return {};
  const std::uint32_t first = rowAt_[static_cast<size_t>(row)];
  const std::uint32_t fields = rowAt_[static_cast<size_t>(row) + 1] - first;
  if (static_cast<std::uint32_t>(column) > fields) return {};
  const Field& f = fields_[first + static_cast<std::uint32_t>(column) - 1];
  return std::string_view(text_).substr(f.offset, f.length);
}

TextTable TextTable::empty(int rows, int columns) {
  TextTable table;
  table.rowCount_ = rows;
  table.columnCount_ = columns;
  table.rowAt_.assign(static_cast<size_t>(rows) + 2, 0);
  return table;
}

TextTable splitText(std::string utf8, const TextSeparators& separators, bool headerLine) {
  if (utf8.size() > kLongestTableText) throw std::length_error("text too long for a table");
  TextTable table;
  table.text_ = std::move(utf8);
  const std::string& text = table.text_;
  SplitBound bound(separators, std::string_view(separators.other).substr(0, 1));
  bound.add(text);
  table.fields_.reserve(static_cast<size_t>(bound.fields()));
  table.rowAt_.reserve(static_cast<size_t>(bound.lines()) + 2);
  table.rowAt_.push_back(0);
  if (!headerLine) table.rowAt_.push_back(0);  // row 0 holds no fields
  const SeparatorSet isSeparator(separators);
  const bool blank = separators.blank;
  int longest = 0;

  const char* const base = text.data();
  const char* p = base;
  const char* const end = base + text.size();
  while (p < end) {
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
    const std::string_view line = trimBlanks(std::string_view(p, static_cast<size_t>(lineEnd - p)));
    p = lineEnd < end ? lineEnd + 1 : end;
    if (line.empty()) continue;

    // One pass over the characters. A field is the text since the last field ended; with the
    // blank separator a separator right after another ends no field.
    const char* const lineStop = line.data() + line.size();
    const char* fieldStart = nullptr;
    const char* fieldEnd = nullptr;
    bool afterSeparator = false, mayEmit = true, endedOnSeparator = false;
    int fieldCount = 0;
    auto emit = [&](const char* at) {
      ++fieldCount;
      if (fieldStart)
        table.fields_.push_back(
            {static_cast<std::uint32_t>(fieldStart - base), static_cast<std::uint32_t>(fieldEnd - fieldStart)});
      else
        table.fields_.push_back({static_cast<std::uint32_t>(at - base), 0});
      fieldStart = nullptr;
    };
    for (const char* c = line.data(); c < lineStop;) {
      if (const size_t sep = isSeparator.at(c, lineStop)) {
        if (blank) {
          if (afterSeparator) mayEmit = false;
          afterSeparator = true;
        } else {
          afterSeparator = false;
        }
        if (mayEmit) {
          emit(c);
          if (c + sep >= lineStop) endedOnSeparator = true;
        }
        c += sep;
      } else {
        const size_t bytes = std::min(charBytes(static_cast<unsigned char>(*c)), static_cast<size_t>(lineStop - c));
        if (!fieldStart) fieldStart = c;
        fieldEnd = c + bytes;
        mayEmit = true;
        afterSeparator = false;
        c += bytes;
      }
    }
    if (fieldStart || endedOnSeparator) emit(lineStop);
    longest = std::max(longest, fieldCount);
    table.rowAt_.push_back(static_cast<std::uint32_t>(table.fields_.size()));
  }
  // Without any line the heading row still exists.
  if (table.rowAt_.size() < 2) table.rowAt_.push_back(0);
  table.rowCount_ = static_cast<int>(table.rowAt_.size()) - 2;
  table.columnCount_ = longest;
  return table;
}

bool readTextTable(const std::string& path, const TextSeparators& separators, bool headerLine, TextTable& table,
                   std::string* refusal) {
  auto refuse = [&](const std::string& reason) {
    if (refusal) *refusal = reason;
    return false;
  };
  if (refusal) refusal->clear();
  platform::FilePieces in(path);
  if (in.error() != 0) {
    // A folder, a named pipe or a device: said at once, not waited on.
    if (const std::string why = platform::notOrdinaryFile(path); !why.empty()) return refuse(why);
    return false;
  }
  const std::string size = "ファイルの大きさ：" + platform::sizeText(in.size());
  const std::string tooLong = "ファイルが大きすぎるため読み込めません。\n" + size + "（上限 4 GB）";
  if (in.size() > kLongestTableText) return refuse(tooLong);

  // A UTF-8 file saved by a spreadsheet starts with a byte-order mark, which is no part of the
  // text; a UTF-16 one is refused by name, as none of its fields would read.
  size_t markBytes = 0;
  const Encoding encoding = encodingOf(in.more(), markBytes);
  if (encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE)
    return refuse(std::string("UTF-16 (") + (encoding == Encoding::Utf16LE ? "リトルエンディアン" : "ビッグエンディアン") +
                  ") のテキストファイルは読み込めません。\nShift_JIS (CP932) または UTF-8 で保存し直してください。\n" + size);
  in.take(markBytes);

  // A first pass tells a file without a mark by its bytes (UTF-8 as Linux tools write it, or CP932),
  // and finds how long the text is in UTF-8 at most (a byte that is not ASCII gives at most three:
  // a CP932 double-byte character three for its two bytes, anything invalid U+FFFD) and how many
  // fields and lines it holds at most (a separator of several bytes counted by its first byte in
  // either encoding).
  std::string otherFirstBytes = separators.other.substr(0, 1);
  if (const std::optional<std::string> cp932 = platform::tryToCp932(separators.other); cp932 && !cp932->empty())
    otherFirstBytes += cp932->front();
  SplitBound bound(separators, otherFirstBytes);
  platform::TextEncodingCheck check;
  std::uint64_t nonAscii = 0;
  for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
    nonAscii += static_cast<std::uint64_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    bound.add(bytes);
    if (encoding == Encoding::Unmarked) check.add(bytes);
    in.take(bytes.size());
  }
  if (in.error() != 0) return false;
  const platform::TextEncoding textEncoding =
      encoding == Encoding::Utf8 ? platform::TextEncoding::Utf8 : check.encoding();
  const std::uint64_t longest = in.size() - markBytes + 2 * nonAscii;
  if (longest > kLongestTableText) return refuse(tooLong);
  if (const std::uint64_t needed = importBytes(longest, bound), available = platform::availableMemory();
      needed > available)
    return refuse("メモリが足りないため読み込めません。\n" + size + "（必要なメモリ " + platform::sizeText(needed) +
                  "、空きメモリ " + platform::sizeText(available) + "）");

  std::string text;
  text.reserve(static_cast<size_t>(longest));
  if (!in.seek(markBytes)) return false;
  for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
    if (nonAscii == 0) {
      text += bytes;
      in.take(bytes.size());
      continue;
    }
    // Converted up to the last byte below 0x40, which no multi-byte character holds in either
    // encoding, so that no character is cut in two.
    size_t whole = bytes.size();
    if (!in.atEnd()) {
      const auto last = std::find_if(bytes.rbegin(), bytes.rend(), [](char c) { return static_cast<unsigned char>(c) < 0x40; });
      if (last == bytes.rend()) continue;  // no place to cut yet: read on
      whole = static_cast<size_t>(bytes.rend() - last);
    }
    platform::appendTextAsUtf8(bytes.substr(0, whole), textEncoding, text);
    in.take(whole);
  }
  if (in.error() != 0) return false;
  table = splitText(std::move(text), separators, headerLine);
  return true;
}

ColumnPoints columnPoints(const TextTable& table, int column, int firstRow, int lastRow) {
  ColumnPoints points;
  const int from = std::max(firstRow, 1), to = std::min(lastRow, table.rowCount());
  for (int row = from; row <= to; ++row) {
    if (!trimBlanks(table.cell(column, row)).empty()) {
      if (points.count == 0) points.firstRow = row;
      ++points.count;
    } else if (points.count > 0) {
      break;
    }
  }
  return points;
}

ImportProblem checkBlock(const TextTable& table, const ImportBlock& block, int& shortest) {
  shortest = 99999;
  ImportProblem problem;
  for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
    const ColumnPoints points = columnPoints(table, column, block.firstRow, block.lastRow);
    shortest = std::min(shortest, points.count);
    if (problem.kind != ImportProblem::Kind::None) continue;
    problem.column = column;
    if (points.count == 0) {
      problem.kind = ImportProblem::Kind::NoPoints;
    } else if (points.count == 1) {
      problem.kind = ImportProblem::Kind::OnePoint;
    } else {
      for (int row = points.firstRow; row < points.firstRow + points.count; ++row) {
        const std::string_view cell = trimBlanks(table.cell(column, row));
        if (!core::parseNumber(cell)) {
          problem.kind = ImportProblem::Kind::NotANumber;
          problem.row = row;
          problem.text.assign(cell);
          break;
        }
      }
    }
  }
  if (problem.kind == ImportProblem::Kind::None) problem.column = 0;
  return problem;
}

std::vector<double> columnValues(const TextTable& table, int column, int firstRow, int lastRow) {
  const ColumnPoints points = columnPoints(table, column, firstRow, lastRow);
  std::vector<double> values;
  values.reserve(static_cast<size_t>(points.count) + 1);
  values.push_back(0.0);
  for (int row = points.firstRow; row < points.firstRow + points.count; ++row)
    values.push_back(core::parseNumber(trimBlanks(table.cell(column, row))).value_or(0.0));
  return values;
}

}  // namespace profiles
