/*
 * Runs SwapListItem on a multi-selection list and a single-selection list. The entries at two
 * 1-based positions change places, and their selection and the current row move with them.
 * EventStopLocal is set while the list is refilled and clear afterwards, and other lists stay
 * untouched.
 */
#include "profiles/list_swap.h"

#include "profiles/profile_window_fixture.h"

namespace {

class ListSwap : public ProfileWindowTest {};

TEST_F(ListSwap, EntriesChangePlacesWithTheirSelectionAndNoHandlerSeesTheRefill) {
  QListWidget* multi = top->page14->lst相互相関;
  QListWidget* single = top->page2->lstFilter;
  for (QListWidget* list : {multi, single})
    for (const char* name : {"A", "B", "C", "D"}) list->addItem(QString::fromUtf8(name));
  multi->setCurrentRow(1, QItemSelectionModel::NoUpdate);
  multi->item(1)->setSelected(true);
  multi->item(3)->setSelected(true);
  bool stoppedEveryTime = true;
  // Records whether EventStopLocal was set for every selection signal fired during the swap.
  QObject::connect(multi, &QListWidget::itemSelectionChanged, [&] { stoppedEveryTime &= top->EventStopLocal; });

  // Rows 1 and 2 swap, so B's selection and current row move to row 2.
  profiles::SwapListItem(*top, multi, 2, 3);
  EXPECT_EQ(texts(multi), (std::vector<std::string>{"A", "C", "B", "D"}));
  std::vector<bool> selected;
  for (int row = 0; row < 4; ++row) selected.push_back(multi->item(row)->isSelected());
  EXPECT_EQ(selected, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(multi->currentRow(), 2);
  EXPECT_TRUE(stoppedEveryTime);
  EXPECT_FALSE(top->EventStopLocal);

  single->setCurrentRow(3);
  // The positions may come in either order. D, the current row, moves to row 0.
  profiles::SwapListItem(*top, single, 4, 1);
  EXPECT_EQ(texts(single), (std::vector<std::string>{"D", "B", "C", "A"}));
  EXPECT_EQ(single->currentRow(), 0);
  EXPECT_EQ(texts(top->page1->lstProfile), std::vector<std::string>{});  // other lists untouched
}

}  // namespace
