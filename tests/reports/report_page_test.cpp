/*
 * Tests the report page of the main window (page 8) and the report preview (page 9) on top of the
 * profile-window fixture. Entering page 8 must fill the profile table from the project and copy
 * the position display options set on page 1. The preview tests load one black SVG page and drive
 * zoom and pan through the picture's mouse signals. They then check the preview's state fields and
 * the rendered picture.
 */
#include "reports/install_reports.h"
#include "reports/printing/report_preview.h"

#include "graph/picture_box.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"
#include "support/test_folders.h"
#include "core/text_routines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using reports::ReportPreview;

class ReportPage : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    // Reports are installed and pages 8 and 9 made visible before any test switches to them.
    reports::installReports(*top);
    top->setPageVisible(8, true);
    top->setPageVisible(9, true);
  }

  void addRecord(const std::string& fileName, int samples, double pitch, double startKP, int direction) {
    core::typProject& p = project();
    core::typProfile profile;
    profile.FileName = fileName;
    profile.ERDHeader.NumSamples = samples;
    profile.ERDHeader.Step = pitch;
    profile.ERDHeader.StartKP = startKP;
    profile.ERDHeader.KPDirection = direction;
    p.Profiles.push_back(profile);
    // The count leaves out slot 0, so it equals the number of added profiles.
    p.ProfileCount = static_cast<int>(p.Profiles.size()) - 1;
  }

  std::vector<std::string> row(int k) {
    platform::TableGrid grid(top->page8->ssProfile情報);
    std::vector<std::string> cells;
    // Columns 1..7 of table row k.
    for (int c = 1; c <= 7; ++c) cells.push_back(grid.text(c, k));
    return cells;
  }
  void enterReportPage() {
    // Switching away first makes the page entry run again, even when page 8 is already current.
    top->setCurrentPage(0);
    top->setCurrentPage(8);
  }
};

TEST_F(ReportPage, EnteringListsTheProfilesWithTheirErdAndPositionData) {
  addRecord("Run 1.ERD", 1001, 0.25, 12.3, 1);
  addRecord("second.erd", 401, 0.1, core::kUnset, 0);
  enterReportPage();
  EXPECT_EQ(top->page8->ssProfile情報->rowCount(), 2);
  // The length is (samples - 1) * pitch: 1000 * 0.25 = 250.00. The end point is the start minus
  // the length in thousands, 12.3 - 0.25 = 12.05, for direction 1. The second row's unset start
  // shows 0 and its end is 0 + 0.04.
  EXPECT_EQ(row(1), (std::vector<std::string>{"Run 1", "1001", "0.2500", "250.00", "12.3000", "12.0500", "－"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"second", "401", "0.1000", "40.00", "0.0000", "0.0400", "＋"}));

  // With only slot 0 left, the table has no rows.
  project().Profiles.resize(1);
  project().ProfileCount = 0;
  enterReportPage();
  EXPECT_EQ(top->page8->ssProfile情報->rowCount(), 0);
}

TEST_F(ReportPage, EnteringMirrorsThePositionDisplayOptions) {
  mainwindow::ReportPage& p = *top->page8;
  enterReportPage();
  EXPECT_TRUE(p.optKP位置表示_Exls[0]->isChecked());
  EXPECT_FALSE(p.pic_Exls->isEnabled());
  EXPECT_FALSE(mainwindow::enabledFlag(p.optKP単位_Exls[1]));

  top->page1->optKP位置表示[1]->setChecked(true);
  top->page1->optKP単位[1]->setChecked(true);
  enterReportPage();
  EXPECT_TRUE(p.optKP位置表示_Exls[1]->isChecked());
  EXPECT_TRUE(p.pic_Exls->isEnabled());
  EXPECT_TRUE(mainwindow::enabledFlag(p.optKP単位_Exls[0]));
  EXPECT_TRUE(p.optKP単位_Exls[1]->isChecked());
}

// A black page of 840 x 594 units on the preview picture of 600 x 600 pixels: the page fits the
// width (factor 5/7) and is centred vertically.
class ReportPreviewTest : public ReportPage {
 protected:
  void SetUp() override {
    ReportPage::SetUp();
    top->setCurrentPage(9);
    picture()->resize(600, 600);
    // Entirely black, so any black pixel outside the fitted rectangle would show a misplaced page.
    page = testing_support::writeFile(
        folder.file("page.svg"),
        "<svg xmlns='http://www.w3.org/2000/svg' width='840' height='594' viewBox='0 0 840 594'>"
        "<rect x='0' y='0' width='840' height='594' fill='black'/></svg>");
  }
  void TearDown() override {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
  graph::PictureBox* picture() { return top->page9->picPreView; }
  ReportPreview& preview() { return reports::reportPreview(*top); }
  void load() {
    preview().PreView_Load(folder.file("page.emf"));
    top->routines.PreView_Fit(picture());
  }
  std::array<int, 4> rect() { return preview().PreviewRect; }
  bool black(int x, int y) { return picture()->snapshot().pixelColor(x, y) == QColor(Qt::black); }
  void down(int button, double x, double y) { Q_EMIT picture()->MouseDown(button, 0, x, y); }
  void move(int button, double x, double y) { Q_EMIT picture()->MouseMove(button, 0, x, y); }
  void up(int button, double x, double y) { Q_EMIT picture()->MouseUp(button, 0, x, y); }

  testing_support::TempFolder folder;
  std::string page;
};

TEST_F(ReportPreviewTest, NothingIsDrawnBeforeTheFirstLoadThenThePageIsFittedAndCentred) {
  top->routines.PreView_Fit(picture());
  EXPECT_EQ(preview().PreviewZoom, 0.0);
  EXPECT_EQ(testing_support::nonWhitePixels(picture()->snapshot()), 0);

  load();
  EXPECT_EQ(preview().PreviewPageWidth, 840);
  EXPECT_EQ(preview().PreviewPageHeight, 594);
  EXPECT_DOUBLE_EQ(preview().PreviewFit, 600.0 / 840.0);
  // 840 * 5/7 = 600 wide and 594 * 5/7 ≈ 424 high, so the page is centred from 88 to 512.
  EXPECT_EQ(rect(), (std::array<int, 4>{0, 88, 600, 512}));
  EXPECT_TRUE(black(5, 300));
  EXPECT_TRUE(black(595, 95));
  EXPECT_FALSE(black(300, 80));
  EXPECT_FALSE(black(300, 520));
  picture()->snapshot().save(QString::fromStdString(testing_support::testOutputDir() + "/report_preview.png"));
}

TEST_F(ReportPreviewTest, LeftDragZoomsByThePictureHeightAndStopsAtOneThousandth) {
  load();
  down(1, 300, 300);
  EXPECT_TRUE(preview().PreviewZooming);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  move(1, 300, 299);
  // The zoom changes by (600 - dy) / 600 per move: up one pixel gives 601/600, and back down gives
  // 599/600.
  EXPECT_DOUBLE_EQ(preview().PreviewZoom, 601.0 / 600.0);
  move(1, 300, 300);
  EXPECT_DOUBLE_EQ(preview().PreviewZoom, 601.0 / 600.0 * 599.0 / 600.0);
  move(1, 300, 900);
  move(1, 300, 1500);
  // Moving 600 pixels down would make the factor zero or negative, so the zoom stops at 0.001.
  EXPECT_EQ(preview().PreviewZoom, 0.001);
  up(1, 300, 1500);
  EXPECT_FALSE(preview().PreviewZooming);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  top->page9->cmdAuto->setEnabled(true);
  top->page9->cmdAuto->click();
  // The auto button returns to zoom 1 and the fitted rectangle.
  EXPECT_EQ(preview().PreviewZoom, 1.0);
  EXPECT_EQ(rect(), (std::array<int, 4>{0, 88, 600, 512}));
}

TEST_F(ReportPreviewTest, RightDragPansInWholePixelsOfTheUnzoomedPage) {
  load();
  preview().PreviewZoom = 4;
  down(2, 100, 100);
  EXPECT_TRUE(preview().PreviewPanning);
  for (int x = 101; x <= 103; ++x) move(2, x, 100);
  // The pan moves by dx / zoom, 0.25 per pixel here, and is stored rounded: 103 → 106 adds 0.75,
  // which rounds to 1. Then dy 12 gives 3.
  EXPECT_EQ(preview().PreviewPanX, 0);  // each step adds 0.25, which rounds back
  move(2, 106, 100);
  EXPECT_EQ(preview().PreviewPanX, 1);
  move(2, 106, 112);
  EXPECT_EQ(preview().PreviewPanY, 3);
  // The left edge is placed at (pan - centre) * zoom + centre, with the centre at 300.
  EXPECT_EQ(rect()[0], static_cast<int>(std::nearbyint((1 - 300.0) * 4 + 300)));

  // A resize refits and keeps zoom and pan.
  up(2, 106, 112);
  picture()->resize(300, 300);
  top->routines.PreView_Fit(picture());
  EXPECT_EQ(preview().PreviewZoom, 4.0);
  EXPECT_EQ(preview().PreviewPanX, 1);
  EXPECT_DOUBLE_EQ(preview().PreviewFit, 300.0 / 840.0);
}

TEST_F(ReportPreviewTest, TheMiddleButtonStartsNothingAndEndsARunningDrag) {
  load();
  // Button 4 neither pans nor zooms.
  down(4, 10, 10);
  EXPECT_FALSE(preview().PreviewPanning);
  EXPECT_FALSE(preview().PreviewZooming);
  down(2, 10, 10);
  // A button-4 move during a right drag ends the pan, so the later right move changes nothing.
  move(4, 50, 50);
  EXPECT_FALSE(preview().PreviewPanning);
  move(2, 90, 90);
  EXPECT_EQ(preview().PreviewPanX, 0);
}

TEST_F(ReportPreviewTest, AMissingOrReleasedPageDrawsNothing) {
  load();
  top->routines.PreView_Release();
  // Releasing clears the loaded page, and fitting then draws nothing.
  EXPECT_EQ(preview().PreviewEmf, nullptr);
  top->routines.PreView_Fit(picture());
  EXPECT_EQ(testing_support::nonWhitePixels(picture()->snapshot()), 0);

  preview().PreView_Load(folder.file("none.emf"));
  top->routines.PreView_Fit(picture());
  // With no file loaded the fit stays at 1 and the picture stays white.
  EXPECT_EQ(preview().PreviewFit, 1.0);
  EXPECT_EQ(testing_support::nonWhitePixels(picture()->snapshot()), 0);
}

}  // namespace
