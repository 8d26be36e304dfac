/*
 * Tests how the main window's page tabs behave when a page is shown: which redraw and preparation
 * routines run, the draw-nothing box, which panel is enabled, and a hidden mouse gesture on page
 * 8. The fixture records called routines in `calls`, and count(name) gives how often one ran, so
 * each test switches pages with setCurrentPage or calls a handler, then counts. mnuBunseki_Click
 * switches between the analysis pages and the repair-study pages.
 */
#include "main_window_fixture.h"

#include <QMouseEvent>
#include <QTabWidget>

namespace {

// Counts the pages whose panel is enabled, over all kPageCount pages; the tests expect exactly
// one.
int enabledPanels(const mainwindow::frmTop& top) {
  int n = 0;
  for (int i = 0; i < mainwindow::frmTop::kPageCount; ++i) n += mainwindow::enabledFlag(top.pnlTab[i]) ? 1 : 0;
  return n;
}

}  // namespace

// Page 3 is shown twice but drawn once: a stale page is drawn when shown, and drawing clears its
// redraw mark.
TEST_F(MainWindowTest, AStalePageIsDrawnOnceWhenShown) {
  top->setCurrentPage(3);
  top->setCurrentPage(1);
  top->setCurrentPage(3);
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 1);
  EXPECT_FALSE(top->needsRedraw(3));
  // Pages not shown are not drawn.
  EXPECT_EQ(count("ReDraw_Filter"), 0);
  EXPECT_EQ(count("ReDraw_IRI"), 0);
}

TEST_F(MainWindowTest, ClickingTheCurrentTabDoesNothing) {
  // Clicking the tab that is already current must run no routine at all.
  top->SSTab1_Click(top->currentPage());
  EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, EachPageRunsItsOwnRoutineOnShowing) {
  top->mnuBunseki_Click();  // the repair-study pages
  const std::pair<int, const char*> redraws[] = {{10, "ReDraw_3波長分解"}, {11, "ReDraw_中波長"}, {12, "ReDraw_短波長"},
                                                 {13, "ReDraw_理想形状"}};
  // Each repair-study page runs only its own redraw routine, once, when first shown.
  for (auto [page, routine] : redraws) {
    top->setCurrentPage(page);
    EXPECT_EQ(count(routine), 1) << page;
  }
  top->mnuBunseki_Click();
  const std::pair<int, const char*> analysis[] = {{2, "ReDraw_Filter"}, {4, "ReDraw_バンド別低減"}, {6, "ReDraw_IRI"}};
  for (auto [page, routine] : analysis) {
    top->setCurrentPage(page);
    EXPECT_EQ(count(routine), 1) << page;
  }
}

TEST_F(MainWindowTest, PsdLegendAndReportPreparationRunOnEveryShowing) {
  top->mnuBunseki_Click();
  top->mnuBunseki_Click();  // shows pages 5, 7, 8, 9
  // Shows pages 5 and 8 twice each: the PSD graph is drawn only once, but its legend and the
  // report setup run on every showing, giving 2.
  for (int i = 0; i < 2; ++i) {
    top->setCurrentPage(5);
    top->setCurrentPage(8);
    top->setCurrentPage(1);
  }
  EXPECT_EQ(count("Redraw_PSD"), 1);
  EXPECT_EQ(count("Draw_PSD凡例"), 2);
  EXPECT_EQ(count("Init_帳票"), 2);
}

TEST_F(MainWindowTest, ChangingAPositionOptionRedrawsTheProfileAtOnceAndTheOthersWhenShown) {
  top->setCurrentPage(2);
  top->setCurrentPage(3);
  top->setCurrentPage(1);
  // Clears the record, so only calls from the option change and the later page changes are
  // counted.
  calls.clear();
  top->page1->optKP位置表示[1]->setChecked(true);
  // The profile list click runs at once, while the filter and decomposition pages are drawn only
  // when next shown, and ReDraw_Profile does not run.
  EXPECT_EQ(count("lstProfile_Click"), 1);
  top->setCurrentPage(2);
  top->setCurrentPage(3);
  top->setCurrentPage(1);
  EXPECT_EQ(count("ReDraw_Filter"), 1);
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 1);
  EXPECT_EQ(count("ReDraw_Profile"), 0);
}

TEST_F(MainWindowTest, LeavingTheProfilePageColoursInvalidHeaderFields) {
  top->setCurrentPage(2);
  // Leaving page 1 checks the header fields once; going from page 2 to page 3 does not check
  // again.
  EXPECT_EQ(count("chkDat_不正項目の色表示(1)"), 1);
  top->setCurrentPage(3);
  EXPECT_EQ(count("chkDat_不正項目の色表示(1)"), 1);
}

TEST_F(MainWindowTest, DrawNothingBoxIsHiddenOnTheTablePages) {
  top->mnuBunseki_Click();
  top->mnuBunseki_Click();
  // Page 1 comes last, so the loop also leaves a table page; only pages 7, 8, 9 and 14 hide
  // chkDispGrp, and only the shown page's panel is enabled.
  for (int page : {2, 3, 4, 5, 6, 7, 8, 9, 14, 1}) {
    top->setCurrentPage(page);
    const bool hidden = page == 7 || page == 8 || page == 9 || page == 14;
    EXPECT_EQ(top->chkDispGrp->isHidden(), hidden) << page;
    EXPECT_EQ(enabledPanels(*top), 1) << page;
    EXPECT_TRUE(mainwindow::enabledFlag(top->pnlTab[page])) << page;
  }
}

TEST_F(MainWindowTest, StatisticsInnerTabsEnableTheirOwnPanel) {
  auto* tabs = top->page7->SSTab_統計値;
  tabs->setCurrentIndex(1);
  EXPECT_TRUE(mainwindow::enabledFlag(top->page7->pnl_統計値[1]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page7->pnl_統計値[0]));
  tabs->setCurrentIndex(0);
  EXPECT_TRUE(mainwindow::enabledFlag(top->page7->pnl_統計値[0]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page7->pnl_統計値[1]));
}

TEST_F(MainWindowTest, HiddenGestureRevealsTheReportDebugControls) {
  auto* page8 = top->page8;
  // Each of the first three calls lacks one part of the gesture (right button, page 8, Shift) and
  // must leave the debug controls hidden; only a right click with Ctrl and Shift on page 8 reveals
  // them.
  top->pnlTab_MouseDown(8, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  top->pnlTab_MouseDown(7, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
  top->pnlTab_MouseDown(8, Qt::RightButton, Qt::ControlModifier);
  EXPECT_TRUE(page8->cmdDebugSPREAD[0]->isHidden());
  EXPECT_TRUE(page8->ssExelData->isHidden());
  top->pnlTab_MouseDown(8, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(page8->cmdDebugSPREAD[0]->isHidden());
  EXPECT_FALSE(page8->ssExelData->isHidden());
  EXPECT_EQ(page8->cmdDebugSPREAD[0]->text(), QStringLiteral("Debug SPREAD (IRI)"));
}
