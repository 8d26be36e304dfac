#include "core/erd_file.h"

#include "core/app_globals.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/system_memory.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace core;
using testing_support::MessageRecorder;
using testing_support::TempFolder;

using testing_support::raisedError;

namespace {

// Writes UTF-8 lines as a CP932 file with CR LF line ends.
std::string writeErd(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += *platform::tryToCp932(line) + "\r\n";
  return testing_support::writeFile(path, bytes);
}

// A small valid file: the standard header lines with the given line 2, units and title, then data.
std::vector<std::string> erdLines(const std::string& line2, const std::string& units, const std::string& title,
                                  const std::vector<std::string>& data, const std::string& xunits = "m") {
  std::vector<std::string> lines{"ERDFILEV2.00",
                                 line2,
                                 "TITLE   " + title,
                                 "SHORTNAMLElev.",
                                 "UNITSNAM" + units,
                                 "GENNAME gen",
                                 "XLABEL  Distance",
                                 "XUNITS  " + xunits,
                                 "END"};
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

const std::string kLine2 = "      1,      3,      3,      1,      5, 0.250000    ,     -1,";

typERDHeader sampleHeader(int n) {
  typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = n;
  h.StorageCode = 5;
  h.Step = 0.25;
  h.Title = "A";
  h.ShortName[1] = "RElev";
  h.GenName = "高さ";
  h.XLabel = "距離";
  h.Elevations.assign(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) h.Elevations[i] = std::sin(i * 0.37) * 12.345678912 - i * 0.001;
  h.StartKP = 12.5;
  h.KPDirection = 0;
  h.Lane = 1;
  h.RangeStart = 12.5;
  h.RangeEnd = 13.0;
  return h;
}

}  // namespace

TEST(ErdFile, WritesTheDocumentedLayout) {
  TempFolder folder;
  const std::string path = folder.file("a.erd");
  typERDHeader h = sampleHeader(2);
  h.Elevations = {0.0, 1.5, -0.123456785};
  ASSERT_TRUE(WriteERD(path, h));
  const std::string expected = *platform::tryToCp932(
      "ERDFILEV2.00\r\n"
      "      1,      2,      2,      1,      5, 0.250000    ,     -1,\r\n"
      "TITLE   A｜12.50000++｜12.50000,13.00000\r\n"
      "SHORTNAMRElev\r\n"
      "LONGNAMERight Elevation\r\n"
      "UNITSNAMmm\r\n"
      "GENNAME 高さ\r\n"
      "XLABEL  距離\r\n"
      "XUNITS  m\r\n"
      "FORMAT  (G14.6)\r\n"
      "END\r\n"
      "1.50000000 \r\n"
      "-0.12345679 \r\n");
  EXPECT_EQ(testing_support::readFile(path), expected);

  // Title value variants: no KP gives the title alone; a missing range end is written -99999.
  struct Row {
    double kp;
    int direction, lane;
    double from, to;
    std::string title;
  };
  const Row rows[] = {
      {-99999.0, 1, -1, 1.0, 2.0, "TITLE   A"},
      {1.0, 1, -1, -99999.0, -99999.0, "TITLE   A｜1.00000--"},
      {1.0, 2, 0, 3.0, -99999.0, "TITLE   A｜1.00000-0｜3.00000,-99999"},
      {-0.5, 0, 7, -99999.0, 4.25, "TITLE   A｜-0.50000+0｜-99999,4.25000"},
  };
  for (const Row& r : rows) {
    h.StartKP = r.kp;
    h.KPDirection = r.direction;
    h.Lane = r.lane;
    h.RangeStart = r.from;
    h.RangeEnd = r.to;
    h.ShortName[1] = " relev ";
    ASSERT_TRUE(WriteERD(path, h));
    const std::string text = platform::fromCp932(testing_support::readFile(path));
    EXPECT_NE(text.find("\r\n" + r.title + "\r\n"), std::string::npos) << r.title;
    EXPECT_NE(text.find("\r\nLONGNAMERight Elevation\r\n"), std::string::npos);
  }
}

TEST(ErdFile, WriterRefusesWhatItCannotWrite) {
  TempFolder folder;
  typERDHeader h = sampleHeader(3);
  h.Title = "Ω😀";  // no CP932 form
  const std::string path = folder.file("w.erd");
  EXPECT_EQ(raisedError([&] { WriteERD(path, h); }), ErrorNumber::ApplicationDefined);
  EXPECT_FALSE(std::filesystem::exists(path));
  h.Title = "A";
  EXPECT_EQ(raisedError([&] { WriteERD(folder.file("no/such/folder/w.erd"), h); }), ErrorNumber::PathFileAccessError);
  h.NumSamples = 4;  // more samples than elevations
  EXPECT_EQ(raisedError([&] { WriteERD(path, h); }), ErrorNumber::SubscriptOutOfRange);
  // A step of 0 would give a file the reader refuses.
  h.NumSamples = 3;
  h.Step = 0.0;
  EXPECT_EQ(raisedError([&] { WriteERD(path, h); }), ErrorNumber::InvalidProcedureCall);
  EXPECT_FALSE(std::filesystem::exists(path));
  // A step below six decimals is written with the decimals it needs, not as 0 or 0.000001.
  for (double step : {0.0000004, 0.0000005}) {
    h.Step = step;
    ASSERT_TRUE(WriteERD(path, h));
    typERDHeader back;
    EXPECT_TRUE(ReadERD(path, back));
    EXPECT_EQ(back.Step, step);
  }
}

TEST(ErdFile, WrittenFileReadsBack) {
  TempFolder folder;
  const std::string path = folder.file("round.erd");
  constexpr int kSamples = 1000;
  const typERDHeader written = sampleHeader(kSamples);
  ASSERT_TRUE(WriteERD(path, written));
  typERDHeader read;
  MessageRecorder messages;
  ASSERT_TRUE(ReadERD(path, read));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(read.NumChannels, 1);
  EXPECT_EQ(read.NumSamples, kSamples);
  EXPECT_EQ(read.NumSamplesHeader, kSamples);
  EXPECT_EQ(read.StorageCode, 5);
  EXPECT_EQ(read.Step, 0.25);
  EXPECT_EQ(read.Title, "A");
  EXPECT_EQ(read.StartKP, 12.5);
  EXPECT_EQ(read.KPDirection, 0);
  EXPECT_EQ(read.Lane, 1);
  EXPECT_EQ(read.RangeStart, 12.5);
  EXPECT_EQ(read.RangeEnd, 13.0);
  EXPECT_EQ(read.PositionText, "12.50000++");
  EXPECT_EQ(read.RangeText, "12.50000,13.00000");
  EXPECT_EQ(read.GenName, "高さ");
  EXPECT_EQ(read.XLabel, "距離");
  EXPECT_EQ(read.ShortName[1], "RElev");
  EXPECT_EQ(read.UnitsName[1], "mm");
  EXPECT_EQ(read.XUnits, "m");
  EXPECT_TRUE(read.Metric);
  EXPECT_EQ(read.IRIUnitFactor, 1000.0);
  EXPECT_EQ(read.IRIUnitText, " m/km");
  ASSERT_EQ(read.Elevations.size(), kSamples + 1u);
  for (int i = 1; i <= kSamples; ++i) ASSERT_NEAR(read.Elevations[i], written.Elevations[i], 0.5e-8) << i;
}

// A file read in several pieces, with lines across their edges, gives every sample as written,
// into an array counted first (no spare room, no copy on growing).
TEST(ErdFile, LongFilesGiveEverySampleAcrossTheReadersPieces) {
  TempFolder folder;
  const std::string path = folder.file("long.erd");
  constexpr int kSamples = 200000;  // some 2.6 MB
  const typERDHeader written = sampleHeader(kSamples);
  ASSERT_TRUE(WriteERD(path, written));
  typERDHeader read;
  ASSERT_TRUE(ReadERD(path, read));
  ASSERT_EQ(read.NumSamples, kSamples);
  EXPECT_EQ(read.Elevations.capacity(), kSamples + 1u);
  for (int i = 1; i <= kSamples; ++i)
    ASSERT_EQ(read.Elevations[i], *parseNumber(FormatNumber(written.Elevations[i], "0.00000000"))) << i;
}

// The samples are counted before any is stored: a file whose samples would not fit in the memory
// available is refused, naming its size; a sparse file of zeros far larger than the memory fails
// at its first line of zeros without being read whole.
TEST(ErdFile, HugeFilesAreRefusedBeforeTheirSamplesAreHeld) {
  TempFolder folder;
  MessageRecorder messages;
  const std::string path = folder.file("big.erd");
  ASSERT_TRUE(WriteERD(path, sampleHeader(1000)));
  const std::uintmax_t size = std::filesystem::file_size(path);
  const std::uint64_t needed = 1001 * sizeof(double);
  for (const std::uint64_t available : {needed / 2, needed}) {
    const platform::MemoryProbe system = platform::setMemoryProbe([=] { return available; });
    typERDHeader h;
    messages.clear();
    const bool read = ReadERD(path, h);
    platform::setMemoryProbe(system);
    EXPECT_EQ(read, available == needed);
    if (available == needed) continue;
    EXPECT_TRUE(h.Elevations.empty());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "読み込みエラー");
    EXPECT_EQ(messages.last().text, "メモリが足りないため読み込めません。\nファイルの大きさ：" + platform::sizeText(size) +
                                        "、データ 1000 点（必要なメモリ 8.01 KB、空きメモリ 4.00 KB）\n\nファイル名：" + path);
  }

  const std::string sparse = writeErd(folder.file("sparse.erd"), erdLines(kLine2, "mm", "A", {"1.5"}));
  std::filesystem::resize_file(sparse, std::uintmax_t{16} << 30);
  typERDHeader h;
  long long line = 0;
  try {
    ReadERD(sparse, h);
  } catch (const ERDDataLineError& e) {
    line = e.line();
  }
  EXPECT_EQ(line, 11);
  EXPECT_EQ(h.Elevations.size(), 2u);
}

TEST(ErdFile, RefusalsShowTheirReasonAndKeepWhatWasRead) {
  struct Row {
    std::string firstLine, line2;
    std::vector<std::string> data;
    std::string reason;
    int channels, storageCode;  // as left in the header (-1: untouched sentinel)
  };
  const Row rows[] = {
      {"ERDFILE", kLine2, {"1"}, "指定されたファイルは ERD フォマットではありません。", 9, 9},
      {"ERDFILEV2.00",
       "      3,      3,      3,      1,      4, 0.25,  -1,",
       {"1"},
       "Data not stored in correct format.",
       3,
       4},
      {"ERDFILEV2.00",
       "      3,      3,      3,      1,      5, 0.25,  -1,",
       {"1"},
       "File must have 1 or 2 channels.",
       3,
       5},
      {"ERDFILEV2.00", "      1,      3,      3,      1,      5, 0,  -1,", {"1"}, "Illegal step size.", 1, 5},
      {"ERDFILEV2.00", "      2,      3,      3,      1,      5, -0.25,  -1,", {"1"}, "Illegal step size.", 2, 5},
      {"ERDFILEV2.00", kLine2, {"", "   "}, "指定されたファイルにはデータがありません。", 1, 5},
  };
  TempFolder folder;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reason);
    auto lines = erdLines(r.line2, "mm", "T", r.data);
    lines[0] = r.firstLine;
    const std::string path = writeErd(folder.file("bad.erd"), lines);
    typERDHeader h;
    h.NumChannels = 9;
    h.StorageCode = 9;
    h.Title = "kept";
    MessageRecorder messages;
    EXPECT_FALSE(ReadERD(path, h));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "読み込みエラー");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text, r.reason + "\n\nファイル名：" + path);
    EXPECT_EQ(h.NumChannels, r.channels);
    EXPECT_EQ(h.StorageCode, r.storageCode);
  }
}

TEST(ErdFile, ReaderAcceptsTheDocumentedVariants) {
  TempFolder folder;
  const std::string path = folder.file("v.erd");
  MessageRecorder messages;

  // Lower-case first line with blanks; blank lines among the data; a header count that differs.
  auto lines = erdLines(kLine2, "mm", "A", {"1.5", "", "  ", " -2 ", "3e1"});
  lines[0] = "  erdfilev2.00  ";
  typERDHeader h;
  h.GenName = "before";
  lines.erase(lines.begin() + 5);  // no GENNAME line: the field keeps its value
  writeErd(path, lines);
  ASSERT_TRUE(ReadERD(path, h));
  EXPECT_EQ(h.NumSamples, 3);
  EXPECT_EQ(h.NumSamplesHeader, 3);
  EXPECT_EQ(h.Elevations, (std::vector<double>{0.0, 1.5, -2.0, 30.0}));
  EXPECT_EQ(h.GenName, "before");
  EXPECT_EQ(h.Title, "A");
  EXPECT_EQ(h.StartKP, -99999.0);
  EXPECT_EQ(h.KPDirection, 0);
  EXPECT_EQ(h.Lane, 0);

  // Units: the distance and elevation factors and the IRI unit fields.
  struct Units {
    std::string line2, units, xunits;
    double step, elevation;
    bool metric;
    double iriFactor;
    std::string iriText;
  };
  const std::string two = "      2,      3,      3,      1,      5, 0.5,     -1,";
  const Units table[] = {
      {kLine2, "mm", "m", 0.25, 2.0, true, 1000.0, " m/km"},
      {kLine2, "cm", "M", 0.25, 20.0, true, 1000.0, " m/km"},
      {kLine2, "m", "m", 0.25, 2000.0, true, 1000.0, " m/km"},
      {kLine2, "in", "ft", 0.25 * 0.3048, 2 * 25.4, false, 63360.0, " in/mi"},
      {kLine2, "FT", "Ft", 0.25 * 0.3048, 2 * 304.8, false, 63360.0, " in/mi"},
      {kLine2, "mm", "km", 250.0, 2.0, true, 1000.0, " m/km"},
      {kLine2, "", "", 0.25, 2.0, false, 7.0, "unchanged"},  // no units given: metres and millimetres
      {two, "cm      cm", "m", 0.5, 20.0, true, 1000.0, " m/km"},  // slice "cm      " counts as cm
  };
  for (const Units& u : table) {
    SCOPED_TRACE(u.units + " / " + u.xunits);
    writeErd(path, erdLines(u.line2, u.units, "A", {u.line2 == two ? "2 7" : "2"}, u.xunits));
    typERDHeader r;
    r.IRIUnitFactor = 7.0;
    r.IRIUnitText = "unchanged";
    ASSERT_TRUE(ReadERD(path, r));
    EXPECT_DOUBLE_EQ(r.Step, u.step);
    EXPECT_DOUBLE_EQ(r.Elevations[1], u.elevation);
    EXPECT_EQ(r.Metric, u.metric);
    EXPECT_EQ(r.IRIUnitFactor, u.iriFactor);
    EXPECT_EQ(r.IRIUnitText, u.iriText);
  }
  typERDHeader r;
  writeErd(path, erdLines(two, "cm      cm", "A", {"2 7"}));
  ASSERT_TRUE(ReadERD(path, r));
  EXPECT_EQ(r.UnitsName[1], "cm      ");
  EXPECT_EQ(r.UnitsName[2], "cm");
  EXPECT_EQ(messages.count(), 0u);
}

TEST(ErdFile, KeywordBlockRules) {
  TempFolder folder;
  const std::string path = folder.file("k.erd");
  MessageRecorder messages;

  // Keyword overrides: "TITLE" with one blank, GENNAME/XLABEL/XUNITS with their own widths.
  std::vector<std::string> lines{
      "ERDFILEV2.00",           kLine2,      "  title A｜1.25000-0｜,", "GENNAMEgg", "XLABELxx", "XUNITSm",
      "SHORTNAMLElev.  RElev.", "LONGNAMEx", "FORMAT  (G14.6)",         "end",       "4"};
  writeErd(path, lines);
  typERDHeader h;
  ASSERT_TRUE(ReadERD(path, h));
  EXPECT_EQ(h.Title, "A");
  EXPECT_EQ(h.StartKP, 1.25);
  EXPECT_EQ(h.KPDirection, 1);
  EXPECT_EQ(h.Lane, 0);
  EXPECT_EQ(h.RangeText, ",");
  EXPECT_EQ(h.RangeStart, 0.0);
  EXPECT_EQ(h.RangeEnd, 0.0);
  EXPECT_EQ(h.GenName, "gg");
  EXPECT_EQ(h.XLabel, "xx");
  EXPECT_EQ(h.XUnits, "m");
  EXPECT_EQ(h.ShortName[1], "LElev.  ");  // one channel: only slice 1, blanks kept
  EXPECT_EQ(h.ShortName[2], "");
  EXPECT_EQ(h.NumSamples, 1);

  // Range with only a start; an empty range field leaves the range not given.
  for (const auto& [title, from, to] : std::vector<std::tuple<std::string, double, double>>{
           {"B｜2.00000++｜3.5", 3.5, -99999.0}, {"B｜2.00000++｜", -99999.0, -99999.0}}) {
    writeErd(path, erdLines(kLine2, "mm", title, {"1"}));
    ASSERT_TRUE(ReadERD(path, h));
    EXPECT_EQ(h.Title, "B");
    EXPECT_EQ(h.RangeStart, from) << title;
    EXPECT_EQ(h.RangeEnd, to) << title;
  }

  // Without END within 100 keyword lines the following lines are data.
  std::vector<std::string> noEnd{"ERDFILEV2.00", kLine2};
  for (int i = 0; i < 100; ++i) noEnd.push_back("COMMENT " + std::to_string(i));
  noEnd.push_back("5");
  noEnd.push_back("END");  // read as data: not a number
  writeErd(path, noEnd);
  EXPECT_EQ(raisedError([&] { ReadERD(path, h); }), ErrorNumber::TypeMismatch);
  noEnd.pop_back();
  writeErd(path, noEnd);
  ASSERT_TRUE(ReadERD(path, h));
  EXPECT_EQ(h.NumSamples, 1);
  EXPECT_EQ(h.Elevations[1], 5.0);
  EXPECT_EQ(messages.count(), 0u);
}

// A position field of fewer than the two characters of direction and lane is read as far as it
// goes: what stands before them is no number (0), a missing character sets nothing.
TEST(ErdFile, AShortPositionFieldReadsAsFarAsItGoes) {
  TempFolder folder;
  const std::string path = folder.file("p.erd");
  MessageRecorder messages;
  const struct {
    const char* title;
    const char* position;
    int direction, lane;
  } rows[] = {{"上り｜B", "B", 0, 0}, {"上り｜", "", 0, 0}, {"上り｜-", "-", 0, -1}, {"上り｜-+", "-+", 1, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    writeErd(path, erdLines(kLine2, "mm", r.title, {"1"}));
    typERDHeader h;
    ASSERT_TRUE(ReadERD(path, h));
    EXPECT_EQ(h.Title, "上り");
    EXPECT_EQ(h.PositionText, r.position);
    EXPECT_EQ(h.StartKP, 0.0);
    EXPECT_EQ(h.KPDirection, r.direction);
    EXPECT_EQ(h.Lane, r.lane);
  }
  EXPECT_EQ(messages.count(), 0u);
}

TEST(ErdFile, MalformedFilesRaiseToTheCaller) {
  TempFolder folder;
  const std::string path = folder.file("m.erd");
  typERDHeader h;
  MessageRecorder messages;
  struct Row {
    std::vector<std::string> lines;
    ErrorNumber error;
    int dataLine;  // the file's line number a data-line error names; 0 for the other errors
  };
  const Row rows[] = {
      {{}, ErrorNumber::InputPastEndOfFile, 0},
      {{"ERDFILEV2.00", kLine2, "TITLE   A"}, ErrorNumber::InputPastEndOfFile, 0},
      {{"ERDFILEV2.00", "1,2,3,4,5"}, ErrorNumber::SubscriptOutOfRange, 0},
      {erdLines(kLine2, "mm", "A", {"1.0", "x"}), ErrorNumber::TypeMismatch, 11},
      {erdLines(kLine2, "mm", "A", {"1", "", "2", "1,5"}), ErrorNumber::TypeMismatch, 13},
  };
  for (const Row& r : rows) {
    writeErd(path, r.lines);
    EXPECT_EQ(raisedError([&] { ReadERD(path, h); }), r.error) << r.lines.size();
    long long line = 0;
    try {
      ReadERD(path, h);
    } catch (const ERDDataLineError& e) {
      line = e.line();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(line, r.dataLine) << r.lines.size();
  }
  EXPECT_EQ(raisedError([&] { ReadERD(folder.file("missing.erd"), h); }), ErrorNumber::FileNotFound);
  EXPECT_EQ(messages.count(), 0u);
}

TEST(ErdFile, UpdateReplacesTheTitleLineInPlace) {
  TempFolder folder;
  MessageRecorder messages;
  const std::string path = writeErd(
      folder.file("u.erd"), {"ERDFILEV2.00", kLine2, " Title A｜1.00000++", "SHORTNAMx", "END", "1.00000000 ", "2.5"});
  ASSERT_TRUE(UpdateERD(path, "新しい｜2.00000-0"));
  EXPECT_EQ(testing_support::readFile(path),
            *platform::tryToCp932("ERDFILEV2.00\r\n" + kLine2 +
                                  "\r\nTITLE   新しい｜2.00000-0\r\nSHORTNAMx\r\nEND\r\n"
                                  "1.00000000 \r\n2.5\r\n"));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "ファイル更新");
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);
  EXPECT_EQ(messages.last().text, "以下のファイルを書き換えました\n\n対象ファイル名：" + path);
  typERDHeader h;
  ASSERT_TRUE(ReadERD(path, h));
  EXPECT_EQ(h.Title, "新しい");
  EXPECT_EQ(h.KPDirection, 1);

  messages.clear();
  ASSERT_TRUE(UpdateERD(path, "B", false));
  EXPECT_EQ(messages.count(), 0u);
  // Only the file itself is left in the folder: the new one was renamed over it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ErdFile, UpdateFailuresAreShownAndLeaveTheFileWhole) {
  TempFolder folder;
  MessageRecorder messages;
  const std::string missing = folder.file("none.erd");
  EXPECT_FALSE(UpdateERD(missing, "B"));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "ファイルが見つかりませんでした。\n\nファイル名：" + missing + "\n\n確認してください。");
  EXPECT_EQ(messages.last().title, kAppTitle);
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);

  const std::string path = writeErd(folder.file("u.erd"), {"ERDFILEV2.00", kLine2, "TITLE   A", "END", "1"});
  const std::string before = testing_support::readFile(path);
  messages.clear();
  EXPECT_FALSE(UpdateERD(path, "Ω😀"));  // no CP932 form: refused before anything is written
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(messages.last().title, kAppTitle);
  EXPECT_EQ(messages.last().text,
            "ANSI コードページ (CP932) で書けない文字が含まれています: TITLE   Ω😀\nファイル名：" + path);
  EXPECT_EQ(testing_support::readFile(path), before);
}

// A file without a TITLE line gets one where the writer puts it, after the sizes line and ended as
// that line is; a file the reader would not take for an ERD file is not touched.
TEST(ErdFile, UpdateAddsAMissingTitleLineAndRefusesAFileThatIsNoErdFile) {
  TempFolder folder;
  MessageRecorder messages;
  for (const std::string eol : {"\r\n", "\n"}) {
    SCOPED_TRACE(eol.size());
    const std::string path = testing_support::writeFile(
        folder.file("n.erd"), "ERDFILEV2.00" + eol + kLine2 + eol + "SHORTNAMx" + eol + "END" + eol + "1" + eol);
    ASSERT_TRUE(UpdateERD(path, "ﾄﾝﾈﾙB｜1.00000+0", false));
    EXPECT_EQ(testing_support::readFile(path), "ERDFILEV2.00" + eol + kLine2 + eol +
                                                   *platform::tryToCp932("TITLE   ﾄﾝﾈﾙB｜1.00000+0") + eol +
                                                   "SHORTNAMx" + eol + "END" + eol + "1" + eol);
    typERDHeader h;
    ASSERT_TRUE(ReadERD(path, h));
    EXPECT_EQ(h.Title, "ﾄﾝﾈﾙB");
    EXPECT_EQ(h.StartKP, 1.0);
  }
  // A file in UTF-8 gets its TITLE line in UTF-8, read back as written.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string utf8 = testing_support::writeFile(
      folder.file("u.erd"), bom + "ERDFILEV2.00\r\n" + kLine2 + "\r\nSHORTNAM路線\r\nEND\r\n1\r\n");
  ASSERT_TRUE(UpdateERD(utf8, "ﾄﾝﾈﾙ北｜1.00000+0", false));
  EXPECT_EQ(testing_support::readFile(utf8), bom + "ERDFILEV2.00\r\n" + kLine2 +
                                                 "\r\nTITLE   ﾄﾝﾈﾙ北｜1.00000+0\r\nSHORTNAM路線\r\nEND\r\n1\r\n");
  typERDHeader u;
  ASSERT_TRUE(ReadERD(utf8, u));
  EXPECT_EQ(u.Title, "ﾄﾝﾈﾙ北");
  EXPECT_EQ(messages.count(), 0u);

  // The reader judges the whole file; its reason is given.
  const std::pair<std::string, std::string> notErd[] = {
      {"ERDFILEV2.00\r" + kLine2 + "\rTITLE   A\rEND\r1\r",  // lines ended by CR alone
       "指定されたファイルは ERD フォマットではありません。"},
      {"ERDFILEV2.00\r\n" + kLine2 + "\r\nTITLE   A\r\n",  // no end of the keyword block
       "ファイルが見出しの途中で終わっています（「END」の行がありません）。"},
      {"PROFILE\r\n" + kLine2 + "\r\nTITLE   A\r\nEND\r\n1\r\n", "指定されたファイルは ERD フォマットではありません。"},
      {"ERDFILEV2.00\r\n" + kLine2 + "\r\nTITLE   A\r\nEND\r\n1\r\nTITLE   B\r\n",  // a TITLE line among the data
       "6 行目の値の数 (2) がチャンネル数 (1) と一致しません。"},
  };
  for (const auto& [bytes, reason] : notErd) {
    SCOPED_TRACE(bytes);
    const std::string path = testing_support::writeFile(folder.file("x.erd"), bytes);
    messages.clear();
    EXPECT_FALSE(UpdateERD(path, "B", false));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().text, "ERDファイルとして読めないファイルのため、タイトルを書き換えませんでした。\n" +
                                        reason + "\n\nファイル名：" + path);
    EXPECT_EQ(testing_support::readFile(path), bytes);
  }
}

TEST(ErdFile, EraseFreesTheElevations) {
  typERDHeader h = sampleHeader(10);
  EraseERDArray(h);
  EXPECT_TRUE(h.Elevations.empty());
  EXPECT_EQ(h.Elevations.capacity(), 0u);
}

TEST(ErdFile, PublicSampleWithTwoChannelsReadsTheLeftWheelPath) {
  typERDHeader h;
  MessageRecorder messages;
  ASSERT_TRUE(ReadERD(testing_support::fixture("erd/basic.erd"), h));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(h.NumChannels, 1);
  EXPECT_EQ(h.NumSamplesHeader, 25544);
  EXPECT_EQ(h.NumSamples, 25544);
  EXPECT_DOUBLE_EQ(h.Step, 0.2069167 * 0.3048);
  EXPECT_EQ(h.Title, "Track Run E1");
  EXPECT_EQ(h.ShortName[1], "LElev.  ");
  EXPECT_EQ(h.ShortName[2], "RElev.");
  EXPECT_EQ(h.UnitsName[1], "ft      ");
  EXPECT_EQ(h.XUnits, "ft");
  // The left values of the first and third data lines, feet to millimetres.
  EXPECT_DOUBLE_EQ(h.Elevations[1], -0.000037 * 304.8);
  EXPECT_DOUBLE_EQ(h.Elevations[3], -0.003109 * 304.8);
}

// The step and start KP read back as the same doubles: the public sample's step in feet as metres
// and a start KP with more than five decimals; the usual six and five decimals where they suffice.
TEST(ErdFile, StepAndStartKpReadBackUnchanged) {
  typERDHeader publicSample;
  ASSERT_TRUE(ReadERD(testing_support::fixture("erd/basic.erd"), publicSample));
  struct Case {
    double step, startKp;
    std::string line2, title;  // empty: not the ordinary text
  };
  const Case cases[] = {
      {0.25, 12.345, "      1,      3,      3,      1,      5, 0.250000    ,     -1,", "A｜12.34500++"},
      {0.1, 0.0, "      1,      3,      3,      1,      5, 0.100000    ,     -1,", "A｜0.00000++"},
      {publicSample.Step, 1.6109876543, "", ""},
      {publicSample.Step * 3, -0.1 - 0.2, "", ""},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    typERDHeader h = sampleHeader(3);
    h.Step = c.step;
    h.StartKP = c.startKp;
    h.RangeStart = h.RangeEnd = core::kUnset;
    const std::string path = folder.file("exact.erd");
    ASSERT_TRUE(WriteERD(path, h));
    typERDHeader back;
    ASSERT_TRUE(ReadERD(path, back));
    EXPECT_EQ(back.Step, c.step);
    EXPECT_EQ(back.StartKP, c.startKp);
    const std::vector<std::string> lines = erdHeaderLines(h);
    if (!c.line2.empty()) {
      EXPECT_EQ(lines[1], c.line2);
      EXPECT_EQ(lines[2], "TITLE   " + c.title);
    }
  }
  EXPECT_EQ(publicSample.Step, 0.2069167 * 0.3048);
}

// A unit the reader does not know is refused, naming it, before any elevation is read: a file in
// decimetres or miles must not come in as millimetres or metres.
TEST(ErdFile, UnknownUnitsAreRefusedNamingTheUnit) {
  TempFolder folder;
  const std::string two = "      2,      3,      3,      1,      5, 0.5,     -1,";
  const std::string known = "（対応している単位：MM, CM, M, KM, IN, FT）";
  struct Row {
    std::string path;
    std::string reason;
  };
  const Row rows[] = {
      {testing_support::fixture("profiles/elevation_unit_dm.erd"), "標高の単位「DM」には対応していません。" + known},
      {testing_support::fixture("profiles/distance_unit_mi.erd"), "距離の単位「MI」には対応していません。" + known},
      {writeErd(folder.file("yd.erd"), erdLines(kLine2, " yd ", "A", {"2"})),
       "標高の単位「yd」には対応していません。" + known},
      {writeErd(folder.file("two.erd"), erdLines(two, "dm      mm", "A", {"2 7"})),
       "標高の単位「dm」には対応していません。" + known},
      // Both unknown: the distance unit is named first.
      {writeErd(folder.file("both.erd"), erdLines(kLine2, "furlong", "A", {"2"}, "mile")),
       "距離の単位「mile」には対応していません。" + known},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    typERDHeader h;
    MessageRecorder messages;
    EXPECT_FALSE(ReadERD(r.path, h));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "読み込みエラー");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text, r.reason + "\n\nファイル名：" + r.path);
    EXPECT_TRUE(h.Elevations.empty());
  }
}

TEST(ErdFile, DataLinesHoldOneValuePerChannel) {
  TempFolder folder;
  const std::string path = folder.file("c.erd");
  const std::string two = "      2,      3,      3,      1,      5, 0.5,     -1,";
  struct Row {
    std::string line2;
    std::vector<std::string> data;
    std::vector<double> elevations;  // empty: refused at `badLine`
    int badLine, values, channels;
  };
  const Row rows[] = {
      {two, {"1.5 9", "", "-2\t8.25", "  3e1   4  "}, {0.0, 1.5, -2.0, 30.0}, 0, 0, 0},
      {two, {"1.5 9", "2.5"}, {}, 11, 1, 2},
      {two, {"1.5 9", "2.5 3 4"}, {}, 11, 3, 2},
      {kLine2, {"1", "", "2 3"}, {}, 12, 2, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.data.back());
    writeErd(path, erdLines(r.line2, "mm", "A", r.data));
    typERDHeader h;
    MessageRecorder messages;
    if (r.elevations.empty()) {
      EXPECT_FALSE(ReadERD(path, h));
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().title, "読み込みエラー");
      EXPECT_EQ(messages.last().text, std::to_string(r.badLine) + " 行目の値の数 (" + std::to_string(r.values) +
                                          ") がチャンネル数 (" + std::to_string(r.channels) +
                                          ") と一致しません。\n\nファイル名：" + path);
    } else {
      ASSERT_TRUE(ReadERD(path, h));
      EXPECT_EQ(messages.count(), 0u);
      EXPECT_EQ(h.Elevations, r.elevations);
      EXPECT_EQ(h.NumChannels, 1);
    }
  }
}
