// The three-wavelength and S-wave pages as a user meets them: a public road profile registered, the
// repair-study mode switched on from the mode menu, both pages run with the shipped settings.
#include "analysis/iri_test_support.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "graph/graph_records.h"
#include "profiles/profile_window_fixture.h"
#include "platform/qt/table_grid.h"
#include "repair/study_target_commands.h"
#include "repair_test_support.h"
#include "study_pages_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace {

using StudyPagesEndToEnd = study_pages_test::PublicProfileStudy;

// Grabs the whole main window and saves it as a PNG in the test output directory, under `name`.
void screenshot(mainwindow::frmTop& top, const std::string& name) {
  top.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
}

// Counts the panes visible relative to their own parent, so a pane the page would show counts even
// when that page is not the current tab.
int shown(const mainwindow::ControlArray<mainwindow::GraphPicture>& panes) {
  int count = 0;
  for (int i : panes.indexes())
    if (panes[i]->isVisibleTo(panes[i]->parentWidget())) ++count;
  return count;
}

TEST_F(StudyPagesEndToEnd, APublicProfileOnTheThreeWavelengthAndSWavePages) {
  openWithPublicProfile();
  // The mode menu shows the repair-study pages.
  EXPECT_FALSE(top->pageVisible(10));
  // Triggering the mode menu action is what makes the repair-study pages 10 and 12 visible.
  top->mnuBunseki->trigger();
  ASSERT_TRUE(top->pageVisible(10));
  ASSERT_TRUE(top->pageVisible(12));

  top->setCurrentPage(10);
  mainwindow::ThreeWavePage& three = *top->page10;
  EXPECT_EQ(three.txt_3波長分解波長[0]->text(), "51.200");
  three.lst3波長分解->item(0)->setSelected(true);
  three.cmdGo_3波長分解->click();
  ASSERT_EQ(messages.count(), 0u);
  // All six panes of the split are shown, and the last one must have more than 1000 non-white
  // pixels, so it was actually drawn rather than only sized.
  EXPECT_EQ(shown(three.pic3波長分解), 6);
  EXPECT_GT(testing_support::nonWhitePixels(three.pic3波長分解[5]->grab().toImage()), 1000);
  EXPECT_FALSE(top->needsRedraw(10));
  screenshot(*top, "repair_three_wavelength_page.png");

  // The S-wave page with lines on the three shortest bands (the profile is smooth: S is about
  // 0.002 mm), both views.
  top->setCurrentPage(12);
  mainwindow::SWavePage& page = *top->page12;
  // The band boxes are zero-based, so bands 7 to 9 sit at indexes 6 to 8. A line of 0.0005 lies
  // below the S size of about 0.002 mm, so S' and its IRI must come out smaller than S.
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

  // Option 1 switches the page to its IRI view. Graph frames are one-based and panes zero-based,
  // so frame 10 draws in pane 9.
  page.Opt短波長[1]->click();
  page.cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(page.pic短波長), 10);
  EXPECT_EQ(graph::gFrameS波[10].Picture, page.pic短波長[9]);
  screenshot(*top, "repair_s_wave_page_iri.png");
}

TEST_F(StudyPagesEndToEnd, AStudyTargetFromTheSplitToAnIdealShapeProfile) {
  openWithPublicProfile();
  top->mnuBunseki->trigger();
  top->setCurrentPage(10);
  top->page10->lst3波長分解->item(0)->setSelected(true);
  top->page10->cmdGo_3波長分解->click();
  ASSERT_EQ(messages.count(), 0u);

  // Page 11: the M wave drawn, then a study target begun in thickness adjustment with two tops
  // left out of the line, and saved.
  top->setCurrentPage(11);
  mainwindow::MWavePage& middle = *top->page11;
  middle.lst中波長->item(0)->setSelected(true);
  middle.cmdGo_中波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_GT(shown(middle.pic中波長), 0);
  // Button 1 starts thickness adjustment, which fills the table of extremes that the next lines
  // edit.
  middle.cmd形状調整[1]->click();
  ASSERT_TRUE(repair::inThicknessAdjustment(*top));
  const core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  ASSERT_GE(study.Extremes.PointCount, 4);
  // Cells in column 4 of rows 2 and 3 are set to 1 to leave those two tops out of the line. That
  // is why at least four extremes are required and why point 2 of the saved target is expected to
  // be excluded.
  platform::TableGrid tops(middle.ss調整波長[0]);
  tops.setValue(4, 2, 1);
  tops.setValue(4, 3, 1);
  // Queues the text that answers the name prompt. The saved target takes it with the thickness
  // prefix, giving "[厚]e2e".
  messages.enterText("e2e");
  middle.cmd調整波長[1]->click();
  ASSERT_EQ(messages.count(), 0u);
  ASSERT_EQ(study.StudyItems.Count, 1);
  const core::typMWaveStudy& target = study.StudyItems.Items[1];
  EXPECT_EQ(target.Name, "[厚]e2e");
  EXPECT_EQ(target.Extremes.Points[2].Excluded, 1);
  EXPECT_NE(target.MDashSet.Wave.Values, study.MDashSet.Wave.Values);
  // After saving, the correction view shows three panes. Button 0 then returns to the profile view
  // for the second screenshot.
  EXPECT_EQ(shown(middle.pic中波長), 3);
  screenshot(*top, "repair_m_wave_page_correction.png");
  middle.cmd形状調整[0]->click();
  screenshot(*top, "repair_m_wave_page_profiles.png");

  top->setCurrentPage(12);
  top->page12->lst短波長->item(0)->setSelected(true);
  top->page12->cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 0u);
  screenshot(*top, "repair_s_wave_page_study.png");

  // Page 13 with the target chosen: its ideal shape is its M' + L + S'.
  top->setCurrentPage(13);
  mainwindow::IdealShapePage& ideal = *top->page13;
  ideal.lst理想形状->item(0)->setSelected(true);
  ASSERT_EQ(top->lst_M波選択[1]->count(), 2);
  // The list holds two entries and row 1 is chosen. The check below shows that the saved target's
  // ideal shape is the one computed.
  top->lst_M波選択[1]->setCurrentRow(1);
  ideal.cmdGo_理想形状->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shown(ideal.pic理想形状), 10);
  ASSERT_TRUE(target.IdealSet.Wave.Valid);
  const int n = project().Profiles[1].Analysis.PointCount;
  // Values are one-based, so points 1, n/2 and n sample the start, middle and end. Each is
  // compared exactly against the sum of the target's M', the L wave and S'.
  for (int i : {1, n / 2, n}) {
    EXPECT_EQ(target.IdealSet.Wave.Values[i],
              target.MDashSet.Wave.Values[i] + study.LWave.Series.Values[i] + study.SDashSet.Wave.Values[i]);
  }
  screenshot(*top, "repair_ideal_shape_page.png");

  // Saved as a profile and drawn on the Profile page.
  ideal.cmdProfile登録_理想形状->click();
  ASSERT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 2);
  repair_test::expectSameElevations(
      project().Profiles[2].ERDHeader.Elevations,
      project().Profiles[1].Analysis.RepairStudy.StudyItems.Items[1].IdealSet.Wave.Values);
  top->mnuBunseki->trigger();
  top->setCurrentPage(1);
  // Selecting a list row from code fires no click, so the click handler and the redraw are called
  // directly.
  top->page1->lstProfile->clearSelection();
  top->page1->lstProfile->item(1)->setSelected(true);
  top->routines.lstProfile_Click();
  top->routines.ReDraw_Profile();
  EXPECT_GT(testing_support::nonWhitePixels(top->page1->picProfile->snapshot()), 1000);
  screenshot(*top, "repair_ideal_shape_profile.png");
}

}  // namespace
