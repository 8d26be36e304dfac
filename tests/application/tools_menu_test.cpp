// The profile tools as a user reaches them: the Tools menu of the main window with every routine
// installed, two registered profiles, each tool run once and its result drawn on the Profile page.
#include "application/install_routines.h"
#include "graph/graph_records.h"
#include "pages/profile_page.h"
#include "profiles/profile_tools.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Each test works on a main window that has every routine installed, is set to a normal state at
// 1400×900 and is shown.
class ToolsMenu : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    application::installAllRoutines(*top);
    top->setWindowState(Qt::WindowNoState);
    top->resize(1400, 900);
    top->show();
    top->timResize_Timer();
  }

  // Chooses the menu item; `drive` acts on the modal tool window, which is then pictured and closed.
  void runFromMenu(int index, const std::function<void(profiles::frmProfileTool&)>& drive) {
    bool driven = false;
    // If the item opens a modal window, trigger() returns only after it closes, so the driving
    // code is queued first and runs from that window's event loop.
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<profiles::frmProfileTool*>(QApplication::activeModalWidget());
      // Closing whatever modal window opened instead lets trigger() return, so the test fails
      // instead of waiting.
      if (!window) {
        ADD_FAILURE() << "no tool window for menu item " << index;
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      // The first listed profile, A, is the source for every tool, which is why each result name
      // begins with "A_".
      window->lstProfile->item(0)->setSelected(true);
      drive(*window);
      window->cmdProfile登録->click();
      window->grab().save(QString::fromStdString(testing_support::testOutputDir() + "/profile_tool_" +
                                                 window->objectName().toStdString() + ".png"));
      driven = true;
      window->cmdCancel->click();
    });
    QAction* item = top->mnuToolSub[index];
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_TRUE(driven);
  }

  // Selects the profile on the Profile page and counts the pixels its graph paints.
  int drawnAlone(const std::string& name) {
    QListWidget* list = page().lstProfile;
    // EventStopLocal stays true while the selection is rebuilt and goes back to false before the
    // single explicit lstProfile_Click call.
    top->EventStopLocal = true;
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().toStdString() == name) list->item(i)->setSelected(true);
    top->EventStopLocal = false;
    // Clearing the frame first means a ScaleWidth of 0 afterwards shows that the click drew
    // nothing, and the count is then 0.
    graph::gFrameProfile = {};
    pages::lstProfile_Click(*top);
    if (graph::gFrameProfile.ScaleWidth == 0.0) return 0;
    return testing_support::nonWhitePixels(page().picProfile->snapshot());
  }
};

TEST_F(ToolsMenu, EachToolRunsFromTheMenuAndItsResultIsRegisteredAndDrawn) {
  ASSERT_TRUE(top->mnuTool->menuAction()->isVisible());
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("c.erd")}));

  // Base profile index 1 is "c", so the result is named A_c_合成.
  runFromMenu(0, [](profiles::frmProfileTool& w) {
    static_cast<profiles::frmTools_プロファイル合成&>(w).cbo基準プロファイル->setCurrentIndex(1);
  });
  runFromMenu(1, [](profiles::frmProfileTool& w) {
    // A height of 0 gives A_始点H0調整, whose elevation 1 is checked as 0.0 at the end.
    static_cast<profiles::frmTools_高さシフト&>(w).txt高さ->setText(QStringLiteral("0"));
  });
  // Tool 2 runs with its defaults and yields A_反転.
  runFromMenu(2, [](profiles::frmProfileTool&) {});
  runFromMenu(3, [](profiles::frmProfileTool& w) {
    auto& cut = static_cast<profiles::frmTools_プロファイル切出し&>(w);
    // The second option picks samples by number, and samples 1 to 3 give A_始点1_3個切出し with 3
    // samples.
    cut.opt位置指定[1]->click();
    cut.txtデータ指定[0]->setText(QStringLiteral("1"));
    cut.txtデータ指定[1]->setText(QStringLiteral("3"));
  });

  EXPECT_EQ(messages.count(), 0u);
  // Each result is added to the list in the order the tools ran, after the two loaded profiles.
  EXPECT_EQ(texts(page().lstProfile),
            (std::vector<std::string>{"A", "c", "A_c_合成", "A_始点H0調整", "A_反転", "A_始点1_3個切出し"}));
  for (const char* name : {"A_c_合成", "A_始点H0調整", "A_反転", "A_始点1_3個切出し"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(drawnAlone(name), 1000);
  }
  // Profiles count from 1 in list order, so 6 is the cut profile and 4 the height-shifted one.
  EXPECT_EQ(project().Profiles[6].ERDHeader.NumSamples, 3);
  EXPECT_EQ(project().Profiles[4].ERDHeader.Elevations[1], 0.0);
}

}  // namespace
