// The screening window: its start state, the calculation over the selected profiles, the four
// graphs, the plan page, the default links, the colour buttons and the re-layout.
#include "analysis/three_wavelength.h"
#include "graph/graph_records.h"
#include "planning/screening_calculation.h"
#include "platform/event_loop.h"
#include "platform/qt/table_grid.h"
#include "screening_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using mainwindow::gScreeningInput;
using mainwindow::heightOf;
using mainwindow::topOf;
using mainwindow::widthOf;

std::vector<std::string> listTexts(const QListWidget* list) { return profiles::listTexts(list); }

bool hasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

// What the grid's editor does when the user has typed a text into cell (column, row).
void userTypes(planning::frmスクリーニング& w, int column, int row, const char* text) {
  QAbstractItemModel* model = w.ss計画->model();
  model->setData(model->index(row - 1, column - 1), QString::fromUtf8(text), Qt::EditRole);
}

// The S, M and L waves of record `position` from the split routine itself, at the boundaries given.
struct Waves {
  core::typSeries s, m, l;
};
Waves splitOf(int position, double longSide, double shortSide) {
  const mainwindow::typScreeningInput& R = gScreeningInput[static_cast<size_t>(position)];
  Waves w;
  EXPECT_TRUE(analysis::Cal_補修形状3波分解_SUB(longSide, shortSide, R.PointCount, R.FftLength, R.FftLength2, R.Pitch,
                                                R.Profile.Values, w.s, w.m, w.l));
  return w;
}

// The largest magnitude of a reduced band: its line, when the band's amplitude exceeds the line.
double reducedPeak(const mainwindow::typScreeningInput& R, int band) {
  double peak = 0;
  for (int i = 1; i <= R.PointCount; ++i) peak = std::max(peak, std::abs(R.ReducedBands[band].Values[i]));
  return peak;
}

TEST_F(ScreeningWindowTest, OpensWithTheProjectsProfilesTheirColoursAndTheConditions) {
  addRecords(4);
  core::g計算条件.ScreeningBand.Value[1] = 1.5;
  core::g計算条件.Screening3波長Long = 51.2;
  core::g計算条件.Screening3波長Short = core::kUnset;
  RecordingScreening& w = open();

  EXPECT_EQ(w.windowTitle().toStdString(), " スクリーニング");
  EXPECT_EQ(listTexts(w.lst_ファイル名), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  // The palette repeats from its first colour; each button stands level with its list row.
  const int colours[] = {kRed, kGreen, kBlue, kRed};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QPushButton* button = w.cmdColor_ファイル名[i];
    ASSERT_TRUE(button);
    EXPECT_EQ(mainwindow::backColor(button), static_cast<std::uint32_t>(colours[i]));
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->y(), w.lst_ファイル名->visualItemRect(w.lst_ファイル名->item(i)).top() -
                               w.lst_ファイル名->visualItemRect(w.lst_ファイル名->item(0)).top());
  }
  EXPECT_EQ(w.txt_低減ライン[0]->text().toStdString(), "1.50000");
  EXPECT_EQ(w.txt_低減ライン[1]->text().toStdString(), "");
  EXPECT_EQ(w.txt_3波長分解波長[0]->text().toStdString(), "51.200");
  EXPECT_EQ(w.txt_3波長分解波長[1]->text().toStdString(), "");

  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  EXPECT_FALSE(w.SSTab1->isTabEnabled(1));
  EXPECT_FALSE(w.cmdGo_低減実行->isEnabled());
  EXPECT_FALSE(w.cmdGo_計画->isEnabled());
  EXPECT_FALSE(w.cmdProfile登録->isEnabled());
  EXPECT_FALSE(w.progress.shown());
  EXPECT_EQ(w.lblKP情報->text().toStdString(), "KP情報：");
  EXPECT_EQ(w.ss計画->rowCount(), 500);
  ASSERT_EQ(w.ss計画->columnCount(), 5);
  const char* headers[] = {"KP", "厚さ", "計画高", "近傍のKP", "M波"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(w.ss計画->horizontalHeaderItem(c)->text().toStdString(), headers[c]);
  EXPECT_FALSE(w.ss計画->isColumnHidden(2));
  EXPECT_TRUE(w.ss計画->isColumnHidden(3));
  EXPECT_TRUE(w.ss計画->isColumnHidden(4));
  EXPECT_EQ(heightOf(w.picPanel[0]), planning::frmスクリーニング::panelHeightFor(w.graphHeight(), 4));
}

TEST_F(ScreeningWindowTest, AProjectWithoutProfilesOffersNothing) {
  RecordingScreening& w = open();
  EXPECT_EQ(w.lst_ファイル名->count(), 0);
  EXPECT_TRUE(w.cmdColor_ファイル名[0]->isHidden());
  w.ReDraw_スクリーニング処理();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(w.picDraw[0]->isHidden());
}

TEST_F(ScreeningWindowTest, SelectionEnablesTheCommandsAndThePlanPageAndShowsTheKPInformation) {
  addRecord("falling", screening_test::syntheticElevations(), 0.25, 12.5, 1);
  addRecord("noKP", screening_test::syntheticElevations());
  RecordingScreening& w = open();

  select({0, 1});
  EXPECT_TRUE(w.cmdGo_低減実行->isEnabled());
  EXPECT_TRUE(w.cmdGo_計画->isEnabled());
  EXPECT_TRUE(w.SSTab1->isTabEnabled(1));
  EXPECT_EQ(w.lblKP情報->text().toStdString(), "KP情報：12.5000～12.4000 DX=-0.2500");
  select({1});
  EXPECT_EQ(w.lblKP情報->text().toStdString(), "KP情報：0.0000～0.1000 DX=0.2500");
  select({});
  EXPECT_FALSE(w.cmdGo_低減実行->isEnabled());
  EXPECT_FALSE(w.cmdGo_計画->isEnabled());
  EXPECT_FALSE(w.SSTab1->isTabEnabled(1));
  EXPECT_EQ(w.lblKP情報->text().toStdString(), "KP情報：0.0000～0.1000 DX=0.2500");  // kept
  select({0});
  EXPECT_TRUE(w.SSTab1->isTabEnabled(1));

  // Only the page shown has its panel enabled.
  w.SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(w.pnlTab[0]->isEnabled());
  EXPECT_TRUE(w.pnlTab[1]->isEnabled());
  w.SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(w.pnlTab[0]->isEnabled());
}

TEST_F(ScreeningWindowTest, RefusedInputsStopBeforeAnythingIsComputed) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  select({0});
  struct Row {
    const char* longSide;
    const char* shortSide;
    int lineBox;  // -1: every line blank
    const char* line;
    const char* message;
    QWidget* focus;
  } rows[] = {
      {"  ", "abc", -1, "", "長波側境界値が指定されていません。", w.txt_3波長分解波長[0]},
      {"x", "", -1, "", "短波側境界値が指定されていません。", w.txt_3波長分解波長[1]},
      {"x", "y", -1, "", "長波側境界値は数値で指定して下さい。", w.txt_3波長分解波長[0]},
      {"25.6", "1e", -1, "", "短波側境界値は数値で指定して下さい。", w.txt_3波長分解波長[1]},
      {"-25.6", "3.2", -1, "", "長波側境界値は 0 より大きい値で指定して下さい。", w.txt_3波長分解波長[0]},
      {"25.6", "3.2", 4, "-0.5", "5 Octave の低減ラインは 0 以上の数値で指定して下さい。", w.txt_低減ライン[4]},
      {"25.6", "3.2", 8, "1mm", "9 Octave の低減ラインは 0 以上の数値で指定して下さい。", w.txt_低減ライン[8]},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    messages.clear();
    w.txt_3波長分解波長[0]->setText(QString::fromUtf8(r.longSide));
    w.txt_3波長分解波長[1]->setText(QString::fromUtf8(r.shortSide));
    for (int i = 0; i < 9; ++i) w.txt_低減ライン[i]->setText(i == r.lineBox ? QString::fromUtf8(r.line) : QString());
    w.ReDraw_スクリーニング処理();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, r.message);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(w.focusWidget(), r.focus);
    EXPECT_TRUE(gScreeningInput[1].LongWave.Values.empty());
    EXPECT_TRUE(w.picDraw[0]->isHidden());
    EXPECT_TRUE(w.values.empty());
  }
}

// A long-side boundary below the short-side one would split out an M wave of zeros: the command
// refuses it, naming both values, before anything is computed. Equal boundaries are taken.
TEST_F(ScreeningWindowTest, ALongSideBoundaryBelowTheShortSideIsRefused) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  select({0});
  w.txt_3波長分解波長[0]->setText(QStringLiteral("3"));
  w.txt_3波長分解波長[1]->setText(QStringLiteral(" 6.4 "));
  w.cmdGo_低減実行->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値（3 m）は短波側境界値（6.4 m）以上で指定して下さい。");
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(w.focusWidget(), w.txt_3波長分解波長[0]);
  EXPECT_TRUE(gScreeningInput[1].MiddleWave.Values.empty());
  EXPECT_TRUE(w.values.empty());

  messages.clear();
  w.txt_3波長分解波長[0]->setText(QStringLiteral("6.4"));
  w.cmdGo_低減実行->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_FALSE(gScreeningInput[1].MiddleWave.Values.empty());
}

// A short-side boundary at or below 0 would split out an S wave of zeros: the command refuses it on
// its box before anything is computed. A boundary above 0 then splits out a wave that is not flat.
TEST_F(ScreeningWindowTest, AShortSideBoundaryAtOrBelowZeroIsRefused) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  select({0});
  QLineEdit* shortSide = w.txt_3波長分解波長[1];
  const auto type = [shortSide](const char* text) {
    shortSide->setFocus();
    QTest::keyClick(shortSide, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shortSide, QString::fromUtf8(text));
  };
  for (const char* text : {"0", "-3.2", "0.000", "-0"}) {
    SCOPED_TRACE(text);
    messages.clear();
    type(text);
    w.cmdGo_低減実行->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "短波側境界値は 0 より大きい値で指定して下さい。");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(w.focusWidget(), shortSide);
    EXPECT_EQ(shortSide->selectedText(), QString::fromUtf8(text));
    EXPECT_TRUE(gScreeningInput[1].ShortWave.Values.empty());
    EXPECT_TRUE(w.values.empty());
  }

  messages.clear();
  type("3.2");
  w.cmdGo_低減実行->click();
  EXPECT_EQ(messages.count(), 0u);
  const std::vector<double>& wave = gScreeningInput[1].ShortWave.Values;
  ASSERT_FALSE(wave.empty());
  // The 2 m wave of 3 mm lies below the boundary.
  EXPECT_GT(*std::max_element(wave.begin() + 1, wave.end()), 2.5);
}

// A short-side boundary below twice the pitch passes no wave of the profile to the S wave: the
// command refuses it on its box, naming the least value and the profile of the largest pitch among
// those selected, before anything is computed. The least value itself is taken.
TEST_F(ScreeningWindowTest, AShortSideBoundaryBelowTwiceThePitchIsRefused) {
  addRecords(1);  // p1 at 0.25 m
  addRecord("coarse", screening_test::syntheticElevations(201, 0.5), 0.5);
  RecordingScreening& w = open();
  w.show();
  QLineEdit* shortSide = w.txt_3波長分解波長[1];
  const auto type = [shortSide](const char* text) {
    shortSide->setFocus();
    QTest::keyClick(shortSide, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shortSide, QString::fromUtf8(text));
  };
  const std::string p1 =
      "は 0.5 m 以上で指定して下さい。\n\nプロファイル「p1.erd」のピッチ（0.25 m）の2倍より短い波は分解できません。";
  const std::string coarse =
      "は 1 m 以上で指定して下さい。\n\nプロファイル「coarse.erd」のピッチ（0.5 m）の2倍より短い波は分解できません。";
  const struct {
    std::vector<int> rows;
    const char* text;
    std::string message;  // empty: taken
  } cases[] = {
      {{0}, "0.0001", "短波側境界値（0.0001 m）" + p1},
      {{0}, " 0.49 ", "短波側境界値（0.49 m）" + p1},
      {{0, 1}, "0.5", "短波側境界値（0.5 m）" + coarse},
      {{1}, "0.999", "短波側境界値（0.999 m）" + coarse},
      {{0}, "0.5", ""},
      {{0, 1}, "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    w.lst_ファイル名->clearSelection();
    for (int row : c.rows) w.lst_ファイル名->item(row)->setSelected(true);
    messages.clear();
    type(c.text);
    w.cmdGo_低減実行->click();
    if (!c.message.empty()) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.message);
      EXPECT_EQ(messages.last().title, "警告");
      EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
      EXPECT_EQ(w.focusWidget(), shortSide);
      EXPECT_EQ(shortSide->selectedText(), QString::fromUtf8(c.text));
      EXPECT_TRUE(gScreeningInput[1].ShortWave.Values.empty());
      EXPECT_TRUE(w.values.empty());
      continue;
    }
    EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
    for (int row : c.rows) EXPECT_FALSE(gScreeningInput[static_cast<size_t>(row) + 1].ShortWave.Values.empty());
  }
  // At 1 m the 0.9 m wave of 1.5 mm lies below the boundary.
  const std::vector<double>& wave = gScreeningInput[1].ShortWave.Values;
  EXPECT_GT(*std::max_element(wave.begin() + 1, wave.end()), 1.2);
}

TEST_F(ScreeningWindowTest, EveryRunRecomputesEachSelectedProfileFromTheWindowsBoxes) {
  addRecords(3);
  RecordingScreening& w = open();
  select({0, 1, 2});
  w.txt_低減ライン[5]->setText(QStringLiteral("1.0"));
  w.txt_低減ライン[6]->setText(QStringLiteral(" 0.5 "));

  ASSERT_TRUE(w.CalcScreening());
  ASSERT_EQ(w.values.size(), 3u);
  EXPECT_DOUBLE_EQ(w.values[0], 100.0 / 3);
  EXPECT_DOUBLE_EQ(w.values[1], 200.0 / 3);
  EXPECT_EQ(w.values[2], 100.0);
  EXPECT_EQ(w.messages, (std::vector<std::string>{"p1.erd", "p2.erd", "p3.erd"}));
  EXPECT_FALSE(w.progress.shown());
  EXPECT_TRUE(w.pnlBase->isEnabled());
  EXPECT_EQ(messages.count(), 0u);
  // Split at the boundaries of the conditions; bands 6 (the 2 m wave, 3 mm) and 7 (the 0.9 m wave,
  // 1.5 mm) cut to the lines typed, the other bands left as they are.
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const mainwindow::typScreeningInput& R = gScreeningInput[p];
    const Waves want = splitOf(p, 25.6, 3.2);
    EXPECT_EQ(R.LongWave.Values, want.l.Values);
    EXPECT_EQ(R.PlanMiddle.Values, want.m.Values);
    EXPECT_EQ(R.ShortWave.Values, want.s.Values);
    EXPECT_NEAR(reducedPeak(R, 6), 1.0, 1e-12);
    EXPECT_NEAR(reducedPeak(R, 7), 0.5, 1e-12);
    for (int i = 1; i <= R.PointCount; ++i) ASSERT_EQ(R.ReducedBands[5].Values[i], R.ShortBands[5].Values[i]) << i;
    EXPECT_NE(R.ReducedShort.Values, R.ShortWave.Values);
  }

  // A changed line box is taken at the next run, for every selected profile; an unselected one
  // keeps what the last run left.
  const std::vector<double> before = gScreeningInput[3].ReducedShort.Values;
  select({0, 1});
  w.txt_低減ライン[5]->setText(QStringLiteral("0.25"));
  ASSERT_TRUE(w.CalcScreening());
  for (int p = 1; p <= 2; ++p) EXPECT_NEAR(reducedPeak(gScreeningInput[p], 6), 0.25, 1e-12) << p;
  EXPECT_EQ(gScreeningInput[3].ReducedShort.Values, before);

}

TEST_F(ScreeningWindowTest, GraphsDrawEverySelectedProfileInRedAndItsSecondQuantityInBlue) {
  addRecords(1);
  addRecord("kp", screening_test::syntheticElevations(), 0.25, 2.0, 1);
  RecordingScreening& w = open();
  w.show();
  select({0, 1});
  w.cmdGo_低減実行->click();
  ASSERT_EQ(messages.count(), 0u);

  const double H = w.graphHeight();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    mainwindow::GraphPicture* pane = w.picDraw[k];
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(topOf(pane), topOf(w.picDraw[0]) + k * (H + 100));
    EXPECT_GT(testing_support::nonWhitePixels(pane->snapshot()), 2000);
    // Graphs 2 and 3 draw the blue series over red ones they equal here.
    if (k == 0 || k == 3) {
      EXPECT_TRUE(hasColour(pane->snapshot(), qRgb(255, 0, 0)));
    }
  }
  EXPECT_EQ(heightOf(w.picPanel[0]), planning::frmスクリーニング::panelHeightFor(H, 4));
  EXPECT_TRUE(w.cmdProfile登録->isEnabled());
  EXPECT_FALSE(w.progress.shown());
  EXPECT_TRUE(w.pnlBase->isEnabled());
  EXPECT_EQ(w.values.size(), 2u);  // the calculation's; the drawing shows no percentages
  w.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/screening_window_graphs.png"));

  // The series: two profiles in red, then their second quantities in blue; the fourth graph has
  // the reduced profiles only. A profile without a start KP is drawn from KP 0.
  const std::vector<int> positions{0, 1, 2};
  std::vector<graph::typGraphSeries> one = planning::ScreeningGraphSeries(1, positions, 2);
  ASSERT_EQ(one.size(), 5u);
  const int colours[] = {0, kRed, kRed, kBlue, kBlue};
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(one[s].LineColor, colours[s]) << s;
  EXPECT_EQ(one[1].StartKP, 0.0);
  EXPECT_EQ(one[2].StartKP, 2.0);
  EXPECT_EQ(one[2].KPDirection, 1);
  EXPECT_FALSE(one[1].ShowStat);
  EXPECT_EQ(one[3].Points[7].Y, gScreeningInput[1].LongWave.Values[7]);
  EXPECT_EQ(one[3].Points[7].X, 6 * screening_test::kPitch);
  const std::vector<graph::typGraphSeries> three = planning::ScreeningGraphSeries(3, positions, 2);
  for (int i = 1; i <= screening_test::kPoints; ++i) ASSERT_EQ(three[1].Points[i].Y, three[3].Points[i].Y);
  const std::vector<graph::typGraphSeries> four = planning::ScreeningGraphSeries(4, positions, 2);
  const mainwindow::typScreeningInput& R = gScreeningInput[2];
  EXPECT_EQ(four[2].Points[9].Y, R.LongWave.Values[9] + R.PlanMiddle.Values[9] + R.ReducedShort.Values[9]);
  EXPECT_EQ(four[3].PointCount, 0);
}

TEST_F(ScreeningWindowTest, OnlyThePresentGraphsAreStackedAndTheScrollBarFollowsThePanel) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  select({0});
  w.cmdGo_低減実行->click();
  EXPECT_TRUE(w.VScroll[0]->isEnabled());  // four graphs are higher than the frame

  writeGraphOptions({3});
  w.cmdGo_低減実行->click();
  const double H = w.graphHeight();
  EXPECT_FALSE(w.picDraw[0]->isHidden());
  EXPECT_EQ(topOf(w.picDraw[0]), 100);
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(w.picDraw[k]->isHidden()) << k;
  EXPECT_EQ(heightOf(w.picPanel[0]), H + 200);
  ASSERT_GE(heightOf(w.picBase[0]), heightOf(w.picPanel[0]) + 100);
  EXPECT_FALSE(w.VScroll[0]->isEnabled());

  // No graph in the settings: nothing is drawn and nothing is said.
  writeGraphOptions({});
  w.cmdGo_低減実行->click();
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(w.picDraw[k]->isHidden()) << k;
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ScreeningWindowTest, ARedrawWithNothingSelectedLeavesEveryPaneHiddenAndEmpty) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  select({0});
  w.cmdGo_低減実行->click();
  ASSERT_GT(testing_support::nonWhitePixels(w.picDraw[0]->snapshot()), 1000);
  w.VScroll[0]->setValue(40);
  EXPECT_EQ(topOf(w.picPanel[0]), -80);

  select({});
  w.ReDraw_スクリーニング処理();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(topOf(w.picPanel[0]), 0);
  EXPECT_EQ(w.VScroll[0]->value(), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(w.picDraw[k]->isHidden()) << k;
    EXPECT_EQ(testing_support::nonWhitePixels(w.picDraw[k]->snapshot()), 0) << k;
  }
}

TEST_F(ScreeningWindowTest, FailuresEndTheRunWithThePanelClosedAndTheWindowEnabled) {
  addRecords(2);
  RecordingScreening& w = open();
  w.show();
  select({0, 1});

  // A profile whose octave split fails: its own box, and nothing is drawn.
  gScreeningInput[2].BandGains = {};
  w.ReDraw_スクリーニング処理();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("Cal_プロファイル分解_単体処理"), std::string::npos);
  EXPECT_EQ(w.values.size(), 2u);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(w.picDraw[k]->isHidden()) << k;
  EXPECT_FALSE(w.progress.shown());
  EXPECT_TRUE(w.pnlBase->isEnabled());
  EXPECT_FALSE(w.cmdProfile登録->isEnabled());

  // A failure while the graphs are drawn: the redraw's box, and the window is given back.
  select({0});
  messages.clear();
  bool broken = false;
  platform::setDoEventsHook([&] {
    if (!broken && w.lblProgress[0]->text() == QStringLiteral("スクリーニングを表示中")) {
      gScreeningInput[1].LongWave.Values.clear();
      broken = true;
    }
    QCoreApplication::processEvents();
  });
  w.ReDraw_スクリーニング処理();
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
  ASSERT_TRUE(broken);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("ReDraw_スクリーニング処理"), std::string::npos);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_FALSE(w.progress.shown());
  EXPECT_TRUE(w.pnlBase->isEnabled());
}

TEST_F(ScreeningWindowTest, PlanGridListsTheMWaveAndKeepsItsSumWithoutFeedingItself) {
  addRecord("long", screening_test::syntheticElevations(2000, 0.05), 0.05);
  addRecords(1);
  RecordingScreening& w = open();
  platform::TableGrid grid(w.ss計画);
  {
    const QSignalBlocker quiet(w.ss計画);
    grid.setText(3, 2, "kept");
    grid.setText(4, 2, "also kept");
  }
  select({0, 1});
  ASSERT_TRUE(w.CalcScreening());
  ASSERT_EQ(grid.maxRows(), 2000);
  const mainwindow::typScreeningInput& R = gScreeningInput[1];
  for (int r = 1; r <= 2000; ++r) ASSERT_EQ(grid.text(2, r), planning::PlanGridText(R.MiddleWave.Values[r])) << r;
  EXPECT_EQ(grid.text(3, 2), "kept");
  EXPECT_EQ(grid.text(4, 2), "also kept");
  EXPECT_EQ(grid.text(1, 2), "");

  // The user's edits: column 4 follows column 3 and column 3 follows column 4, and neither write
  // raises the other's change.
  {
    const QSignalBlocker quiet(w.ss計画);
    grid.setText(2, 5, "-1.2");
  }
  userTypes(w, 3, 5, "3");
  EXPECT_EQ(grid.text(4, 5), "1.8");
  EXPECT_EQ(grid.text(3, 5), "3");
  userTypes(w, 3, 5, "abc");
  EXPECT_EQ(grid.text(4, 5), "-1.2");
  userTypes(w, 4, 5, "5");
  EXPECT_EQ(grid.text(3, 5), "6.2");
  EXPECT_EQ(grid.text(4, 5), "5");

  // A second calculation rewrites column 2 from the (new) first selected profile only.
  select({1});
  ASSERT_TRUE(w.CalcScreening());
  EXPECT_EQ(grid.maxRows(), screening_test::kPoints);
  EXPECT_EQ(grid.text(2, 5), planning::PlanGridText(gScreeningInput[2].MiddleWave.Values[5]));
  EXPECT_EQ(grid.text(3, 5), "6.2");

  // "クリア" empties every cell and keeps the rows.
  w.cmdClear->click();
  EXPECT_EQ(grid.maxRows(), screening_test::kPoints);
  for (int r = 1; r <= grid.maxRows(); ++r)
    for (int c = 1; c <= 5; ++c) ASSERT_EQ(grid.text(c, r), "") << c << ":" << r;

  // The hidden debug gesture shows columns 4 and 5.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                    Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::sendEvent(w.ss計画->viewport(), &press);
  EXPECT_FALSE(w.ss計画->isColumnHidden(3));
  EXPECT_FALSE(w.ss計画->isColumnHidden(4));
}

TEST_F(ScreeningWindowTest, DefaultLinksLoadAndSaveTheScreeningGroups) {
  const std::string defaults = core::defaultsFilePath();
  platform::iniWrite(defaults, "スクリーニング_3波長境界値", "長波側境界値", "");
  platform::iniWrite(defaults, "スクリーニング_3波長境界値", "短波側境界値", "3.2");
  platform::iniWrite(defaults, "スクリーニング_バンド別低減ラインパラメータ", "1-Oct", "0.5");
  platform::iniWrite(defaults, "スクリーニング_バンド別低減ラインパラメータ", "2-Oct", "");
  RecordingScreening& w = open();

  // Cancel changes nothing.
  messages.answer(platform::Answer::Cancel);
  testing_support::clickWidget(w.lbl_3波長分解_初期値[0]);
  EXPECT_EQ(w.txt_3波長分解波長[0]->text().toStdString(), "25.600");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "規定値を読み込み適用します。\n\nよろしいですか？");
  EXPECT_EQ(messages.last().title, "確認");

  testing_support::clickWidget(w.lbl_3波長分解_初期値[0]);
  EXPECT_EQ(w.txt_3波長分解波長[0]->text().toStdString(), "");  // an empty value stays empty
  EXPECT_EQ(w.txt_3波長分解波長[1]->text().toStdString(), "3.200");
  testing_support::clickWidget(w.lbl_短波長初期値[0]);
  EXPECT_EQ(w.txt_低減ライン[0]->text().toStdString(), "0.50000");
  EXPECT_EQ(w.txt_低減ライン[1]->text().toStdString(), "");

  // Saving: a box that holds no number is refused before the question; blank boxes are saved empty.
  messages.clear();
  w.txt_低減ライン[2]->setText(QStringLiteral("abc"));
  testing_support::clickWidget(w.lbl_短波長初期値[1]);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "3 Octave の低減ラインは 0 以上の数値で指定して下さい。");
  w.txt_低減ライン[2]->setText(QStringLiteral("2"));
  testing_support::clickWidget(w.lbl_短波長初期値[1]);
  EXPECT_EQ(messages.last().text, "規定値として保存します。\n\nよろしいですか？");
  EXPECT_EQ(platform::iniRead(defaults, "スクリーニング_バンド別低減ラインパラメータ", "3-Oct").value_or("?"),
            "2.00000");
  EXPECT_EQ(platform::iniRead(defaults, "スクリーニング_バンド別低減ラインパラメータ", "2-Oct").value_or("?"), "");

  messages.clear();
  w.txt_3波長分解波長[0]->setText(QStringLiteral("long"));
  testing_support::clickWidget(w.lbl_3波長分解_初期値[1]);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値は数値で指定して下さい。");
  w.txt_3波長分解波長[0]->setText(QStringLiteral("40"));
  w.txt_3波長分解波長[1]->clear();
  testing_support::clickWidget(w.lbl_3波長分解_初期値[1]);
  EXPECT_EQ(platform::iniRead(defaults, "スクリーニング_3波長境界値", "長波側境界値").value_or("?"), "40.00000");
  EXPECT_EQ(platform::iniRead(defaults, "スクリーニング_3波長境界値", "短波側境界値").value_or("?"), "");
}

TEST_F(ScreeningWindowTest, ColourButtonsTakeTheChosenColourAndKeepTheirsOnCancel) {
  addRecords(2);
  RecordingScreening& w = open();
  messages.chooseColor(0x123456);
  w.cmdColor_ファイル名[1]->click();
  EXPECT_EQ(mainwindow::backColor(w.cmdColor_ファイル名[1]), 0x123456u);
  messages.chooseColor(std::nullopt);
  w.cmdColor_ファイル名[1]->click();
  EXPECT_EQ(mainwindow::backColor(w.cmdColor_ファイル名[1]), 0x123456u);
}

TEST_F(ScreeningWindowTest, LaysItselfOutFromItsClientAreaAboveTheMinimumSize) {
  addRecords(1);
  RecordingScreening& w = open();
  w.show();
  w.timResize_Timer();
  select({0});
  const auto px = [](double twips) { return mainwindow::toPixels(twips); };
  w.resize(px(16500), px(12000));
  w.timResize_Timer();
  EXPECT_EQ(widthOf(w.pnlBase), 16500);
  EXPECT_EQ(heightOf(w.pnlBase), 12000 - heightOf(w.StatusBar));
  EXPECT_EQ(topOf(w.StatusBar), heightOf(w.pnlBase));
  EXPECT_EQ(heightOf(w.SSTab1), heightOf(w.pnlBase) - 2 * topOf(w.SSTab1));
  EXPECT_EQ(mainwindow::leftOf(w.picBase[0]), mainwindow::rightOf(w.SSTab1) + 50);
  EXPECT_EQ(widthOf(w.picBase[0]), 16500 - widthOf(w.SSTab1) - 2 * topOf(w.picBase[0]));
  EXPECT_EQ(heightOf(w.picBase[0]), heightOf(w.pnlBase) - topOf(w.picBase[0]) - 50);
  EXPECT_EQ(widthOf(w.picPanel[0]), widthOf(w.picBase[0]) - widthOf(w.VScroll[0]) - 70);
  EXPECT_EQ(mainwindow::rightOf(w.cmdProfile登録) <= widthOf(w.pnlTab[1]), true);
  EXPECT_LE(mainwindow::bottomOf(w.cmdProfile登録), heightOf(w.pnlTab[1]));
  EXPECT_LT(mainwindow::bottomOf(w.ss計画), topOf(w.lblKP情報));
  EXPECT_LT(mainwindow::bottomOf(w.lblKP情報), topOf(w.cmdClear));
  EXPECT_EQ(topOf(w.cmdClear), topOf(w.cmdGo_計画));
  // The re-layout redraws the graphs.
  EXPECT_FALSE(w.picDraw[0]->isHidden());
  w.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/screening_window_large.png"));

  // Below the minimum size the window keeps its last layout.
  w.resize(px(15000), px(11000));
  w.timResize_Timer();
  EXPECT_EQ(widthOf(w.pnlBase), 16500);
}

}  // namespace
