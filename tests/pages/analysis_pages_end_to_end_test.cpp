// The octave and IRI pages as a user meets them: the two wheel paths of a public profile registered, each page run
// with the shipped settings, screenshots kept, and option changes recomputing only what is stale.
#include "pages/analysis_window_fixture.h"

#include <QPushButton>

namespace {

class AnalysisPagesEndToEnd : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    useShippedSettings();
  }
  int shown(mainwindow::ControlArray<mainwindow::GraphPicture>& pictures) {
    int n = 0;
    for (int i : pictures.indexes()) n += pictures[i]->isHidden() ? 0 : 1;
    return n;
  }
  void keep(const std::string& name) {
    top->grab().save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
  }
};

TEST_F(AnalysisPagesEndToEnd, OctaveAndIriPagesOfTwoWheelPaths) {
  ASSERT_TRUE(add(publicWheelPaths()));
  top->show();
  layOut();

  top->setCurrentPage(3);
  select(top->page3->lstプロファイル分解, {0, 1});
  top->page3->cmdGo_OctBand->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(top->page3->picプロファイル分解), 11);  // profile, sum and every band
  keep("octave_page_two_profiles.png");

  top->setCurrentPage(6);
  select(top->page6->lstIRI, {0, 1});
  top->page6->cmdGo_IRI->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(top->page6->picIRI), 13);
  EXPECT_TRUE(analysisOf(1).IRI10m.Valid && analysisOf(2).IRI10m.Valid);
  keep("iri_page_two_profiles.png");
  expectIdle();

  // A new evaluation length recomputes the IRI, not the octave split.
  analysisOf(1).OctaveBands[4].Values[5] = 12345;
  analysisOf(1).IRI10m.Values[1] = 12345;
  top->page6->txt_IRI評価値->setText(QStringLiteral("20"));
  top->page6->cmdGo_IRI->click();
  EXPECT_EQ(analysisOf(1).OctaveBands[4].Values[5], 12345);
  EXPECT_NE(analysisOf(1).IRI10m.Values[1], 12345);
  EXPECT_EQ(analysisOf(2).IRIEvalLength, 20);

  // The converging split makes every split stale, and a new split makes the IRI stale.
  top->setCurrentPage(2);
  top->page2->chk_FFT収束演算->click();
  top->setCurrentPage(3);
  select(top->page3->lstプロファイル分解, {0});
  top->page3->cmdGo_OctBand->click();
  EXPECT_NE(analysisOf(1).OctaveBands[4].Values[5], 12345);
  EXPECT_FALSE(analysisOf(1).IRI10m.Valid);
  EXPECT_FALSE(analysisOf(2).OctaveBands[1].Valid);  // not selected: stale until next shown
  analysisOf(1).IRI10m.Values[1] = 12345;
  top->setCurrentPage(6);
  top->page6->cmdGo_IRI->click();
  EXPECT_NE(analysisOf(1).IRI10m.Values[1], 12345);
  EXPECT_TRUE(analysisOf(2).OctaveBands[1].Valid);
  EXPECT_EQ(messages.count(), 0u);
  keep("iri_page_converging_split.png");
}

TEST_F(AnalysisPagesEndToEnd, FilterBandReductionAndPsdPagesOfTwoWheelPaths) {
  core::InitCalcCond();  // the shipped defaults, with their display colours
  ASSERT_TRUE(add(publicWheelPaths()));
  top->show();
  layOut();

  // The Filter page in each cut-off mode: a list click filters and draws.
  top->setCurrentPage(2);
  top->page2->optフィルター計算種別[1]->click();
  top->page2->txtBandFilter[0]->setText(QStringLiteral("30"));
  top->page2->txtBandFilter[1]->setText(QStringLiteral("3"));
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    top->page2->optFilter[mode]->click();
    EXPECT_FALSE(analysisOf(1).Filter.Valid);
    select(top->page2->lstFilter, {});
    top->page2->lstFilter->setCurrentRow(mode % 2);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    EXPECT_TRUE(analysisOf(mode % 2 + 1).Filter.Valid);
    EXPECT_TRUE(top->cmdMakeErd[0]->isEnabled());
    EXPECT_GT(graph::gFrameFilter.PlotWidth, 0.0);
    keep("filter_page_mode" + std::to_string(mode) + ".png");
  }
  expectIdle();

  // The band-wise reduction page with two line values.
  top->setCurrentPage(4);
  for (int b = 0; b < 9; ++b) top->page4->txt_バンド別低減ライン[b]->clear();  // blank: the band passes
  top->page4->txt_バンド別低減ライン[2]->setText(QStringLiteral("2.0"));
  top->page4->txt_バンド別低減ライン[6]->setText(QStringLiteral("0.5"));
  for (int row : {0, 1}) top->page4->lstバンド別低減->item(row)->setSelected(true);  // enables the run button
  top->page4->cmdGo_バンド別低減->click();
  EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
  EXPECT_EQ(shown(top->page4->picバンド別低減), 11);
  for (int k : {1, 2}) {
    const core::typProfileAnalysis& a = analysisOf(k);
    ASSERT_TRUE(a.BandReduction[1].Valid);
    double peak = 0;
    for (size_t i = 1; i < a.BandReduction[3].Values.size(); ++i)
      peak = std::max(peak, std::abs(a.BandReduction[3].Values[i]));
    EXPECT_LE(peak, 2.0 + 1e-12);
  }
  EXPECT_TRUE(top->cmdMakeErd[2]->isEnabled());
  keep("band_reduction_page_two_profiles.png");
  expectIdle();

  // The PSD page (hidden at start-up, shown here): spectra, then ratios with the octave colours.
  top->setPageVisible(5, true);
  top->setCurrentPage(5);
  top->page5->chkPSD色分け表示->setChecked(true);
  select(top->page5->lstPSD, {0});
  top->page5->lstPSD->item(1)->setSelected(true);
  EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
  EXPECT_TRUE(analysisOf(1).PSD.Valid && analysisOf(2).PSD.Valid);
  EXPECT_TRUE(top->page5->chkPSD比->isEnabled());
  EXPECT_TRUE(top->page5->fra_PSD凡例->isVisible());
  keep("psd_page_two_profiles.png");
  top->page5->chkPSD比->click();
  EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
  keep("psd_page_ratio.png");
  expectIdle();
}

}  // namespace
