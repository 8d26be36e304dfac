/*
 * Tests moving a registered profile up or down one place. The fixture registers three profiles;
 * `makeCurrent` picks the row to move, and `move` runs the up/down handler, where index 0 moves up
 * and index 1 moves down. The tests check the records, the project order lists, the selection, the
 * colours, the up/down buttons and the current profile after each move.
 */
#include "profiles/profile_order.h"

#include "mainwindow/controls.h"
#include "profile_window_fixture.h"
#include "profiles/project_commands.h"

namespace {

class ProfileOrder : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    profiles::installProfileOrder(*top);
    ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")}));
  }
  // The event flag is raised only while the row changes and is lowered before any move, because a
  // move made while it is raised does nothing, as the second test shows.
  void makeCurrent(int row) {
    top->EventStopLocal = true;
    page().lstProfile->setCurrentRow(row);
    top->EventStopLocal = false;
  }
  void move(int index) { profiles::cmd上下移動_Click(*top, index); }
  std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    // Profiles is indexed from 1 and element 0 is unused, so k runs from 1 to ProfileCount.
    for (int k = 1; k <= project().ProfileCount; ++k)
      names.push_back(project().Profiles[static_cast<size_t>(k)].FileName);
    return names;
  }
};

TEST_F(ProfileOrder, AMoveReordersTheRecordsAndEveryProjectOrderListButNotTheColours) {
  QListWidget* iri = top->page6->lstIRI;
  iri->item(1)->setSelected(true);
  top->page2->lstFilter->setCurrentRow(1);
  // The saved copy and the cleared flag let the test show that a move changes the records against
  // the saved copy without setting gModified.
  top->savedProject = profiles::projectRecords(project());
  core::gModified = false;

  makeCurrent(1);
  move(0);
  const std::vector<std::string> moved{"b", "A", "c"};
  for (QListWidget* list : profiles::projectOrderLists(*top))
    EXPECT_EQ(texts(list), moved) << list->objectName().toStdString();
  // These two lists are not among the project order lists, so they keep the registration order.
  EXPECT_EQ(texts(top->page7->lst統計値), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(texts(top->page14->lst相互相関), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"b.erd", "A.ERD", "c.erd"}));
  // The selection follows its entry; the colours stay with the rows.
  EXPECT_TRUE(iri->item(0)->isSelected());
  EXPECT_FALSE(iri->item(1)->isSelected());
  EXPECT_EQ(top->page2->lstFilter->currentRow(), 0);
  EXPECT_EQ(mainwindow::backColor(page().cmdColor_Prof[0]), static_cast<std::uint32_t>(kRed));
  EXPECT_EQ(mainwindow::backColor(page().cmdColor_Prof[1]), static_cast<std::uint32_t>(kGreen));
  // Now first: up is off, down is on.
  EXPECT_FALSE(mainwindow::enabledFlag(page().cmd上下移動[0]));
  EXPECT_TRUE(mainwindow::enabledFlag(page().cmd上下移動[1]));
  // The records differ by position from the saved copy.
  EXPECT_TRUE(profiles::IsProjectChanged(top->savedProject, project()));
  EXPECT_FALSE(core::gModified);

  // Entry b is now first; two moves down give A, b, c and then A, c, b, which leaves b last with
  // down off.
  move(1);
  move(1);
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"A.ERD", "c.erd", "b.erd"}));
  EXPECT_TRUE(mainwindow::enabledFlag(page().cmd上下移動[0]));
  EXPECT_FALSE(mainwindow::enabledFlag(page().cmd上下移動[1]));
}

TEST_F(ProfileOrder, NothingMovesPastTheEndsWithoutACurrentEntryOrWhileListsAreFilled) {
  const std::vector<std::string> order{"A.ERD", "b.erd", "c.erd"};
  move(0);  // no current entry
  makeCurrent(0);
  move(0);
  makeCurrent(2);
  move(1);
  top->EventStopLocal = true;
  move(0);
  top->EventStopLocal = false;
  EXPECT_EQ(fileNames(), order);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(ProfileOrder, TheCurrentProfileStaysTheOneThePanelShows) {
  // Profile 2 moves down, changing places with profile 3.
  const struct { int before, after; } cases[] = {{2, 3}, {3, 2}, {1, 1}, {-1, -1}};
  for (const auto& c : cases) {
    core::gCurProfile = c.before;
    makeCurrent(1);
    move(1);
    EXPECT_EQ(core::gCurProfile, c.after) << c.before;
    makeCurrent(2);
    move(0);  // back to the first order
  }
}

}  // namespace
