/*
 * Tests the PSD page against synthetic road profiles that the fixture registers and computes
 * through Cal_PSD. The tests check the curve series from psdSeries and psdCurves, the graph texts
 * taken from settings, the smoothing input check, recomputation after new calculation conditions,
 * octave colours and legend captions, and the export button after a removal. Each test starts from
 * a laid-out window. addSpectra must run before psd(k) or colourOf(k) is read, since it fills the
 * list and the stored analyses those helpers read.
 */
#include "pages/psd_page.h"

#include "analysis/psd_smoothing.h"
#include "graph/graph_fixtures.h"
#include "pages/analysis_window_fixture.h"
#include "pages/profile_page.h"
#include "pages/psd_iri_drivers.h"
#include "mainwindow/main_window_tools.h"
#include "support/qt_test_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class PsdPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
  }
  // page5 is the PSD page that every test here drives.
  mainwindow::PsdPage& page() { return *top->page5; }
  // Registers profiles of the given sample counts and steps and computes their spectra.
  void addSpectra(std::initializer_list<std::pair<int, double>> profiles) {
    std::vector<std::string> paths;
    // k numbers the profiles from 1 (P1, P2, …) and varies the third argument of road per profile
    // (0.7, 1.4, …).
    int k = 0;
    for (const auto& [n, step] : profiles) {
      ++k;
      paths.push_back(erdFile("P" + std::to_string(k), step, road(n, step, k * 0.7)));
    }
    ASSERT_TRUE(add(paths));
    std::vector<int> rows;
    // Rows 0 to k-1 are taken to be the profiles just added, in the order given.
    for (int row = 0; row < k; ++row) rows.push_back(row);
    // The empty choice clears the selection first, so that only the new rows are selected and
    // computed in one Cal_PSD call.
    select(page().lstPSD, {});
    for (int row : rows) page().lstPSD->item(row)->setSelected(true);
    ASSERT_TRUE(pages::Cal_PSD(*top, page().lstPSD, true));
    // Cleared so that each test counts only the messages its own steps raise.
    messages.clear();
  }
  // k is the 1-based profile number, while the colour buttons are indexed from 0, hence k - 1.
  int colourOf(int k) { return static_cast<int>(mainwindow::backColor(page().cmdColor_PSD[k - 1])); }
  const std::vector<double>& psd(int k) { return analysisOf(k).PSD.Values; }
};

TEST_F(PsdPage, SpectrumCurvesRunFromTheLowestLineToNyquist) {
  addSpectra({{200, 0.25}});
  const core::typProfile& p = project().Profiles[1];
  const graph::typGraphSeries waves = pages::psdSeries(p, true, 0x123456);
  const graph::typGraphSeries lengths = pages::psdSeries(p, false, 0x123456);
  // 200 samples give N = 256, which yields 128 lines for the curve.
  ASSERT_EQ(waves.PointCount, 128);  // N = 256
  EXPECT_DOUBLE_EQ(waves.Points[1].X, 1 / (256 * 0.25));
  EXPECT_DOUBLE_EQ(waves.Points[128].X, 1 / (2 * 0.25));
  EXPECT_DOUBLE_EQ(lengths.Points[1].X, 256 * 0.25);
  EXPECT_DOUBLE_EQ(lengths.Points[128].X, 2 * 0.25);
  // Series point m takes spectrum index m + 1 of the stored values.
  for (int m : {1, 17, 128}) EXPECT_EQ(waves.Points[static_cast<size_t>(m)].Y, psd(1)[static_cast<size_t>(m) + 1]);
  EXPECT_EQ(waves.XMin, waves.Points[1].X);
  // The longest wavelength, 256 × 0.25 = 64 m, bounds the wavelength axis.
  EXPECT_EQ(lengths.XMax, 64.0);
  EXPECT_EQ(waves.LineColor, 0x123456);

  core::typProfile never;
  // A profile whose spectrum was never computed is refused with RunTimeError rather than drawn.
  EXPECT_THROW(pages::psdSeries(never, true, 0), core::RunTimeError);
}

TEST_F(PsdPage, RatiosPairOnlySpectraOfTheReferencesLengthAndPitch) {
  // P2 has another FFT length, P4 the reference's length at another pitch: neither is paired.
  addSpectra({{200, 0.25}, {100, 0.25}, {210, 0.25}, {200, 0.5}});
  // Profile 1 is the reference, and curves are indexed from 1, so a size of 2 means P3's ratio is
  // the only curve.
  const std::vector<graph::typGraphSeries> curves = pages::psdCurves(*top, {1, 2, 3, 4}, {}, true, true);
  ASSERT_EQ(curves.size(), 2u);
  const graph::typGraphSeries& c = curves[1];
  EXPECT_EQ(c.LineColor, colourOf(3));
  ASSERT_EQ(c.PointCount, 128);
  for (int i = 1; i <= 128; ++i) {
    const size_t at = static_cast<size_t>(i) + 1;
    // Each point is the square root of the power ratio at the same line, with the reference as
    // divisor.
    EXPECT_EQ(c.Points[static_cast<size_t>(i)].Y, std::sqrt(psd(3)[at] / psd(1)[at])) << i;
    EXPECT_DOUBLE_EQ(c.Points[static_cast<size_t>(i)].X, i / (256 * 0.25)) << i;
  }

  // A zero line of the reference gives an empty point, left out of the ranges.
  analysisOf(1).PSD.Values[6] = 0;
  const graph::typGraphSeries holed = pages::psdCurves(*top, {1, 3}, {}, true, false)[1];
  EXPECT_EQ(holed.Points[5].Y, core::kUnset);
  EXPECT_TRUE(std::isfinite(holed.YMin) && holed.YMin >= 0);
  // The point keeps its X even without a Y: 256 × 0.25 / 5 = 12.8 m in wavelengths.
  EXPECT_DOUBLE_EQ(holed.Points[5].X, 256 * 0.25 / 5);

  // No partner: no curve; the page then shows an empty graph without a message.
  EXPECT_EQ(pages::psdCurves(*top, {1, 2}, {}, true, true).size(), 1u);
  select(page().lstPSD, {0, 1});
  page().chkPSD比->setChecked(true);
  // With a ratio that pairs nothing, the redraw still clears the flag and raises no message.
  top->setNeedsRedraw(5, true);
  pages::Redraw_PSD(*top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_FALSE(top->needsRedraw(5));
}

TEST_F(PsdPage, SmoothedCurvesUseTheBandsOfTheReference) {
  addSpectra({{300, 0.25}, {290, 0.25}});
  // The same three parameters are passed to Cal_PSD平滑化 below, so the expected bands match the
  // page's.
  const pages::PsdSmoothing smoothing{true, 1, 1, 3};
  const auto bands = [&](int k) {
    const core::typERDHeader& h = project().Profiles[static_cast<size_t>(k)].ERDHeader;
    int count = 0;
    std::vector<core::typComplex> points;
    // points is indexed from 1: Re holds a band's wave number and Im its smoothed power.
    analysis::Cal_PSD平滑化(h.NumSamples, h.Elevations, h.Step, 1, 1, 3, count, points);
    return points;
  };
  const std::vector<core::typComplex> r = bands(1), q = bands(2);
  const int K = static_cast<int>(r.size()) - 1;
  ASSERT_GT(K, 3);
  // Both profiles must give the same band count K for the ratio to pair band by band.
  ASSERT_EQ(static_cast<int>(q.size()) - 1, K);

  // The spectrum leaves the first band out; the ratio keeps it.
  const graph::typGraphSeries spectrum = pages::psdCurves(*top, {2}, smoothing, false, true)[1];
  ASSERT_EQ(spectrum.PointCount, K - 1);
  // The spectrum's point 1 is band 2, so it has K - 1 points.
  EXPECT_EQ(spectrum.Points[1].X, q[2].Re);
  EXPECT_EQ(spectrum.Points[1].Y, q[2].Im);
  const graph::typGraphSeries ratio = pages::psdCurves(*top, {1, 2}, smoothing, true, false)[1];
  ASSERT_EQ(ratio.PointCount, K);
  for (int i = 1; i <= K; ++i) {
    const size_t at = static_cast<size_t>(i);
    // In wavelengths X is the inverse of the reference band's wave number.
    EXPECT_EQ(ratio.Points[at].X, 1 / r[at].Re) << i;
    EXPECT_EQ(ratio.Points[at].Y, std::sqrt(q[at].Im / r[at].Im)) << i;
  }
}

TEST_F(PsdPage, GraphTextsComeFromTheOptionOfTheModeAndAxis) {
  addSpectra({{200, 0.25}, {200, 0.25}});
  // The wavelength spectrum and the wave-number ratio each take their axis texts and title from
  // the key of their mode.
  writeSettings(
      "[PSD_表示オプション]\r\nPSD_波長=波長,密度,スペクトル図,1,0,20\r\nPSD比_周波数=波数,比,比率図,0,0,0\r\n");
  select(page().lstPSD, {0, 1});
  const auto texts = [&] {
    // Print mode 2 sends the redraw to the SVG file read back below; it is reset so later drawing
    // goes to the screen.
    graph::gPrintMode = 2;
    pages::Redraw_PSD(*top);
    graph::gPrintMode = 0;
    return graph_testing::svgTexts(core::gMyPicturesPath + "/Veltrane/Veltrane.svg");
  };
  // optPsdUnit[1] selects wavelengths, recorded as gPSD周波数表示 = 0; optPsdUnit[0] selects wave
  // numbers, recorded as 1.
  page().optPsdUnit[1]->setChecked(true);
  std::vector<std::string> t = texts();
  // The title is laid out one glyph at a time.
  EXPECT_NE(graph_testing::joinTexts(t).find("スペクトル図"), std::string::npos);
  for (const char* text : {"波長", "密度", "(m^2・m/cycle)"})
    EXPECT_TRUE(graph_testing::hasText(t, text)) << text << " in " << graph_testing::joinTexts(t);
  EXPECT_FALSE(graph_testing::hasText(t, "(KP)"));
  EXPECT_EQ(core::g表示オプション.gPSD周波数表示, 0);

  page().chkPSD比->setChecked(true);
  page().optPsdUnit[0]->setChecked(true);
  t = texts();
  EXPECT_NE(graph_testing::joinTexts(t).find("比率図"), std::string::npos);
  for (const char* text : {"波数", "比"})
    EXPECT_TRUE(graph_testing::hasText(t, text)) << text << " in " << graph_testing::joinTexts(t);
  EXPECT_FALSE(graph_testing::hasText(t, "(m^2・m/cycle)"));
  EXPECT_EQ(core::g表示オプション.gPSD周波数表示, 1);
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PsdPage, BandsPerOctaveMustBePositiveWhenSmoothing) {
  addSpectra({{200, 0.25}});
  select(page().lstPSD, {0});
  top->setNeedsRedraw(5, true);
  page().chk平滑化->setChecked(true);
  // Zero, a negative number and text are all refused with the same warning, and the page stays
  // marked for redraw.
  for (const char* text : {"0", "-3", "abc"}) {
    messages.clear();
    page().txt_平滑化処理->setText(QString::fromUtf8(text));
    pages::Redraw_PSD(*top);
    ASSERT_EQ(messages.count(), 1u) << text;
    EXPECT_EQ(messages.last().text, "BandsPerOctave値はゼロより大きく指定してください。");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_TRUE(top->needsRedraw(5));
  }
  // Smoothing off: the box is not read.
  messages.clear();
  page().chk平滑化->setChecked(false);
  pages::Redraw_PSD(*top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_FALSE(top->needsRedraw(5));
}

// Applied calculation conditions drop the stored spectra: the page computes them again with its
// options when it is shown next, and draws without an error.
TEST_F(PsdPage, ShownAfterAChangeOfConditionsTheSpectraAreComputedAgain) {
  // Installs the menu actions, including the conditions menu triggered below.
  mainwindow::installTools(*top);
  // Default.ini is written in CP932.
  testing_support::writeFile(core::gAppPath + "/Default.ini",
                             *platform::tryToCp932("[移動平均パラメータ]\r\nLongCutOffWavelength=40\r\n"));
  addSpectra({{200, 0.25}, {200, 0.25}});
  top->setPageVisible(5, true);
  top->setCurrentPage(5);
  ASSERT_EQ(messages.count(), 0u);
  const std::vector<double> before = psd(2);
  top->setCurrentPage(1);

  // trigger() blocks while the modal dialog runs, so the timer fills in the dialog once its event
  // loop starts.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    testing_support::child<QLineEdit>(*dialog, "txt_IRI(0)")->setText("72");
    testing_support::child<QPushButton>(*dialog, "cmdOK")->click();
  });
  top->mnu計算条件の設定->trigger();
  // Applying the conditions drops the stored spectra and marks page 5 for redraw.
  ASSERT_FALSE(analysisOf(1).PSD.Valid);
  ASSERT_TRUE(top->needsRedraw(5));

  // Cleared so the pixel count below sees only the new drawing.
  mainwindow::clearPicture(page().picPSD);
  top->setCurrentPage(5);
  EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
  EXPECT_TRUE(analysisOf(1).PSD.Valid && analysisOf(2).PSD.Valid);
  // The spectra come out equal, since the PSD options did not change.
  EXPECT_EQ(psd(2), before);
  EXPECT_FALSE(top->needsRedraw(5));
  EXPECT_GT(testing_support::nonWhitePixels(page().picPSD->snapshot()), 500);
}

TEST_F(PsdPage, OctaveColoursAndLegendCaptions) {
  // Entries are missing a field, hold a non-number, are empty or are complete.
  writeSettings(
      "[PSD_表示オプション]\r\n1-Oct_Color=255,0\r\n3-Oct_Color=x,10,20\r\n4-Oct_Color=\r\n5-Oct_Color=1,2,3\r\n");
  EXPECT_EQ(pages::octaveColour(1), 0xFF00FF);  // red 255, green 0, blue 255
  EXPECT_EQ(pages::octaveColour(2), 0xFFFF00);  // absent: red 0, green and blue 255
  // x reads as 0 red, with green 10 and blue 20, packed with red in the low byte: 0x140A00.
  EXPECT_EQ(pages::octaveColour(3), 0x140A00);
  // An empty entry falls back to the same colour as an absent one.
  EXPECT_EQ(pages::octaveColour(4), 0xFFFF00);
  EXPECT_EQ(pages::octaveColour(5), 0x030201);

  // Band n spans 102.4 / 2^n to 102.4 / 2^(n-1) m, and the wave numbers are their inverses rounded
  // to two decimals, e.g. 1/51.2 ≈ 0.02.
  const char* const wavelengths[] = {"51.2～102.4 m", "25.6～51.2 m", "12.8～25.6 m", "6.4～12.8 m", "3.2～6.4 m",
                                     "1.6～3.2 m",    "0.8～1.6 m",   "0.4～0.8 m",   "0.2～0.4 m"};
  const char* const waveNumbers[] = {"0.02～0.01 cycle/m", "0.04～0.02 cycle/m", "0.08～0.04 cycle/m",
                                     "0.16～0.08 cycle/m", "0.31～0.16 cycle/m", "0.63～0.31 cycle/m",
                                     "1.25～0.63 cycle/m", "2.50～1.25 cycle/m", "5.00～2.50 cycle/m"};
  // Colouring off still fills the captions and colours.
  page().chkPSD色分け表示->setChecked(false);
  page().optPsdUnit[1]->setChecked(true);
  pages::Draw_PSD凡例(*top);
  for (int n = 0; n < 9; ++n) EXPECT_EQ(page().lblOct凡例値[n]->text().toStdString(), wavelengths[n]) << n;
  EXPECT_EQ(mainwindow::backColor(page().lblOct凡例[4]), 0x030201u);  // coloured while hidden too
  page().optPsdUnit[0]->setChecked(true);
  pages::Draw_PSD凡例(*top);
  for (int n = 0; n < 9; ++n) EXPECT_EQ(page().lblOct凡例値[n]->text().toStdString(), waveNumbers[n]) << n;
}

// 登録解除 refills the PSD list with nothing chosen and clears its graph, whichever profile goes:
// nothing is left for the page's export, whose button is disabled until a profile is chosen again.
TEST_F(PsdPage, ARemovalLeavesTheExportDisabledUntilAProfileIsChosenAgain) {
  pages::installProfilePage(*top);
  addRoads(3, 400, 0.25);
  struct Case {
    const char* what;
    int shown, removed;  // rows of the PSD page and of the Profile page
  };
  // A removal either takes the profile shown on the PSD page or leaves it in place.
  for (const Case& c : {Case{"the profile shown", 0, 0}, Case{"another profile", 0, 1}}) {
    SCOPED_TRACE(c.what);
    top->setCurrentPage(5);
    choose(page().lstPSD, {c.shown});
    // With a row chosen, the PSD export button is enabled.
    ASSERT_TRUE(top->cmdMakeErd[3]->isEnabled());
    top->setCurrentPage(1);
    choose(top->page1->lstProfile, {c.removed});
    // Confirms the removal prompt.
    messages.answer(platform::Answer::Yes);
    press(top->page1->cmdProfileEdit[4]);
    top->setCurrentPage(5);
    EXPECT_TRUE(page().lstPSD->selectedItems().isEmpty());
    EXPECT_FALSE(top->cmdMakeErd[3]->isEnabled());
  }
  choose(page().lstPSD, {0});
  EXPECT_TRUE(top->cmdMakeErd[3]->isEnabled());
}

}  // namespace
