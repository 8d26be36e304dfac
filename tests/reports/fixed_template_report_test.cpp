/*
 * Tests the fixed-template report. fixedReportData turns a profile record into positions,
 * elevations, nine bands and the IRI column, along with the row where IRI starts, and
 * fixedReportProblem names what keeps a record from being reported. The FixedReport fixture drives
 * the report page with the fake office. It installs a template workbook, registers and computes
 * profiles, selects one by name and clicks the report command. The tests check the cells of the
 * time-stamped copy, which folder it lands in and which questions are asked. They also check that
 * each failure leaves one message, no workbook and a usable window.
 */
#include "reports/spreadsheet/fixed_template_report.h"

#include "core/calc_conditions.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"
#include "profiles/profile_window_fixture.h"
#include "reports/spreadsheet/excel_connection.h"
#include "reports/spreadsheet/report_support.h"
#include "spreadsheet_fixtures.h"
#include "support/file_size_limit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

using namespace reports;
using namespace reports_testing;
namespace fs = std::filesystem;

// A profile record with n samples at the pitch, its bands and its IRI filled with known values.
core::typProfile recordOf(int n, double pitch, double startKP, int direction, int iriCount) {
  core::typProfile p;
  p.FileName = "P.ERD";
  p.ERDHeader.Step = pitch;
  p.ERDHeader.StartKP = startKP;
  p.ERDHeader.KPDirection = direction;
  p.ERDHeader.NumSamples = n;
  // Index 0 is left unused because samples run from 1 to n, hence n + 1 slots.
  p.ERDHeader.Elevations.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) p.ERDHeader.Elevations[static_cast<size_t>(i)] = i * 0.5;
  core::typProfileAnalysis& a = p.Analysis;
  a.PointCount = n;
  for (int k = 1; k <= 9; ++k) {
    a.OctaveBands[static_cast<size_t>(k)].Values.assign(static_cast<size_t>(n) + 1, 0.0);
    // Band k, sample i gets k + i/1000, so band 9 at sample 30 is 9.03.
    for (int i = 1; i <= n; ++i) a.OctaveBands[static_cast<size_t>(k)].Values[static_cast<size_t>(i)] = k + i / 1000.0;
  }
  // Only band 1's flag is set, and clearing it is what produces the bands message in
  // fixedReportProblem.
  a.OctaveBands[1].Valid = true;
  a.IRI10mCount = iriCount;
  a.IRI10m.Values.assign(static_cast<size_t>(iriCount) + 1, 0.0);
  for (int j = 1; j <= iriCount; ++j) a.IRI10m.Values[static_cast<size_t>(j)] = 2.0 + j / 100.0;
  a.IRI10m.Valid = true;
  return p;
}

// iriRow is 3 plus 5 m over the pitch, rounded with ties to even. A pitch of 0.1 gives 50 + 3 = 53
// and 0.25 gives 20 + 3 = 23. A pitch of 0.4 gives 12.5, which rounds to 12, so the row is 15.
TEST(FixedReportData, IriRowFollowsThePitch) {
  EXPECT_EQ(fixedReportData(recordOf(200, 0.1, 1.0, 0, 100), 0).iriRow, 53);
  EXPECT_EQ(fixedReportData(recordOf(200, 0.25, 1.0, 0, 100), 0).iriRow, 23);
  EXPECT_EQ(fixedReportData(recordOf(200, 0.4, 1.0, 0, 100), 0).iriRow, 15);  // 12.5 to the even 12
}

TEST(FixedReportData, PositionsAsKpOrDistanceByRepeatedAddition) {
  struct Case {
    double startKP;
    int direction;
    int display;
    std::vector<double> first;
  };
  // The 0.5 m pitch expressed in kilometres, the unit that KP positions advance by.
  const double step = 0.5 / 1000.0;
  // Direction 0 adds the step and direction 1 subtracts it, and an unset start KP begins at 0.
  // Display 1 gives distance from the start in metres whatever the KP. Expected values are built
  // by the same additions because EXPECT_EQ demands exact doubles.
  for (const Case& k : {Case{12.3, 0, 0, {12.3, 12.3 + step, 12.3 + step + step}},
                        Case{12.3, 1, 0, {12.3, 12.3 - step, 12.3 - step - step}},
                        Case{core::kUnset, 0, 0, {0.0, step, step + step}}, Case{12.3, 0, 1, {0.0, 0.5, 1.0}}}) {
    const FixedReportData d = fixedReportData(recordOf(30, 0.5, k.startKP, k.direction, 11), k.display);
    ASSERT_EQ(d.positions.size(), 30u);
    for (size_t i = 0; i < k.first.size(); ++i) EXPECT_EQ(d.positions[i], k.first[i]) << k.startKP << " " << i;
  }
  // The result's arrays are 0-based, so elevations.front() is sample 1 and bands[9][29] is band 9
  // at sample 30.
  const FixedReportData d = fixedReportData(recordOf(30, 0.5, 1.0, 0, 11), 0);
  EXPECT_EQ(d.elevations.front(), 0.5);
  EXPECT_EQ(d.iri.size(), 11u);
  EXPECT_EQ(d.bands[9][29], 9.03);
}

TEST(FixedReportProblem, MissingResultsAndOversizedProfiles) {
  EXPECT_EQ(fixedReportProblem(recordOf(30, 0.5, 1.0, 0, 11)), "");
  core::typProfile noBands = recordOf(30, 0.5, 1.0, 0, 11);
  noBands.Analysis.OctaveBands[1].Valid = false;
  EXPECT_NE(fixedReportProblem(noBands).find("プロファイル分解"), std::string::npos);
  core::typProfile noIri = recordOf(30, 0.5, 1.0, 0, 11);
  noIri.Analysis.IRI10m.Valid = false;
  EXPECT_NE(fixedReportProblem(noIri).find("IRI(10m連続)"), std::string::npos);
  // A zero pitch is refused before any row is worked out from it.
  EXPECT_NE(fixedReportProblem(recordOf(30, 0.0, 1.0, 0, 0)).find("データ間隔"), std::string::npos);
  // At a pitch of 1 micrometre the first IRI value would stand 5 million rows down.
  EXPECT_NE(fixedReportProblem(recordOf(30, 1e-6, 1.0, 0, 11)).find("収まりません"), std::string::npos);
}

// The report command through the report page, with the fake engine.
class FixedReport : public ProfileWindowTest {
 protected:
  // Documents go under the test's work folder and the clock is fixed, so every output name ends in
  // _20240506070809. The shell-open handler records paths instead of opening them.
  void SetUp() override {
    ProfileWindowTest::SetUp();
    installSpreadsheetReports(*top);
    core::gMyDocumentsPath = work.path() + "/documents";
    fs::create_directories(core::gAppPath);
    core::setClockOverride([] { return core::LocalDateTime{2024, 5, 6, 7, 8, 9}; });
    platform::setShellOpenHandler([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
  }
  // Restores write permission that some tests remove, so the temporary folders can be deleted
  // afterwards.
  void TearDown() override {
    core::setClockOverride({});
    platform::setShellOpenHandler({});
    std::error_code ec;
    for (const std::string& folder : {core::gAppPath, core::gAppPath + "/Exel雛形データ"})
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  // A template whose data area holds old values, one cell beyond it and the two heading rows.
  std::string installTemplate(const std::string& folder, const std::string& macroError = {}) {
    // The data area cleared by the report is rows 3 to 4000 and columns 1 to 34, and (3,34) and
    // (4000,1) are its corners. (4001,1) lies just below it, (5,35) just to its right, and the
    // headings sit in rows 1 and 2. An empty macroError lets the macro succeed.
    return writeFakeBook(folder + "/Exel雛形データ/帳表(補修前後).xlsm",
                         {{"帳表", {}},
                          {"データ",
                           {{cellKey(1, 1), "位置"},
                            {cellKey(2, 5), "mm"},
                            {cellKey(3, 34), 1.0},
                            {cellKey(4000, 1), 2.0},
                            {cellKey(4001, 1), 3.0},
                            {cellKey(5, 35), 4.0}}}},
                         {{"select_データシート", macroError}});
  }

  // Registers the profile files and gives each its octave bands and 10 m continuous IRI.
  void addComputed(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& n : names) paths.push_back(profileFile(n));
    ASSERT_TRUE(add(paths, false));
    // Profiles are 1-based, numbered up to ProfileCount.
    for (int k = 1; k <= project().ProfileCount; ++k) {
      ASSERT_TRUE(reports_testing::computeBandsAndIri(project().Profiles[static_cast<size_t>(k)].Analysis));
    }
  }

  void select(const std::string& name) {
    QListWidget* list = top->page8->lstXls;
    // Every row whose text matches is selected and clicked; with no match the selection stays as
    // it was.
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->text().toStdString() == name) {
        list->setCurrentRow(row);
        lstXls_Click(*top);
      }
  }

  std::string outputFolder(const std::string& base) const { return base + "/Exel帳票出力"; }
  std::vector<std::string> outputs(const std::string& base) const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code makes a missing output folder give an empty list. The names are sorted so
    // that comparisons do not depend on directory order.
    for (const auto& e : fs::directory_iterator(outputFolder(base), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  double number(const QJsonObject& cells, int row, int col) {
    // A missing or non-number cell reads as -1e300, which no expected value equals.
    return cells.value(QString::fromStdString(cellKey(row, col))).toDouble(-1e300);
  }

  std::vector<std::string> opened;
};

TEST_F(FixedReport, WritesTheProfilesColumnsIntoATimeStampedCopy) {
  FakeOffice office;
  installTemplate(core::gAppPath);
  addComputed({"profile_1.erd"});
  select("profile_1");
  EXPECT_TRUE(top->page8->cmxExlsTest->isEnabledTo(top->page8));
  // Answering No keeps the shell-open handler from being called.
  messages.answer(platform::Answer::No);
  cmxExlsTest_Click(*top);

  ASSERT_EQ(messages.count(), 1u) << messages.last().text;
  const std::string written = outputFolder(core::gAppPath) + "/帳表(補修前後)_20240506070809.xlsm";
  // The question says where the workbook went.
  EXPECT_EQ(messages.last().text,
            "エクセルのエクスポート処理が終わりました。\n\n出力先：" + written + "\n\n作成したエクセルを起動しますか？");
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(outputs(core::gAppPath), std::vector<std::string>{"帳表(補修前後)_20240506070809.xlsm"});
  const QJsonObject book = readFakeBook(outputFolder(core::gAppPath) + "/帳表(補修前後)_20240506070809.xlsm");
  EXPECT_EQ(book.value("format").toInt(), 52);
  const QJsonObject cells = fakeCells(book, "データ");

  const core::typProfile& p = project().Profiles[1];
  const int n = p.Analysis.PointCount;
  // r is 5 m over the pitch rounded to even, and IRI value j sits at row 2 + r + j.
  const int r = static_cast<int>(std::nearbyint(5.0 / p.ERDHeader.Step));
  ASSERT_GT(p.Analysis.IRI10mCount, 0);
  double kp = core::uUnset2Zero(p.ERDHeader.StartKP);
  for (int i = 1; i <= n; ++i) {
    // Exact equality holds because the fake stores the doubles as written and the positions repeat
    // the same additions.
    ASSERT_EQ(number(cells, 2 + i, 1), kp) << i;
    kp = p.ERDHeader.KPDirection == 0 ? kp + p.ERDHeader.Step / 1000.0 : kp - p.ERDHeader.Step / 1000.0;
    ASSERT_EQ(number(cells, 2 + i, 5), p.ERDHeader.Elevations[static_cast<size_t>(i)]) << i;
    for (int k = 1; k <= 9; ++k)
      ASSERT_EQ(number(cells, 2 + i, 8 + 3 * (k - 1)),
                p.Analysis.OctaveBands[static_cast<size_t>(k)].Values[static_cast<size_t>(i)]);
  }
  // The row just above the first IRI value stays empty.
  EXPECT_FALSE(cells.contains(QString::fromStdString(cellKey(2 + r, 2))));
  for (int j = 1; j <= p.Analysis.IRI10mCount; ++j)
    ASSERT_EQ(number(cells, 2 + r + j, 2), p.Analysis.IRI10m.Values[static_cast<size_t>(j)]) << j;
  // The data area was cleared first; headings and cells outside it stay.
  EXPECT_FALSE(cells.contains("3,34"));
  EXPECT_FALSE(cells.contains("4000,1"));
  EXPECT_EQ(number(cells, 4001, 1), 3.0);
  EXPECT_EQ(number(cells, 5, 35), 4.0);
  EXPECT_EQ(cells.value("1,1").toString(), "位置");
  EXPECT_EQ(cells.value("2,5").toString(), "mm");
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(top->progress.shown());
}

TEST_F(FixedReport, TakesTheProfileByNameAndOpensTheResultOnYes) {
  FakeOffice office;
  installTemplate(core::gAppPath);
  addComputed({"profile_1.erd", "basic_left.erd"});
  // The project's order changes; the report list keeps its old order.
  std::swap(project().Profiles[1], project().Profiles[2]);
  select("basic_left");
  messages.answer(platform::Answer::Yes);
  cmxExlsTest_Click(*top);
  ASSERT_EQ(opened.size(), 1u);
  const QJsonObject cells = fakeCells(readFakeBook(opened[0]), "データ");
  const core::typProfile& c = project().Profiles[1];
  ASSERT_EQ(core::flGetFileNameNonExt(c.FileName), "basic_left");
  EXPECT_EQ(number(cells, 3, 5), c.ERDHeader.Elevations[1]);
  EXPECT_EQ(number(cells, 2 + c.ERDHeader.NumSamples, 5),
            c.ERDHeader.Elevations[static_cast<size_t>(c.ERDHeader.NumSamples)]);

  // A name the project no longer holds.
  project().Profiles[1].FileName = "renamed.ERD";
  messages.clear();
  cmxExlsTest_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "プロファイル「basic_left」はプロジェクトにありません。");
  // Only the first report's file exists.
  EXPECT_EQ(outputs(core::gAppPath).size(), 1u);
}

TEST_F(FixedReport, TwoReportsInOneSecondGetTwoFiles) {
  FakeOffice office;
  installTemplate(core::gAppPath);
  addComputed({"basic_left.erd"});
  select("basic_left");
  cmxExlsTest_Click(*top);
  // Both clicks fall within the same fixed second, so the second file gets _2 before its
  // extension.
  cmxExlsTest_Click(*top);
  EXPECT_EQ(outputs(core::gAppPath),
            (std::vector<std::string>{"帳表(補修前後)_20240506070809.xlsm", "帳表(補修前後)_20240506070809_2.xlsm"}));
}

TEST_F(FixedReport, ReadOnlyProgramFolderSendsTheReportsToTheUsersFolder) {
  FakeOffice office;
  installTemplate(core::gAppPath);
  // With the write bits removed from the program folder and its template folder, output moves to
  // Veltrane under the documents path.
  for (const std::string& folder : {core::gAppPath, core::gAppPath + "/Exel雛形データ"})
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  addComputed({"basic_left.erd"});
  select("basic_left");
  cmxExlsTest_Click(*top);
  EXPECT_EQ(outputs(core::gMyDocumentsPath + "/Veltrane").size(), 1u);
  EXPECT_FALSE(fs::exists(outputFolder(core::gAppPath)));
  // A template of the user's own there takes the place of the shipped one. It lies outside the
  // program's template folder: its macros run only after a Yes to the question that names it.
  const std::string own = installTemplate(core::gMyDocumentsPath + "/Veltrane", "1004: 利用者の雛形");
  messages.clear();
  messages.answer(platform::Answer::No);
  cmxExlsTest_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages.last().defaultButton, 2);
  EXPECT_NE(messages.last().text.find("ファイル名：" + own), std::string::npos) << messages.last().text;
  EXPECT_EQ(outputs(core::gMyDocumentsPath + "/Veltrane").size(), 1u);  // nothing written
  messages.answer(platform::Answer::Yes);
  cmxExlsTest_Click(*top);
  // The No produced one question; the Yes then produced a second question and the macro's failure,
  // giving three messages with no clear in between.
  ASSERT_EQ(messages.count(), 3u);
  EXPECT_NE(messages.last().text.find("利用者の雛形"), std::string::npos);
}

// The user's own template reached through a folder link is named in the question; the copy, whose
// macros then run, is of the workbook that was judged even when the link is pointed elsewhere while
// the question is open.
TEST_F(FixedReport, TheCopyIsOfTheTemplateJudgedWhenALinkIsRetargeted) {
  FakeOffice office;
  // The program folders are made read-only so that the report takes its template from the user's
  // folder.
  for (const std::string& folder : {core::gAppPath, core::gAppPath + "/Exel雛形データ"}) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  installTemplate(work.path() + "/judged");
  // A different workbook with its own (1,1), reached only if the link is followed again after the
  // question.
  writeFakeBook(work.path() + "/elsewhere/帳表(補修前後).xlsm", {{"データ", {{cellKey(1, 1), "差し替え"}}}},
                {{"select_データシート", ""}});
  const std::string link = core::gMyDocumentsPath + "/Veltrane/Exel雛形データ";
  fs::create_directories(core::gMyDocumentsPath + "/Veltrane");
  fs::create_directory_symlink(work.path() + "/judged/Exel雛形データ", link);
  addComputed({"basic_left.erd"});
  select("basic_left");

  std::string asked;
  platform::MessageHandler recorder;
  // setMessageHandler returns the handler it replaces. Every message other than the template
  // question is passed on to it, so the fixture still records those messages.
  recorder = platform::setMessageHandler([&](const platform::MessageRequest& m) {
    if (m.title != "セキュリティの確認") return recorder(m);
    asked = m.text;
    // Repoints the link while the question is still open, before answering Yes.
    fs::remove(link);
    fs::create_directory_symlink(work.path() + "/elsewhere", link);
    return platform::Answer::Yes;
  });
  messages.answer(platform::Answer::No);
  cmxExlsTest_Click(*top);
  platform::setMessageHandler(recorder);

  EXPECT_NE(asked.find("ファイル名：" + link + "/帳表(補修前後).xlsm"), std::string::npos) << asked;
  // Only the final question reached the recorder, because the template question was answered here.
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "確認");
  const std::vector<std::string> written = outputs(core::gMyDocumentsPath + "/Veltrane");
  ASSERT_EQ(written.size(), 1u);
  const QJsonObject cells =
      fakeCells(readFakeBook(outputFolder(core::gMyDocumentsPath + "/Veltrane") + "/" + written[0]), "データ");
  // These are the headings of the judged template, so the copy came from the workbook named in the
  // question.
  EXPECT_EQ(cells.value("1,1").toString(), "位置");
  EXPECT_EQ(cells.value("2,5").toString(), "mm");
}

// A profile whose results are missing because it is too short for them is named with what it lacks
// and what that needs; one merely not computed yet is said to be so.
TEST_F(FixedReport, AProfileTooShortForItsResultsIsNamedWithWhatItLacks) {
  FakeOffice office;
  installTemplate(core::gAppPath);
  addShortProfileSet();
  top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
  top->setPageVisible(8, true);
  top->setCurrentPage(8);
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"one", "プロファイル「one」は短すぎるため、オクターブ分解できません。\n\nオクターブ分解には 0.25 m 以上の長さが必要です"
              "（このプロファイルは 0 m）。"},
      {"ten", "プロファイル「ten」は短すぎるため、IRIを計算できません。\n\nIRIの計算には 10.25 m 以上の長さが必要です"
              "（このプロファイルは 10 m）。"},
      {"road1", "プロファイル「road1」のプロファイル分解が計算されていません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.name);
    ASSERT_TRUE(top->page8->cmxExlsTest->isEnabled());
    messages.clear();
    // Clicking the button itself, rather than calling the slot, also checks that the button is
    // connected to the report.
    top->page8->cmxExlsTest->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, c.message);
    // No file is left in the output folder for any case.
    EXPECT_TRUE(outputs(core::gAppPath).empty());
  }
}

// A copy of the template the disk cannot take (a file-size limit standing in for a full disk) stops
// the report with one warning that names the copy and the system's reason.
TEST_F(FixedReport, ACopyTheDiskCannotTakeIsNamedWithTheReason) {
  FakeOffice office;
  const std::string book = installTemplate(core::gAppPath);
  addComputed({"basic_left.erd"});
  select("basic_left");
  messages.clear();
  {
    // A file-size limit one byte below the template's size makes the copy's write fail with EFBIG,
    // and the limit is lifted when the scope ends.
    testing_support::FileSizeLimit fullDisk(fs::file_size(book) - 1);
    cmxExlsTest_Click(*top);
  }
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "ファイルを作成できませんでした。（Write error: " + std::string(std::strerror(EFBIG)) + "）\nファイル名：" +
                outputFolder(core::gAppPath) + "/帳表(補修前後)_20240506070809.xlsm");
  // No copy, whole or partial, is left behind.
  EXPECT_TRUE(outputs(core::gAppPath).empty());
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

TEST_F(FixedReport, FailuresStopTheReportAndLeaveNoWorkbook) {
  FakeOffice office;
  addComputed({"basic_left.erd"});
  struct Case {
    const char* what;
    std::string macroError;  // "-" installs no template
    const char* message;
  };
  for (const Case& k :
       {Case{"no template", "-", "指定されたエクセルファイルが見つかりません。"},
        Case{"failing macro", "1004: 失敗", "マクロ「select_データシート」の実行中にエラーが発生しました。"}}) {
    // Each case starts without a template folder, and "-" leaves it that way.
    fs::remove_all(core::gAppPath + "/Exel雛形データ");
    if (k.macroError != "-") installTemplate(core::gAppPath, k.macroError);
    select("basic_left");
    messages.clear();
    cmxExlsTest_Click(*top);
    ASSERT_EQ(messages.count(), 1u) << k.what;
    EXPECT_NE(messages.last().text.find(k.message), std::string::npos) << messages.last().text;
    EXPECT_TRUE(outputs(core::gAppPath).empty()) << k.what;
    EXPECT_TRUE(top->SSTab1->isEnabled());
    EXPECT_FALSE(top->progress.shown());
    // After a failure the window's connection holds no application.
    EXPECT_FALSE(excelConnection(*top).xlApp);
  }
  // No entry chosen.
  top->page8->lstXls->setCurrentRow(-1);
  messages.clear();
  cmxExlsTest_Click(*top);
  EXPECT_EQ(messages.last().text, "出力するプロファイルを選択してください。");
}

}  // namespace
