/*
 * Tests the pre-repair sheet built by Print_印刷パターン_v01 with gPrintMode 2, which draws into the
 * report page file and leaves the print mode at 0. After each build the tests check the global
 * axis view and markers left behind, count text runs in the page file, and render the page at 5
 * px/mm to see where dark ink and profile colour land. The last test instead calls the panel steps
 * preRepairSelection, setIriPanel and setOctavePanel in turn on one PreRepairPanels value.
 */
#include "reports/sheets/pre_repair_sheet.h"

#include "reports/sheets/pre_repair_panels.h"
#include "sheet_window_fixture.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTabWidget>

#include <algorithm>

namespace {

using reports_testing::dark;
using reports_testing::pixelsWhere;
using reports_testing::reddish;
using reports_testing::renderPage;

using reports_testing::occurrences;

// The labels of one distance axis, in the order they are drawn.
std::string axisLabels(const std::vector<std::string>& labels) {
  // Labels are joined with no separator, so counting the joined string counts whole axes, and
  // appending the next label shows whether the axis runs one tick further.
  std::string joined;
  for (const std::string& label : labels) joined += label;
  return joined;
}

class PreRepairSheet : public SheetWindowTest {
 protected:
  // Builds the sheet into the report page file.
  void build() {
    graph::gPrintMode = 2;
    reports::Print_印刷パターン_v01(*top, top->page9->picPrint, top->picTemp, project());
  }
  // The page at 5 pixels per millimetre.
  QImage image() { return renderPage(pageFile(), 2100, 1485); }
  // Millimetres to pixels at 5 px/mm; py measures from the bottom of the 297 mm page, so py(26) =
  // (297 - 26) * 5 = 1355.
  static int px(double x) { return static_cast<int>(x * 5); }
  static int py(double y) { return static_cast<int>((297 - y) * 5); }
};

TEST_F(PreRepairSheet, OneProfileGivesTheAxesInKpAndThePanelsInTheirFrames) {
  addProfile("A", 950, 0.1, 12.3);
  select({0});
  setLine(2, "1.5");
  core::gPrintOption.HeaderText[1] = "左の見出し";
  core::gPrintOption.HeaderText[4] = "右下";
  build();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(graph::gPrintMode, 0);
  // The expected origin and span match 12.3 × 1000 and 950 × 0.1.
  EXPECT_EQ(graph::gAxisView.XOrigin, 12300);
  EXPECT_EQ(graph::gAxisView.XSpan, 95);
  EXPECT_EQ(graph::gMarkerCount, 0);  // band 9, drawn last, has no value

  const std::string texts = reports_testing::joinedPageText(pageFile());
  const std::string axis = axisLabels({"12.30", "12.31", "12.32", "12.33", "12.34", "12.35", "12.36", "12.37", "12.38",
                                       "12.39", "12.40"});
  // Each axis runs in 10 m steps from 12.30 to 12.40; the sheet carries it twice and never draws a
  // 12.41 tick.
  EXPECT_EQ(occurrences(texts, axis), 2);
  EXPECT_EQ(occurrences(texts, axis + "12.41"), 0);
  for (const char* t : {"左の見出し", "右下", "現地", "条件", "補修前路面図", "施工関連", "10m IRI", "Profile",
                        "１ ＯＣＴ(波長51.2～102.4m)", "９ ＯＣＴ(波長0.2～0.4m)"})
    EXPECT_EQ(occurrences(texts, t), 1) << t;

  const QImage page = image();
  reports_testing::keepImage(page, "pre_repair_sheet_one_profile.png");
  // A dark vertical frame edge at 403 mm, while nothing dark lies right of 405 mm below the top 27
  // mm.
  EXPECT_GT(pixelsWhere(page, px(403) - 1, py(227), px(403) + 1, py(26), dark), 800);  // frames end at 403
  EXPECT_EQ(pixelsWhere(page, px(405), py(270), 2099, 1484, dark), 0);
  // The profile's colour inside the IRI, profile and octave graph areas, and nowhere else.
  int inside = 0;
  // Rows sit at 26 + 18.5 × row with 15 mm graph areas: row 10 (211) is the IRI panel, row 9
  // (192.5) the profile, rows 8 down to 0 the nine octave bands.
  for (const double bottom : {211.0, 192.5, 174.0, 26.0}) {
    const int n = pixelsWhere(page, px(28), py(bottom + 15), px(398), py(bottom), reddish);
    EXPECT_GT(n, 300) << bottom;
  }
  for (int row = 0; row <= 10; ++row) {
    const double bottom = 26 + 18.5 * row;
    // Each area is widened by 2 px so edge pixels count as inside; the total over the page must
    // equal this sum.
    inside += pixelsWhere(page, px(28) - 2, py(bottom + 15) - 2, px(398) + 2, py(bottom) + 2, reddish);
  }
  EXPECT_EQ(pixelsWhere(page, 0, 0, 2099, 1484, reddish), inside);
}

TEST_F(PreRepairSheet, StatisticsFlagNarrowsTheSheetAndTwoStartsShareOneAxis) {
  addProfile("A", 401, 0.25, 0.1);
  addProfile("B", 401, 0.25, 0.25);
  select({0, 1});
  core::gPrintOption.PrintStatistics = 1;
  build();
  // With starts at 0.1 and 0.25 km both profiles share one axis from 100 m, and the span runs to
  // the later profile's end.
  EXPECT_EQ(graph::gAxisView.XOrigin, 100);
  EXPECT_EQ(graph::gAxisView.XSpan, 250.25);
  const std::string texts = reports_testing::joinedPageText(pageFile());
  std::vector<std::string> labels;
  for (int k = 10; k <= 36; ++k) labels.push_back(core::FormatNumber(k / 100.0, "0.00"));
  EXPECT_EQ(occurrences(texts, axisLabels(labels)), 2);  // 250.25 m needs the tick at 260
  EXPECT_EQ(occurrences(texts, axisLabels(labels) + "0.37"), 0);
  EXPECT_EQ(occurrences(texts, "ＯＣＴ"), 0);  // no band value: no octave panel
  const QImage page = image();
  // With the statistics flag the frames end at 353 mm instead of 403 mm.
  EXPECT_GT(pixelsWhere(page, px(353) - 1, py(227), px(353) + 1, py(192), dark), 150);
  EXPECT_EQ(pixelsWhere(page, px(355), py(270), 2099, 1484, dark), 0);
  EXPECT_EQ(pixelsWhere(page, 0, py(190), 2099, py(26), dark), 0);  // rows 0..8 stay empty
}

TEST_F(PreRepairSheet, NoProfileSelectedGivesTheHeadedFormWithoutPanels) {
  addProfile("A", 200, 0.5, 1);
  setLine(1, "1");
  build();
  EXPECT_EQ(messages.count(), 0u);
  const std::string texts = reports_testing::joinedPageText(pageFile());
  EXPECT_EQ(occurrences(texts, "施工関連"), 1);
  EXPECT_EQ(occurrences(texts, "10m IRI"), 0);
  EXPECT_EQ(occurrences(texts, "ＯＣＴ"), 0);
  EXPECT_EQ(graph::gPrintMode, 0);
}

TEST_F(PreRepairSheet, AMissingResultEndsTheBuildAndGivesEverythingBack) {
  addProfile("A", 200, 0.5, 1, false);
  select({0});
  setLine(4, "2");
  // The device-context count before the build; the failing build must release every context it
  // took.
  const int devices = graph::gDCCount;
  build();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_NE(messages.last().text.find("10m IRIが計算されていません。"), std::string::npos);
  EXPECT_NE(messages.last().text.find("\nPrint_印刷パターン_v01"), std::string::npos);
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_EQ(graph::gDCCount, devices);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(top->progress.shown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The error does not leave a half-written page file: the form heading is still there once.
  EXPECT_EQ(occurrences(reports_testing::joinedPageText(pageFile()), "施工関連"), 1);  // the page file is whole
}

TEST_F(PreRepairSheet, PanelsTakeTheSelectionColoursBandValuesAndPrintRanges) {
  for (const char* name : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"}) addProfile(name, 120, 0.5, 2);
  select({1, 4, 6});
  const std::vector<int> colours = {0, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666};
  for (int i = 1; i <= 6; ++i) mainwindow::setBackColor(top->page4->cmdColor_バンド別低減[i], colours[i]);
  setLine(1, " 1.5 ");
  setLine(2, "abc");
  setLine(3, "0");
  core::gPrintOption.IRIScaleMin = 0;
  core::gPrintOption.OctaveScaleMax[3] = 3;

  reports::PreRepairPanels panels = reports::preRepairSelection(*top);
  // Selected profiles 1, 4 and 6 take positions 2, 5 and 7 and the colour buttons of the same
  // index, behind a leading slot at position 0 with colour 0.
  EXPECT_EQ(panels.positions, (std::vector<int>{0, 2, 5, 7}));
  EXPECT_EQ(panels.colours, (std::vector<int>{0, 0x111111, 0x444444, 0x666666}));
  // The line boxes are trimmed and parsed: " 1.5 " gives 1.5, "abc" and an untouched box give no
  // value, "0" gives 0.
  EXPECT_EQ(panels.lines[1], 1.5);
  EXPECT_FALSE(panels.lines[2].has_value());
  EXPECT_EQ(panels.lines[3], 0.0);
  EXPECT_FALSE(panels.lines[9].has_value());
  EXPECT_TRUE(reports::hasOctavePanels(panels));

  reports::setIriPanel(panels, project());
  // IRIScaleMin of 0 fixes the Y axis at 0 and leaves its maximum unset.
  EXPECT_EQ(panels.scale.FixY, 1);
  EXPECT_EQ(panels.scale.YMin, 0);
  EXPECT_EQ(panels.scale.YMax, core::kUnset);
  EXPECT_EQ(panels.series[1].Points[1].X, 0.5 + 5);
  EXPECT_EQ(panels.series[1].XMax, 60);
  EXPECT_EQ(panels.series[3].XOffset, 2000);

  reports::setOctavePanel(panels, project(), 1);
  // Band 1: three profile series and three more paired with them, series 4 drawn in
  // ReductionLineColor[2] at half of series 1.
  EXPECT_EQ(panels.seriesCount, 6);
  EXPECT_EQ(panels.series[4].LineColor, core::gPrintOption.ReductionLineColor[2]);
  EXPECT_EQ(panels.series[4].Points[7].Y, panels.series[1].Points[7].Y / 2);
  EXPECT_EQ(graph::gMarkerCount, 1);
  EXPECT_EQ(graph::gMarkers[1].Level, 1.5);
  EXPECT_EQ(graph::gMarkers[1].Color, core::gPrintOption.ReductionLineColor[1]);
  EXPECT_EQ(panels.scale.FixY, 0);

  // Band 2 has no line value ("abc"), so no marker, and its paired series keep the profile's
  // values.
  reports::setOctavePanel(panels, project(), 2);
  EXPECT_EQ(graph::gMarkerCount, 0);
  EXPECT_EQ(panels.series[5].LineColor, 0x444444);
  EXPECT_EQ(panels.series[5].Points[9].Y, panels.series[2].Points[9].Y);

  reports::setOctavePanel(panels, project(), 3);
  EXPECT_EQ(panels.scale.YMax, 3);
  EXPECT_EQ(graph::gMarkerCount, 1);  // a value of 0 is a value; its line draws nothing
}

}  // namespace
