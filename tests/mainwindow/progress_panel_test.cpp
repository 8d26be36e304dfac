/*
 * Tests the main window's progress panel. subProgressStart shows the panel and its shadow with two
 * texts, subProgressValue moves the bar, and subProgressExit hides both and clears the texts.
 * YieldCounter replaces the platform event-loop hook, so each yield is counted while events are
 * still processed, and it restores a plain processEvents hook when destroyed. The last test checks
 * LongWork, a guard that disables a widget and shows the panel while it lives, and undoes both
 * when its scope ends by return or by exception.
 */
#include "main_window_fixture.h"

#include "platform/event_loop.h"

#include <QApplication>
#include <QTabWidget>

#include <stdexcept>

using mainwindow::heightOf;
using mainwindow::leftOf;
using mainwindow::topOf;
using mainwindow::widthOf;

namespace {

// Counts the yields to the event loop while it lives.
class YieldCounter {
 public:
  YieldCounter() {
    // The hook captures `this`, so the destructor must replace it before the counter is gone.
    platform::setDoEventsHook([this] {
      ++yields;
      QCoreApplication::processEvents();
    });
  }
  ~YieldCounter() { platform::setDoEventsHook([] { QCoreApplication::processEvents(); }); }
  int yields = 0;
};

}  // namespace

TEST_F(MainWindowTest, ProgressPanelShowsCentredWithItsShadow) {
  showLaidOut(1400, 900);
  YieldCounter counter;
  top->subProgressStart("プロファイル分解計算", "しばらくお待ちください。");
  // Starting the panel yields to the event loop exactly once.
  EXPECT_EQ(counter.yields, 1);
  QFrame* panel = top->picProgress[0];
  QFrame* shadow = top->picProgress[1];
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_EQ(top->lblProgress[0]->text(), QStringLiteral("プロファイル分解計算"));
  EXPECT_EQ(top->lblProgress[1]->text(), QStringLiteral("しばらくお待ちください。"));
  const QWidget* client = panel->parentWidget();
  // The panel is centred in the client area to within 15 twips; for example, a client 21000 wide
  // and a panel 6000 wide give a left edge of 7500.
  EXPECT_NEAR(leftOf(panel), (mainwindow::toTwips(client->width()) - widthOf(panel)) / 2, 15);
  EXPECT_NEAR(topOf(panel), (mainwindow::toTwips(client->height()) - heightOf(panel)) / 2, 15);
  // The shadow sits 180 to the right of the panel and 180 below it.
  EXPECT_EQ(leftOf(shadow), leftOf(panel) + 180);
  EXPECT_EQ(topOf(shadow), topOf(panel) + 180);
  EXPECT_EQ(top->progress.barValue(), 0.0f);
  // The panel does not switch the page control off itself.
  EXPECT_TRUE(mainwindow::enabledFlag(top->SSTab1));
}

TEST_F(MainWindowTest, ProgressValuesOutsideTheRangeChangeNothing) {
  top->subProgressStart("t", "m");
  YieldCounter counter;
  struct Case {
    double percent;
    float expected;
    int yields;
  };
  // Values from 0 to 100 set the bar and yield. 100.5 and -1 leave the bar at 100 and do not
  // yield, so the count stays at 2. A final 0 empties the bar and yields a third time.
  const Case cases[] = {{40, 40, 1}, {100, 100, 2}, {100.5, 100, 2}, {-1, 100, 2}, {0, 0, 3}};
  for (const Case& c : cases) {
    top->subProgressValue(c.percent);
    EXPECT_EQ(top->progress.barValue(), c.expected) << c.percent;
    EXPECT_EQ(counter.yields, c.yields) << c.percent;
  }
}

TEST_F(MainWindowTest, ASecondStartReplacesTheTextsAndEmptiesTheBar) {
  top->subProgressStart("first", "one");
  top->subProgressValue(70);
  top->subProgressStart("second", "two");
  EXPECT_EQ(top->lblProgress[0]->text(), QStringLiteral("second"));
  EXPECT_EQ(top->lblProgress[1]->text(), QStringLiteral("two"));
  EXPECT_EQ(top->progress.barValue(), 0.0f);
  top->subProgressExit();
  EXPECT_TRUE(top->picProgress[0]->isHidden());
  EXPECT_TRUE(top->picProgress[1]->isHidden());
  EXPECT_TRUE(top->lblProgress[0]->text().isEmpty());
  EXPECT_TRUE(top->lblProgress[1]->text().isEmpty());
  // A second exit while the panel is hidden only clears the texts again.
  top->subProgressExit();  // while hidden: only clears the texts
  EXPECT_TRUE(top->picProgress[0]->isHidden());
}

TEST_F(MainWindowTest, ProgressThroughTheHostInterfaceBehavesAsTheDirectCall) {
  // Calls go through the ProgressHost base reference and must reach the same panel as direct
  // calls.
  mainwindow::ProgressHost& host = *top;
  host.subProgressStart("３波長分解", "しばらくお待ちください。");
  host.subProgressValue(55);
  EXPECT_EQ(top->lblProgress[0]->text(), QStringLiteral("３波長分解"));
  EXPECT_EQ(top->progress.barValue(), 55.0f);
  host.subProgressExit();
  EXPECT_TRUE(top->picProgress[0]->isHidden());
}

TEST_F(MainWindowTest, LongWorkSwitchesThePagesOffAndOnEvenWhenItFails) {
  bool enabledDuring = true;
  bool shownDuring = false;
  // Records the enabled and shown states while the guard lives; with `fail`, the scope ends by
  // exception, and the guard must still undo both.
  const auto work = [&](bool fail) {
    mainwindow::LongWork guard(*top, top->SSTab1, "IRIの描画中", "しばらくお待ちください。");
    enabledDuring = mainwindow::enabledFlag(top->SSTab1);
    shownDuring = !top->picProgress[0]->isHidden();
    if (fail) throw std::runtime_error("オーバーフローしました。");
  };
  for (bool fail : {false, true}) {
    try {
      work(fail);
    } catch (const std::runtime_error&) {
    }
    // After either ending, the page control is enabled again and the panel is hidden with empty
    // texts.
    EXPECT_FALSE(enabledDuring) << fail;
    EXPECT_TRUE(shownDuring) << fail;
    EXPECT_TRUE(mainwindow::enabledFlag(top->SSTab1)) << fail;
    EXPECT_TRUE(top->picProgress[0]->isHidden()) << fail;
    EXPECT_TRUE(top->lblProgress[0]->text().isEmpty()) << fail;
  }
}
