/*
 * Exercises the workbook connection against a fake office runner. ExcelOpen starts a connection on
 * one sheet, ExcelClearRange, ExcelWriteColumn, ExcelReadTexts and ExcelRunMacro act on that
 * connection, and ExcelClose either saves it to a target path or drops it. The fixture writes a
 * fake workbook with three sheets and two macros and keeps its bytes. After any failure,
 * failedWith checks that no connection is held, that closing is allowed again and that those bytes
 * are unchanged. Later tests start the runner with options that make it fail, hang or announce
 * process groups, and they check which processes are ended when it stops answering.
 */
#include "reports/spreadsheet/excel_connection.h"

#include "core/app_globals.h"

#include "spreadsheet_fixtures.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace {

using namespace reports;
using namespace reports_testing;
namespace fs = std::filesystem;

// Each test gets its own temporary folder and message recorder, and SetUp rewrites book so that
// every test starts from the same bytes.
class ExcelConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file name has a space and non-ASCII characters, and every test carries it through open
    // and close. The sheet データ holds a text at (1,1) and 9.5 at (5,2). The macro broken carries an
    // error text that its failure message repeats, while an empty text lets a macro succeed.
    book = writeFakeBook(folder.file("帳表 データ.xlsm"),
                         {{"帳表", {}}, {"データ", {{cellKey(1, 1), "位置"}, {cellKey(5, 2), 9.5}}}, {"Option", {}}},
                         {{"select_データシート", ""}, {"broken", "1004: 範囲が違います"}});
    // The snapshot that failedWith and the tests that close without saving compare against.
    original = testing_support::readFile(book);
  }

  // The message of a failure, after checking that it left no connection and the file unchanged.
  std::string failedWith(ExcelConnection& c) {
    EXPECT_FALSE(c.xlApp);
    EXPECT_TRUE(c.xlCloseAllowed);
    EXPECT_EQ(testing_support::readFile(book), original);
    // The text "(no message)" makes a missing message show in the failure output instead of
    // reading from an empty recorder.
    return messages.count() ? messages.last().text : std::string("(no message)");
  }

  testing_support::TempFolder folder;
  testing_support::MessageRecorder messages;
  std::string book;
  std::string original;
};

// ExcelClose with save true writes the pending cells into the file named by its target, which here
// is the opened book itself.
TEST_F(ExcelConnectionTest, WritesGatheredColumnsAndSavesThemExactly) {
  FakeOffice office;
  ExcelConnection c;
  // Opening for writing with macros allowed clears xlCloseAllowed until ExcelClose ends the
  // connection.
  ASSERT_TRUE(ExcelOpen(c, book, "データ", true, Macros::Allowed));
  EXPECT_FALSE(c.xlCloseAllowed);
  ASSERT_TRUE(ExcelRunMacro(c, "select_データシート"));
  // This clears rows 3 to 4000 and columns 1 to 34, so (1,1) lies above the area and (5,2) inside
  // it.
  ExcelClearRange(c, 3, 1, 4000, 34);
  // The values are a tenth, seventeen significant digits, a value near the bottom of the double
  // range and a repeating fraction, and each must come back bit for bit. The NaN must not be
  // written at all.
  const std::vector<double> values{0.1, -12345.678901234567, 1e-300, 2.0 / 3.0,
                                   std::numeric_limits<double>::quiet_NaN()};
  // Fills column 8 downward from row 3, so the values land in rows 3 to 7 and the NaN falls at row
  // 7.
  ExcelWriteColumn(c, 3, 8, values);
  ASSERT_TRUE(ExcelClose(c, book, true));
  EXPECT_FALSE(c.xlApp);
  EXPECT_EQ(messages.count(), 0u);

  const QJsonObject saved = readFakeBook(book);
  EXPECT_EQ(saved.value("format").toInt(), 52);
  const QJsonObject cells = fakeCells(saved, "データ");
  // Only the first four values are compared for equality; the NaN cell is checked for absence
  // below.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(cells.value(QString::fromStdString(cellKey(3 + static_cast<int>(i), 8))).toDouble(), values[i]) << i;
  EXPECT_FALSE(cells.contains(QString::fromStdString(cellKey(7, 8))));  // not a number: left empty
  EXPECT_EQ(cells.value("1,1").toString(), "位置");                     // above the cleared area
  EXPECT_FALSE(cells.contains("5,2"));                                  // inside it
}

TEST_F(ExcelConnectionTest, ReadsTextsAndAddsAMissingSheetOnlyToTheOpenWorkbook) {
  FakeOffice office;
  ExcelConnection c;
  ASSERT_TRUE(ExcelOpen(c, book, "データ", false));
  ExcelWriteColumn(c, 6, 2, std::vector<double>{1e20, -0.5, 3.0});
  // Rows 4 to 8 and columns 1 to 2 give five rows of two texts. The column written above is read
  // before any close, so reads see pending writes.
  const auto texts = ExcelReadTexts(c, 4, 1, 8, 2);
  ASSERT_TRUE(texts);
  // Row 5 holds the fixture's 9.5 and rows 6 to 8 the written column. Empty cells read as empty
  // text, and numbers take generalNumberText's form, so 1e20 reads 1E+20.
  const std::vector<std::vector<std::string>> expected{{"", ""}, {"", "9.5"}, {"", "1E+20"}, {"", "-0.5"}, {"", "3"}};
  EXPECT_EQ(*texts, expected);
  // Closing without a save drops the writes, so the file keeps its original bytes.
  ASSERT_TRUE(ExcelClose(c, book, false));
  EXPECT_EQ(testing_support::readFile(book), original);

  // A sheet name the workbook lacks still opens, and without a save the added sheet never reaches
  // the file.
  ASSERT_TRUE(ExcelOpen(c, book, "新しいシート", false));
  ASSERT_TRUE(ExcelClose(c, book, false));
  EXPECT_EQ(testing_support::readFile(book), original);
}

TEST_F(ExcelConnectionTest, SavesInTheFormatItsExtensionNames) {
  FakeOffice office;
  struct Case {
    const char* name;
    int format;
    bool warned;
  };
  // The extension is matched without regard to case, so XLSM gives the same format as xlsm. An
  // unknown extension such as .dat falls back to the .xlsx format and raises exactly one warning.
  for (const Case& k : {Case{"out.XLSM", 52, false}, Case{"out.xlsx", 51, false}, Case{"out.xls", 56, false},
                        Case{"out.csv", 6, false}, Case{"out.dat", 51, true}}) {
    messages.clear();
    ExcelConnection c;
    ASSERT_TRUE(ExcelOpen(c, book, "データ", false));
    const std::string target = folder.file(k.name);
    ASSERT_TRUE(ExcelClose(c, target, true)) << k.name;
    EXPECT_EQ(readFakeBook(target).value("format").toInt(), k.format) << k.name;
    EXPECT_EQ(messages.count(), k.warned ? 1u : 0u) << k.name;
    if (k.warned) {
      EXPECT_EQ(messages.last().text, "ファイルの保存形式を確認して下さい。");
    }
  }
}

// ExcelClose on a connection that was never opened succeeds silently and leaves closing allowed,
// even with save true.
TEST_F(ExcelConnectionTest, CloseWithoutAConnectionDoesNothing) {
  ExcelConnection c;
  EXPECT_TRUE(ExcelClose(c, book, true));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(c.xlCloseAllowed);
}

TEST_F(ExcelConnectionTest, AWorkbookThatCannotBeOpenedGivesAMessageAndNoConnection) {
  FakeOffice office;
  const std::string garbage = testing_support::writeFile(folder.file("garbage.xlsm"), "PK not really");
  const std::string readOnly = writeFakeBook(folder.file("readonly.xlsm"), {{"データ", {}}}, {});
  // With every write bit removed the file is refused for writing but can still be read.
  fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string locked = writeFakeBook(folder.file("locked.xlsm"), {{"データ", {}}}, {});
  // A lock file beside the workbook marks it as in use by another program.
  testing_support::writeFile(folder.file(".~lock.locked.xlsm#"), "someone,else;");
  struct Case {
    std::string path;
    bool forWriting;
    const char* message;
  };
  // Each case expects exactly one message holding its phrase and the path, and no connection.
  for (const Case& k :
       {Case{folder.file("gone.xlsm"), false, "指定されたエクセルファイルが見つかりません。\n\nファイル名："},
        Case{readOnly, true, "読み取り専用"}, Case{locked, false, "他のプログラムで使用中"},
        Case{garbage, false, "エクセルファイルとして開けませんでした。"}}) {
    messages.clear();
    ExcelConnection c;
    EXPECT_FALSE(ExcelOpen(c, k.path, "データ", k.forWriting)) << k.path;
    EXPECT_FALSE(c.xlApp);
    ASSERT_EQ(messages.count(), 1u) << k.path;
    EXPECT_NE(messages.last().text.find(k.message), std::string::npos) << messages.last().text;
    EXPECT_NE(messages.last().text.find(k.path), std::string::npos);
    // Nothing is written afterwards.
    ExcelWriteColumn(c, 1, 1, std::vector<double>{1.0});
    EXPECT_TRUE(c.pending.empty());
  }
  // A read-only workbook may still be read.
  ExcelConnection c;
  EXPECT_TRUE(ExcelOpen(c, readOnly, "データ", false));
  EXPECT_TRUE(ExcelClose(c, readOnly, false));
}

TEST_F(ExcelConnectionTest, MissingOrFailingMacroEndsTheConnectionWithoutSaving) {
  FakeOffice office;
  struct Case {
    const char* macro;
    const char* message;
  };
  // select_Option is not among the fixture's macros. broken is, and its error text follows the
  // macro name in the message.
  for (const Case& k :
       {Case{"select_Option", "マクロ「select_Option」がエクセルファイルにありません。"},
        Case{"broken", "マクロ「broken」の実行中にエラーが発生しました。\n\nbroken: 1004: 範囲が違います"}}) {
    messages.clear();
    ExcelConnection c;
    ASSERT_TRUE(ExcelOpen(c, book, "データ", true, Macros::Allowed));
    // A write queued before the macro shows that a failing macro discards pending work.
    ExcelWriteColumn(c, 3, 1, std::vector<double>{1.0, 2.0});
    EXPECT_FALSE(ExcelRunMacro(c, k.macro));
    EXPECT_NE(failedWith(c).find(k.message), std::string::npos) << messages.last().text;
    EXPECT_TRUE(ExcelClose(c, book, true));  // nothing held: nothing saved
    EXPECT_EQ(testing_support::readFile(book), original);
  }
}

TEST_F(ExcelConnectionTest, SheetNamesDifferingOnlyInCaseAreRefused) {
  FakeOffice office;
  ExcelConnection c;
  // The workbook has a sheet Option, and asking for option is refused, even for writing.
  EXPECT_FALSE(ExcelOpen(c, book, "option", true));
  EXPECT_NE(failedWith(c).find("シート名「option」はシート「Option」と大文字・小文字だけが異なります。"),
            std::string::npos);
}

TEST_F(ExcelConnectionTest, EngineFailuresAreReportedAndEndTheRunner) {
  struct Case {
    const char* what;
    reports::OfficeRunnerCommand command;
    bool opens;  // the failure comes only at the save
    const char* message;
  };
  // Builds a command for the fake runner script with the given options followed by --session; the
  // timeout defaults to 20 s.
  auto fake = [](std::vector<std::string> options, int timeoutMs = 20000) {
    reports::OfficeRunnerCommand command{"/usr/bin/python3", {FAKE_OFFICE_RUNNER}, timeoutMs};
    for (auto& o : options) command.arguments.push_back(o);
    command.arguments.push_back("--session");
    return command;
  };
  // The first three cases lead to the same message naming two packages. A hang under a 1500 ms
  // limit is reported as 1 second. A death at save lets the open succeed and fails only the close.
  const std::vector<Case> cases{
      {"no office", fake({"--no-office"}), false, "libreoffice-calc-nogui, python3-uno"},
      {"no interpreter",
       {"/nonexistent/python3", {FAKE_OFFICE_RUNNER, "--session"}, 1000},
       false,
       "libreoffice-calc-nogui, python3-uno"},
      {"no runner",
       {"/usr/bin/python3", {"/nonexistent/office_runner.py", "--session"}, 1000},
       false,
       "libreoffice-calc-nogui, python3-uno"},
      {"hang", fake({"--hang=sheet"}, 1500), false, "1 秒以内に応答しなかったため"},
      {"death", fake({"--die=save"}), true, "表計算ソフトの処理中にエラーが発生しました。(runner_failed)"},
  };
  for (const Case& k : cases) {
    messages.clear();
    // A fresh FakeOffice for each case, destroyed at the end of the iteration.
    FakeOffice office(k.command);
    ExcelConnection c;
    QElapsedTimer clock;
    clock.start();
    const bool opened = ExcelOpen(c, book, "データ", true);
    EXPECT_EQ(opened, k.opens) << k.what;
    if (opened) {
      ExcelWriteColumn(c, 3, 1, std::vector<double>{1.0});
      EXPECT_FALSE(ExcelClose(c, book, true)) << k.what;
    }
    // Ten seconds is half the default timeout, so the dying runner must be noticed at once rather
    // than waited out.
    EXPECT_LT(clock.elapsed(), 10000) << k.what;
    EXPECT_NE(failedWith(c).find(k.message), std::string::npos) << k.what << ": " << messages.last().text;
  }
}

TEST_F(ExcelConnectionTest, AFailedCloseGivesItsErrorNumberTheReasonAndTheFile) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string target;
    const char* start;   // the documented line with the error's number
    const char* reason;  // the failure itself
  };
  const std::vector<Case> cases{
      {"save", {}, folder.file("no folder/out.xlsm"), "終了処理中にエラーNo.1004 のエラーが発生しましたので確認下さい。\n\n",
       "エクセルファイルを保存できませんでした。"},
      {"runner gone", {"--die=close"}, book, "終了処理中にエラーNo.462 のエラーが発生しましたので確認下さい。\n\n",
       "the runner ended without an answer"},
  };
  for (const Case& k : cases) {
    messages.clear();
    FakeOffice office(k.options);
    ExcelConnection c;
    ASSERT_TRUE(ExcelOpen(c, book, "データ", false)) << k.what;
    EXPECT_FALSE(ExcelClose(c, k.target, true)) << k.what;
    EXPECT_FALSE(c.xlApp);
    ASSERT_EQ(messages.count(), 1u) << k.what;
    const std::string& text = messages.last().text;
    EXPECT_EQ(messages.last().title, core::kAppTitle) << k.what;
    // rfind from position 0 acts as a starts-with test.
    EXPECT_EQ(text.rfind(k.start, 0), 0u) << text;
    EXPECT_NE(text.find(k.reason), std::string::npos) << text;
    // The message names the opened workbook, book, not the save target, even when the two differ.
    EXPECT_NE(text.find("ファイル名：" + book), std::string::npos) << text;
  }
}

// True while the process runs (a zombie has ended).
bool alive(pid_t pid) {
  std::string stat = testing_support::readFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name in stat sits in parentheses and may itself hold ')' or spaces, so the last
  // ')' is sought. The state letter stands two characters after it.
  const size_t close = stat.rfind(')');
  // The states Z (zombie) and X (dead) count as ended, and so does a text too short to reach the
  // state letter.
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

// A process of another session, whose group a runner claims for its office; 0 when it did not start.
pid_t startBystander(QProcess& bystander) {
  // setsid in the child makes sleep the leader of a new session and process group. Its pid is then
  // also its group number, and it shares no session with the test or the runner.
  bystander.setChildProcessModifier([] { ::setsid(); });
  bystander.start("sleep", {"60"});
  // If waitForStarted fails this gives 0, which each caller's ASSERT_GT catches.
  return bystander.waitForStarted() ? static_cast<pid_t>(bystander.processId()) : 0;
}

TEST_F(ExcelConnectionTest, OnlyTheRunnersOwnOfficeIsEnded) {
  // A process of another session, whose group a runner that stops answering claims for its office.
  QProcess bystander;
  const pid_t other = startBystander(bystander);
  ASSERT_GT(other, 0);
  {
    // The runner announces the bystander's pid as its office group and then never answers, so the
    // 1500 ms limit fails the open and the runner is ended.
    FakeOffice office({"--announce=" + std::to_string(other), "--hang=sheet"}, 1500);
    ExcelConnection c;
    EXPECT_FALSE(ExcelOpen(c, book, "データ", false));  // no answer in time: the runner is ended
  }
  // The bystander belongs to another session, so the group the runner claimed is not killed.
  EXPECT_TRUE(alive(other));
  bystander.kill();
  bystander.waitForFinished();

  // The runner's own office, a group of the runner's session, is ended with it.
  const std::string officeId = folder.file("office.pid");
  {
    FakeOffice office({"--office=" + officeId, "--hang=sheet"}, 1500);
    ExcelConnection c;
    EXPECT_FALSE(ExcelOpen(c, book, "データ", false));
  }
  const auto office = static_cast<pid_t>(std::stol(testing_support::readFile(officeId)));
  // Polls up to 100 times at 20 ms, two seconds in all, because the kill does not act at once.
  for (int k = 0; k < 100 && alive(office); ++k) ::usleep(20000);  // the kill takes effect
  EXPECT_FALSE(alive(office));

  // No group of 1 or less is ever one to end (kill of -1 would reach every process).
  for (const long long group : {-1LL, 0LL, 1LL}) EXPECT_FALSE(officeGroupOfRunner(group, ::getsid(0))) << group;
}

// The office's group is checked again before the kill: by then its number may lead another
// session's group (the office ended and the number was given out again), which is left alone.
TEST_F(ExcelConnectionTest, AGroupNoLongerTheOfficesIsNotEndedWithTheRunner) {
  QProcess bystander;
  const pid_t other = startBystander(bystander);
  ASSERT_GT(other, 0);
  // The group counts as the office's when announced; afterwards the system's answer stands.
  std::vector<long long> asked;
  // setOfficeGroupCheck installs a replacement check and returns the one it replaces, which is
  // restored once the runner is gone.
  const OfficeGroupCheck previous = setOfficeGroupCheck([&asked, other](long long group, long long session) {
    asked.push_back(group);
    // Only the first query about the bystander is answered yes. Every later query falls through to
    // the real check, which sees the other session.
    return (group == other && asked.size() == 1) || officeGroupOfRunner(group, session);
  });
  {
    FakeOffice office({"--announce=" + std::to_string(other), "--hang=sheet"}, 1500);
    ExcelConnection c;
    EXPECT_FALSE(ExcelOpen(c, book, "データ", false));  // no answer in time: the runner is ended
  }
  setOfficeGroupCheck(previous);
  // At least two queries are expected: one when the group is announced and one again before the
  // kill.
  EXPECT_GE(asked.size(), 2u);
  EXPECT_EQ(asked.front(), other);
  EXPECT_FALSE(bystander.waitForFinished(1000)) << "the bystander was ended";  // a kill takes a moment
  bystander.kill();
  bystander.waitForFinished();
}

// At most 15 significant digits are kept, so a third becomes fifteen 3s and 123456789012345678
// becomes 1.23456789012346E+17. Whole values drop the point, and the E form has an exponent of at
// least two digits, as in 1E-07.
TEST(GeneralNumberText, WritesUpToFifteenSignificantDigits) {
  const std::vector<std::pair<double, const char*>> cases{{0.0, "0"},
                                                          {3.0, "3"},
                                                          {-0.5, "-0.5"},
                                                          {0.1, "0.1"},
                                                          {1.0 / 3.0, "0.333333333333333"},
                                                          {1e20, "1E+20"},
                                                          {123456789012345678.0, "1.23456789012346E+17"},
                                                          {1e-7, "1E-07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(generalNumberText(value), text) << value;
}

}  // namespace
