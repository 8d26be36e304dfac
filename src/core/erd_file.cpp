#include "core/erd_file.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/system_memory.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <optional>
#include <utility>

namespace core {

namespace {

constexpr const char* kBar = "｜";  // separates the fields of the TITLE value

// Lines of CP932 file bytes; "\r\n" and "\n" both end a line, a last line without a break counts.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  bool next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) end = bytes_.size();
    size_t stop = end;
    if (stop > pos_ && bytes_[stop - 1] == '\r') --stop;
    line = bytes_.substr(pos_, stop - pos_);
    pos_ = end + 1;
    return true;
  }
  // The bytes not read yet.
  std::string_view rest() const { return bytes_.substr(std::min(pos_, bytes_.size())); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// No line of an ERD file is longer: a longer one (the zeros of a damaged or sparse file, say) is
// taken for a data line that is not a number, without reading it whole.
constexpr size_t kLongestLine = size_t{1} << 20;

// The lines of a file read in pieces, as LineReader gives them, for the head of the file; their
// texts in the encoding of the file.
class PieceLines {
 public:
  explicit PieceLines(platform::FilePieces& in, platform::TextEncoding encoding = platform::TextEncoding::Cp932)
      : in_(in), encoding_(encoding) {}
  // The next line without its line end, valid until the next call; false at the end of the file.
  // `ending` (when given) gets the line end as the file has it: CR LF, LF, or none on a last line.
  bool next(std::string_view& line, std::string_view* ending = nullptr) {
    std::string_view bytes = in_.pending();
    size_t end;
    while ((end = bytes.find('\n')) == std::string_view::npos && !in_.atEnd()) {
      if (bytes.size() > kLongestLine) throw ERDDataLineError(linesRead_ + 1);
      bytes = in_.more();
    }
    if (in_.error() != 0) raise(ErrorNumber::PathFileAccessError);
    if (bytes.empty()) return false;
    if (end == std::string_view::npos) end = bytes.size();
    size_t stop = end;
    if (stop > 0 && bytes[stop - 1] == '\r') --stop;
    line = bytes.substr(0, stop);
    const size_t taken = std::min(end + 1, bytes.size());
    if (ending) *ending = bytes.substr(stop, taken - stop);
    in_.take(taken);
    return true;
  }
  // The next line as UTF-8 text; reading past the end raises, as the runtime's Line Input did: a
  // file ends in the head of an ERD file only when it is empty or its keyword block has no end.
  std::string nextText() {
    std::string_view line;
    if (!next(line))
      raise(ErrorNumber::InputPastEndOfFile, linesRead_ == 0
                                                 ? "ファイルが空です。"
                                                 : "ファイルが見出しの途中で終わっています（「END」の行がありません）。");
    ++linesRead_;
    return platform::textAsUtf8(line, encoding_);
  }
  int linesRead() const { return linesRead_; }

 private:
  platform::FilePieces& in_;
  platform::TextEncoding encoding_;
  int linesRead_ = 0;
};

// The encoding of an ERD file's texts, told by the head of the file: its first piece, which holds
// the header lines of any ERD file. The reader and the title rewrite decide alike.
constexpr size_t kHeadBytes = size_t{1} << 20;
platform::TextEncoding headEncoding(std::string_view head, bool whole) {
  platform::TextEncodingCheck check;
  check.add(head);
  return check.encoding(whole);
}

// Reads the head of the opened file and tells its encoding; a UTF-8 byte-order mark, which is no
// part of the first line, is taken and its size given.
platform::TextEncoding takeHead(platform::FilePieces& in, size_t& markBytes) {
  const std::string_view head = in.more();
  const platform::TextEncoding encoding = headEncoding(head, head.size() >= in.size());
  markBytes = platform::utf8MarkBytes(head);
  in.take(markBytes);
  return encoding;
}

// Byte offset of the character `index` (0-based) of a UTF-8 text, or its size.
size_t charOffset(std::string_view text, long long index) {
  size_t pos = 0;
  for (long long i = 0; i < index && pos < text.size(); ++i) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos;
}

// The runtime's Left and Mid on characters.
std::string leftChars(std::string_view text, long long count) {
  return std::string(text.substr(0, charOffset(text, count)));
}
std::string midChars(std::string_view text, long long start, long long count = -1) {
  const size_t from = charOffset(text, start - 1);
  const std::string_view rest = text.substr(from);
  return std::string(count < 0 ? rest : rest.substr(0, charOffset(rest, count)));
}

// Plain split at a separator (quotes have no meaning); an empty text gives one empty field.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    const size_t at = text.find(separator, pos);
    if (at == std::string::npos) break;
    parts.push_back(text.substr(pos, at - pos));
    pos = at + separator.size();
  }
  parts.push_back(text.substr(pos));
  return parts;
}

// Eight ASCII digits at p as a number, or -1 when one of them is not a digit (little-endian SWAR).
inline long long eightDigits(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if ((v & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
      ((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL)
    return -1;
  v -= 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);
  v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
       (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
      32;
  return static_cast<long long>(v);
}

// One "[-]digits[.digits]" number at p, read without the general number parser. With at most 19
// significant digits whose value is at most 2^53 and at most 22 decimals, mantissa / 10^decimals is
// one correctly rounded division: the same double parseNumber gives. Returns the character after
// the number, or nullptr for anything else (the caller then takes the general path for the line).
[[gnu::always_inline]] inline const char* scanPlainDecimal(const char* p, const char* end, double& value) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    if (++digits > 19) return nullptr;
    mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  }
  if (p < end && *p == '.') {
    ++p;
    while (end - p >= 8 && digits <= 11) {
      const long long group = eightDigits(p);
      if (group < 0) break;
      mantissa = mantissa * 100000000ULL + static_cast<std::uint64_t>(group);
      digits += 8;
      decimals += 8;
      p += 8;
    }
    while (p < end && *p >= '0' && *p <= '9') {
      if (++digits > 19) return nullptr;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
      ++decimals;
    }
  }
  if (digits == 0 || decimals > 22 || mantissa > (std::uint64_t{1} << 53)) return nullptr;
  const double magnitude = static_cast<double>(mantissa) / kPow10[decimals];
  value = negative ? -magnitude : magnitude;
  return p;
}

// The common data line: `Channels` plain numbers separated by blanks, blanks around them and the
// line end. The first number is the elevation. Returns the start of the next line, or nullptr for
// anything else (the caller then takes the general path for this line).
template <int Channels>
[[gnu::always_inline]] inline const char* scanPlainDataLine(const char* p, const char* end, double& value) {
  while (p < end && *p == ' ') ++p;
  p = scanPlainDecimal(p, end, value);
  if (!p) return nullptr;
  for (int c = 2; c <= Channels; ++c) {
    const char* const before = p;
    while (p < end && *p == ' ') ++p;
    if (p == before) return nullptr;
    double other;
    p = scanPlainDecimal(p, end, other);
    if (!p) return nullptr;
  }
  while (p < end && *p == ' ') ++p;
  if (p < end && *p == '\r') ++p;
  if (p < end) {
    if (*p != '\n') return nullptr;
    ++p;
  }
  return p;
}

// The values of a data line: its texts between blanks and tabs.
std::vector<std::string_view> dataValues(std::string_view line) {
  std::vector<std::string_view> values;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t stop = line.find_first_of(" \t", start);
    if (stop == std::string_view::npos) stop = line.size();
    values.push_back(line.substr(start, stop - start));
    pos = stop;
  }
  return values;
}

// While the title rewrite has the reader judge a file, the reader's refusal is kept here for the
// rewrite's own message instead of being shown.
thread_local std::string* tKeptRefusal = nullptr;

void refuse(const std::string& file, const std::string& reason) {
  if (tKeptRefusal) {
    *tKeptRefusal = reason;
    return;
  }
  platform::msgBox(reason + "\n\n" + "ファイル名：" + file, platform::Buttons::OK, platform::Icon::Exclamation,
                   "読み込みエラー");
}

// Appends the first value of each data line of whole lines, times `factor`, to the elevations.
// `lineNumber` is the number of lines before them, and counts them. False after the refusal of a
// line whose number of values differs from the channel count; a value that is not a number raises
// ERDDataLineError.
template <int Channels>
bool readDataLines(const std::string& file, std::string_view data, long long& lineNumber, double factor,
                   std::vector<double>& elevations) {
  const char* p = data.data();
  const char* const end = p + data.size();
  while (p < end) {
    ++lineNumber;
    double number = 0.0;
    if (const char* next = scanPlainDataLine<Channels>(p, end, number)) {
      p = next;
    } else {
      LineReader lineReader(std::string_view(p, static_cast<size_t>(end - p)));
      std::string_view line;
      lineReader.next(line);
      p = lineReader.rest().data();
      const std::vector<std::string_view> values = dataValues(line);
      if (values.empty()) continue;
      if (static_cast<int>(values.size()) != Channels) {
        refuse(file, std::to_string(lineNumber) + " 行目の値の数 (" + std::to_string(values.size()) +
                         ") がチャンネル数 (" + std::to_string(Channels) + ") と一致しません。");
        return false;
      }
      for (size_t c = 0; c < values.size(); ++c) {
        const std::optional<double> parsed = parseNumber(values[c]);
        if (!parsed) throw ERDDataLineError(lineNumber);
        if (c == 0) number = *parsed;
      }
    }
    elevations.push_back(factor == 1.0 ? number : checked(number * factor));
  }
  return true;
}

// Reads the data lines from the position of `in` to the end of the file, piece by piece.
template <int Channels>
bool readDataPieces(const std::string& file, platform::FilePieces& in, long long lineNumber, double factor,
                    std::vector<double>& elevations) {
  for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
    size_t whole = bytes.size();
    if (!in.atEnd()) {
      const size_t lastBreak = bytes.rfind('\n');
      if (lastBreak == std::string_view::npos) {
        if (bytes.size() > kLongestLine) throw ERDDataLineError(lineNumber + 1);
        continue;  // a line longer than the piece: read on
      }
      whole = lastBreak + 1;
    }
    if (!readDataLines<Channels>(file, bytes.substr(0, whole), lineNumber, factor, elevations)) return false;
    in.take(whole);
  }
  if (in.error() != 0) raise(ErrorNumber::PathFileAccessError);
  return true;
}

// The lines from the position of `in` to the end of the file that hold anything besides blanks: at
// least the samples they give, as every other data line is refused. Counting stops at a line too
// long for an ERD file, on which the reading stops too.
std::uint64_t countDataLines(platform::FilePieces& in) {
  std::uint64_t lines = 0;
  bool filled = false;  // the current line holds something besides blanks
  size_t length = 0;    // bytes of the current line so far
  for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
    size_t pos = 0;
    while (pos < bytes.size()) {
      const size_t lineEnd = bytes.find('\n', pos);
      const size_t stop = lineEnd == std::string_view::npos ? bytes.size() : lineEnd;
      if (!filled) filled = bytes.substr(pos, stop - pos).find_first_not_of(" \t\r") != std::string_view::npos;
      length += stop - pos;
      if (length > kLongestLine) return lines + 1;
      if (lineEnd == std::string_view::npos) break;
      lines += filled ? 1 : 0;
      filled = false;
      length = 0;
      pos = lineEnd + 1;
    }
    in.take(bytes.size());
  }
  if (in.error() != 0) raise(ErrorNumber::PathFileAccessError);
  return lines + (filled ? 1 : 0);
}

// Why the samples of a file cannot be held ("" when they can): more than the arrays count, or more
// memory than is available.
std::string sampleMemoryProblem(std::uint64_t samples, std::uint64_t fileSize, const ERDReadOptions& options) {
  constexpr std::uint64_t kMostSamples = std::numeric_limits<int>::max() - 1;
  const std::string size = "ファイルの大きさ：" + platform::sizeText(fileSize) + "、データ " + std::to_string(samples) + " 点";
  if (samples > kMostSamples)
    return "データが多すぎるため読み込めません。\n" + size + "（上限 " + std::to_string(kMostSamples) + " 点）";
  const std::uint64_t needed = options.loadBytes ? options.loadBytes(samples) : elevationBytes(samples);
  const std::uint64_t available = platform::availableMemory();
  if (needed > available)
    return "メモリが足りないため読み込めません。\n" + size + "（必要なメモリ " + platform::sizeText(needed) +
           "、空きメモリ " + platform::sizeText(available) + "）";
  return {};
}

// The first line of an ERD file, as the reader and the title rewrite tell it.
bool isErdFirstLine(const std::string& line) { return UCase(Trim(line)) == "ERDFILEV2.00"; }

// A line of the keyword block split as the reader splits it: the keyword (upper case) from the first
// 8 characters and the value from character 9, both without surrounding blanks, except that TITLE,
// GENNAME, XLABEL and XUNITS take their value from the character after the keyword.
void splitKeywordLine(const std::string& text, std::string& keyword, std::string& value) {
  const std::string line = Trim(text);
  keyword = Trim(leftChars(line, 8));
  value = Trim(midChars(line, 9));
  for (const std::string_view name : {"TITLE", "GENNAME", "XLABEL", "XUNITS"}) {
    const long long length = static_cast<long long>(name.size());
    if (UCase(Trim(leftChars(line, length))) != name) continue;
    keyword = std::string(name);
    value = Trim(midChars(line, length + 1));
    break;
  }
  keyword = UCase(keyword);
}

// The TITLE value: title｜KP with direction and lane characters｜range start,range end.
void parseTitle(const std::string& value, typERDHeader& header) {
  header.Title = value;
  header.StartKP = kUnset;
  header.KPDirection = 0;
  header.Lane = 0;
  header.PositionText.clear();
  header.RangeText.clear();
  header.RangeSwitch = 0;
  header.RangeStart = kUnset;
  header.RangeEnd = kUnset;
  const std::vector<std::string> fields = split(value, kBar);
  if (fields.size() >= 2) {
    header.Title = fields[0];
    const std::string& position = fields[1];
    header.PositionText = position;
    // The KP is what stands before the direction and lane characters. A field of fewer than two
    // characters ("上り｜B") is read as far as it goes: no number before them reads as 0, as it does
    // for a field of two, and a character that is missing sets nothing.
    const std::vector<std::string> chars = splitCharacters(position);
    const long long count = static_cast<long long>(chars.size());
    header.StartKP = uCDbl(leftChars(position, std::max(count - 2, 0LL)));
    if (count >= 2) {
      const std::string& direction = chars[chars.size() - 2];
      if (direction == "+") header.KPDirection = 0;
      if (direction == "-") header.KPDirection = 1;
    }
    if (count >= 1) {
      const std::string& lane = chars.back();
      if (lane == "+") header.Lane = 1;
      if (lane == "-") header.Lane = -1;
      if (lane == "0") header.Lane = 0;
    }
  }
  if (fields.size() >= 3) {
    header.RangeText = fields[2];
    // An empty range field leaves the range not given.
    if (!fields[2].empty()) {
      const std::vector<std::string> parts = split(fields[2], ",");
      header.RangeStart = uCDbl(parts[0]);
      if (parts.size() >= 2) header.RangeEnd = uCDbl(parts[1]);
    }
  }
}

// The length units a file may give its distances and elevations in, with their size in metres
// and in millimetres. An empty unit (no XUNITS or UNITSNAM line) reads as metres for distances
// and millimetres for elevations.
struct LengthUnit {
  const char* name;
  double metres;
  double millimetres;
};
constexpr LengthUnit kLengthUnits[] = {{"MM", 0.001, 1.0},   {"CM", 0.01, 10.0},    {"M", 1.0, 1000.0},
                                       {"KM", 1000.0, 1e6}, {"IN", 0.0254, 25.4}, {"FT", 0.3048, 304.8}};
constexpr const char* kKnownUnits = "（対応している単位：MM, CM, M, KM, IN, FT）";

// The unit as given, compared without letter case and without the blanks its 8-character slice
// may hold ("cm      " of a two-channel file counts as centimetres); null when it is not known.
const LengthUnit* lengthUnit(const std::string& unit) {
  static constexpr LengthUnit kNone{"", 1.0, 1.0};
  const std::string u = UCase(Trim(unit));
  if (u.empty()) return &kNone;
  for (const LengthUnit& known : kLengthUnits)
    if (u == known.name) return &known;
  return nullptr;
}

// A Long right-aligned in 7 characters.
std::string right7(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  return text;
}

// The value in the pattern's fixed decimals when that text reads back as the same double, so that
// ordinary values keep their usual form; otherwise in the fewest fixed decimals that do.
std::string exactNumber(double value, std::string_view pattern) {
  std::string text = FormatNumber(value, pattern);
  if (uCDbl(text) == value) return text;
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc()) return text;
  return std::string(buffer, written.ptr);
}

std::string titleValue(const typERDHeader& header) {
  if (header.StartKP == kUnset) return header.Title;
  std::string value = header.Title + kBar + exactNumber(header.StartKP, "0.00000");
  value += header.KPDirection == 0 ? "+" : "-";
  value += header.Lane == 1 ? "+" : header.Lane == -1 ? "-" : "0";
  if (header.RangeStart != kUnset || header.RangeEnd != kUnset) {
    auto number = [](double v) { return v == kUnset ? std::string("-99999") : FormatNumber(v, "0.00000"); };
    value += kBar + number(header.RangeStart) + "," + number(header.RangeEnd);
  }
  return value;
}

std::string toCp932OrRaise(const std::string& text) {
  auto bytes = platform::tryToCp932(text);
  if (!bytes)
    raise(ErrorNumber::ApplicationDefined, "ANSI コードページ (CP932) で書けない文字が含まれています: " + text);
  return *bytes;
}

}  // namespace

std::uint64_t elevationBytes(std::uint64_t samples) { return (samples + 1) * sizeof(double); }

namespace {

// What the title rewrite keeps of a file the reader took: the bytes of its byte-order mark, the
// encoding of its texts, its lines up to the end of its keyword block and whether that block holds a
// TITLE line.
struct ErdShape {
  size_t markBytes = 0;
  platform::TextEncoding encoding = platform::TextEncoding::Cp932;
  int headLines = 0;
  bool hasTitle = false;
};

// ReadERD of a file opened and not read yet; messages name `file`.
bool readOpenERD(platform::FilePieces& in, const std::string& file, typERDHeader& header, const ERDReadOptions& options,
                 ErdShape& shape) {
  // The file is read in pieces, twice over its data: once to count the samples, so that a file
  // whose samples cannot be held is refused before any is stored, and once to read them.
  // A file written by a Linux tool holds its texts in UTF-8.
  shape.encoding = takeHead(in, shape.markBytes);
  PieceLines reader(in, shape.encoding);

  bool erdFirstLine = false;
  try {
    erdFirstLine = isErdFirstLine(reader.nextText());
  } catch (const ERDDataLineError&) {
    // A first line longer than any ERD line.
  }
  if (!erdFirstLine) {
    refuse(file, "指定されたファイルは ERD フォマットではありません。");
    return false;
  }

  std::vector<std::string> fields;
  int count = 0;
  uToken(reader.nextText(), ",", fields, count);
  if (count < 6) raise(ErrorNumber::SubscriptOutOfRange, "2 行目（チャンネル数・データ数・ピッチの行）の項目が足りません。");
  header.NumChannels = uCLng(fields[0]);
  header.NumSamplesHeader = uCLng(fields[1]);
  header.StorageCode = uCLng(fields[4]);
  header.Step = uCDbl(fields[5]);
  if (header.StorageCode != 5) {
    refuse(file, "Data not stored in correct format.");
    return false;
  }
  if (header.NumChannels != 1 && header.NumChannels != 2) {
    refuse(file, "File must have 1 or 2 channels.");
    return false;
  }
  if (!(header.Step > 0.0)) {
    refuse(file, "Illegal step size.");
    return false;
  }

  for (int lineNumber = 1; lineNumber <= 100; ++lineNumber) {
    std::string keyword, value;
    splitKeywordLine(reader.nextText(), keyword, value);
    if (keyword == "END") break;
    if (keyword == "TITLE") {
      shape.hasTitle = true;
      parseTitle(value, header);
    } else if (keyword == "XUNITS") {
      header.XUnits = value;
    } else if (keyword == "UNITSNAM" || keyword == "SHORTNAM") {
      auto& names = keyword == "UNITSNAM" ? header.UnitsName : header.ShortName;
      for (int c = 1; c <= header.NumChannels; ++c) names[c] = midChars(value, 8LL * (c - 1) + 1, 8);
    } else if (keyword == "GENNAME") {
      header.GenName = value;
    } else if (keyword == "XLABEL") {
      header.XLabel = value;
    }
  }

  shape.headLines = reader.linesRead();

  const LengthUnit* distanceUnit = lengthUnit(header.XUnits);
  if (!distanceUnit) {
    refuse(file, "距離の単位「" + Trim(header.XUnits) + "」には対応していません。" + kKnownUnits);
    return false;
  }
  const LengthUnit* elevationUnit = lengthUnit(header.UnitsName[1]);
  if (!elevationUnit) {
    refuse(file, "標高の単位「" + Trim(header.UnitsName[1]) + "」には対応していません。" + kKnownUnits);
    return false;
  }
  header.Step = header.Step * distanceUnit->metres;
  const double factor = elevationUnit->millimetres;

  // Data: one line per sample holding one value per channel, blank lines skipped. The profile is
  // the first channel (the left wheel path of a two-channel file).
  const int channels = header.NumChannels;
  const std::uint64_t dataStart = in.position();
  const std::uint64_t samples = countDataLines(in);
  if (const std::string problem = sampleMemoryProblem(samples, in.size(), options); !problem.empty()) {
    refuse(file, problem);
    return false;
  }
  if (!in.seek(dataStart)) raise(ErrorNumber::PathFileAccessError);
  std::vector<double>& elevations = header.Elevations;
  elevations.clear();
  elevations.reserve(static_cast<size_t>(samples) + 1);
  elevations.push_back(0.0);
  const bool read = channels == 1 ? readDataPieces<1>(file, in, reader.linesRead(), factor, elevations)
                                  : readDataPieces<2>(file, in, reader.linesRead(), factor, elevations);
  if (!read) return false;
  header.NumSamples = static_cast<int>(elevations.size()) - 1;
  if (header.NumSamples == 0) {
    refuse(file, "指定されたファイルにはデータがありません。");
    return false;
  }
  // The record now holds one channel; its copies and exports say so.
  header.NumChannels = 1;

  const std::string units = UCase(Trim(header.XUnits));
  if (units == "FT") {
    header.IRIUnitFactor = 63360.0;
    header.Metric = false;
    header.IRIUnitText = " in/mi";
  } else if (units == "M" || units == "KM") {
    header.IRIUnitFactor = 1000.0;
    header.Metric = true;
    header.IRIUnitText = " m/km";
  }
  return true;
}

// The reader's judgement of the open file, not read yet: "" when it takes the file (whose shape
// `shape` then gets), else the reason it refuses it.
std::string judgeERD(platform::FilePieces& in, const std::string& file, ErdShape& shape) {
  std::string refusal;
  struct Keep {
    explicit Keep(std::string* refusal) { tKeptRefusal = refusal; }
    ~Keep() { tKeptRefusal = nullptr; }
  } const keep(&refusal);
  try {
    typERDHeader header;
    if (readOpenERD(in, file, header, {}, shape)) return {};
  } catch (const std::exception& e) {
    refusal = errorDescription(e);
  }
  return refusal.empty() ? "指定されたファイルは ERD フォマットではありません。" : refusal;
}

}  // namespace

bool ReadERD(const std::string& source, typERDHeader& header, const ERDReadOptions& options) {
  platform::FilePieces in(nativePath(source), kHeadBytes);
  if (in.error() != 0)
    raise(in.error() == ENOENT || in.error() == ENOTDIR ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccessError);
  ErdShape shape;
  return readOpenERD(in, options.shownName.empty() ? source : options.shownName, header, options, shape);
}

std::vector<std::string> erdHeaderLines(const typERDHeader& header) {
  const int n = header.NumSamples;
  return {"ERDFILEV2.00",
          right7(header.NumChannels) + "," + right7(n) + "," + right7(n) + "," + right7(1) + "," + right7(5) + ", " +
              exactNumber(header.Step, "0.000000") + "    ," + right7(-1) + ",",
          "TITLE   " + titleValue(header),
          "SHORTNAM" + header.ShortName[1],
          std::string("LONGNAME") + (uStrEqual(header.ShortName[1], "RElev") ? "Right Elevation" : "Left Elevation"),
          "UNITSNAMmm",
          "GENNAME " + header.GenName,
          "XLABEL  " + header.XLabel,
          "XUNITS  m",
          "FORMAT  (G14.6)",
          "END"};
}

bool WriteERD(const std::string& file, const typERDHeader& header) {
  const int n = header.NumSamples;
  if (n < 0 || header.Elevations.size() < static_cast<size_t>(n) + 1) raise(ErrorNumber::SubscriptOutOfRange);
  // The reader refuses a step that is not above 0; the step is written as it reads back.
  if (!(header.Step > 0.0) || !std::isfinite(header.Step))
    raise(ErrorNumber::InvalidProcedureCall, "Illegal step size.");
  std::string bytes;
  for (const std::string& line : erdHeaderLines(header)) {
    bytes += toCp932OrRaise(line);
    bytes += "\r\n";
  }
  // The elevations go out through a buffer of about a megabyte, never held whole as text.
  constexpr size_t kBufferBytes = size_t{1} << 20;
  bytes.reserve(kBufferBytes + 64);
  platform::AtomicFileWriter out(nativePath(file));
  for (int i = 1; i <= n; ++i) {
    AppendFormatFixed(bytes, header.Elevations[i], 8);
    bytes += " \r\n";
    if (bytes.size() >= kBufferBytes) {
      if (!out.write(bytes)) raiseWriteError(file, out.error());
      bytes.clear();
    }
  }
  if (!out.write(bytes) || !out.commit()) raiseWriteError(file, out.error());
  return true;
}

namespace {

TitleCopyProbe& titleCopyProbe() {
  static TitleCopyProbe probe;
  return probe;
}

}  // namespace

TitleCopyProbe setTitleCopyProbe(TitleCopyProbe probe) { return std::exchange(titleCopyProbe(), std::move(probe)); }

bool UpdateERD(const std::string& file, const std::string& title, bool showMessage) {
  // Every message names the file the user chose, and a failure the system's reason.
  std::optional<platform::FilePieces> in;
  try {
    if (!flSearchPath(file)) {
      platform::msgBox("ファイルが見つかりませんでした。\n\nファイル名：" + file + "\n\n確認してください。",
                       platform::Buttons::OK, platform::Icon::Information, kAppTitle);
      return false;
    }
    const std::string path = nativePath(file);
    in.emplace(path, kHeadBytes);
    if (in->error() != 0) {
      // A folder, a named pipe or a device is named by its kind.
      std::string reason = platform::notOrdinaryFile(path);
      if (reason.empty()) reason = "Read error: " + std::generic_category().message(in->error());
      platform::msgBox(
          "ファイルを開けないため、タイトルを書き換えませんでした。\n" + reason + "\n\nファイル名：" + file,
          platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return false;
    }
    // The version read, to see before the new file takes its place that no other program has
    // replaced the file or changed it meanwhile.
    platform::FileVersion read;
    const bool readKnown = platform::fileVersion(in->descriptor(), read);
    // The reader judges the whole file: only a file it takes is rewritten, and its TITLE lines are
    // those of the keyword block the reader read; without one it gets one.
    ErdShape shape;
    const std::string refusal = judgeERD(*in, file, shape);
    if (in->error() != 0) raise(ErrorNumber::PathFileAccessError);  // named below with the system's reason
    if (!refusal.empty()) {
      platform::msgBox("ERDファイルとして読めないファイルのため、タイトルを書き換えませんでした。\n" + refusal +
                           "\n\nファイル名：" + file,
                       platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return false;
    }
    // The new line is written in the file's own encoding; every other byte stays as it was.
    const platform::TextEncoding encoding = shape.encoding;
    const size_t markBytes = shape.markBytes;
    if (!in->seek(markBytes)) raise(ErrorNumber::PathFileAccessError);
    const std::string newTitleLine =
        encoding == platform::TextEncoding::Utf8 ? "TITLE   " + title : toCp932OrRaise("TITLE   " + title);
    // The file is copied line by line through a buffer of about a piece, never held whole; the
    // head of the copy is kept to see that it tells the same encoding.
    platform::AtomicFileWriter copy(path);
    std::string out("\xEF\xBB\xBF", markBytes);
    std::string head;
    size_t written = 0;
    auto flush = [&] {
      if (head.size() < kHeadBytes) head.append(out, 0, kHeadBytes - head.size());
      if (!copy.write(out)) raiseWriteError(file, copy.error());
      written += out.size();
      out.clear();
      if (titleCopyProbe()) titleCopyProbe()();
    };
    PieceLines reader(*in);
    std::string_view line, ending;
    for (int lineNumber = 1; reader.next(line, &ending); ++lineNumber) {
      // A TITLE line of the keyword block, split as the reader splits it.
      bool isTitle = false;
      if (lineNumber >= 3 && lineNumber <= shape.headLines) {
        std::string keyword, value;
        splitKeywordLine(platform::textAsUtf8(line, encoding), keyword, value);
        isTitle = keyword == "TITLE";
      }
      out += isTitle ? std::string_view(newTitleLine) : line;
      out += ending;
      if (lineNumber == 2 && !shape.hasTitle) {
        out += newTitleLine;
        out += ending;
      }
      if (out.size() >= (size_t{1} << 20)) flush();
    }
    flush();
    // A title that would make the file's texts read in the other encoding (a UTF-8 file that loses
    // its only sign of UTF-8, say) is not written; a head of ASCII alone reads the same in both.
    const bool nonAscii =
        std::any_of(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (nonAscii && headEncoding(head, written <= kHeadBytes) != encoding)
      raise(ErrorNumber::ApplicationDefined,
            std::string("タイトルを書き換えると ") + (encoding == platform::TextEncoding::Utf8 ? "UTF-8" : "CP932") +
                " のファイルとして読めなくなるため、書き換えませんでした: " + title + "\n\nファイル名：" + file);
    // Another program's version of the file is left in place, and the copy of the old one goes.
    platform::FileVersion now;
    if (!readKnown || !platform::fileVersion(path, now) || now != read) {
      platform::msgBox(
          "タイトルを書き換えている間にファイルが変更されたため、書き換えませんでした。\n"
          "変更されたファイルはそのまま残しています。\n\nファイル名：" +
              file,
          platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return false;
    }
    if (!copy.commit()) raiseWriteError(file, copy.error());
    if (showMessage)
      platform::msgBox("以下のファイルを書き換えました\n\n対象ファイル名：" + file, platform::Buttons::OK,
                       platform::Icon::Information, "ファイル更新");
    return true;
  } catch (const std::exception& e) {
    std::string text = errorDescription(e);
    if (in && in->error() != 0)
      text = "ファイルを読み込めませんでした。（Read error: " + std::generic_category().message(in->error()) + "）";
    if (text.find("ファイル名：") == std::string::npos) text += "\nファイル名：" + file;
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Critical, kAppTitle);
    return false;
  }
}

void EraseERDArray(typERDHeader& header) { std::vector<double>().swap(header.Elevations); }

}  // namespace core
