// The three-wavelength and S-wave pages as a user meets them: a public road profile registered, the
// repair-study mode switched on from the mode menu, both pages run with the shipped settings.
#include "analysis/iri_test_support.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "graph/graph_records.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace {

class StudyPagesEndToEnd : public ProfileWindowTest {};

void screenshot(mainwindow::frmTop& top, const std::string& name) {
  top.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
}

int shown(const mainwindow::ControlArray<mainwindow::GraphPicture>& panes) {
  int count = 0;
  for (int i : panes.indexes())
    if (panes[i]->isVisibleTo(panes[i]->parentWidget())) ++count;
  return count;
}

TEST_F(StudyPagesEndToEnd, APublicProfileOnTheThreeWavelengthAndSWavePages) {
  std::filesystem::create_directories(core::gAppPath);
  for (const char* name : {"KORVELPREC.ini", "Default.ini"}) {
    std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  application::installAllRoutines(*top);
  core::InitCalcCond();
  core::g計算条件.補修IRI = iri_test::referenceParams();
  top->set計算条件表示();
  ASSERT_TRUE(add({profileFile("profile_1.erd")}));
  top->show();
  top->resize(1280, 860);
  top->timResize_Timer();

  // The mode menu shows the repair-study pages.
  EXPECT_FALSE(top->pageVisible(10));
  top->mnuBunseki->trigger();
  ASSERT_TRUE(top->pageVisible(10));
  ASSERT_TRUE(top->pageVisible(12));

  top->setCurrentPage(10);
  mainwindow::ThreeWavePage& three = *top->page10;
  EXPECT_EQ(three.txt_3波長分解波長[0]->text(), "51.200");
  three.lst3波長分解->item(0)->setSelected(true);
  three.cmdGo_3波長分解->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(three.pic3波長分解), 6);
  EXPECT_GT(testing_support::nonWhitePixels(three.pic3波長分解[5]->grab().toImage()), 1000);
  EXPECT_FALSE(top->needsRedraw(10));
  screenshot(*top, "repair_three_wavelength_page.png");

  // The S-wave page with lines on the three shortest bands (the profile is smooth: S is about
  // 0.002 mm), both views.
  top->setCurrentPage(12);
  mainwindow::SWavePage& page = *top->page12;
  for (int band : {7, 8, 9}) page.txt_短波長ライン[band - 1]->setText(QStringLiteral("0.0005"));
  page.lst短波長->item(0)->setSelected(true);
  page.cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(page.pic短波長), 10);
  EXPECT_FALSE(top->needsRedraw(12));
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(top->progress.shown());
  const core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  ASSERT_TRUE(study.SDashSet.IRI.Valid);
  EXPECT_LT(study.SDashSet.Wave.Stat.StdDev, study.SSet.Wave.Stat.StdDev);
  EXPECT_LT(study.SDashSet.IRIValue, study.SSet.IRIValue);
  screenshot(*top, "repair_s_wave_page_bands.png");

  page.Opt短波長[1]->click();
  page.cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(page.pic短波長), 10);
  EXPECT_EQ(graph::gFrameS波[10].Picture, page.pic短波長[9]);
  screenshot(*top, "repair_s_wave_page_iri.png");
}

}  // namespace
