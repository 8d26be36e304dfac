/*
 * Tests the reading and writing of the print-option file. WritePrintoption must produce a fixed
 * 48-line CP932 layout, and ReadPrintoption must bring back every field of a typPrintOption that
 * the file carries. A table of edge cases pins down how lenient reading is and when it fails. Each
 * test writes into the fixture's temporary folder, and the fixture's MessageRecorder counts the
 * messages the code under test shows, so a test can require none or exactly one. prt turns UTF-8
 * lines into the expected bytes, and expectSame compares only the fields the file holds.
 */
#include "reports/printing/print_option_file.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using core::typPrintOption;
using reports::ReadPrintoption;
using reports::WritePrintoption;
using testing_support::readFile;
using testing_support::writeFile;

// The value the initial record holds in its scales. It is written as "-99999.00000" and must read
// back to exactly this double, so the tests compare it with EXPECT_EQ rather than with a
// tolerance.
constexpr double kUnset = -99999.0;

// The file as a person writes it: UTF-8 lines here, CP932 with CR LF on disk.
std::string prt(const std::vector<std::string>& lines) {
  std::string text;
  // CR LF follows every line, the last one included, so expected files end in a line break just as
  // written ones do.
  for (const std::string& line : lines) text += line + "\r\n";
  // The result is dereferenced directly, so every line given to prt must have a CP932 form.
  return *platform::tryToCp932(text);
}

// Compares only the fields the file stores; the arrays are used from index 1 (bands 1..9, headers
// 1..4), so index 0 is never looked at.
void expectSame(const typPrintOption& a, const typPrintOption& b) {
  EXPECT_EQ(a.ProfileScaleMin, b.ProfileScaleMin);
  EXPECT_EQ(a.ProfileScaleMax, b.ProfileScaleMax);
  EXPECT_EQ(a.IRIScaleMin, b.IRIScaleMin);
  EXPECT_EQ(a.IRIScaleMax, b.IRIScaleMax);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(a.OctaveScaleMax[i], b.OctaveScaleMax[i]) << "band " << i;
    EXPECT_EQ(a.OctaveBackColor[i], b.OctaveBackColor[i]) << "band " << i;
  }
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(a.HeaderText[i], b.HeaderText[i]) << "header " << i;
  // The two colours in the colour section: two lines of three components each.
  EXPECT_EQ(a.ReductionLineColor[1], b.ReductionLineColor[1]);
  EXPECT_EQ(a.ReductionLineColor[2], b.ReductionLineColor[2]);
  EXPECT_EQ(a.PrintStatistics, b.PrintStatistics);
}

class PrintOptionFile : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  testing_support::MessageRecorder messages;
  // Members initialise in declaration order, and path is built from folder, so folder must stay
  // declared above it.
  std::string path = folder.file("options.prt");

  // Reads a file of the given lines into a record that starts from the initial values.
  bool read(const std::vector<std::string>& lines, typPrintOption& option) {
    // The record is read into as it stands, so fields the file does not set keep their earlier
    // values; the edge cases below rely on this through "kept".
    writeFile(path, prt(lines));
    return ReadPrintoption(path, option);
  }
};

TEST_F(PrintOptionFile, InitialRecordIsWrittenInTheDocumentedLayoutByteForByte) {
  const std::string sep = "*--------------------------------------------------------";
  const std::string unset = "-99999.00000";
  const std::string nineUnset = unset + ", " + unset + ", " + unset + ", " + unset + ", " + unset + ", " + unset +
                                ", " + unset + ", " + unset + ", " + unset;
  std::vector<std::string> expected = {"PRINTOPTION",
                                       "",
                                       "[VER]",
                                       "1.0.0",
                                       "",
                                       sep,
                                       "[グラフスケール]",
                                       sep,
                                       "",
                                       "*   プロファイル図 (縦軸最小値,　最大値)",
                                       unset + ", " + unset,
                                       "",
                                       "*   IRI図 (縦軸最小値,　最大値)",
                                       unset + ", " + unset,
                                       "",
                                       "*   Octave図 (縦軸最大値)　１～９",
                                       nineUnset,
                                       "",
                                       sep,
                                       "[ヘッダー]",
                                       sep,
                                       "",
                                       ", , , ",
                                       "",
                                       sep,
                                       "[表示色オプション]",
                                       sep,
                                       "",
                                       "*   低減ライン表示色 (直線, グラフ色)",
                                       "255, 0, 255",
                                       "0, 255, 0",
                                       "*   Ovtave背景色  (１～９)"};
  // The nine Octave background colours default to white, one line per band.
  for (int i = 0; i < 9; ++i) expected.push_back("255, 255, 255");
  for (const std::string& line : {std::string(), sep, std::string("[レイアウト]"), sep, std::string(),
                                  std::string("*   統計値の印刷可否  (0/1)"), std::string("0")})
    expected.push_back(line);
  // Guards the expected list itself: 48 lines from the format name down to the statistics flag.
  ASSERT_EQ(expected.size(), 48u);

  WritePrintoption(path, typPrintOption{});
  EXPECT_EQ(readFile(path), prt(expected));

  typPrintOption back;
  // Fields are set away from their initial values before reading, so a read that skipped them
  // would leave 7 and 3 behind and fail the comparison.
  back.PrintStatistics = 7;
  back.ProfileScaleMin = 3;
  ASSERT_TRUE(ReadPrintoption(path, back));
  expectSame(back, typPrintOption{});
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PrintOptionFile, EveryFieldAndAwkwardHeaderTextsReadBackUnchanged) {
  // Texts that start like comments (*, ', ;), hold the separator comma or double quotes, or are
  // empty: each must survive quoting on write and splitting on read.
  const std::vector<std::array<std::string, 4>> headers = {
      {"*x", "'x", "a,b", "a\"b"},
      {"路面性状調査", "", "\"quoted\"", "; not a comment"},
      {"", "", "", "*"},
      {"x, y, z", "\"\"", "'", "東京都 国道１号"},
  };
  for (const auto& texts : headers) {
    typPrintOption option;
    option.ProfileScaleMin = -12.5;
    option.ProfileScaleMax = 30;
    option.IRIScaleMin = 0;
    option.IRIScaleMax = 8.12345;
    for (int i = 1; i <= 9; ++i) {
      // Band 4 stays unset in the middle of the line, so the unset text must read back without
      // shifting the bands after it.
      option.OctaveScaleMax[i] = i == 4 ? kUnset : 0.5 * i;
      // A different colour per band makes any band shifted by one show up.
      option.OctaveBackColor[i] = core::RGB(10 * i, 255 - i, 3 * i);
    }
    for (int i = 1; i <= 4; ++i) option.HeaderText[i] = texts[static_cast<size_t>(i - 1)];
    option.ReductionLineColor[1] = core::RGB(1, 2, 3);
    option.ReductionLineColor[2] = core::RGB(255, 128, 0);
    option.PrintStatistics = 1;
    SCOPED_TRACE(texts[0] + " | " + texts[1] + " | " + texts[2] + " | " + texts[3]);
    WritePrintoption(path, option);
    typPrintOption back;
    ASSERT_TRUE(ReadPrintoption(path, back));
    expectSame(back, option);
  }
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PrintOptionFile, WritingRoundsToFiveDecimalsAndDropsLineBreaksFromHeaders) {
  typPrintOption option;
  option.ProfileScaleMin = 1.234567;
  option.ProfileScaleMax = -0.000004;
  option.HeaderText[1] = "two\r\nlines";
  option.HeaderText[2] = "a\"b";
  // printOptionLines gives the lines without touching a file; index 10 is the profile scale line
  // and index 22 the header line, as in the layout above.
  const std::vector<std::string> lines = reports::printOptionLines(option);
  // Rounded to five decimals: 1.234567 gives 1.23457, and -0.000004 keeps its sign as "-0.00000".
  EXPECT_EQ(lines[10], "1.23457, -0.00000");
  // Non-empty headers are quoted with inner quotes doubled, CR LF is removed, and empty headers
  // leave nothing between the commas.
  EXPECT_EQ(lines[22], "\"twolines\", \"a\"\"b\", , ");
}

// Older files wrote the header texts unquoted: they still read, split at their commas.
TEST_F(PrintOptionFile, ReadsTheEdgesOfTheFormat) {
  // A separator shorter than the written one still reads, so reading does not depend on its
  // length.
  const std::string sep = "*------";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool ok;
    std::function<void(const typPrintOption&)> check;
  };
  const std::vector<Case> cases = {
      {"first line in lower case with blanks",
       {"  printoption  ", "[レイアウト]", "1"},
       true,
       [](const typPrintOption& o) { EXPECT_EQ(o.PrintStatistics, 1); }},
      {"empty scale reads 0, the written unset reads unset",
       {"PRINTOPTION", "[グラフスケール]", "", "* comment", ", 5", "-99999.00000, 2", "1,2,3,4,5,6,7,8,9"},
       true,
       [](const typPrintOption& o) {
         // ", 5" has an empty first field, which reads as 0, while the second still reads 5.
         EXPECT_EQ(o.ProfileScaleMin, 0.0);
         EXPECT_EQ(o.ProfileScaleMax, 5.0);
         EXPECT_EQ(o.IRIScaleMin, kUnset);
         EXPECT_EQ(o.OctaveScaleMax[9], 9.0);
       }},
      {"octave line one value short reads the ninth as 0",
       {"PRINTOPTION", "[グラフスケール]", "1, 2", "3, 4", "1,2,3,4,5,6,7,8"},
       true,
       [](const typPrintOption& o) { EXPECT_EQ(o.OctaveScaleMax[9], 0.0); }},
      {"octave line two values short fails after the scales read",
       {"PRINTOPTION", "[グラフスケール]", "1, 2", "3, 4", "1,2,3,4,5,6,7"},
       false,
       [](const typPrintOption& o) {
         // The two scale lines read before the short Octave line fails: band 7 holds 7, band 8
         // reads 0 from the missing value, and band 9 keeps its unset value. With one value short
         // only band 9 reads 0, so a single missing trailing value is tolerated but a second one
         // fails.
         EXPECT_EQ(o.ProfileScaleMin, 1.0);
         EXPECT_EQ(o.IRIScaleMax, 4.0);
         EXPECT_EQ(o.OctaveScaleMax[7], 7.0);
         EXPECT_EQ(o.OctaveScaleMax[8], 0.0);
         EXPECT_EQ(o.OctaveScaleMax[9], kUnset);
       }},
      {"a ';' line right after a section name is its value line",
       {"PRINTOPTION", "[ヘッダー]", ";x, b, c", "; between sections", "[レイアウト]", "1"},
       true,
       [](const typPrintOption& o) {
         // The ';' line right after the section name is taken as the value, while the later ';'
         // line between sections is skipped.
         EXPECT_EQ(o.HeaderText[1], ";x");
         EXPECT_EQ(o.PrintStatistics, 1);
       }},
      {"a section name right after another is taken as its value",
       {"PRINTOPTION", "[レイアウト]", "[ヘッダー]", "a, b, c, d"},
       true,
       [](const typPrintOption& o) {
         // "[ヘッダー]" is taken as the statistics value and reads as 0, so the header section is
         // never entered and HeaderText[1] keeps its value.
         EXPECT_EQ(o.PrintStatistics, 0);
         EXPECT_EQ(o.HeaderText[1], "kept");
       }},
      {"unquoted old header with a comma shifts, quotes dropped",
       {"PRINTOPTION", sep, "[ヘッダー]", sep, "a, b\"c\", d, e, f"},
       true,
       [](const typPrintOption& o) {
         // Split at every comma with quotes removed: a, bc, d and e fill the four texts, and f is
         // dropped.
         EXPECT_EQ(o.HeaderText[1], "a");
         EXPECT_EQ(o.HeaderText[2], "bc");
         EXPECT_EQ(o.HeaderText[4], "e");
       }},
      {"colour components are clamped to 0..255",
       {"PRINTOPTION", "[表示色オプション]", "300, 0, 0", "-5, 20, 255", "1,1,1", "2,2,2", "3,3,3", "4,4,4", "5,5,5",
        "6,6,6", "7,7,7", "8,8,8", "9,9"},
       true,
       [](const typPrintOption& o) {
         // Red is clamped from 300 to 255 with green and blue at 0, and that packed value equals
         // 255; -5 becomes 0, and the blue missing from "9,9" reads 0.
         EXPECT_EQ(o.ReductionLineColor[1], 255);
         EXPECT_EQ(o.ReductionLineColor[2], core::RGB(0, 20, 255));
         EXPECT_EQ(o.OctaveBackColor[9], core::RGB(9, 9, 0));
       }},
      {"ends right after the colour section",
       {"PRINTOPTION", "[表示色オプション]"},
       false,
       [](const typPrintOption& o) { EXPECT_EQ(o.ReductionLineColor[1], core::RGB(255, 0, 255)); }},
      {"ends right after the layout section",
       {"PRINTOPTION", "[レイアウト]"},
       true,
       [](const typPrintOption& o) { EXPECT_EQ(o.PrintStatistics, 0); }},
      {"missing sections keep the record, a repeated one the later values",
       {"PRINTOPTION", "[レイアウト]", "1", "[VER]", "9.9.9", "[レイアウト]", "2"},
       true,
       [](const typPrintOption& o) {
         // The repeated layout section wins with 2, and an unknown version text does not stop
         // reading.
         EXPECT_EQ(o.PrintStatistics, 2);
         EXPECT_EQ(o.HeaderText[1], "kept");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages are cleared per case, so each case's count is its own.
    messages.clear();
    typPrintOption option;
    // A marker value that only a read of the header section could change.
    option.HeaderText[1] = "kept";
    EXPECT_EQ(read(c.lines, option), c.ok);
    c.check(option);
    if (c.ok) {
      EXPECT_EQ(messages.count(), 0u);
    } else {
      // A failed read shows exactly one critical message, whose text has a line starting with the
      // reading function's name.
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
      EXPECT_NE(messages.last().text.find("\nReadPrintoption"), std::string::npos);
    }
  }
}

TEST_F(PrintOptionFile, MissingOrForeignFileIsRefusedAndChangesNothing) {
  typPrintOption option;
  option.HeaderText[1] = "kept";
  // A missing file is reported with an information message carrying its name, and the record is
  // not touched.
  EXPECT_FALSE(ReadPrintoption(folder.file("none.prt"), option));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "ファイルが見つかりませんでした。\n\nファイル名：" + folder.file("none.prt") + "\n\n確認してください。");
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);

  // A file whose first line is not the format name is refused, even when a header section follows
  // it.
  EXPECT_FALSE(read({"ERDFILEV2.00", "[ヘッダー]", "x"}, option));
  ASSERT_EQ(messages.count(), 2u);
  // rfind at position 0 checks that the message starts with this text.
  EXPECT_EQ(messages.last().text.rfind("指定されたファイルはプリントオプションファイルではありません。\n\n", 0), 0u);
  EXPECT_EQ(option.HeaderText[1], "kept");
}

TEST_F(PrintOptionFile, FailedWriteRaisesAndLeavesTheOldFileWhole) {
  typPrintOption option;
  option.HeaderText[1] = "old";
  WritePrintoption(path, option);
  const std::string before = readFile(path);

  // This character has no CP932 form, so the write must throw and leave the earlier file byte for
  // byte as it was.
  option.HeaderText[1] = "\U0001F600";  // no CP932 form
  EXPECT_THROW(WritePrintoption(path, option), core::RunTimeError);
  EXPECT_EQ(readFile(path), before);
  option.HeaderText[1] = "new";
  // A failed write names the file and the system's reason.
  const std::string missing = folder.file("missing/options.prt");
  // The folder "missing" does not exist, so creating the file fails, and the error text must carry
  // strerror(ENOENT) and the path.
  try {
    WritePrintoption(missing, option);
    ADD_FAILURE() << "nothing raised";
  } catch (const core::RunTimeError& e) {
    EXPECT_EQ(std::string(e.description()), "ファイルを作成できませんでした。（Write error: " +
                                                std::string(std::strerror(ENOENT)) + "）\nファイル名：" + missing);
  }
  // Only options.prt is left in the folder, so neither failed write left another file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
