#include "main_window_fixture.h"

#include "platform/event_loop.h"

#include <QApplication>
#include <QTabWidget>

using namespace mainwindow;

namespace {

// Records the condition panel's width at every yield of a slide.
class WidthRecorder {
 public:
  explicit WidthRecorder(const QWidget* panel) {
    platform::setDoEventsHook([this, panel] { widths.push_back(widthOf(panel)); });
  }
  ~WidthRecorder() { platform::setDoEventsHook([] { QCoreApplication::processEvents(); }); }
  std::vector<double> widths;
};

}  // namespace

TEST_F(MainWindowTest, SlidingShutAndOpenAnimatesInElevenSteps) {
  showLaidOut(1400, 900);
  QFrame* panel = top->page3->picFrame_プロファイル分解;
  QPushButton* button = top->cmdSrideer[0];
  {
    WidthRecorder recorder(panel);
    top->cmdSrideer_Click(0);
    EXPECT_EQ(recorder.widths, (std::vector<double>{4815, 4369, 3923, 3477, 3031, 2585, 2139, 1693, 1247, 801, 355, 350}));
  }
  EXPECT_EQ(widthOf(panel), 350);
  EXPECT_EQ(leftOf(button), 60);
  EXPECT_EQ(button->text(), QStringLiteral(">"));
  EXPECT_TRUE(top->page3->frame_プロファイル分解[0]->isHidden());
  EXPECT_TRUE(top->page3->cmdGo_OctBand->isHidden());
  EXPECT_TRUE(top->cmdMakeErd[1]->isHidden());
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 1);
  {
    WidthRecorder recorder(panel);
    top->cmdSrideer_Click(0);
    EXPECT_EQ(recorder.widths, (std::vector<double>{350, 796, 1242, 1688, 2134, 2580, 3026, 3472, 3918, 4364, 4810, 4815}));
  }
  EXPECT_EQ(widthOf(panel), 4815);
  EXPECT_EQ(leftOf(button), 4500);
  EXPECT_EQ(button->text(), QStringLiteral("<"));
  EXPECT_FALSE(top->page3->frame_プロファイル分解[2]->isHidden());
  EXPECT_FALSE(top->page3->cmdGo_OctBand->isHidden());
  EXPECT_EQ(count("ReDraw_プロファイル分解"), 2);
}

TEST_F(MainWindowTest, FramesShowBeforeOpeningAndHideAfterShutting) {
  showLaidOut(1400, 900);
  QWidget* frame = top->page6->Frame_IRI[1];
  QWidget* go = top->page6->cmdGo_IRI;
  std::vector<std::pair<bool, bool>> seen;  // (frame hidden, run command hidden) at each yield
  platform::setDoEventsHook([&] { seen.emplace_back(frame->isHidden(), go->isHidden()); });
  top->cmdSrideer_Click(3);
  EXPECT_EQ(seen.front(), std::make_pair(false, false));  // shutting: still shown while it animates
  EXPECT_EQ(seen.back(), std::make_pair(true, true));
  seen.clear();
  top->cmdSrideer_Click(3);
  EXPECT_EQ(seen.front(), std::make_pair(false, true));  // opening: frames at once, commands at the end
  EXPECT_EQ(seen.back(), std::make_pair(false, false));
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}

TEST_F(MainWindowTest, TheAdjustmentPanelSwitchesItsControlsAfterTheAnimation) {
  showLaidOut(1400, 900);
  top->page11->picFrame_中波長[1]->show();
  QWidget* list = top->page11->lst検討対象;
  std::vector<bool> hidden;
  platform::setDoEventsHook([&] { hidden.push_back(list->isHidden()); });
  top->cmdSrideer_Click(9);
  EXPECT_FALSE(hidden.front());
  EXPECT_TRUE(list->isHidden());
  hidden.clear();
  top->cmdSrideer_Click(9);
  EXPECT_TRUE(hidden.front());
  EXPECT_FALSE(list->isHidden());
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
  EXPECT_EQ(count("ReDraw_中波長"), 2);
}

TEST_F(MainWindowTest, TheGraphAreaTakesTheFreedWidth) {
  showLaidOut(1400, 900);
  platform::setDoEventsHook({});
  for (int index : {0, 1, 3, 5, 6, 7, 8}) {
    int k = -1;
    for (int s = 0; s < 7; ++s)
      if (top->stacks[s].slideButton == index) k = s;
    ASSERT_GE(k, 0);
    const QFrame* page = top->pnlTab[top->stacks[k].page];
    top->cmdSrideer_Click(index);
    EXPECT_EQ(leftOf(top->picBase[k]), 60 + 350 + 50) << index;
    EXPECT_EQ(rightOf(top->picBase[k]), widthOf(page) - 10) << index;
    top->cmdSrideer_Click(index);
    EXPECT_EQ(leftOf(top->picBase[k]), 60 + 4815 + 50) << index;
    EXPECT_EQ(rightOf(top->picBase[k]), widthOf(page) - 10) << index;
  }
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}

TEST_F(MainWindowTest, TablePagesAreNotRedrawnAfterASlide) {
  showLaidOut(1400, 900);
  platform::setDoEventsHook({});
  top->cmdSrideer_Click(4);
  top->cmdSrideer_Click(10);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(leftOf(top->page14->ss相互相関), 60 + 350 + 50);
  EXPECT_EQ(leftOf(top->page7->SSTab_統計値結果), 60 + 350 + 50);
  top->cmdSrideer_Click(2);
  EXPECT_EQ(count("Redraw_PSD"), 1);
  EXPECT_EQ(leftOf(top->page5->picPSD), 60 + 350 + 50);
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}

TEST_F(MainWindowTest, AnIndexOutsideTheRowsChangesNothing) {
  showLaidOut(1400, 900);
  top->cmdSrideer_Click(11);
  top->cmdSrideer_Click(-1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, AResizeKeepsAShutPanelShut) {
  showLaidOut(1400, 900);
  platform::setDoEventsHook({});
  top->cmdSrideer_Click(1);
  top->resize(1500, 950);
  top->timResize_Timer();
  EXPECT_EQ(widthOf(top->page4->picFrame_バンド低減), 350);
  EXPECT_TRUE(top->page4->frame_バンド別低減[0]->isHidden());
  EXPECT_EQ(leftOf(top->picBase[1]), 60 + 350 + 50);
  EXPECT_EQ(rightOf(top->picBase[1]), widthOf(top->pnlTab[4]) - 10);
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}
