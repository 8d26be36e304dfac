#include "pages/filter_page.h"

#include "graph/axis_scaling.h"
#include "graph/graph_fixtures.h"
#include "pages/analysis_window_fixture.h"
#include "pages/filter_driver.h"
#include "support/qt_test_helpers.h"

#include <QPushButton>

namespace {

class FilterPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
  }
  mainwindow::FilterPage& page() { return *top->page2; }
  // A Fourier high-pass at 20 m of the selected row.
  void filter(int row) {
    page().optフィルター計算種別[1]->setChecked(true);
    page().optFilter[0]->setChecked(true);
    page().txtBandFilter[0]->setText(QStringLiteral("20"));
    select(page().lstFilter, {row});
    ASSERT_TRUE(pages::Cal_フィルター処理(*top, page().lstFilter, false));
  }
  bool on(QWidget* w) { return mainwindow::enabledFlag(w); }
  // The Filter graph of the next redraw, drawn into the report page file.
  std::vector<std::string> pageFileTexts() {
    graph::gPrintMode = 2;
    pages::ReDraw_Filter(*top);
    graph::gPrintMode = 0;
    return graph_testing::svgTexts(core::gMyPicturesPath + "/Veltrane/Veltrane.svg");
  }
};

TEST_F(FilterPage, ModeOptionsEnableTheirBoxesAndMakeEveryResultStale) {
  addRoads(2, 200, 0.25);
  struct Case {
    int index;
    int longBox, shortBox, slopeBox;  // 1 enabled, 0 disabled, -1 unchanged
  };
  const Case cases[] = {{0, 1, 0, -1},  {1, 0, 1, -1},  {2, 1, 1, -1},  {3, 1, 1, -1},
                        {4, -1, -1, 0}, {5, -1, -1, 1}, {7, -1, -1, -1}};
  for (bool before : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.index << " from " << before);
      for (QWidget* w : {static_cast<QWidget*>(page().lblFilter[0]), static_cast<QWidget*>(page().lblFilter[1]),
                         static_cast<QWidget*>(page().lblFilter[2]), static_cast<QWidget*>(page().lblFilter[3]),
                         static_cast<QWidget*>(page().txtBandFilter[0]), static_cast<QWidget*>(page().txtBandFilter[1]),
                         static_cast<QWidget*>(page().txtBandFilter[2])})
        w->setEnabled(before);
      for (QPushButton* b : {top->cmdMakeErd[0], top->cmdProfile登録[0], top->cmdProfile登録[1]}) b->setEnabled(true);
      analysisOf(1).Filter.Valid = analysisOf(2).Filter.Valid = true;
      page().txtBandFilter[0]->setText(QStringLiteral("30"));

      pages::optFilter_Click(*top, c.index);
      const auto expect = [&](int wanted, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
          EXPECT_EQ(on(w), wanted == -1 ? before : wanted == 1) << w->objectName().toStdString();
      };
      expect(c.longBox, {page().lblFilter[0], page().lblFilter[1], page().txtBandFilter[0]});
      expect(c.shortBox, {page().lblFilter[2], page().lblFilter[3], page().txtBandFilter[1]});
      expect(c.slopeBox, {page().txtBandFilter[2]});
      for (QPushButton* b : {top->cmdMakeErd[0], top->cmdProfile登録[0], top->cmdProfile登録[1]}) EXPECT_FALSE(on(b));
      EXPECT_FALSE(analysisOf(1).Filter.Valid || analysisOf(2).Filter.Valid);
      EXPECT_EQ(page().txtBandFilter[0]->text(), QStringLiteral("30"));
    }
  }
}

TEST_F(FilterPage, EachCutOffBoxShowsItsCaptionAndUnitAndIsEnabledWithThem) {
  for (bool reset : {false, true}) {
    if (reset) top->Init_新規作成画面();  // a new project: the page's reset once more
    top->setCurrentPage(2);
    for (int mode : {1, 2, 3, 0}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (reset ? " after a reset" : ""));
      page().optFilter[mode]->click();
      for (int box = 0; box <= 1; ++box) {
        QWidget* text = page().txtBandFilter[box];
        for (QWidget* label :
             {static_cast<QWidget*>(page().lblFilter[2 * box]), static_cast<QWidget*>(page().lblFilter[2 * box + 1])}) {
          EXPECT_TRUE(label->isVisibleTo(&page()));
          EXPECT_EQ(label->isVisibleTo(&page()), text->isVisibleTo(&page()));
          EXPECT_EQ(on(label), on(text));
        }
      }
      if (mode == 1) testing_support::saveScreenshot(top.get(), "filter_page_low_pass.png");
    }
  }
}

TEST_F(FilterPage, OnlyThePagesOwnExportOptionsTouchTheTitleBox) {
  for (int index : {2, 3, 4, 5, 6, 7}) {
    page().txtTitle移動平均->setEnabled(true);
    pages::optExport_Click(*top, index);
    EXPECT_TRUE(on(page().txtTitle移動平均)) << index;
  }
  pages::optExport_Click(*top, 1);
  EXPECT_FALSE(on(page().txtTitle移動平均) || on(page().lblTitle移動平均));
  page().txtTitle移動平均->setText(QStringLiteral("title"));
  pages::optExport_Click(*top, 0);
  EXPECT_TRUE(on(page().txtTitle移動平均) && on(page().lblTitle移動平均));
  EXPECT_EQ(page().txtTitle移動平均->selectedText(), QStringLiteral("title"));
}

TEST_F(FilterPage, RedrawDrawsTheProfileRedAndItsResultBlueOrLeavesThePageMarked) {
  addRoads(2, 400, 0.25);
  top->setNeedsRedraw(2, true);

  // No current profile: nothing drawn, the page stays marked.
  pages::ReDraw_Filter(*top);
  EXPECT_TRUE(top->needsRedraw(2));
  EXPECT_EQ(graph::gFrameFilter.PlotWidth, 0.0);

  // A settings file without the key still gives a graph, with empty captions.
  filter(1);
  pages::ReDraw_Filter(*top);
  EXPECT_FALSE(top->needsRedraw(2));
  EXPECT_GT(graph::gFrameFilter.PlotWidth, 0.0);
  const QImage image = page().picFilter->snapshot();
  EXPECT_GT(graph_testing::countColour(image, QColor(255, 0, 0)), 100);
  EXPECT_GT(graph_testing::countColour(image, QColor(0, 0, 255)), 100);
  expectIdle();

  // The pointer over the graph reads the Filter frame.
  const graph::typGraphFrame& frame = graph::gFrameFilter;
  pages::picFilter_MouseMove(*top, 0, 0, frame.PlotLeft + frame.PlotWidth / 2, frame.PlotBottom + frame.PlotHeight / 2);
  EXPECT_FALSE(top->statusPanel(3).isEmpty());

  // Graphs off: the picture is cleared and the page stays marked.
  top->setNeedsRedraw(2, true);
  top->chkDispGrp->setChecked(true);
  pages::ReDraw_Filter(*top);
  EXPECT_TRUE(top->needsRedraw(2));
  EXPECT_EQ(graph_testing::countColour(page().picFilter->snapshot(), QColor(255, 0, 0)), 0);
  top->chkDispGrp->setChecked(false);
}

// A click on a profile too short for the filter names it with the length the filter needs, and the
// graph shows that profile without a result: nothing of the road filtered before stays in the plot
// area (the shipped settings draw the graph's title in the result's blue above it).
// 実行 on it says so once, not again for the click it runs after. The Fourier kind, in one pass and
// converging, needs a transform whose longest wavelength reaches the cut-off deciding the mean: 64
// lines (17 samples, 4 m) for a low-pass of 10 m, 256 lines (65 samples, 16 m) for a long cut-off of 50 m.
TEST_F(FilterPage, AProfileTooShortForTheFilterIsNamedAndDrawnWithoutAResult) {
  using namespace testing_support;
  useShippedSettings();
  addShortProfileSet();
  top->show();
  top->setCurrentPage(2);
  const QColor red(255, 0, 0), blue(0, 0, 255);
  const auto resultPixels = [&] {
    const QImage image = page().picFilter->snapshot();
    const QRect plot = graph_testing::plotAreaPixels(graph::gFrameFilter, image.width(), image.height()).normalized();
    return graph_testing::countColour(image.copy(plot), blue);
  };
  struct Case {
    int kind, mode;
    int row;
    const char *name, *need, *length, *suffix;
    const char* shortCutoff = "5";
    bool converging = false;
  };
  const Case cases[] = {
      {0, 0, kTen, "ten", "25", "10", "_MAHP50m"},         // the page's defaults: a high-pass of 50 m
      {0, 1, kTwo, "two", "2.5", "0.25", "_MALP5m"},       // the low-pass takes the short window alone
      {0, 3, kThree, "three", "25", "0.5", "_MABC5-50m"},  // the band-cut needs the long window's reach
      {1, 0, kTen, "ten", "16", "10", "_FTHP50m"},
      {1, 1, kTwo, "two", "4", "0.25", "_FTLP10m", "10"},
      {1, 1, kThree, "three", "4", "0.5", "_FTLP10m", "10"},
      {1, 2, kTwo, "two", "16", "0.25", "_FTBP10-50m", "10"},
      {1, 2, kThree, "three", "16", "0.5", "_FTBP10-50m", "10"},
      {1, 0, kTen, "ten", "16", "10", "_FTHP50m", "5", true},
      {1, 1, kThree, "three", "4", "0.5", "_FTLP10m", "10", true},
      {1, 2, kTwo, "two", "16", "0.25", "_FTBP10-50m", "10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << c.suffix << (c.converging ? " converging" : ""));
    page().optフィルター計算種別[c.kind]->click();
    page().optFilter[c.mode]->click();
    if (page().chk_FFT収束演算->isChecked() != c.converging) page().chk_FFT収束演算->click();
    page().txtBandFilter[0]->setText(QStringLiteral("50"));
    page().txtBandFilter[1]->setText(QString::fromUtf8(c.shortCutoff));
    page().lstFilter->setCurrentRow(kRoad1);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    ASSERT_GT(resultPixels(), 100);

    const std::string tooShort = std::string("プロファイル「") + c.name +
                                 "」は短すぎるため、フィルター処理できません。\n\nフィルター処理には " + c.need +
                                 " m 以上の長さが必要です（このプロファイルは " + c.length + " m）。";
    page().lstFilter->setCurrentRow(c.row);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, tooShort);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_GT(graph_testing::countColour(page().picFilter->snapshot(), red), 100);
    EXPECT_EQ(resultPixels(), 0);
    EXPECT_EQ(page().txtTitle移動平均->text().toStdString(), std::string(c.name) + c.suffix);

    ASSERT_TRUE(page().cmdGo_フィルター処理->isEnabled());
    page().cmdGo_フィルター処理->click();
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().text, tooShort);
    EXPECT_EQ(resultPixels(), 0);
    expectIdle();
    messages.clear();
  }
}

// With the statistics shown, a profile too short for the filter shows its own statistics and none for
// the result it does not have.
TEST_F(FilterPage, NoStatisticsAreDrawnForAResultThatDoesNotExist) {
  using namespace testing_support;
  addShortProfileSet();
  top->show();
  top->setCurrentPage(1);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(top->page1->chk統計値[i]->isEnabled());
    top->page1->chk統計値[i]->click();
  }
  top->setCurrentPage(2);
  const QColor red(255, 0, 0), blue(0, 0, 255);
  page().txtBandFilter[0]->setText(QStringLiteral("50"));  // a moving-average high-pass of 50 m
  page().lstFilter->setCurrentRow(kRoad1);
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_GT(graph_testing::countColour(page().picFilter->snapshot(), blue), 100);

  page().lstFilter->setCurrentRow(kTen);
  ASSERT_EQ(messages.count(), 1u);
  const QImage image = page().picFilter->snapshot();
  EXPECT_GT(graph_testing::countColour(image, red), 100);
  EXPECT_EQ(graph_testing::countColour(image, blue), 0);
  const std::vector<std::string> texts = pageFileTexts();
  EXPECT_TRUE(graph_testing::hasText(texts, "Ave:" + graph::FormatByMagnitude(analysisOf(kTen + 1).Profile.Stat.Mean)))
      << graph_testing::joinTexts(texts);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("Ave:", 0) == 0; }), 1)
      << graph_testing::joinTexts(texts);
}

// The Fourier kind takes a profile from the fewest samples whose transform length N2 (the power of
// two not below twice the samples) puts its longest wavelength N2 × 0.25 m at the cut-off deciding the
// mean: such a profile, raised 1 m, loses its mean to the high-pass and the band-pass and keeps it
// through the low-pass and the band-cut; a sample fewer, it is named with the length it needs.
TEST_F(FilterPage, TheFourierKindTakesAProfileFromTheFewestSamplesItsCutOffNeeds) {
  const int counts[] = {17, 16, 65, 64, 129, 128};
  std::vector<std::string> paths;
  for (int n : counts) {
    std::vector<double> raised = road(n, 0.25);
    for (double& v : raised) v += 1000;
    paths.push_back(erdFile("n" + std::to_string(n), 0.25, raised));
  }
  ASSERT_TRUE(add(paths));
  messages.clear();
  top->show();
  top->setCurrentPage(2);
  struct Case {
    int mode;
    const char *L, *S;
    int fewest;  // its row is the one before the row of a sample fewer
    const char *need, *length;
    bool keepsMean;
  };
  const Case cases[] = {
      {0, "50", "", 65, "16", "15.75", false},
      {0, "64", "", 65, "16", "15.75", false},  // 256 lines reach 64 m exactly
      {0, "64.01", "", 129, "32", "31.75", false},
      {1, "", "10", 17, "4", "3.75", true},
      {1, "", "16", 17, "4", "3.75", true},
      {2, "50", "10", 65, "16", "15.75", false},
      {3, "50", "10", 65, "16", "15.75", true},
  };
  page().optフィルター計算種別[1]->click();
  for (const bool converging : {false, true}) {
    if (page().chk_FFT収束演算->isChecked() != converging) page().chk_FFT収束演算->click();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.L << " " << c.S << ", "
                                      << (converging ? "converging" : "one pass"));
      page().optFilter[c.mode]->click();
      page().txtBandFilter[0]->setText(QString::fromUtf8(c.L));
      page().txtBandFilter[1]->setText(QString::fromUtf8(c.S));
      const int row = static_cast<int>(std::find(std::begin(counts), std::end(counts), c.fewest) - std::begin(counts));
      page().lstFilter->setCurrentRow(row);
      ASSERT_EQ(messages.count(), 0u) << messages.last().text;
      const core::typProfileAnalysis& a = analysisOf(row + 1);
      ASSERT_TRUE(a.Filter.Valid);
      if (c.keepsMean) {
        EXPECT_GT(a.Filter.Stat.Mean, 500);
      } else {
        EXPECT_LT(std::abs(a.Filter.Stat.Mean), 500);
      }

      page().lstFilter->setCurrentRow(row + 1);
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, "プロファイル「n" + std::to_string(c.fewest - 1) +
                                          "」は短すぎるため、フィルター処理できません。\n\nフィルター処理には " +
                                          c.need + " m 以上の長さが必要です（このプロファイルは " + c.length +
                                          " m）。");
      EXPECT_FALSE(analysisOf(row + 2).Filter.Valid);
      messages.clear();
    }
  }
  expectIdle();
}

TEST_F(FilterPage, CaptionsUnitsAndTheSameIriForBothSeries) {
  ASSERT_TRUE(add({erdFile("kp", 0.25, road(400, 0.25), 12.5)}));
  for (int i = 0; i < 5; ++i) top->page1->chk統計値[i]->setChecked(i == 4);
  filter(0);
  analysisOf(1).IRIWhole = 3.25;
  analysisOf(1).IRI10m.Valid = true;
  writeSettings("[フィルター_表示オプション]\r\nProfile=距離,高さ,フィルター図,1,-5,5\r\n");

  std::vector<std::string> texts = pageFileTexts();
  // The title and the vertical caption are laid out one glyph at a time; the range is fixed at ±5.
  for (const char* text : {"フィルター図", "高さ"})
    EXPECT_NE(graph_testing::joinTexts(texts).find(text), std::string::npos) << text;
  for (const char* text : {"距離", "(KP)", "(mm)", "-5", "5"})
    EXPECT_TRUE(graph_testing::hasText(texts, text)) << text << " in " << graph_testing::joinTexts(texts);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "IRI:" + graph::FormatByMagnitude(3.25)), 2)
      << graph_testing::joinTexts(texts);

  // Distances in kilometres from the next drawing on.
  top->page1->optKP位置表示[1]->setChecked(true);
  top->page1->optKP単位[1]->setChecked(true);
  texts = pageFileTexts();
  EXPECT_TRUE(graph_testing::hasText(texts, "(km)")) << graph_testing::joinTexts(texts);
  EXPECT_FALSE(graph_testing::hasText(texts, "(KP)"));
}

}  // namespace
