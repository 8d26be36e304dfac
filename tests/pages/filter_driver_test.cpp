#include "pages/filter_driver.h"

#include "analysis/fft_filter.h"
#include "analysis/moving_average.h"
#include "analysis/quarter_car_reference.h"
#include "pages/analysis_window_fixture.h"

namespace {

class FilterDriver : public AnalysisWindowTest {
 protected:
  mainwindow::FilterPage& page() { return *top->page2; }
  void choose(int kind, int mode) {
    page().optフィルター計算種別[kind]->setChecked(true);
    page().optFilter[mode]->setChecked(true);
  }
  void boxes(const char* L, const char* S, const char* C = "") {
    page().txtBandFilter[0]->setText(QString::fromUtf8(L));
    page().txtBandFilter[1]->setText(QString::fromUtf8(S));
    page().txtBandFilter[2]->setText(QString::fromUtf8(C));
  }
  core::typSeries& result(int k) { return analysisOf(k).Filter; }
};

TEST_F(FilterDriver, RefusedValuesWarnOnTheirBoxAndComputeNothing) {
  addRoads(1, 200, 0.25);
  struct Case {
    int kind, mode;  // mode: the optFilter member chosen (4 and 5 in the slope group)
    const char *L, *S, *C;
    const char* message;  // nullptr: accepted
    int box;
  };
  const char* longCut = "Long CutOff wavelength > 0.0 で指定して下さい。";
  const Case cases[] = {
      {0, 3, "10", "10", "", "Long CutOff > Short CutOff で指定して下さい。", 0},
      {0, 0, "0", "abc", "", longCut, 0},
      {0, 0, "20", "", "", nullptr, 0},  // HighPass ignores the short box
      {0, 1, "", "0", "", "Short CutOff wavelength > 0.0 で指定して下さい。", 1},
      {1, 2, "50", "-1", "", "Short CutOff wavelength > 0.0 で指定して下さい。", 1},
      {2, 2, "abc", "5", "", longCut, 0},  // the IRI kind still checks the hidden cut-off mode
      {3, 4, "", "", "", nullptr, 0},      // the slope series checks no box
      {3, 5, "", "", "0", "Slope のCut値は > 0.0 で指定して下さい。", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    choose(c.kind, c.mode);
    if (c.kind == 3) page().optFilter[0]->setChecked(true);  // the cut-off group keeps its own choice
    boxes(c.L, c.S, c.C);
    result(1).Valid = false;
    messages.clear();
    const bool ok = pages::Cal_フィルター処理(*top, nullptr, true);
    EXPECT_EQ(ok, c.message == nullptr);
    EXPECT_EQ(result(1).Valid, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.message);
      EXPECT_EQ(messages.last().title, "エラー");
      EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
      QLineEdit* box = page().txtBandFilter[c.box];
      EXPECT_EQ(box->selectedText(), box->text());
    } else {
      EXPECT_EQ(messages.count(), 0u);
    }
  }
}

TEST_F(FilterDriver, MovingAverageWindowsRoundHalvesToEvenAndRefuseAnEmptyWindow) {
  addRoads(1, 120, 0.25);
  const core::typProfileAnalysis& a = analysisOf(1);
  choose(0, 0);
  struct Case {
    const char* L;
    int window;  // 0: refused
  };
  for (const Case& c : {Case{"1.125", 4}, Case{"1.375", 6}, Case{"0.125", 0}}) {
    SCOPED_TRACE(c.L);
    boxes(c.L, "");
    messages.clear();
    const bool ok = pages::Cal_フィルター処理(*top, nullptr, true);
    if (c.window == 0) {
      EXPECT_FALSE(ok);
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().title, "エラー");
      EXPECT_EQ(messages.last().text,
                "Long CutOff wavelength の移動平均点数が 1 点未満になります。\nファイル名：P1.erd");
      continue;
    }
    ASSERT_TRUE(ok);
    std::vector<double> difference, mean;
    analysis::sub移動平均計算用_観音開き作成(c.window, a.PointCount, a.Profile.Values, difference, mean);
    for (int i = 1; i <= a.PointCount; ++i) ASSERT_EQ(a.Filter.Values[i], difference[i]) << i;
    EXPECT_EQ(a.FilterCount, 120);
  }

  // LowPass uses the short cut-off alone: a blank long box does not stop it.
  choose(0, 1);
  boxes("", "2.5");
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
  std::vector<double> difference, mean;
  analysis::sub移動平均計算用_観音開き作成(10, a.PointCount, a.Profile.Values, difference, mean);
  EXPECT_EQ(a.Filter.Values[57], mean[57]);
}

TEST_F(FilterDriver, ValidResultsAreSkippedUnlessForcedAndAKindChangeClearsEveryProfile) {
  addRoads(2, 160, 0.25);
  choose(1, 0);
  boxes("10", "");
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, false));
  EXPECT_TRUE(result(1).Valid && result(2).Valid);
  const double computed = result(1).Values[1];

  result(1).Values[1] = 12345;  // marks whether the next run computes
  core::gModified = false;
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, false));
  EXPECT_EQ(result(1).Values[1], 12345);
  EXPECT_TRUE(core::gModified);
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
  EXPECT_EQ(result(1).Values[1], computed);

  // The IRI and slope kinds compute at every run.
  choose(3, 4);
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, false));
  result(2).Values[3] = 12345;
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, false));
  EXPECT_EQ(result(2).Values[3], (analysisOf(2).Profile.Values[4] - analysisOf(2).Profile.Values[3]) / 0.25);

  // A kind change clears every profile's result, selected or not.
  select(page().lstFilter, {0});
  pages::optフィルター計算種別_Click(*top, 0);
  EXPECT_FALSE(result(1).Valid);
  EXPECT_FALSE(result(2).Valid);
  EXPECT_FALSE(top->Frame_Comm[5]->isHidden());
  EXPECT_TRUE(top->Frame_Comm[30]->isHidden());

  // An empty selection computes nothing and does not mark the project.
  select(page().lstFilter, {});
  core::gModified = false;
  EXPECT_TRUE(pages::Cal_フィルター処理(*top, page().lstFilter, true));
  EXPECT_FALSE(core::gModified);
  EXPECT_FALSE(result(1).Valid);
}

TEST_F(FilterDriver, ConvergenceLoopEndsAsItsLimitsSay) {
  addRoads(1, 300, 0.25);
  const core::typProfileAnalysis& a = analysisOf(1);
  choose(1, 2);
  boxes("20", "2");
  page().chk_FFT収束演算->setChecked(true);
  // The filter applied `passes` times over its own output.
  auto repeated = [&](int passes, int mode, double L, double S) {
    std::vector<double> values = a.Profile.Values;
    core::typSeries filtered, removed;
    int counter = 0;
    for (int k = 1; k <= passes; ++k) {
      EXPECT_TRUE(analysis::Cal_FFTフィルタ_単体処理(counter, k, a.PointCount, a.FFTLength, a.FFTLength2, 0.25, mode, L,
                                                     S, values, filtered, removed));
      values = filtered.Values;
    }
    return values;
  };
  struct Case {
    const char* settings;
    int passes;
  };
  const Case cases[] = {
      {"[収束判定値]\r\n最大収束回数=1\r\n", 1},
      {"[収束判定値]\r\n最大収束回数=3\r\n標準偏差比=0\r\n", 3},    // no ratio is below 0
      {"[収束判定値]\r\n最大収束回数=4\r\n標準偏差比=abc\r\n", 4},  // not a number reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    writeSettings(c.settings);
    ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
    EXPECT_EQ(a.Filter.Values, repeated(c.passes, 2, 20, 2));
    EXPECT_TRUE(a.Filter.Valid);
  }

  // A pass that removes nothing has converged: LowPass above every line's wavelength.
  writeSettings("[収束判定値]\r\n最大収束回数=5\r\n");
  choose(1, 1);
  boxes("", "0.01");
  ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(a.Filter.Values, repeated(1, 1, 0, 0.01));

  // No pass allowed: refused with a warning, nothing computed.
  writeSettings("[収束判定値]\r\n最大収束回数=0\r\n");
  analysisOf(1).Filter.Valid = false;
  EXPECT_FALSE(pages::Cal_フィルター処理(*top, nullptr, true));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_FALSE(a.Filter.Valid);
  expectIdle();
}

TEST_F(FilterDriver, ListClickDrawsProposesTheNameAndReportsAFailureWithoutMarkingIt) {
  addRoads(2, 40, 0.25);
  int drawn = 0;
  top->routines.ReDraw_Filter = [&] { ++drawn; };
  choose(0, 2);
  boxes(" 5 ", "1.5");
  select(page().lstFilter, {1});
  pages::lstFilter_Click(*top);
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(analysisOf(2).Filter.Valid);
  EXPECT_FALSE(analysisOf(1).Filter.Valid);
  EXPECT_EQ(page().txtTitle移動平均->text(), QStringLiteral("P2_MABP1.5-5m"));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[0]));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdProfile登録[1]));

  // A window longer than the profile: the profile is named as too short, keeps no result of the
  // earlier run, and is drawn without one; the panel is closed.
  boxes("100", "1.5");
  analysisOf(2).Filter.Valid = false;
  drawn = 0;
  pages::lstFilter_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "プロファイル「P2」は短すぎるため、フィルター処理できません。\n\n"
            "フィルター処理には 50 m 以上の長さが必要です（このプロファイルは 9.75 m）。");
  EXPECT_FALSE(analysisOf(2).Filter.Valid);
  EXPECT_TRUE(analysisOf(2).Filter.Values.empty());
  EXPECT_EQ(drawn, 1);
  expectIdle();
}

// The IRI kind shows the quarter car's signed response: a 5 mm sinusoid of 15.8 m at 0.25 m, clicked
// in the list, against the car's transfer function (the response leads the slope by about 64 degrees).
TEST_F(FilterDriver, TheIriKindShowsTheSignedResponseOfTheQuarterCar) {
  const double pitch = 0.25, wavelength = 15.8;
  const std::vector<double> sine = quarter_car_reference::sineProfile(1601, pitch, wavelength, 5.0);
  ASSERT_TRUE(add({erdFile("S", pitch, sine)}));
  choose(2, 0);
  boxes("30", "3");
  select(page().lstFilter, {0});
  pages::lstFilter_Click(*top);
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const core::typProfileAnalysis& a = analysisOf(1);
  ASSERT_TRUE(a.Filter.Valid);
  ASSERT_EQ(a.FilterCount, 1600);
  // From 200 m on the start has died away; the amplitude is about 3.05.
  for (int i = 800; i <= a.FilterCount; ++i)
    ASSERT_NEAR(a.Filter.Values[static_cast<size_t>(i)], quarter_car_reference::sineResponse(i, pitch, wavelength, 5.0),
                0.01)
        << i;
}

TEST_F(FilterDriver, ResultNameSuffixFollowsTheOptions) {
  struct Case {
    int kind, mode;
    const char* suffix;
  };
  boxes(" 50 ", "10 ");
  const Case cases[] = {{0, 0, "_MAHP50m"},    {0, 1, "_MALP10m"}, {0, 2, "_MABP10-50m"},
                        {0, 3, "_MABC10-50m"}, {1, 0, "_FTHP50m"}, {1, 3, "_FTBC10-50m"},
                        {2, 1, "_IRI_"},       {3, 4, "_Slope_"},  {3, 5, "_SLHC_"}};
  for (const Case& c : cases) {
    choose(c.kind, c.mode);
    EXPECT_EQ(pages::filterResultSuffix(*top), c.suffix) << c.kind << " " << c.mode;
  }
}

}  // namespace
