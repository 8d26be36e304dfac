#include "pages/band_reduction_page.h"

#include "graph/graph_fixtures.h"
#include "mainwindow/twips.h"
#include "pages/analysis_window_fixture.h"
#include "pages/page_lists.h"

#include <QPushButton>

namespace {

class BandReductionPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
    core::g計算条件.BandLineColor = 0x00FF00;     // green reduction lines
    core::g計算条件.BandAppliedColor = 0x808000;  // teal reduced curves
  }
  mainwindow::BandReductionPage& page() { return *top->page4; }
  void keys(std::initializer_list<const char*> names) {
    std::string text = "[バンド別低減_表示オプション]\r\n";
    for (const char* name : names) text += std::string(name) + "=距離,高さ," + name + ",0,0,0\r\n";
    writeSettings(text);
  }
  // Line boxes 1..9; a missing text leaves the box blank.
  void lines(std::initializer_list<const char*> texts) {
    int b = 0;
    for (int k = 0; k < 9; ++k) page().txt_バンド別低減ライン[k]->clear();
    for (const char* text : texts) page().txt_バンド別低減ライン[b++]->setText(QString::fromUtf8(text));
  }
  std::array<std::string, 10> texts(std::initializer_list<const char*> values) {
    std::array<std::string, 10> t;
    size_t b = 1;
    for (const char* v : values) t[b++] = v;
    return t;
  }
  std::vector<int> shownPanes() {
    std::vector<int> shown;
    for (int i = 0; i <= 10; ++i)
      if (page().picバンド別低減[i] && !page().picバンド別低減[i]->isHidden()) shown.push_back(i);
    return shown;
  }
  void redraw() {
    top->setNeedsRedraw(4, true);
    pages::ReDraw_バンド別低減(*top);
  }
};

TEST_F(BandReductionPage, ListClickFollowsTheSelectionAndDisablesTheExport) {
  addRoads(2, 300, 0.25);
  for (std::vector<int> rows : {std::vector<int>{}, {1}, {0, 1}}) {
    top->cmdMakeErd[2]->setEnabled(true);
    select(page().lstバンド別低減, {});
    for (int row : rows) page().lstバンド別低減->item(row)->setSelected(true);
    pages::lstバンド別低減_Click(*top);
    EXPECT_EQ(mainwindow::enabledFlag(page().cmdGo_バンド別低減), !rows.empty()) << rows.size();
    EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
  }
  // Ignored while the window refills its lists.
  top->cmdMakeErd[2]->setEnabled(true);
  top->EventStopLocal = true;
  pages::lstバンド別低減_Click(*top);
  top->EventStopLocal = false;
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
}

TEST_F(BandReductionPage, EachProfileKeepsTheLinesItWasReducedWith) {
  addRoads(2, 300, 0.25);
  select(page().lstバンド別低減, {0, 1});
  keys({});
  lines({"3.0"});
  redraw();
  ASSERT_EQ(messages.count(), 0u);
  for (int k : {1, 2}) {
    ASSERT_TRUE(analysisOf(k).BandReduction[1].Valid) << k;
    EXPECT_EQ(analysisOf(k).BandReductionLines[1], "3.0");
    analysisOf(k).BandReductionSum.Values[1] = 12345;  // marks a result not recomputed
  }

  // Unchanged lines (up to case and blanks) reuse both results.
  lines({" 3.0 "});
  redraw();
  EXPECT_EQ(analysisOf(1).BandReductionSum.Values[1], 12345);
  EXPECT_EQ(analysisOf(2).BandReductionSum.Values[1], 12345);

  // A changed line recomputes every selected profile, not only the first.
  lines({"2.0"});
  redraw();
  for (int k : {1, 2}) {
    EXPECT_NE(analysisOf(k).BandReductionSum.Values[1], 12345) << k;
    EXPECT_EQ(analysisOf(k).BandReductionLines[1], "2.0") << k;
  }
  EXPECT_EQ(pages::g解析前回条件.バンド別低減ライン[1], "2.0");
}

TEST_F(BandReductionPage, FailedReductionsAreNotKept) {
  addRoads(2, 300, 0.25);
  select(page().lstバンド別低減, {0});
  keys({});
  redraw();
  ASSERT_TRUE(analysisOf(1).BandReduction[1].Valid);

  // A refused line: reported by the reduction, the profile left without a result.
  EXPECT_FALSE(pages::ensureBandReductions(*top, {1}, texts({"", "-1"})));
  EXPECT_FALSE(analysisOf(1).BandReduction[1].Valid);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("Cal_バンド別低減"), std::string::npos);

  // A profile never decomposed gets no result either; the decomposed one does.
  messages.clear();
  EXPECT_FALSE(pages::ensureBandReductions(*top, {1, 2}, texts({"1"})));
  EXPECT_TRUE(analysisOf(1).BandReduction[1].Valid);
  EXPECT_FALSE(analysisOf(2).BandReduction[1].Valid);
  EXPECT_TRUE(pages::ensureBandReductions(*top, {1}, texts({"1"})));
}

TEST_F(BandReductionPage, RefusedLineBoxIsNamedBeforeAnythingIsComputed) {
  addRoads(1, 300, 0.25);
  select(page().lstバンド別低減, {0});
  keys({"Profile"});
  for (const char* text : {"-0.5", "abc"}) {
    messages.clear();
    lines({"1", "2", "", text});
    redraw();
    ASSERT_EQ(messages.count(), 1u) << text;
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_NE(messages.last().text.find("4"), std::string::npos) << messages.last().text;
    EXPECT_FALSE(analysisOf(1).OctaveBands[1].Valid);
    EXPECT_FALSE(analysisOf(1).BandReduction[1].Valid);
    EXPECT_TRUE(shownPanes().empty());
    EXPECT_TRUE(top->needsRedraw(4));
  }
}

TEST_F(BandReductionPage, OnlyPresentKeysGetPanesStackedInOrder) {
  addRoads(2, 300, 0.25);
  select(page().lstバンド別低減, {0, 1});
  keys({"3-Oct", "7-Oct"});
  lines({"1", "1", "1", "1", "1", "1", "1", "1", "1"});
  top->cmdMakeErd[2]->setEnabled(false);
  redraw();
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(shownPanes(), (std::vector<int>{0, 1}));
  const double height = mainwindow::heightOf(page().picバンド別低減[0]);
  EXPECT_NEAR(mainwindow::topOf(page().picバンド別低減[1]), mainwindow::topOf(page().picバンド別低減[0]) + height + 100,
              15);
  EXPECT_NEAR(mainwindow::heightOf(top->picPanel[1]), 2 * (height + 100) + 100, 15);
  for (int k : {1, 2}) EXPECT_EQ(graph::gFrameBand[k].Picture.data(), page().picバンド別低減[k - 1]) << k;
  EXPECT_FALSE(top->needsRedraw(4));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
  expectIdle();

  // The pointer over pane 1 reads frame 2; over a pane never drawn it changes nothing.
  const graph::typGraphFrame& frame = graph::gFrameBand[2];
  pages::picバンド別低減_MouseMove(*top, 1, 0, 0, frame.PlotLeft + frame.PlotWidth / 2,
                                   frame.PlotBottom + frame.PlotHeight / 2);
  const QString shown = top->statusPanel(3);
  EXPECT_FALSE(shown.isEmpty());
  pages::picバンド別低減_MouseMove(*top, 5, 0, 0, 1, 1);
  EXPECT_EQ(top->statusPanel(3), shown);
}

TEST_F(BandReductionPage, ReductionLinesAreDrawnOnlyForAFilledBox) {
  addRoads(1, 400, 0.25);
  select(page().lstバンド別低減, {0});
  keys({"5-Oct"});
  const QColor green(0, 255, 0);
  lines({"", "", "", "", "0.2"});
  redraw();
  EXPECT_GT(graph_testing::countColour(page().picバンド別低減[0]->snapshot(), green), 50);
  // A blank box: the band passes unreduced and no line is drawn.
  lines({});
  redraw();
  EXPECT_EQ(graph_testing::countColour(page().picバンド別低減[0]->snapshot(), green), 0);
  const core::typProfileAnalysis& a = analysisOf(1);
  for (int i = 1; i <= 400; ++i) ASSERT_EQ(a.BandReduction[5].Values[i], a.OctaveBands[5].Values[i]) << i;
}

TEST_F(BandReductionPage, NothingDrawnLeavesThePageMarked) {
  addRoads(1, 300, 0.25);
  top->cmdMakeErd[2]->setEnabled(false);

  // No selection: nothing computed, the export keeps its state.
  select(page().lstバンド別低減, {});
  redraw();
  EXPECT_FALSE(analysisOf(1).BandReduction[1].Valid);
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
  EXPECT_TRUE(top->needsRedraw(4));

  // No key: computed, nothing drawn, the export not enabled.
  select(page().lstバンド別低減, {0});
  keys({});
  redraw();
  EXPECT_TRUE(analysisOf(1).BandReduction[1].Valid);
  EXPECT_TRUE(shownPanes().empty());
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
  EXPECT_TRUE(top->needsRedraw(4));

  // Graphs off: the export is enabled, nothing is shown.
  keys({"Profile", "低減合算"});
  top->chkDispGrp->setChecked(true);
  redraw();
  EXPECT_TRUE(shownPanes().empty());
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[2]));
  EXPECT_TRUE(top->needsRedraw(4));
  top->chkDispGrp->setChecked(false);
}

TEST_F(BandReductionPage, AnErrorWhileDrawingClosesTheProgressPanel) {
  addRoads(1, 300, 0.25);
  select(page().lstバンド別低減, {0});
  keys({"Profile", "1-Oct"});
  redraw();
  ASSERT_EQ(messages.count(), 0u);
  analysisOf(1).InvPitch = 0;  // no pitch: the series cannot be placed
  redraw();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("ReDraw_バンド別低減"), std::string::npos);
  EXPECT_TRUE(top->needsRedraw(4));
  expectIdle();
}

// Every pane of two public wheel paths drawn alone into the report page file, whose texts are read
// back: no tick reads "-0", and the label at the axis end, the data's last position, is rounded.
TEST_F(BandReductionPage, TickLabelsHaveNoMinusZeroAndTheAxisEndsAreRounded) {
  ASSERT_TRUE(add(publicWheelPaths()));
  select(page().lstバンド別低減, {0, 1});
  lines({"", "", "2.0", "", "", "", "0.5"});
  const char* const names[] = {"Profile", "低減合算", "1-Oct", "2-Oct", "3-Oct", "4-Oct",
                               "5-Oct",   "6-Oct",    "7-Oct", "8-Oct", "9-Oct"};
  const std::string pageFile = core::gMyPicturesPath + "/Veltrane/Veltrane.svg";
  for (const char* name : names) {
    SCOPED_TRACE(name);
    keys({name});
    graph::gPrintMode = 2;
    redraw();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const std::vector<std::string> texts = graph_testing::svgTexts(pageFile);
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
      EXPECT_NE(core::Trim(text), "-0");
      EXPECT_EQ(text.find("1.6109"), std::string::npos) << text;
    }
    // The axis ends at the data's last position, 1.610951292 km, labelled to a thousandth of the span.
    EXPECT_TRUE(graph_testing::hasText(texts, "1.61")) << graph_testing::joinTexts(texts);
  }
  graph::gPrintMode = 0;
  // The page on screen, last pane first in view.
  keys({"Profile", "低減合算", "1-Oct", "2-Oct", "3-Oct", "4-Oct", "5-Oct", "6-Oct", "7-Oct", "8-Oct", "9-Oct"});
  top->show();
  layOut();
  redraw();
  top->VScroll[1]->setValue(top->VScroll[1]->maximum());
  top->grab().save(QString::fromStdString(testing_support::testOutputDir() + "/band_reduction_page_ticks.png"));
}

}  // namespace
