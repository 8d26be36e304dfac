/*
 * Turns a typPrintOption record into the text lines of a print-option file and reads such a file
 * back into a record. printOptionLines lays out the whole file in a fixed order, and
 * WritePrintoption encodes those lines as CP932 and writes them in one go. ReadPrintoption checks
 * the first line, then walks the remaining lines, skipping blank and comment lines. On each known
 * section heading it reads the fixed number of value lines that section holds through ValueLine.
 * The small helpers here decide the text form of numbers, colours and header texts, and the reader
 * parses the same forms.
 */
#include "reports/printing/print_option_file.h"

#include "core/app_globals.h"
#include "core/csv_fields.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "core/user_data_file.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

namespace reports {
namespace {

// Begins with "*", so the reader skips separator lines as comments.
const std::string kSeparator = "*" + std::string(56, '-');

// The "0.00000" pattern writes every scale value with five decimals.
std::string number(double value) { return core::FormatNumber(value, "0.00000"); }

// A colour is written as its three decimal components "r, g, b". ValueLine::colour joins them back
// with RGB.
std::string colour(int value) {
  int red = 0, green = 0, blue = 0;
  core::uRGBSplit(value, red, green, blue);
  return std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue);
}

// CR and LF are removed so that a header text stays on one line. An empty text stays unquoted, so
// it reads back as an empty piece.
std::string headerField(const std::string& text) {
  std::string oneLine;
  for (const char c : text)
    if (c != '\r' && c != '\n') oneLine += c;
  return oneLine.empty() ? oneLine : core::csvQuoted(oneLine);
}

// Covers indexes first through last inclusive, so the array must reach index last. The calls here
// use 1-based ranges and never read index 0. For example, 1..4 over four header texts gives "a, b,
// c, d".
template <class Values, class Format>
std::string joined(const Values& values, int first, int last, Format format) {
  std::string line;
  for (int i = first; i <= last; ++i) {
    if (i > first) line += ", ";
    line += format(values[static_cast<size_t>(i)]);
  }
  return line;
}

// The value lines of a section are split at commas outside quotes; piece i counts from 1. One
// piece short reads the spare empty element; two or more short is a subscript error.
struct ValueLine {
  std::vector<std::string> pieces;
  // Number of pieces as reported by uToken.
  int count = 0;

  // Consumes exactly one line of the file per ValueLine.
  explicit ValueLine(core::TextInputFile& file) { core::uToken(core::uLineInput(file), ",", pieces, count); }
  const std::string& piece(int i) const {
    // An index outside the stored pieces raises instead of reading past the vector.
    if (i < 1 || static_cast<size_t>(i) > pieces.size()) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    return pieces[static_cast<size_t>(i - 1)];
  }
  // Only the first three pieces are used; any further pieces are ignored.
  int colour() const { return core::RGB(core::uCLng(piece(1)), core::uCLng(piece(2)), core::uCLng(piece(3))); }
};

// Used for the problems the user can correct (wrong or missing file); other failures go through
// the critical error box.
void showFileMessage(const std::string& problem, const std::string& fileName) {
  platform::msgBox(problem + "\n\nファイル名：" + fileName + "\n\n確認してください。", platform::Buttons::OK,
                   platform::Icon::Information, core::kAppTitle);
}

}  // namespace

// The order of these lines must match the order in which ReadPrintoption consumes value lines
// after each heading. There are 32 fixed lines, then 9 background colours, then 7 layout lines.
std::vector<std::string> printOptionLines(const core::typPrintOption& o) {
  std::vector<std::string> lines = {
      "PRINTOPTION",
      "",
      "[VER]",
      "1.0.0",
      "",
      kSeparator,
      "[グラフスケール]",
      kSeparator,
      "",
      "*   プロファイル図 (縦軸最小値,\u3000最大値)",
      number(o.ProfileScaleMin) + ", " + number(o.ProfileScaleMax),
      "",
      "*   IRI図 (縦軸最小値,\u3000最大値)",
      number(o.IRIScaleMin) + ", " + number(o.IRIScaleMax),
      "",
      "*   Octave図 (縦軸最大値)\u3000１～９",
      joined(o.OctaveScaleMax, 1, 9, number),
      "",
      kSeparator,
      "[ヘッダー]",
      kSeparator,
      "",
      joined(o.HeaderText, 1, 4, headerField),
      "",
      kSeparator,
      "[表示色オプション]",
      kSeparator,
      "",
      "*   低減ライン表示色 (直線, グラフ色)",
      colour(o.ReductionLineColor[1]),
      colour(o.ReductionLineColor[2]),
      "*   Ovtave背景色  (１～９)",
  };
  // One line per octave band, bands 1 to 9, each in the same "r, g, b" form as the reduction-line
  // colours.
  for (int band = 1; band <= 9; ++band) lines.push_back(colour(o.OctaveBackColor[static_cast<size_t>(band)]));
  // Closes the file with the layout section; PrintStatistics is written as a plain integer.
  for (const std::string& line : {std::string(), kSeparator, std::string("[レイアウト]"), kSeparator, std::string(),
                                  std::string("*   統計値の印刷可否  (0/1)"), std::to_string(o.PrintStatistics)})
    lines.push_back(line);
  return lines;
}

void WritePrintoption(const std::string& fileName, const core::typPrintOption& option) {
  bool encoded = true;
  // encoded comes back false when some character has no CP932 form.
  const std::string bytes = platform::joinCp932Lines(printOptionLines(option), encoded);
  // The error is raised before anything is written, so the target file is not touched.
  if (!encoded)
    core::raise(core::ErrorNumber::InvalidProcedureCall, "Shift_JIS (CP932) で書けない文字が含まれています。");
  // The error carries the file name through raiseWriteError.
  if (const platform::WriteResult written = platform::writeWholeFileAtomic(core::nativePath(fileName), bytes); !written)
    core::raiseWriteError(fileName, written.error);
}

bool ReadPrintoption(const std::string& fileName, core::typPrintOption& option) {
  // Checked before the try block, so a missing file gets the information box rather than the
  // critical one.
  if (!core::flSearchPath(fileName)) {
    showFileMessage("ファイルが見つかりませんでした。", fileName);
    return false;
  }
  try {
    core::TextInputFile file;
    // A failed open raises, which the catch below turns into the critical box.
    if (!file.open(core::nativePath(fileName))) core::raise(core::ErrorNumber::PathFileAccessError);
    if (!core::uStrEqual(file.lineInput(), "PRINTOPTION")) {
      showFileMessage("指定されたファイルはプリントオプションファイルではありません。", fileName);
      return false;
    }
    // Lines outside known sections and unknown headings are skipped, so extra text does not stop
    // the read.
    while (!file.eof()) {
      const std::string line = core::Trim(file.lineInput());
      if (line.empty() || line[0] == ';' || line[0] == '*') continue;
      // Headings are compared after UCase, so ASCII letters in a heading match in any case.
      const std::string section = core::UCase(line);
      // Three value lines follow in order: profile min/max, IRI min/max, then the nine octave
      // maxima.
      if (section == "[グラフスケール]") {
        const ValueLine profile(file);
        option.ProfileScaleMin = core::uCDbl(profile.piece(1));
        option.ProfileScaleMax = core::uCDbl(profile.piece(2));
        const ValueLine iri(file);
        option.IRIScaleMin = core::uCDbl(iri.piece(1));
        option.IRIScaleMax = core::uCDbl(iri.piece(2));
        const ValueLine octave(file);
        for (int band = 1; band <= 9; ++band)
          option.OctaveScaleMax[static_cast<size_t>(band)] = core::uCDbl(octave.piece(band));
      } else if (section == "[ヘッダー]") {
        const ValueLine header(file);
        // Header texts are trimmed as they are read.
        for (int i = 1; i <= 4; ++i) option.HeaderText[static_cast<size_t>(i)] = core::Trim(header.piece(i));
      } else if (section == "[表示色オプション]") {
        // Two reduction-line colours come first, then nine background colours, one colour per
        // line.
        for (int i = 1; i <= 2; ++i) option.ReductionLineColor[static_cast<size_t>(i)] = ValueLine(file).colour();
        for (int band = 1; band <= 9; ++band)
          option.OctaveBackColor[static_cast<size_t>(band)] = ValueLine(file).colour();
      } else if (section == "[レイアウト]") {
        // The layout section holds a single integer line.
        option.PrintStatistics = core::uCLng(core::uLineInput(file));
      }
    }
    return true;
  } catch (const std::exception& error) {
    // Fields already assigned before the failure stay in the record.
    core::ShowErrorBox("ReadPrintoption", core::errorDescription(error));
    return false;
  }
}

}  // namespace reports
