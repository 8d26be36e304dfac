/*
 * Keeps a list's up and down buttons in step with the 1-based position P of an entry, and moves
 * that entry one row with profiles::SwapListItem.
 */
#include "verification/move_buttons.h"

#include "profiles/list_swap.h"

#include <QListWidget>
#include <QPushButton>

namespace verification {

void selectionFacts(const QListWidget* list, int& count, int& last) {
  // count gets the number of selected rows, and last the 1-based row of the last selected one, 0
  // when none is selected.
  count = 0;
  last = 0;
  for (int row = 0; row < list->count(); ++row) {
    if (!list->item(row)->isSelected()) continue;
    ++count;
    last = row + 1;
  }
}

void setMoveButtons(QPushButton* up, QPushButton* down, int P, int N) {
  if (P == 1) {
    up->setEnabled(false);
    down->setEnabled(true);
  } else if (P == N) {
    up->setEnabled(true);
    down->setEnabled(false);
  } else {
    up->setEnabled(true);
    down->setEnabled(true);
  }
}

bool moveListEntry(mainwindow::frmTop& top, QListWidget* list, QPushButton* up, QPushButton* down, int index, int P) {
  // index 0 moves the entry up and any other value moves it down; a move off either end returns
  // false and leaves the list and buttons unchanged.
  const int target = index == 0 ? P - 1 : P + 1;
  if (P < 1 || target < 1 || target > list->count()) return false;
  profiles::SwapListItem(top, list, P, target);
  if (index == 0) {
    if (target == 1) up->setEnabled(false);
    down->setEnabled(true);
  } else {
    if (target == list->count()) down->setEnabled(false);
    up->setEnabled(true);
  }
  return true;
}

}  // namespace verification
