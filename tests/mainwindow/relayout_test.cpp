#include "main_window_fixture.h"
#include "support/qt_test_helpers.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

using namespace mainwindow;

TEST_F(MainWindowTest, ASizeChangeBelow100TwipsDoesNotLayOut) {
  showLaidOut(1400, 900);
  top->resize(1406, 906);  // 90 twips in each direction
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 0);
  top->resize(1407, 906);  // 105 twips wider than the last layout
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 1);
}

TEST_F(MainWindowTest, ResizingArmsTheTimerAndTheTickLaysOutOnce) {
  showLaidOut(1400, 900);
  top->resize(1500, 950);
  top->resize(1520, 960);
  EXPECT_TRUE(top->timResize->isActive());
  EXPECT_EQ(top->timResize->interval(), 100);
  top->timResize_Timer();
  EXPECT_FALSE(top->timResize->isActive());
  EXPECT_EQ(count("ReDraw_Profile"), 1);
}

TEST_F(MainWindowTest, TheWindowCannotBeMadeSmallerThanItsLayoutAccepts) {
  showLaidOut(1400, 900);
  top->resize(900, 600);
  EXPECT_EQ(top->size(), QSize(1012, 732));  // 15180 x 10980 twips
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 1);
  top->resize(1012, 732);
  EXPECT_EQ(top->size(), QSize(1012, 732));
}

TEST_F(MainWindowTest, NoLayoutBelowTheMinimumSize) {
  top->setWindowState(Qt::WindowNoState);
  top->show();
  // A window manager may still hand the window less (a screen smaller than the minimum): the
  // re-layout then leaves the controls where they are.
  top->setMinimumSize(0, 0);
  struct Case {
    int width, height;  // pixels: 15180 x 10980 twips is 1012 x 732
    bool laidOut;
  };
  const Case cases[] = {{1011, 800, false}, {1100, 731, false}, {1012, 732, true}};
  for (const Case& c : cases) {
    calls.clear();
    top->resize(c.width, c.height);
    top->timResize_Timer();
    EXPECT_EQ(count("ReDraw_Profile"), c.laidOut ? 1 : 0) << c.width << "x" << c.height;
  }
}

TEST_F(MainWindowTest, MinimisingAndRestoringAtTheLaidOutSizeDoNotLayOut) {
  showLaidOut(1400, 900);
  top->setWindowState(Qt::WindowMinimized);
  top->resize(1200, 800);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 0);
  top->setWindowState(Qt::WindowNoState);
  top->resize(1400, 900);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 0);
  top->resize(1500, 900);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 1);
}

// A window restored at another size than its last layout is laid out at once, and every later
// change of 100 twips from that layout is laid out too.
TEST_F(MainWindowTest, ARestoredWindowOfAnotherSizeIsLaidOut) {
  showLaidOut(1400, 900);
  top->setWindowState(Qt::WindowMinimized);
  top->resize(1200, 800);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 0);
  top->setWindowState(Qt::WindowNoState);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 1);
  EXPECT_EQ(widthOf(top->SSTab1), top->windowWidthTwips() - 2 * leftOf(top->SSTab1));
  top->resize(1250, 800);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 2);

  // Below the minimum nothing is laid out and nothing is remembered: back at the laid-out size no
  // layout is needed, a size 100 twips from it is laid out. (The window's own minimum size is
  // lifted, as a small screen may force such a size.)
  top->setMinimumSize(0, 0);
  top->resize(1000, 700);
  top->timResize_Timer();
  top->resize(1250, 800);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 2);
  top->resize(1000, 700);
  top->timResize_Timer();
  top->resize(1257, 800);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 3);
}

// The window's own events (no call of the tick): a window whose size changes while it is minimised
// (a window manager or a change of screens does this) is laid out when it is restored, so that its
// graph stacks and scroll bars end inside its client area. Whether the new size reaches the window
// while it is minimised or just before, the tick armed by it finds the window minimised.
TEST_F(MainWindowTest, AWindowResizedWhileMinimisedIsLaidOutWhenRestored) {
  const QWidget* client = top->centralWidget();
  const auto expectLaidOutAtItsSize = [&] {
    EXPECT_FALSE(top->isMinimized());
    EXPECT_EQ(widthOf(top->SSTab1), top->windowWidthTwips() - 2 * leftOf(top->SSTab1));
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(k);
      const QFrame* page = top->pnlTab[top->stacks[k].page];
      const QFrame* base = top->picBase[k];
      EXPECT_EQ(widthOf(page), widthOf(top->SSTab1) - 160);
      EXPECT_EQ(rightOf(base), widthOf(page) - 10);
      EXPECT_LE(rightOf(top->VScroll[k]), widthOf(base));
      EXPECT_LE(rightOf((*top->stacks[k].pictures)[0]), widthOf(top->picPanel[k]));
    }
    // The stack of the page shown, where the window puts it.
    for (const QWidget* w : {static_cast<const QWidget*>(top->picBase[0]), static_cast<const QWidget*>(top->VScroll[0])})
      EXPECT_LE(w->mapTo(client, QPoint(w->width(), 0)).x(), client->width()) << w->objectName().toStdString();
  };
  // Lets the window's events run until its layout timer has gone quiet.
  const auto settle = [&] {
    testing_support::processEventsFor(200);
    for (int i = 0; i < 50 && top->timResize->isActive(); ++i) testing_support::processEventsFor(100);
  };
  top->setCurrentPage(3);
  top->show();
  settle();
  top->showNormal();
  settle();
  top->resize(1450, 920);
  settle();
  ASSERT_EQ(top->size(), QSize(1450, 920));
  expectLaidOutAtItsSize();

  // Resized while minimised.
  top->showMinimized();
  settle();
  top->resize(1200, 800);
  settle();
  top->showNormal();
  settle();
  {
    SCOPED_TRACE("resized while minimised");
    expectLaidOutAtItsSize();
  }

  // Resized, then minimised before the tick.
  top->resize(top->width() == 1450 ? 1200 : 1450, 800);
  top->showMinimized();
  settle();
  top->showNormal();
  settle();
  {
    SCOPED_TRACE("minimised before the tick");
    expectLaidOutAtItsSize();
  }
}

TEST_F(MainWindowTest, LayoutMarksEveryPageAndRedrawsOnlyTheShownOne) {
  showLaidOut(1400, 900);
  top->resize(1500, 950);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 1);
  EXPECT_EQ(count("PreView_Fit"), 1);  // the preview is refitted whichever page is shown
  EXPECT_EQ(calls.size(), 2u);
  for (int page = 0; page < frmTop::kPageCount; ++page)
    if (page != 1) {
      EXPECT_TRUE(top->needsRedraw(page)) << page;
    }
  // With the report page shown nothing is redrawn.
  top->mnuBunseki_Click();
  top->mnuBunseki_Click();
  top->setCurrentPage(8);
  calls.clear();
  top->resize(1400, 900);
  top->timResize_Timer();
  EXPECT_EQ(count("ReDraw_Profile"), 0);
  EXPECT_EQ(count("PreView_Fit"), 1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MainWindowTest, TheTabControlFillsTheClientArea) {
  showLaidOut(1400, 900);
  const QWidget* client = top->centralWidget();
  EXPECT_EQ(widthOf(top->SSTab1), top->windowWidthTwips() - 2 * leftOf(top->SSTab1));
  EXPECT_NEAR(bottomOf(top->SSTab1) + topOf(top->SSTab1), toTwips(client->height()), 15);
  for (int page = 0; page < frmTop::kPageCount; ++page)
    EXPECT_EQ(widthOf(top->pnlTab[page]), widthOf(top->SSTab1) - 160) << page;
  EXPECT_EQ(rightOf(top->chkDispGrp), top->windowWidthTwips());
}

TEST_F(MainWindowTest, ViewportsEndTenTwipsInsideTheirPage) {
  showLaidOut(1400, 900);
  for (int k = 0; k < 7; ++k) {
    const QFrame* base = top->picBase[k];
    const QFrame* page = top->pnlTab[top->stacks[k].page];
    EXPECT_EQ(leftOf(base), rightOf(top->stacks[k].slideFrame) + 50) << k;
    EXPECT_EQ(rightOf(base), widthOf(page) - 10) << k;
    const QFrame* content = top->picPanel[k];
    const GraphPicture* first = (*top->stacks[k].pictures)[0];
    EXPECT_EQ(widthOf(first), widthOf(content) - 2 * leftOf(first)) << k;
    EXPECT_EQ(topOf(top->cmdSrideer[top->stacks[k].slideButton]),
              (heightOf(top->stacks[k].slideFrame) - heightOf(top->cmdSrideer[top->stacks[k].slideButton])) / 2)
        << k;
  }
}

TEST_F(MainWindowTest, ScrollMaximumFollowsTheContentHeight) {
  showLaidOut(1400, 900);
  struct Case {
    double extra;  // content height minus viewport height, twips
    int maximum;
  };
  const Case cases[] = {{-1000, -450}, {60000, 30050}, {0, 50}};
  for (const Case& c : cases) {
    setHeight(top->picPanel[0], heightOf(top->picBase[0]) + c.extra);
    top->layoutPage(3);
    EXPECT_EQ(top->VScroll[0]->Max(), c.maximum) << c.extra;
  }
}

TEST_F(MainWindowTest, AScrollMaximumBeyondSixteenBitsEndsThePassWithItsMessage) {
  showLaidOut(1400, 900);
  setHeight(top->picPanel[0], 80000);
  top->resize(1500, 900);
  top->timResize_Timer();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "オーバーフローしました。\nfrmTop⇒Form_Resize");
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(count("ReDraw_Profile"), 0);
}

TEST_F(MainWindowTest, ScrollingMovesTheContentPanelTwoTwipsPerUnit) {
  showLaidOut(1400, 900);
  setHeight(top->picPanel[2], heightOf(top->picBase[2]) + 10000);
  top->layoutPage(6);
  top->VScroll[2]->setValue(120);
  EXPECT_EQ(topOf(top->picPanel[2]), -240);
  EXPECT_EQ(leftOf(top->picPanel[2]), 0);
  top->VScroll_Scroll(2);
  EXPECT_EQ(topOf(top->picPanel[2]), -240);
}

TEST_F(MainWindowTest, TheWheelOverAGraphScrollsItsStack) {
  showLaidOut(1400, 900);
  const int step = std::min(QApplication::wheelScrollLines() * top->VScroll[0]->smallChange(),
                            top->VScroll[0]->largeChange());
  // Octave, band-wise, IRI, and the M-wave page of the repair study.
  for (int k : {0, 1, 2, 5}) {
    SCOPED_TRACE(k);
    const int page = top->stacks[k].page;
    if (page >= 10) top->mnuBunseki_Click();
    top->setCurrentPage(page);
    setHeight(top->picPanel[k], heightOf(top->picBase[k]) + 10000);
    top->layoutPage(page);
    QWidget* graph = (*top->stacks[k].pictures)[0];
    testing_support::wheelOver(graph, -120);  // one notch towards the user: down the stack
    EXPECT_EQ(top->VScroll[k]->value(), step);
    EXPECT_EQ(topOf(top->picPanel[k]), -2.0 * step);
    testing_support::wheelOver(graph, 240);
    EXPECT_EQ(top->VScroll[k]->value(), 0);
    EXPECT_EQ(topOf(top->picPanel[k]), 0);
    if (page >= 10) top->mnuBunseki_Click();
  }
}

TEST_F(MainWindowTest, StatisticsGridsShareThePanelWhileTheDebugGridsShow) {
  showLaidOut(1400, 900);
  auto* page7 = top->page7;
  const QFrame* panel = page7->pnl_統計値結果[3];
  EXPECT_EQ(heightOf(page7->ss統計値[3]), heightOf(panel) - 2 * topOf(page7->ss統計値[3]));
  page7->ss統計_DebugSort[3]->show();
  top->layoutPage(7);
  EXPECT_EQ(heightOf(page7->ss統計値[3]), heightOf(panel) / 2 - 2 * topOf(page7->ss統計値[3]));
  EXPECT_EQ(topOf(page7->ss統計_DebugSort[3]), bottomOf(page7->ss統計値[3]) + 100);
  EXPECT_EQ(topOf(page7->ss統計_DebugData[3]), topOf(page7->ss統計_DebugSort[3]));
  EXPECT_EQ(heightOf(page7->ss統計_DebugData[3]), heightOf(page7->ss統計_DebugSort[3]));
}

TEST_F(MainWindowTest, PrintPreviewKeepsTheA3Proportion) {
  for (auto [w, h] : {std::pair{1400, 900}, std::pair{1012, 1500}}) {
    top->setWindowState(Qt::WindowNoState);
    top->show();
    top->resize(w, h);
    top->timResize_Timer();
    const GraphPicture* preview = top->page9->picPreView;
    const QFrame* page = top->pnlTab[9];
    const double availableWidth = widthOf(page) - 2 * leftOf(preview);
    const double availableHeight =
        heightOf(page) - heightOf(top->page9->cboPrintOut) - 3 * topOf(top->page9->cboPrintOut);
    EXPECT_NEAR(heightOf(preview) / widthOf(preview), 297.0 / 420.0, 1e-9) << w;
    EXPECT_TRUE(widthOf(preview) == availableWidth || heightOf(preview) == availableHeight) << w;
    EXPECT_LE(widthOf(preview), availableWidth + 1e-9) << w;
    EXPECT_LE(heightOf(preview), availableHeight + 1e-9) << w;
  }
}
