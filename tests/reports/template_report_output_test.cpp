// The user-template report through the report page: a template's option sheet read with the engine,
// two wheel paths of a public profile reported, the data grid and the interface file checked.
#include "core/date_time.h"
#include "pages/analysis_window_fixture.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "reports/script/cell_expression.h"
#include "reports/spreadsheet/fixed_template_report.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_data.h"
#include "reports/spreadsheet/template_report_output.h"
#include "spreadsheet_fixtures.h"
#include "support/file_size_limit.h"

#include <QCheckBox>
#include <QPushButton>

#include <cerrno>
#include <cstring>

namespace {

using namespace reports;
using reports_testing::cellKey;
namespace fs = std::filesystem;

class TemplateReport : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    installSpreadsheetReports(*top);
    // The shipped settings, as a new user has them.
    for (const char* name : {"KORVELPREC.ini", "Default.ini"})
      fs::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                    fs::copy_options::overwrite_existing);
    core::ReadGeneral();
    // The filter cut-offs a new project gets.
    top->page2->txtBandFilter[0]->setText("50");
    top->page2->txtBandFilter[1]->setText("3");
    top->page2->txtBandFilter[2]->setText("1");
    gExlOptionCount = 0;
    gExlSetting = typExlSetting{};
    core::setClockOverride([] { return core::LocalDateTime{2024, 5, 6, 7, 8, 9}; });
  }
  void TearDown() override {
    core::setClockOverride({});
    AnalysisWindowTest::TearDown();
  }

  // The first 2000 samples of both wheel paths of the public ERD sample, in mm, at KP 1.000.
  void addWheelPaths() {
    std::istringstream in(testing_support::readFile(testing_support::fixture("erd/basic.erd")));
    std::string line;
    while (std::getline(in, line) && line.rfind("END", 0) != 0) {
    }
    std::vector<double> left, right;
    for (double l, r; left.size() < 2000 && in >> l >> r;) {
      left.push_back(l * 304.8);
      right.push_back(r * 304.8);
    }
    ASSERT_TRUE(add({erdFile("left", kPitch, left, 1.0), erdFile("right", kPitch, right, 1.0)}));
  }

  // The option rows of the test template from row 4 (columns 4 to 8): typed window s..e, profiles p
  // and q, two output columns.
  static std::vector<std::vector<std::string>> optionRows(const std::string& column2) {
    return {{"B001", "開始", "s", "", "入力"},
            {"B002", "終了", "e", "", "入力"},
            {"B003", "対象", "p", "", "選択"},
            {"B004", "比較", "q", "", "選択"},
            {"C001", "", "#DIST(10,s,e)", "#UNIT()", ""},
            {"C002", "", column2, "#GETPROFILENAME(p)", ""}};
  }

  // Reads a template through the report page (the fake engine unless one is set) and types the
  // parameters: the window 1.000 to 1.100, the two wheel paths.
  void readTemplate(const std::string& column2, bool realEngine = false) {
    std::unique_ptr<reports_testing::FakeOffice> office;
    if (realEngine) {
      office = std::make_unique<reports_testing::FakeOffice>(
          OfficeRunnerCommand{"/usr/bin/python3", {OFFICE_RUNNER, "--session"}, 120000});
      // The shipped template (its option sheet names "データ" and A3) with the rows written in.
      templatePath = files.file("区間IRI.xlsm");
      fs::copy_file(RESOURCES_DIR "/Exel雛形データ/帳表(補修前後).xlsm", templatePath);
      fs::permissions(templatePath, fs::perms::owner_write, fs::perm_options::add);
      std::vector<std::vector<std::string>> columns(5);
      for (const std::vector<std::string>& row : optionRows(column2))
        for (size_t c = 0; c < 5; ++c) columns[c].push_back(row[c]);
      OfficeSession session;
      OfficeJob job;
      job.open(templatePath);
      job.sheet("Option");
      job.writeTexts(4, 4, columns);
      job.save(templatePath, 52);
      job.close();
      const OfficeResult result = session.run(job);
      session.end();
      ASSERT_TRUE(result.ok()) << result.code << ": " << result.message;
    } else {
      office = std::make_unique<reports_testing::FakeOffice>();
      std::map<std::string, QJsonValue> option{
          {cellKey(2, 4), "A001"}, {cellKey(2, 5), "データ"}, {cellKey(3, 4), "A002"}, {cellKey(3, 5), "B5"}};
      int r = 4;
      for (const std::vector<std::string>& row : optionRows(column2)) {
        for (int c = 0; c < 5; ++c)
          if (!row[static_cast<size_t>(c)].empty())
            option[cellKey(r, 4 + c)] = QString::fromStdString(row[static_cast<size_t>(c)]);
        ++r;
      }
      templatePath =
          reports_testing::writeFakeBook(files.file("区間IRI.xlsm"), {{"Option", option}}, {{"select_Option", ""}});
    }
    messages.chooseFiles({templatePath});
    cmxReadExlFile_Click(*top);
    ASSERT_EQ(gExlSetting.OutputCount, 2) << (messages.count() ? messages.last().text : "");
    platform::TableGrid params(top->page8->ssExelParam);
    params.setText(1, 1, "1.000");
    params.setText(1, 2, "1.100");
    params.setText(1, 3, " LEFT ");  // profile names match ignoring case and blanks
    params.setText(1, 4, "right");
  }

  void expectSectionReport(const std::string& startCell);
  std::string outputCopy() const { return core::gAppPath + "/Exel帳票出力/区間IRI_20240506070809.XLSM"; }
  std::string cell(int col, int row) { return platform::TableGrid(top->page8->ssExelData).text(col, row); }

  static constexpr double kPitch = 0.2069167;
  std::string templatePath;
};

// Runs the report of the template read and checks the grid and the interface file: the section
// starts every 10 m from KP 1.000 while not beyond 1.100 and each section's IRI, the 10 m window
// whose centre row (48 samples per 10 m) the section visits.
void TemplateReport::expectSectionReport(const std::string& startCell) {
  messages.clear();
  messages.answer(platform::Answer::No);
  cmxExlsCreate_Click(*top);

  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(messages.last().text, "エクセルのエクスポート処理が終わりました。\n\n出力先：" + outputCopy() +
                                      "\n\n作成したエクセルを起動しますか？");
  EXPECT_EQ(testing_support::readFile(outputCopy()), testing_support::readFile(templatePath));
  EXPECT_TRUE(top->SSTab1->isEnabled());

  const core::typProfileAnalysis& a = analysisOf(1);
  ASSERT_TRUE(a.IRI10m.Valid);
  std::vector<std::string> lines{"データ," + startCell + ",2,12", "KP,left"};
  double start = 1.0;
  for (int k = 1; k <= 11; ++k) {
    const std::string iri = core::FormatNumber(a.IRI10m.Values[static_cast<size_t>(1 + 48 * (k - 1))], "0.00000000");
    lines.push_back(core::FormatNumber(start, "0.00000000") + "," + iri);
    EXPECT_EQ(cell(1, k + 1), core::FormatNumber(start, "0.00000000")) << k;
    EXPECT_EQ(cell(2, k + 1), iri) << k;
    start += 10 * (1.0 / 1000.0);
  }
  EXPECT_EQ(lines[2].substr(0, 11), "1.00000000,");
  EXPECT_EQ(lines[12].substr(0, 11), "1.10000000,");
  EXPECT_EQ(top->page8->ssExelData->rowCount(), 12);
  EXPECT_EQ(cell(1, 1), "KP");
  EXPECT_EQ(cell(2, 1), "left");
  std::string expected;
  for (const std::string& l : lines) expected += l + "\r\n";
  const std::string dat = core::gAppPath + "/Exel帳票出力/区間IRI_20240506070809_INTERFACE.dat";
  EXPECT_EQ(testing_support::readFile(dat), *platform::tryToCp932(expected));
}

TEST_F(TemplateReport, SectionStartsAndTheirIriFillTheGridAndTheInterfaceFile) {
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)");
  expectSectionReport("2,5");
  const core::typProfileAnalysis& a = analysisOf(1);

  // Reversed output lists the same sections from the high end.
  top->page8->chk転地逆転->setChecked(true);
  core::setClockOverride([] { return core::LocalDateTime{2024, 5, 6, 7, 8, 10}; });
  messages.answer(platform::Answer::No);
  cmxExlsCreate_Click(*top);
  EXPECT_EQ(cell(1, 2), "1.10000000");
  EXPECT_EQ(cell(1, 12), "1.00000000");
  EXPECT_EQ(cell(2, 2), core::FormatNumber(a.IRI10m.Values[1 + 48 * 10], "0.00000000"));
  EXPECT_TRUE(fs::exists(core::gAppPath + "/Exel帳票出力/区間IRI_20240506070810_INTERFACE.dat"));
}

// A template read through a folder link is copied from the file that was read and judged, even when
// the link points elsewhere by the time the report is made.
TEST_F(TemplateReport, TheCopyIsOfTheTemplateReadWhenItsLinkIsRetargeted) {
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)");
  fs::create_directories(files.path() + "/judged");
  fs::copy_file(templatePath, files.path() + "/judged/区間IRI.xlsm");
  templatePath = files.path() + "/judged/区間IRI.xlsm";
  const std::string link = files.path() + "/link";
  fs::create_directory_symlink(files.path() + "/judged", link);
  {
    reports_testing::FakeOffice office;
    messages.chooseFiles({link + "/区間IRI.xlsm"});
    messages.answer(platform::Answer::Yes);
    cmxReadExlFile_Click(*top);
  }
  ASSERT_EQ(gExlSetting.OutputCount, 2);
  platform::TableGrid params(top->page8->ssExelParam);
  params.setText(1, 1, "1.000");
  params.setText(1, 2, "1.100");
  params.setText(1, 3, "left");
  params.setText(1, 4, "right");

  reports_testing::writeFakeBook(files.path() + "/elsewhere/区間IRI.xlsm", {{"Option", {}}}, {{"select_Option", "x"}});
  fs::remove(link);
  fs::create_directory_symlink(files.path() + "/elsewhere", link);
  expectSectionReport("2,5");
}

TEST_F(TemplateReport, ScriptErrorsAndFaultsLeaveNoReportThatLooksFinished) {
  addWheelPaths();
  readTemplate("#NOPE(p)");
  messages.clear();
  cmxExlsCreate_Click(*top);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.messages()[0].title, "コンパイルエラー");
  EXPECT_EQ(messages.last().text, "エクセルで指定された文法にエラーが見つかりました。");
  EXPECT_EQ(cell(1, 12), "1.10000000");  // the first column is complete, the second empty
  EXPECT_EQ(cell(2, 1), "left");
  EXPECT_EQ(cell(2, 2), "");
  EXPECT_FALSE(fs::exists(outputCopy()));
  EXPECT_TRUE(fs::is_empty(core::gAppPath + "/Exel帳票出力"));
  EXPECT_TRUE(top->SSTab1->isEnabled());

  // A division by zero ends the command with its error box, the panel closed and the tabs usable.
  gExlSetting.Outputs[2].Col6 = "#IRI(10A,p,s,e)/0";
  messages.clear();
  cmxExlsCreate_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_NE(messages.last().text.find("cmxExlCreate"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(core::gAppPath + "/Exel帳票出力"));
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_TRUE(top->picProgress[0]->isHidden());

  // No template read: a warning and nothing else.
  gExlOptionCount = 0;
  messages.clear();
  cmxExlsCreate_Click(*top);
  EXPECT_EQ(messages.last().text, "出力対象のエクセルファイルが指定されていません。");
}

// A copy of the template the disk cannot take (a file-size limit standing in for a full disk) stops
// the report with one warning that names the copy and the system's reason.
TEST_F(TemplateReport, ACopyTheDiskCannotTakeIsNamedOnceWithTheReason) {
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)");
  top->setPageVisible(8, true);
  top->setCurrentPage(8);
  ASSERT_TRUE(top->page8->cmxExlsCreate->isEnabled());
  messages.clear();
  {
    testing_support::FileSizeLimit fullDisk(fs::file_size(templatePath) - 1);
    top->page8->cmxExlsCreate->click();
  }
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text, "ファイルを作成できませんでした。（Write error: " + std::string(std::strerror(EFBIG)) +
                                      "）\nファイル名：" + outputCopy());
  EXPECT_TRUE(fs::is_empty(core::gAppPath + "/Exel帳票出力"));
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

TEST_F(TemplateReport, AFailingHeadingLeavesNoReportThatLooksFinished) {
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)");
  gExlSetting.Outputs[1].Col7 = "#NOPE()";
  messages.clear();
  cmxExlsCreate_Click(*top);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.messages()[0].title, "コンパイルエラー");
  EXPECT_EQ(messages.last().text, "エクセルで指定された文法にエラーが見つかりました。");
  EXPECT_FALSE(fs::exists(outputCopy()));
  EXPECT_TRUE(fs::is_empty(core::gAppPath + "/Exel帳票出力"));
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

TEST_F(TemplateReport, CommasAndLineBreaksNeverShiftTheInterfaceFields) {
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)");
  // Headings with a comma and a line break become one field each; the message names their cells.
  gExlSetting.Outputs[1].Col7 = "\"区間\r\n開始\"";
  gExlSetting.Outputs[2].Col7 = "\"R1,上り\"";
  messages.clear();
  messages.answer(platform::Answer::OK);
  messages.answer(platform::Answer::No);
  cmxExlsCreate_Click(*top);
  ASSERT_EQ(messages.count(), 2u);
  const std::string& note = messages.messages()[0].text;
  EXPECT_NE(note.find("出力列 1・1 行目"), std::string::npos) << note;
  EXPECT_NE(note.find("出力列 2・1 行目"), std::string::npos) << note;
  EXPECT_EQ(messages.last().title, "確認");
  const std::string dat = core::gAppPath + "/Exel帳票出力/区間IRI_20240506070809_INTERFACE.dat";
  std::istringstream lines(platform::fromCp932(testing_support::readFile(dat)));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "データ,2,5,2,12\r");
  std::getline(lines, line);
  EXPECT_EQ(line, "区間 開始,R1，上り\r");

  // A sheet name with a comma cannot head the file: the command refuses it and writes nothing.
  gExlSetting.SheetName = "集計,1";
  core::setClockOverride([] { return core::LocalDateTime{2024, 5, 6, 7, 8, 10}; });
  messages.clear();
  cmxExlsCreate_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("データシート名「集計,1」"), std::string::npos) << messages.last().text;
  EXPECT_NE(messages.last().text.find("セル E2"), std::string::npos) << messages.last().text;
  EXPECT_FALSE(fs::exists(core::gAppPath + "/Exel帳票出力/区間IRI_20240506070810.XLSM"));
}

// With the roads, the 10 m profile and profiles of 1, 2 and 3 samples registered, only the chosen
// profiles are computed: one too short for the report is left out as if its parameter chose none and
// named at the end, and the report is made of the others.
TEST_F(TemplateReport, AChosenProfileTooShortForTheReportIsLeftOutAndNamed) {
  addShortProfileSet();
  top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
  readTemplate("#IRI(10A,p,s,e)");
  platform::TableGrid params(top->page8->ssExelParam);
  params.setText(1, 1, "0");
  params.setText(1, 2, "0.1");
  params.setText(1, 3, "road1");
  params.setText(1, 4, "ten");
  top->setPageVisible(8, true);
  top->setCurrentPage(8);
  ASSERT_TRUE(top->page8->cmxExlsCreate->isEnabled());
  messages.clear();
  messages.answer(platform::Answer::OK);
  messages.answer(platform::Answer::No);
  top->page8->cmxExlsCreate->click();
  ASSERT_EQ(messages.count(), 2u) << (messages.count() ? messages.last().text : "");
  EXPECT_EQ(messages.messages()[0].text,
            "次のプロファイルは計算できませんでした。\n\nプロファイル名：ten\n短すぎるため、IRIを計算できません。\n"
            "IRIの計算には 10.25 m 以上の長さが必要です（このプロファイルは 10 m）。");
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(cell(2, 1), "road1");
  EXPECT_EQ(cell(1, 12), "0.10000000");
  EXPECT_TRUE(fs::exists(outputCopy()));

  // Every chosen profile too short: they are named, and nothing is written.
  params.setText(1, 3, "one");
  params.setText(1, 4, "two");
  core::setClockOverride([] { return core::LocalDateTime{2024, 5, 6, 7, 8, 10}; });
  messages.clear();
  top->page8->cmxExlsCreate->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルは計算できませんでした。\n\nプロファイル名：one\n短すぎるため、オクターブ分解できません。\n"
            "オクターブ分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 m）。\n\nプロファイル名：two\n"
            "短すぎるため、IRIを計算できません。\nIRIの計算には 10.25 m 以上の長さが必要です（このプロファイルは 0.25 m）。");
  EXPECT_EQ(std::distance(fs::directory_iterator(core::gAppPath + "/Exel帳票出力"), fs::directory_iterator()), 2);
}

TEST_F(TemplateReport, TemplateReadWithTheSpreadsheetEngine) {
  ASSERT_TRUE(reports_testing::officeInstalled());
  addWheelPaths();
  readTemplate("#IRI(10A,p,s,e)", true);
  expectSectionReport("1,3");
}

TEST(InterfaceFile, HeaderLineAndTrimmedFieldsWithoutQuoting) {
  QTableWidget table;
  platform::TableGrid grid(&table);
  gExlSetting = typExlSetting{};
  EXPECT_EQ(interfaceFileLines(grid, 1), (std::vector<std::string>{"データ,1,1,0,1", ""}));
  gExlSetting.OutputCount = 2;
  grid.setMaxCols(2);
  grid.setMaxRows(3);
  grid.setText(1, 1, " IRI,10m ");  // a comma of a cell would be a separator: it goes full-width
  grid.setText(2, 1, "位置");
  grid.setText(1, 2, "a\r\nb\rc\n");  // each line break a blank
  grid.setText(2, 3, "1.00000000");
  EXPECT_EQ(interfaceFileLines(grid, 3),
            (std::vector<std::string>{"データ,1,1,2,3", "IRI，10m,位置", "a b c,", ",1.00000000"}));
  EXPECT_EQ(interfaceFilePath("/x/区間_1.XLSM"), "/x/区間_1_INTERFACE.dat");
  gExlSetting = typExlSetting{};
}

}  // namespace
