// The octave and IRI pages as a user meets them: the two wheel paths of a public profile registered, each page run
// with the shipped settings, screenshots kept, and option changes recomputing only what is stale.
#include "pages/analysis_window_fixture.h"

#include <QPushButton>

namespace {

class AnalysisPagesEndToEnd : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    for (const char* name : {"KORVELPREC.ini", "Default.ini"})
      std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    core::ReadGeneral();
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
  analysisOf(1).OctaveBands[4].Values[5].Re = 12345;
  analysisOf(1).IRI10m.Values[1] = 12345;
  top->page6->txt_IRI評価値->setText(QStringLiteral("20"));
  top->page6->cmdGo_IRI->click();
  EXPECT_EQ(analysisOf(1).OctaveBands[4].Values[5].Re, 12345);
  EXPECT_NE(analysisOf(1).IRI10m.Values[1], 12345);
  EXPECT_EQ(analysisOf(2).IRIEvalLength, 20);

  // The converging split makes every split stale, and a new split makes the IRI stale.
  top->setCurrentPage(2);
  top->page2->chk_FFT収束演算->click();
  top->setCurrentPage(3);
  select(top->page3->lstプロファイル分解, {0});
  top->page3->cmdGo_OctBand->click();
  EXPECT_NE(analysisOf(1).OctaveBands[4].Values[5].Re, 12345);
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

}  // namespace
