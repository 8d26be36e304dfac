// The IRI chart and decomposition sheets drawn into page files, and the report page's commands
// building, previewing and printing the three report kinds for public profiles.
#include "application/install_routines.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "graph/paper_sizes.h"
#include "mainwindow/pages.h"
#include "pages/driver_handlers.h"
#include "reports/install_reports.h"
#include "reports/printing/report_commands.h"
#include "reports/printing/report_preview.h"
#include "reports/sheets/decomposition_sheet.h"
#include "reports/sheets/iri_chart_sheet.h"
#include "sheet_window_fixture.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

using reports_testing::pageTexts;
namespace fs = std::filesystem;

class ReportSheets : public SheetWindowTest {
 protected:
  void SetUp() override {
    SheetWindowTest::SetUp();
    for (int b = 1; b <= 9; ++b) core::gDefBand.Color[static_cast<size_t>(b)] = core::RGB(20 * b, 200, 255 - 20 * b);
  }
  void selectIri(std::initializer_list<int> rows) {
    QListWidget* list = top->page6->lstIRI;
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
  std::vector<std::string> texts() { return pageTexts(pageFile()); }
  void keep(const std::string& name) {
    reports_testing::keepImage(reports_testing::renderPage(pageFile(), 1680, 1188), name);
  }
  static bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(ReportSheets, IriChartWithoutSelectionHoldsItsFrameAndHeaderOnly) {
  addProfile("a", 400, 0.25, 0);
  graph::gPrintMode = 2;
  reports::Print_印刷パターン_v02(*top, top->page9->picPrint, top->picTemp, project());
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(reports_testing::joinedPageText(pageFile()), "IRIKP測定日：H99.99.99");
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

TEST_F(ReportSheets, IriChartAxesFollowTheSelectedProfiles) {
  // 100 m from KP 0 (400 samples of 0.25 m): sections start every 10 m, the last one unlabelled.
  addProfile("a", 400, 0.25, 0);
  addProfile("b", 200, 0.25, -99999.0);  // an unset KP counts as 0
  addProfile("c", 3, 25.0, 0.01);        // no sample per 10 m: no bars, and no endless loop
  selectIri({0, 1, 2});
  graph::gPrintMode = 2;
  reports::Print_印刷パターン_v02(*top, top->page9->picPrint, top->picTemp, project());
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const std::vector<std::string> all = texts();
  for (const char* label : {"0.00", "10.00", "50.00", "80.00"}) EXPECT_TRUE(has(all, label)) << label;
  EXPECT_FALSE(has(all, "90.00"));
  EXPECT_DOUBLE_EQ(graph::gAxisView.XOrigin, 0);
  EXPECT_DOUBLE_EQ(graph::gAxisView.XSpan, 100);
  EXPECT_TRUE(has(all, "1.0"));  // the continuous IRI runs from 1 to 2
  EXPECT_TRUE(has(all, "2.0"));
  keep("iri_chart_three_profiles.png");
}

TEST_F(ReportSheets, DecompositionSheetLabelsEveryBandAndStopsOnMissingResults) {
  EXPECT_EQ(reports::bandLimitLabel(0.2), "5.00(Hz) 0.2(m)");
  EXPECT_EQ(reports::bandLimitLabel(0.4), "2.50(Hz) 0.4(m)");
  EXPECT_EQ(reports::bandLimitLabel(102.4), "0.01(Hz) 102.4(m)");
  addProfile("a", 800, 0.25, 1.0);
  addProfile("b", 800, 0.25, 1.0, false);
  graph::gPrintMode = 2;
  reports::Print_プロファイル分解(*top, top->page9->picPrint, top->picTemp, project());
  const std::string all = reports_testing::joinedPageText(pageFile());
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(reports_testing::occurrences(all, std::to_string(n) + "Octave"), 1) << n;
  for (const char* t : {"Prof", "区間", "σ", "Δ", "OctaveBand 統計値", "◆プロファイル分割", "5.00(Hz) 0.2(m)"})
    EXPECT_NE(all.find(t), std::string::npos) << t;

  select({0});
  setLine(3, "1.5");
  graph::gPrintMode = 2;
  reports::Print_プロファイル分解(*top, top->page9->picPrint, top->picTemp, project());
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_GT(reports_testing::joinedPageText(pageFile()).size(), all.size());  // the panels' scales
  keep("decomposition_sheet.png");

  select({1});  // never decomposed
  graph::gPrintMode = 2;
  reports::Print_プロファイル分解(*top, top->page9->picPrint, top->picTemp, project());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("Print_プロファイル分解"), std::string::npos);
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_TRUE(top->picProgress[0]->isHidden());
}

class ReportCommands : public ReportSheets {
 protected:
  void SetUp() override {
    ReportSheets::SetUp();
    pages::installDriverHandlers(*top);
    reports::installReports(*top);
    top->page2->txtBandFilter[0]->setText("50");
    top->page2->txtBandFilter[1]->setText("3");
    top->page2->txtBandFilter[2]->setText("1");
    top->page9->cboPrintOut->addItem(QStringLiteral("IRI図"));
    top->page9->cboPrintOut->addItem(QStringLiteral("未定義"));
  }
  void TearDown() override {
    graph::systemPrinter().setOutputFileName({});
    ReportSheets::TearDown();
  }
  std::string numbered(int kind) { return graph::pageFilePath(reports::numberedPageFile(kind)); }
  void printTo(const std::string& pdf) {
    QPrinter& printer = graph::systemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }
  // Enabled by the commands (the report page itself is hidden at start-up).
  static bool enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
  void choose(int kind) { top->page9->cboPrintOut->setCurrentIndex(kind - 1); }
};

TEST_F(ReportCommands, ThreeKindsOfPublicProfilesArePreviewedAndPrinted) {
  ASSERT_TRUE(add({profileFile("basic_left.erd"), profileFile("profile_1.erd")}, false));
  select({0, 1});
  selectIri({0, 1});
  setLine(4, "0.5");
  mainwindow::ListPage& page = *top->page9;
  EXPECT_FALSE(enabled(page.cmdPrintOut));

  for (int kind = 1; kind <= 2; ++kind) {
    SCOPED_TRACE(kind);
    choose(kind);
    EXPECT_FALSE(enabled(page.cmdAuto));
    reports::cmdPrintPreView_Click(*top);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    EXPECT_TRUE(fs::exists(numbered(kind)));
    EXPECT_FALSE(fs::exists(pageFile()));
    EXPECT_TRUE(enabled(page.cmdAuto) && enabled(page.cmdPrintOut));
    EXPECT_GT(reports::reportPreview(*top).PreviewZoom, 0);
    EXPECT_EQ(graph::gPrintMode, 0);
    EXPECT_TRUE(top->SSTab1->isEnabled());
    reports_testing::keepImage(reports_testing::renderPage(numbered(kind), 1680, 1188),
                               "report_kind_" + std::to_string(kind) + ".png");
    const std::string pdf = files.file("kind" + std::to_string(kind) + ".pdf");
    printTo(pdf);
    reports::cmdPrintOut_Click(*top);
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_FALSE(fs::exists(pictures.path() + "/Veltrane/Printer.svg"));
  }
  EXPECT_TRUE(reports_testing::joinedPageText(numbered(2)).find("測定日") != std::string::npos);

  // The test print draws the decomposition sheet, with the reduction the band-wise page computes,
  // into the Temp folder and prints it.
  for (int k = 1; k <= 2; ++k) {
    core::typProfileAnalysis& a = project().Profiles[static_cast<size_t>(k)].Analysis;
    for (int b = 1; b <= 9; ++b) {
      core::typSeries& reduced = a.BandReduction[static_cast<size_t>(b)];
      reduced.Values.assign(static_cast<size_t>(a.PointCount) + 1, 0.0);
      for (int i = 1; i <= a.PointCount; ++i)
        reduced.Values[static_cast<size_t>(i)] =
            a.OctaveBands[static_cast<size_t>(b)].Values[static_cast<size_t>(i)] / 2;
      reduced.MinValue = a.OctaveBands[static_cast<size_t>(b)].MinValue / 2;
      reduced.MaxValue = a.OctaveBands[static_cast<size_t>(b)].MaxValue / 2;
    }
  }
  const std::string pdf = files.file("test.pdf");
  printTo(pdf);
  reports::cmdPrintTest_Click(*top);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_TRUE(fs::exists(core::gTempPath + "/Work-EMF.svg"));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  EXPECT_EQ(graph::gPrintMode, 0);
  reports_testing::keepImage(reports_testing::renderPage(core::gTempPath + "/Work-EMF.svg", 1680, 1188),
                             "report_test_print.png");
}

TEST_F(ReportCommands, FailedBuildsShowNoStalePageAndKeepPrintingOff) {
  addProfile("a", 400, 0.25, 0);
  mainwindow::ListPage& page = *top->page9;
  choose(2);
  reports::cmdPrintPreView_Click(*top);
  ASSERT_TRUE(fs::exists(numbered(2)));

  // A kind without a sheet builds nothing: the old page is gone and printing stays off.
  choose(3);
  reports::cmdPrintPreView_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "印刷イメージを作成できませんでした。\n\n確認してください。");
  EXPECT_FALSE(enabled(page.cmdPrintOut));
  EXPECT_FALSE(fs::exists(numbered(3)));
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(top->SSTab1->isEnabled());

  // Printing without the kind's page says so and leaves no copy behind.
  reports::cmdPrintOut_Click(*top);
  EXPECT_EQ(messages.last().title, "印刷エラー");
  EXPECT_EQ(messages.last().text.rfind("印刷対象のメタファイルが見つかりませんでした。\n\nファイル名：", 0), 0u);
  EXPECT_NE(messages.last().text.find("Printer"), std::string::npos);
  EXPECT_FALSE(fs::exists(pictures.path() + "/Veltrane/Printer.svg"));

  // A computation that refuses its input ends the preview with its own warning only.
  top->page6->txt_IRI評価値->setText("abc");
  selectIri({0});
  choose(2);
  messages.clear();
  reports::cmdPrintPreView_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "IRIの評価値は数値で指定して下さい。");
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_TRUE(fs::exists(numbered(2)));  // nothing was built, nothing removed
}

// The preview as a user reaches it, with the roads, the 10 m profile and the profiles of 1, 2 and 3
// samples registered: a chosen profile too short for what the sheet draws (its octave bands, its
// 10 m IRI at the IRI page's evaluation length) is named with what it lacks, in one box at the end,
// and the sheet is drawn of the others; no profile that is not chosen stops it.
class ShortProfileReports : public SheetWindowTest {
 protected:
  void SetUp() override {
    SheetWindowTest::SetUp();
    fs::create_directories(core::gAppPath);
    for (const char* file : {"KORVELPREC.ini", "Default.ini"})
      fs::copy_file(fs::path(RESOURCES_DIR) / file, fs::path(core::gAppPath) / file,
                    fs::copy_options::overwrite_existing);
    core::InitCalcCond();
    application::installAllRoutines(*top);
    top->setPageVisible(9, true);
    // The filter cut-offs a new project gets.
    top->page2->txtBandFilter[0]->setText("50");
    top->page2->txtBandFilter[1]->setText("3");
    top->page2->txtBandFilter[2]->setText("1");
    top->setWindowState(Qt::WindowNoState);
    top->resize(1400, 900);
    top->show();
    top->timResize_Timer();
  }
  // Chooses the rows on the band-wise reduction page, presses 印刷プレビュー and renders the page shown.
  QImage preview(std::initializer_list<int> rows) {
    top->setCurrentPage(4);
    select(rows);
    top->setCurrentPage(9);
    EXPECT_TRUE(top->page9->cmdPrintPreView->isEnabled());
    messages.clear();
    top->page9->cmdPrintPreView->click();
    EXPECT_TRUE(top->page9->cmdAuto->isEnabled());
    return reports_testing::renderPage(graph::pageFilePath(reports::numberedPageFile(1)), 840, 594);
  }
};

TEST_F(ShortProfileReports, APreviewDrawsTheChosenProfilesItCanAndNamesTheOthers) {
  using namespace testing_support;
  addShortProfileSet();
  top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
  setLine(5, "1.0");
  top->setCurrentPage(4);
  select({kRoad1});
  ASSERT_TRUE(top->page4->cmdGo_バンド別低減->isEnabled());
  top->page4->cmdGo_バンド別低減->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;

  const QImage road = preview({kRoad1});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const QImage none = preview({});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_NE(road, none);

  EXPECT_EQ(preview({kRoad1, kTen, kOne}), road);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルは計算できませんでした。\n\nプロファイル名：ten\n短すぎるため、IRIを計算できません。\n"
            "IRIの計算には 10.25 m 以上の長さが必要です（このプロファイルは 10 m）。\n\nプロファイル名：one\n"
            "短すぎるため、オクターブ分解できません。\nオクターブ分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 m）。");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);

  // Alone, the one sample leaves the sheet empty rather than showing the road's.
  EXPECT_EQ(preview({kOne}), none);
  ASSERT_EQ(messages.count(), 1u);

  // At an evaluation length they reach, the 10 m and 3-sample profiles are drawn.
  top->page6->txt_IRI評価値->setText(QStringLiteral("0.25"));
  EXPECT_NE(preview({kTen, kThree}), none);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

}  // namespace
