#include "pages/octave_page.h"

#include "graph/axis_scaling.h"
#include "graph/graph_fixtures.h"
#include "graph/graph_image_output.h"
#include "mainwindow/twips.h"
#include "pages/analysis_window_fixture.h"
#include "pages/profile_page.h"

namespace {

const char* const kAllKeys[] = {"Profile", "合算バンド", "1-Oct", "2-Oct", "3-Oct", "4-Oct",
                                "5-Oct",   "6-Oct",      "7-Oct", "8-Oct", "9-Oct"};

class OctavePage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
  }
  mainwindow::OctavePage& page() { return *top->page3; }
  // The page's display options: the given keys, each with the title "<key> title".
  void keys(std::initializer_list<const char*> names) {
    std::string text = "[プロファイル分解_表示オプション]\r\n";
    for (const char* name : names) text += std::string(name) + "=距離,高さ," + name + " title,0,0,0\r\n";
    writeSettings(text);
  }
  void allKeys() {
    std::string text = "[プロファイル分解_表示オプション]\r\n";
    for (const char* name : kAllKeys) text += std::string(name) + "=距離,高さ," + name + " title,0,0,0\r\n";
    writeSettings(text);
  }
  void bands(std::initializer_list<int> checked) {
    for (int b = 1; b <= 9; ++b) page().chkOct[b - 1]->setChecked(false);
    for (int b : checked) page().chkOct[b - 1]->setChecked(true);
  }
  void statistics(bool on) {
    for (int i = 0; i < 5; ++i) top->page1->chk統計値[i]->setChecked(on);
  }
  std::vector<int> shownPanes() {
    std::vector<int> shown;
    for (int i = 0; i <= 10; ++i)
      if (page().picプロファイル分解[i] && !page().picプロファイル分解[i]->isHidden()) shown.push_back(i);
    return shown;
  }
  // Texts of the first graph of the next redraw, drawn into the report page file.
  std::vector<std::string> pageFileTexts() {
    graph::gPrintMode = 2;
    pages::ReDraw_プロファイル分解(*top);
    graph::gPrintMode = 0;
    return graph_testing::svgTexts(core::gMyPicturesPath + "/Veltrane/Veltrane.svg");
  }
  // The statistics lines of a series whose IRI is not computed yet.
  std::vector<std::string> statisticsTexts(const core::typStat& s) {
    return {"Ave:" + graph::FormatByMagnitude(s.Mean), ":" + graph::FormatByMagnitude(s.StdDev),
            "Max:" + graph::FormatByMagnitude(s.Max), "Min:" + graph::FormatByMagnitude(s.Min), "IRI:"};
  }
};

TEST_F(OctavePage, BandSeriesLieAtTheProfilesPointsAndSpanItsLength) {
  core::typProfile p;
  p.Analysis.PointCount = 3;
  p.Analysis.InvPitch = 4;
  p.Analysis.Profile.Values = {0, 1, 2, 3};
  p.Analysis.IRIWhole = 2.5;
  p.Analysis.IRI10m.Valid = true;
  p.ERDHeader.StartKP = core::kUnset;
  for (int b = 1; b <= 9; ++b) p.Analysis.OctaveBands[b].Values = {0, 0.1 * b, 0.2 * b, -0.3 * b};
  p.Analysis.OctaveBands[4].MinValue = -1.2;
  p.Analysis.OctaveBands[4].MaxValue = 0.8;
  p.Analysis.OctaveBands[4].Stat = {-1.2, 0.8, 0, 0.85};
  const std::array<bool, 6> flags{false, true, false, false, false, false};
  const graph::typGraphSeries profile = pages::profileSeries(p, 5, flags, true);
  const graph::typGraphSeries band = pages::octaveBandSeries(p, 4, 5, flags, true);
  ASSERT_EQ(band.PointCount, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(band.pointX(i), profile.pointX(i)) << i;
  EXPECT_EQ(band.Points[3].X, 0.5);
  EXPECT_EQ(band.Points[2].Y, 0.8);
  EXPECT_EQ(band.XMin, 0.0);
  EXPECT_EQ(band.XMax, 0.5);
  EXPECT_EQ(band.YMin, -1.2);
  EXPECT_EQ(band.Stat.StdDev, 0.85);
  EXPECT_EQ(band.IRIValue, 2.5);
  EXPECT_EQ(band.StartKP, 0.0);

  std::array<bool, 10> chosen{};
  chosen[2] = chosen[5] = true;
  const graph::typGraphSeries sum = pages::octaveSumSeries(p, chosen, 5, flags, true);
  EXPECT_NEAR(sum.Points[1].Y, 0.7, 1e-15);
  EXPECT_NEAR(sum.Points[3].Y, -2.1, 1e-15);
  EXPECT_NEAR(sum.YMin, -2.1, 1e-15);
  EXPECT_NEAR(sum.Stat.Mean, (0.7 + 1.4 - 2.1) / 3, 1e-15);

  // A profile whose split is missing draws no points.
  p.Analysis.OctaveBands[7].Values.clear();
  EXPECT_EQ(pages::octaveBandSeries(p, 2, 5, flags, true).PointCount, 0);
}

TEST_F(OctavePage, PanesStackTheProfileTheSumAndTheCheckedBands) {
  addRoads(2, 300, 0.25);
  allKeys();
  bands({2, 5});
  select(page().lstプロファイル分解, {0, 1});
  top->setNeedsRedraw(3, true);
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(analysisOf(1).OctaveBands[1].Valid && analysisOf(2).OctaveBands[1].Valid);
  ASSERT_EQ(shownPanes(), (std::vector<int>{0, 1, 2, 3}));
  const double height = mainwindow::heightOf(page().picプロファイル分解[0]);
  const double first = mainwindow::topOf(page().picプロファイル分解[0]);
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(mainwindow::topOf(page().picプロファイル分解[k]), first + k * (height + 100), 15) << k;
  EXPECT_NEAR(mainwindow::heightOf(top->picPanel[0]), 4 * (height + 100) + 100, 15);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(graph::gFrameOct[k].Picture.data(), page().picプロファイル分解[k - 1]) << k;
  EXPECT_FALSE(top->needsRedraw(3));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  expectIdle();

  // The pointer over a pane reads its own frame.
  const graph::typGraphFrame& frame = graph::gFrameOct[3];
  pages::picプロファイル分解_MouseMove(*top, 2, 0, 0, frame.PlotLeft + frame.PlotWidth / 2,
                                       frame.PlotBottom + frame.PlotHeight / 2);
  EXPECT_FALSE(top->statusPanel(3).isEmpty());

  // A band box click disables the export until the next redraw; no band checked leaves the
  // profile pane and an empty slot for the sum.
  pages::chkOct_Click(*top, 0);
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  bands({});
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_EQ(shownPanes(), (std::vector<int>{0}));
  EXPECT_NEAR(mainwindow::heightOf(top->picPanel[0]), 2 * (height + 100) + 100, 15);
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[1]));

  // Without the profile key the sum comes first; a checked band without a key has no pane.
  keys({"合算バンド", "3-Oct"});
  bands({3, 4});
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_EQ(shownPanes(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(top->VScroll[0]->isVisible() && top->VScroll[0]->Max() > 0);
}

TEST_F(OctavePage, NothingDrawnLeavesThePageMarkedForRedraw) {
  addRoads(1, 200, 0.25);
  allKeys();
  top->setNeedsRedraw(3, true);
  top->cmdMakeErd[1]->setEnabled(false);

  // No selection: nothing computed, the export keeps its state.
  select(page().lstプロファイル分解, {});
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_TRUE(shownPanes().empty());
  EXPECT_FALSE(analysisOf(1).OctaveBands[1].Valid);
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  EXPECT_TRUE(top->needsRedraw(3));

  // "グラフを描画しない": nothing computed either, but the export is enabled.
  select(page().lstプロファイル分解, {0});
  top->chkDispGrp->setChecked(true);
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_TRUE(shownPanes().empty());
  EXPECT_FALSE(analysisOf(1).OctaveBands[1].Valid);
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  EXPECT_TRUE(top->needsRedraw(3));

  // No key of the section: the split is made, nothing is drawn.
  top->chkDispGrp->setChecked(false);
  writeSettings("");
  pages::ReDraw_プロファイル分解(*top);
  EXPECT_TRUE(analysisOf(1).OctaveBands[1].Valid);
  EXPECT_TRUE(shownPanes().empty());
  EXPECT_TRUE(top->needsRedraw(3));
  expectIdle();
}

// A profile of eight samples 0..7 at 0.5 m: mean 3.5, σ √5.25.
TEST_F(OctavePage, StatisticsBoxesShowEachPanesOwnNumbers) {
  ASSERT_TRUE(add({erdFile("ramp", 0.5, {0, 1, 2, 3, 4, 5, 6, 7})}));
  select(page().lstプロファイル分解, {0});
  statistics(true);

  keys({"Profile"});
  std::vector<std::string> texts = pageFileTexts();
  EXPECT_NE(graph_testing::joinTexts(texts).find("Profile title"), std::string::npos);
  for (const char* text : {"Ave:3.5000", ":2.2913", "Max:7.0000", "Min:0.0", "IRI:", "(KP)"})
    EXPECT_TRUE(graph_testing::hasText(texts, text)) << text << " in " << graph_testing::joinTexts(texts);

  const core::typProfileAnalysis& a = analysisOf(1);
  // At 0.5 m over 4 m, band 5 holds the 4 m line and band 6 the lines from 1.6 to 2.7 m.
  keys({"6-Oct"});
  bands({5, 6});
  texts = pageFileTexts();
  EXPECT_NE(graph_testing::joinTexts(texts).find("6-Oct title"), std::string::npos);
  for (const std::string& text : statisticsTexts(a.OctaveBands[6].Stat))
    EXPECT_TRUE(graph_testing::hasText(texts, text)) << text;
  EXPECT_FALSE(graph_testing::hasText(texts, "Max:" + graph::FormatByMagnitude(a.OctaveBands[5].Stat.Max)));

  keys({"合算バンド"});
  std::vector<double> sum(9, 0.0);
  for (int i = 1; i <= 8; ++i) sum[i] = a.OctaveBands[5].Values[i] + a.OctaveBands[6].Values[i];
  core::typStat expected;
  core::CalcMeanStdDev(8, sum, expected);
  texts = pageFileTexts();
  for (const std::string& text : statisticsTexts(expected)) EXPECT_TRUE(graph_testing::hasText(texts, text)) << text;
}

}  // namespace
