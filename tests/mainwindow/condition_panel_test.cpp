/*
 * Tests that cmdSrideer_Click slides a row's condition panel shut or open as an animation driven
 * by the event loop. They also check that the graph or table beside the panel is laid out and
 * redrawn once the slide ends. holdSlideAt pauses the running animation at a fraction of its
 * duration, and runSlideToItsEnd resumes it and pumps events until slideAnimation() returns null.
 * Tests that set slideMilliseconds to 0 check geometry right after the click, so they rely on a
 * zero-length slide finishing within it.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QVariantAnimation>

using namespace mainwindow;

namespace {

// Holds the running slide at `fraction` of its time, so that a test can look at it half way.
void holdSlideAt(frmTop& top, double fraction) {
  QVariantAnimation* slide = top.slideAnimation();
  // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on and its
  // later checks fail instead.
  ASSERT_TRUE(slide);
  slide->pause();
  // Pausing first keeps the event loop from moving the slide on; the time set is the duration
  // times the fraction, truncated to whole milliseconds.
  slide->setCurrentTime(static_cast<int>(slide->duration() * fraction));
}

// Lets the held slide run on with the event loop until it has ended.
void runSlideToItsEnd(frmTop& top) {
  QVariantAnimation* slide = top.slideAnimation();
  ASSERT_TRUE(slide);
  slide->resume();
  QElapsedTimer waited;
  waited.start();
  while (top.slideAnimation() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(top.slideAnimation()) << "the slide did not end";
}

}  // namespace

TEST_F(MainWindowTest, SlidingShutAndOpenAnimatesTheWidthWhileTheEventLoopRuns) {
  showLaidOut(1400, 900);
  QFrame* panel = top->page3->picFrame_プロファイル分解;
  QPushButton* button = top->cmdSrideer[0];
  top->cmdSrideer_Click(0);
  // The click returns at once; half way the panel is half shut and still shows its conditions.
  holdSlideAt(*top, 0.5);
  // Half way the width is (4815 + 350) / 2 = 2582.5; the tolerance of 15 allows for rounding of
  // the animated width.
  EXPECT_NEAR(widthOf(panel), (4815 + 350) / 2.0, 15);
  EXPECT_FALSE(top->page3->frame_プロファイル分解[0]->isHidden());
  EXPECT_FALSE(top->page3->cmdGo_OctBand->isHidden());
  // Nothing is redrawn while the slide runs; the count reaches 1 only after the end.
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 0);
  QVariantAnimation* running = top->slideAnimation();
  top->cmdSrideer_Click(0);  // ignored while the slide runs
  top->cmdSrideer_Click(3);
  // Neither extra click replaces the running animation, so the pointer is unchanged.
  EXPECT_EQ(top->slideAnimation(), running);
  runSlideToItsEnd(*top);
  EXPECT_EQ(widthOf(panel), 350);
  EXPECT_EQ(leftOf(button), 60);
  EXPECT_EQ(button->text(), QStringLiteral(">"));
  EXPECT_TRUE(top->page3->frame_プロファイル分解[0]->isHidden());
  EXPECT_TRUE(top->page3->cmdGo_OctBand->isHidden());
  EXPECT_TRUE(top->cmdMakeErd[1]->isHidden());
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 1);
  EXPECT_FALSE(top->page6->Frame_IRI[0]->isHidden());  // the ignored click on another row

  // Opening shows the condition frames at once and the commands at the end.
  top->cmdSrideer_Click(0);
  holdSlideAt(*top, 0.25);
  // A quarter of the way open gives 350 + 4465 / 4 = 1466.25.
  EXPECT_NEAR(widthOf(panel), 350 + (4815 - 350) / 4.0, 15);
  EXPECT_FALSE(top->page3->frame_プロファイル分解[2]->isHidden());
  EXPECT_TRUE(top->page3->cmdGo_OctBand->isHidden());
  runSlideToItsEnd(*top);
  EXPECT_EQ(widthOf(panel), 4815);
  EXPECT_EQ(leftOf(button), 4500);
  EXPECT_EQ(button->text(), QStringLiteral("<"));
  EXPECT_FALSE(top->page3->cmdGo_OctBand->isHidden());
  // count accumulates over the test, so 2 means one redraw per finished slide.
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 2);
}

TEST_F(MainWindowTest, TheAdjustmentPanelSwitchesItsControlsAfterTheAnimation) {
  showLaidOut(1400, 900);
  top->page11->picFrame_中波長[1]->show();
  QWidget* list = top->page11->lst検討対象;
  top->cmdSrideer_Click(9);
  // Unlike the condition frames, the list keeps its state through the slide and switches only at
  // the end, both when shutting and when reopening.
  holdSlideAt(*top, 0.5);
  EXPECT_FALSE(list->isHidden());
  runSlideToItsEnd(*top);
  EXPECT_TRUE(list->isHidden());
  top->cmdSrideer_Click(9);
  holdSlideAt(*top, 0.5);
  EXPECT_TRUE(list->isHidden());
  runSlideToItsEnd(*top);
  EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(count("ReDraw_中波長"), 2);
}

TEST_F(MainWindowTest, TheGraphAreaTakesTheFreedWidth) {
  showLaidOut(1400, 900);
  top->slideMilliseconds = 0;
  for (int index : {0, 1, 3, 5, 6, 7, 8}) {
    int k = -1;
    // Finds the stack whose slideButton is this row; picBase and pnlTab are indexed through it.
    for (int s = 0; s < 7; ++s)
      if (top->stacks[s].slideButton == index) k = s;
    ASSERT_GE(k, 0);
    const QFrame* page = top->pnlTab[top->stacks[k].page];
    top->cmdSrideer_Click(index);
    // Shut, the graph starts at 60 + 350 + 50 = 460; its right edge stays 10 short of the page in
    // both states.
    EXPECT_EQ(leftOf(top->picBase[k]), 60 + 350 + 50) << index;
    EXPECT_EQ(rightOf(top->picBase[k]), widthOf(page) - 10) << index;
    top->cmdSrideer_Click(index);
    // Open, it starts at 60 + 4815 + 50 = 4925.
    EXPECT_EQ(leftOf(top->picBase[k]), 60 + 4815 + 50) << index;
    EXPECT_EQ(rightOf(top->picBase[k]), widthOf(page) - 10) << index;
  }
}

TEST_F(MainWindowTest, TablePagesAreNotRedrawnAfterASlide) {
  showLaidOut(1400, 900);
  top->slideMilliseconds = 0;
  // Rows 4 and 10 move their tables to 460 without recording any call, while row 2 redraws its PSD
  // graph once.
  top->cmdSrideer_Click(4);
  top->cmdSrideer_Click(10);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(leftOf(top->page14->ss相互相関), 60 + 350 + 50);
  EXPECT_EQ(leftOf(top->page7->SSTab_統計値結果), 60 + 350 + 50);
  top->cmdSrideer_Click(2);
  EXPECT_EQ(count("Redraw_PSD"), 1);
  EXPECT_EQ(leftOf(top->page5->picPSD), 60 + 350 + 50);
}

TEST_F(MainWindowTest, AnIndexOutsideTheRowsChangesNothing) {
  showLaidOut(1400, 900);
  top->slideMilliseconds = 0;
  top->cmdSrideer_Click(11);
  top->cmdSrideer_Click(-1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, AResizeKeepsAShutPanelShut) {
  showLaidOut(1400, 900);
  top->slideMilliseconds = 0;
  top->cmdSrideer_Click(1);
  top->resize(1500, 950);
  // The timer handler is called directly so the relayout runs at once; it must keep the shut width
  // and the hidden frame.
  top->timResize_Timer();
  EXPECT_EQ(widthOf(top->page4->picFrame_バンド低減), 350);
  EXPECT_TRUE(top->page4->frame_バンド別低減[0]->isHidden());
  EXPECT_EQ(leftOf(top->picBase[1]), 60 + 350 + 50);
  EXPECT_EQ(rightOf(top->picBase[1]), widthOf(top->pnlTab[4]) - 10);
}

TEST_F(MainWindowTest, AScrollRangeBeyondSixteenBitsAfterASlideIsReportedAndNothingIsRedrawn) {
  showLaidOut(1400, 900);
  top->slideMilliseconds = 0;
  // 80000 is above 65535, the largest 16-bit unsigned value.
  setHeight(top->picPanel[0], 80000);
  top->cmdSrideer_Click(0);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "オーバーフローしました。\ncmdSrideer_Click");
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(widthOf(top->page3->picFrame_プロファイル分解), 350);  // the slide itself is done
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 0);
}
