#include "pages/iri_page.h"

#include "analysis/section_iri.h"
#include "graph/axis_scaling.h"
#include "graph/graph_frame.h"
#include "graph/graph_fixtures.h"
#include "graph/graph_image_output.h"
#include "mainwindow/controls.h"
#include "mainwindow/twips.h"
#include "pages/analysis_window_fixture.h"
#include "pages/psd_iri_drivers.h"

namespace {

class IriPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
    length("10");
  }
  mainwindow::IriPage& page() { return *top->page6; }
  void length(const char* text) { page().txt_IRI評価値->setText(QString::fromUtf8(text)); }
  // The page's display options: the given keys, each titled "<key> ($(評価値)$m)".
  void keys(std::initializer_list<const char*> names) {
    std::string text = "[IRI_表示オプション]\r\n";
    for (const char* name : names) text += std::string(name) + "=距離,IRI," + name + " ($(評価値)$m),0,0,0\r\n";
    writeSettings(text);
  }
  std::vector<int> shown() {
    std::vector<int> pictures;
    for (int i = 0; i <= 12; ++i)
      if (page().picIRI[i] && !page().picIRI[i]->isHidden()) pictures.push_back(i);
    return pictures;
  }
  std::vector<std::string> pageFileTexts() {
    graph::gPrintMode = 2;
    pages::ReDraw_IRI(*top);
    graph::gPrintMode = 0;
    return graph_testing::svgTexts(core::gMyPicturesPath + "/Veltrane/Veltrane.svg");
  }
  void expectTexts(const std::vector<std::string>& texts, const std::vector<std::string>& expected) {
    for (const std::string& text : expected)
      EXPECT_TRUE(graph_testing::hasText(texts, text)) << text << " in " << graph_testing::joinTexts(texts);
  }
};

TEST_F(IriPage, GraphsStackInTableOrderWithTheirFrames) {
  addRoads(2, 800, 0.25);
  select(page().lstIRI, {0, 1});
  keys({"10m連続", "100m固定", "2-Oct"});
  top->setNeedsRedraw(6, true);
  pages::ReDraw_IRI(*top);
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(shown(), (std::vector<int>{0, 1, 2}));
  // Continuous first, then the bars, then the bands.
  EXPECT_EQ(graph::gFrameIRI[1].Picture.data(), page().picIRI[0]);
  EXPECT_EQ(graph::gFrameIRI[2].Picture.data(), page().picIRI[1]);
  EXPECT_EQ(graph::gFrameIRI[3].Picture.data(), page().picIRI[2]);
  const double height = mainwindow::heightOf(page().picIRI[0]);
  EXPECT_NEAR(mainwindow::topOf(page().picIRI[2]), mainwindow::topOf(page().picIRI[0]) + 2 * (height + 100), 15);
  EXPECT_NEAR(mainwindow::heightOf(top->picPanel[2]), 3 * (height + 100) + 100, 15);
  EXPECT_FALSE(top->needsRedraw(6));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[4]));
  expectIdle();

  // Only one band: one picture at its design top, the panel one picture high.
  keys({"1-Oct"});
  pages::ReDraw_IRI(*top);
  EXPECT_EQ(shown(), (std::vector<int>{0}));
  EXPECT_NEAR(mainwindow::heightOf(top->picPanel[2]), height + 200, 15);
}

TEST_F(IriPage, NothingDrawnLeavesThePageMarked) {
  addRoads(1, 400, 0.25);
  keys({"10m連続"});
  top->setNeedsRedraw(6, true);
  top->cmdMakeErd[4]->setEnabled(false);

  select(page().lstIRI, {});
  pages::ReDraw_IRI(*top);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(analysisOf(1).IRI10m.Valid);
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[4]));

  select(page().lstIRI, {0});
  top->chkDispGrp->setChecked(true);
  pages::ReDraw_IRI(*top);
  EXPECT_TRUE(analysisOf(1).IRI10m.Valid);  // computed, not drawn
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[4]));
  EXPECT_TRUE(top->needsRedraw(6));

  top->chkDispGrp->setChecked(false);
  top->cmdMakeErd[4]->setEnabled(false);
  writeSettings("");
  pages::ReDraw_IRI(*top);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[4]));
  EXPECT_TRUE(top->needsRedraw(6));

  // A refused length: nothing drawn, the warning shown once.
  keys({"10m連続"});
  length("0");
  messages.clear();
  pages::ReDraw_IRI(*top);
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_TRUE(shown().empty());
  expectIdle();
}

// Continuous values injected into a computed profile of 400 samples at 0.25 m: sections of 40
// points taking the values 1 .. 9, and stored statistics of the continuous series.
TEST_F(IriPage, StatisticsBoxesAndCaptionsOfASmallFixture) {
  addRoads(1, 400, 0.25);
  select(page().lstIRI, {0});
  keys({"10m連続"});
  pages::ReDraw_IRI(*top);
  core::typProfileAnalysis& a = analysisOf(1);
  ASSERT_EQ(a.IRI10mCount, 359);
  for (int i = 1; i <= a.IRI10mCount; ++i) a.IRI10m.Values[i] = 1 + (i - 1) / 40;
  a.IRI10m.Stat = {0.5, 4.25, 2.0, 1.25};
  a.IRIWhole = 3.125;
  core::g計算条件.IRI短区間 = 1;  // the trailing partial section is left out
  for (int i = 0; i < 5; ++i) top->page1->chk統計値[i]->setChecked(true);

  std::vector<std::string> texts = pageFileTexts();
  EXPECT_NE(graph_testing::joinTexts(texts).find("10m連続 (10m)"), std::string::npos);
  expectTexts(texts, {"Ave:2.0000", ":1.2500", "Max:4.2500", "Min:0.50000", "IRI:3.1250", "(KP)", "(mm/m)"});

  keys({"10m固定"});
  texts = pageFileTexts();
  EXPECT_NE(graph_testing::joinTexts(texts).find("10m固定 (10m)"), std::string::npos);
  expectTexts(texts, {"Ave:5.0000", ":2.5820", "Max:9.0000", "Min:1.0000", "IRI:3.1250"});

  // The length typed in the box is the one the captions show, as the results are computed with it.
  keys({"200m固定"});
  length("20");
  texts = pageFileTexts();
  EXPECT_EQ(a.IRIEvalLength, 20);
  EXPECT_NE(graph_testing::joinTexts(texts).find("200m固定 (400m)"), std::string::npos);
}

// A 100 m profile has no full group of ten 10 m sections, a 175 m one no group of twenty: the
// group graphs' titles name them once instead of drawing a silent whole-profile bar.
TEST_F(IriPage, GroupGraphsNameTheProfilesWithoutAFullGroup) {
  ASSERT_TRUE(add({erdFile("short", 0.25, road(400, 0.25)), erdFile("long", 0.25, road(700, 0.25))}));
  select(page().lstIRI, {0, 1});
  keys({"100m固定", "200m固定"});
  pages::ReDraw_IRI(*top);
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(core::g表示オプション.IriOption[3].Caption3, "100m固定 (100m) ※100m の区間なし：short");
  EXPECT_EQ(core::g表示オプション.IriOption[4].Caption3, "200m固定 (200m) ※200m の区間なし：short、long");
}

TEST_F(IriPage, ContinuousValuesLieHalfALengthAfterTheirPoint) {
  core::typProfile p;
  p.Analysis.PointCount = 6;
  p.Analysis.InvPitch = 2;
  p.Analysis.IRIWhole = 1.5;
  p.Analysis.IRI10m.Valid = true;
  core::typSeries iri;
  iri.Values = {0, 1.0, 2.0, 4.0};
  iri.MinValue = 1.0;
  iri.MaxValue = 4.0;
  iri.Stat = {1.0, 4.0, 7.0 / 3, 1.25};
  const graph::typGraphSeries s = pages::iriContinuousSeries(p, iri, 3, 1.0, 9, {}, false);
  ASSERT_EQ(s.PointCount, 3);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_DOUBLE_EQ(s.pointX(j) + s.XOffset, j * 0.5 + 0.5) << j;
    EXPECT_EQ(s.pointY(j), iri.Values[j]);
  }
  EXPECT_EQ(s.XMin, 0.0);
  EXPECT_EQ(s.XMax, 2.5);  // the profile's length, not the values'
  EXPECT_EQ(s.YMax, 4.0);
  EXPECT_EQ(s.Stat.StdDev, 1.25);
  EXPECT_EQ(s.IRIValue, 1.5);
  EXPECT_EQ(s.LineColor, 9);
}

TEST_F(IriPage, BarsStartAtTheirSectionsWhetherPartialSectionsAreDrawnOrNot) {
  core::typProfile p;
  p.Analysis.PointCount = 400;
  p.Analysis.InvPitch = 4;
  const int c = 359;
  std::vector<double> continuous(c + 1, 2.0), response(400, 1.5);
  auto tableFor = [&](int direction, int shortOption) {
    core::g計算条件.IRI短区間 = shortOption;
    core::typSectionTable table;
    analysis::Cal_IRI固定区間(0.1234, 0.25, direction, 10, c, continuous, 399, response, table);
    return table;
  };
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    p.ERDHeader.StartKP = 0.1234;
    p.ERDHeader.KPDirection = direction;
    // With the partial start section drawn, the first bar is that section, from the start.
    const core::typSectionTable withPartial = tableFor(direction, 0);
    const graph::typGraphSeries first =
        pages::iriBarSeries(p, withPartial, withPartial.Sections10, false, 10, 0, {}, false);
    ASSERT_GE(first.PointCount, 2);
    const double partial = withPartial.Sections10[1].Count * 0.25;
    EXPECT_GT(partial, 0.0);
    EXPECT_LT(partial, 10.0);
    EXPECT_EQ(first.Points[1].X, 0.0);
    EXPECT_NEAR(first.Points[1].SectionLength, partial, 1e-9);
    EXPECT_EQ(first.Points[1].ShortSection, 1);
    EXPECT_NEAR(first.Points[2].X, partial, 1e-9);
    EXPECT_NEAR(first.Points[2].SectionLength, 10, 1e-9);
    EXPECT_EQ(first.XMax, 399 * 0.25);

    // Left out, the first bar is the first whole section, where it lies along the profile.
    const core::typSectionTable whole = tableFor(direction, 1);
    const graph::typGraphSeries second = pages::iriBarSeries(p, whole, whole.Sections10, false, 10, 0, {}, false);
    EXPECT_NEAR(second.Points[1].X, partial, 1e-9);
    EXPECT_EQ(second.Points[1].ShortSection, 0);
    EXPECT_EQ(second.PointCount, first.PointCount - 2);  // no partial section at either end

    // 100 m sections: unset entries make no bar and do not move the next one.
    const graph::typGraphSeries hundred =
        pages::iriBarSeries(p, withPartial, withPartial.Sections100, true, 100, 0, {}, false);
    ASSERT_GE(hundred.PointCount, 2);
    EXPECT_EQ(hundred.Points[1].X, 0.0);
    for (int b = 2; b <= hundred.PointCount; ++b)
      EXPECT_NEAR(hundred.Points[b].X, hundred.Points[b - 1].X + hundred.Points[b - 1].SectionLength, 1e-9);
  }
  // No sections: no bars, a y range of 0 to 1 and zero statistics.
  core::typSectionTable empty;
  const graph::typGraphSeries none = pages::iriBarSeries(p, empty, empty.Sections10, false, 10, 0, {}, false);
  EXPECT_EQ(none.PointCount, 0);
  EXPECT_EQ(none.YMax, 1.0);
  EXPECT_EQ(none.Stat.Mean, 0.0);
}

// The last 10 m section of a profile is short only when it holds fewer than its 40 points. 401
// samples at 0.25 m from KP 0 leave 400 response values: ten full sections, the last one of the 40
// values after the 360 continuous ones, drawn solid like the rest whether short sections are
// computed or not. 421 samples add a last section of the 20 values 401..420 (5 m), hatched with the
// plot showing between the lines, or left out.
TEST_F(IriPage, TheLastSectionIsHatchedOnlyWhenItIsShort) {
  ASSERT_TRUE(add({erdFile("full", 0.25, road(401, 0.25), 0.0), erdFile("short", 0.25, road(421, 0.25), 0.0)}));
  keys({"10m固定"});
  top->setCurrentPage(6);
  enum Drawn { kLeftOut, kSolid, kHatched };
  struct Case {
    int row, shortOption;
    double from, to;  // KP of the last section
    Drawn drawn;
  };
  const Case cases[] = {
      {0, 0, 0.09, 0.1, kSolid}, {0, 1, 0.09, 0.1, kSolid}, {1, 0, 0.1, 0.105, kHatched}, {1, 1, 0.1, 0.105, kLeftOut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "profile " << c.row + 1 << ", option " << c.shortOption);
    core::g計算条件.IRI短区間 = c.shortOption;
    select(page().lstIRI, {c.row});
    messages.clear();
    page().cmdGo_IRI->click();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const QImage image = page().picIRI[0]->snapshot();
    const graph::typGraphFrame& frame = graph::gFrameIRI[1];
    ASSERT_NEAR(frame.XMax, c.to, 1e-9);
    const std::uint32_t rgb = mainwindow::backColor(page().cmdColor_IRI[c.row]);
    const QColor colour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    // The lowest tenth of the axis inside the section, away from its outline.
    const QPoint a = graph::GetPixelFromMousePoint(c.from, frame.YMin, frame);
    const QPoint b = graph::GetPixelFromMousePoint(c.to, frame.YMin + 0.1 * (frame.YMax - frame.YMin), frame);
    int inColour = 0, background = 0;
    for (int x = a.x() + 2; x < b.x() - 1; ++x)
      for (int y = image.height() - b.y() + 2; y < image.height() - a.y() - 1; ++y) {
        if (image.pixelColor(x, y) == colour) ++inColour;
        if (image.pixelColor(x, y) == QColor(253, 244, 230)) ++background;
      }
    if (c.drawn == kLeftOut) {
      EXPECT_EQ(inColour, 0);
      continue;
    }
    ASSERT_GT(inColour, 20);
    if (c.drawn == kHatched)
      EXPECT_GT(background, 2 * inColour);
    else
      EXPECT_EQ(background, 0);
  }
  core::g計算条件.IRI短区間 = 0;
}

// The length box's upper bound on the public sample's left wheel path (25,544 samples at
// 0.0630682102 m): the longest length that leaves one continuous value after the quarter car's base
// length of 4 samples. The bound and one step inside it compute; the profile's whole span does not.
TEST_F(IriPage, TheLengthBoxTakesItsBoundFromTheComputedSeries) {
  ASSERT_TRUE(add({publicWheelPaths().front()}));
  select(page().lstIRI, {0});
  keys({"10m連続", "100m固定"});
  const double step = project().Profiles[1].ERDHeader.Step;
  const std::string bound = core::uFormatTrimZero((25544 - 4 - 1) * step);
  struct Case {
    std::string text;
    int values;  // continuous values computed; 0: refused
  };
  const Case cases[] = {
      {core::uFormatTrimZero(25543 * step), 0},  // the whole span, the old bound
      {bound, 1},
      {core::uFormatTrimZero((25544 - 4 - 2) * step), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    length(c.text.c_str());
    messages.clear();
    pages::ReDraw_IRI(*top);
    if (c.values == 0) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, "IRIの評価値は " + bound + " 以下で指定して下さい。");
      continue;
    }
    EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
    EXPECT_EQ(analysisOf(1).IRI10mCount, c.values);
    EXPECT_FALSE(top->needsRedraw(6));
    expectIdle();
  }
}

// A profile that leaves no window of even one step after the quarter car's base length takes no
// evaluation length: chosen alone, the run names it as the page's list shows it, as too short with
// the length it would need, whatever the box holds. Three samples at 0.25 m (0.5 m) are the least
// that computes; at 0.01 m beside a profile at 0.25 m a window of 0.25 m needs 25 + 1 + 25 samples
// (0.5 m).
TEST_F(IriPage, AProfileTooShortForAnyLengthIsNamed) {
  ASSERT_TRUE(
      add({erdFile("one", 0.25, {1.0}), erdFile("two", 0.25, {1.0, 2.0}), erdFile("three", 0.25, {1.0, 2.0, 0.5}),
           erdFile("fine", 0.01, road(27, 0.01)), erdFile("long", 0.25, road(400, 0.25))}));
  keys({"10m連続"});
  top->setCurrentPage(6);
  const auto tooShort = [](const char* name, const char* needed, const char* length) {
    return std::string("プロファイル「") + name + "」は短すぎるため、IRIを計算できません。\n\nIRIの計算には " + needed +
           " m 以上の長さが必要です（このプロファイルは " + length + " m）。";
  };
  struct Case {
    std::vector<int> rows;
    const char* length;
    std::string message;  // empty: computed
  };
  const Case cases[] = {
      {{0}, "10", tooShort("one", "0.5", "0")},
      {{1}, "0.25", tooShort("two", "0.5", "0.25")},
      {{1}, "", tooShort("two", "0.5", "0.25")},
      {{2}, "0.5", "IRIの評価値は 0.25 以下で指定して下さい。"},
      {{2}, "0.25", ""},
      {{3}, "0.01", ""},
      // Beside a profile that takes the length it is named at the end of the run.
      {{3, 4},
       "0.25",
       "次のプロファイルは計算できませんでした。\n\nプロファイル名：fine\n短すぎるため、IRIを計算できません。\n"
       "IRIの計算には 0.5 m 以上の長さが必要です（このプロファイルは 0.26 m）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.rows.front() << ", length " << c.length);
    top->EventStopLocal = true;
    page().lstIRI->clearSelection();
    for (int row : c.rows) page().lstIRI->item(row)->setSelected(true);
    top->EventStopLocal = false;
    length(c.length);
    messages.clear();
    page().cmdGo_IRI->click();
    if (c.message.empty()) {
      EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
      EXPECT_EQ(analysisOf(c.rows.front() + 1).IRI10mCount, 1);
    } else {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.message);
      EXPECT_EQ(messages.last().title, "警告");
    }
    expectIdle();
  }
}

TEST_F(IriPage, LengthSwitchDisablesTheLengthBoxUnlessIriMIsChosen) {
  for (int index : {22, 0, 21, 22, 1}) {
    pages::optIRI_PW_Click(*top, index);
    EXPECT_EQ(mainwindow::enabledFlag(top->txt_IRI[21]), index == 22) << index;
    EXPECT_EQ(mainwindow::enabledFlag(top->lbl_Comm[13]), index == 22) << index;
  }
}

}  // namespace

namespace {

TEST_F(IriPage, EnterInTheLengthBoxRedrawsOnlyForANewValidLength) {
  addRoads(1, 400, 0.25);
  select(page().lstIRI, {0});
  keys({"10m連続"});
  core::g計算条件.IRI.EvalLength = 10;
  struct Case {
    const char* text;
    bool stopped;   // the window is busy with long work
    bool computed;  // the driver ran and left a valid result
    bool redrawn;   // the page was drawn
    bool warned;
  };
  const Case cases[] = {
      {"10", false, true, false, false},  // unchanged: computed, not redrawn
      {"20", true, false, false, false},  // ignored during long work
      {"abc", false, false, false, true},
      {"20", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    length(c.text);
    analysisOf(1).IRI10m.Valid = false;
    top->setNeedsRedraw(6, true);
    messages.clear();
    top->EventStopLocal = c.stopped;
    Q_EMIT page().txt_IRI評価値->returnPressed();
    top->EventStopLocal = false;
    EXPECT_EQ(analysisOf(1).IRI10m.Valid, c.computed);
    EXPECT_EQ(!top->needsRedraw(6), c.redrawn);
    EXPECT_EQ(messages.count(), c.warned ? 1u : 0u);
  }
  EXPECT_EQ(core::g計算条件.IRI.EvalLength, 20);
}

}  // namespace
