#include "profiles/list_swap.h"

#include "mainwindow/main_window.h"

#include <QListWidget>

#include <string>
#include <utility>
#include <vector>

namespace profiles {

void SwapListItem(mainwindow::frmTop& top, QListWidget* list, int a, int b) {
  struct StopEvents {
    mainwindow::frmTop& top;
    bool saved;
    explicit StopEvents(mainwindow::frmTop& t) : top(t), saved(t.EventStopLocal) { top.EventStopLocal = true; }
    ~StopEvents() { top.EventStopLocal = saved; }
  } stop(top);

  const int n = list->count();
  std::vector<QString> texts(static_cast<size_t>(n) + 1);
  std::vector<char> selected(static_cast<size_t>(n) + 1, 0);
  const bool multiple = list->selectionMode() != QAbstractItemView::SingleSelection &&
                        list->selectionMode() != QAbstractItemView::NoSelection;
  const int current = list->currentRow();
  for (int i = 1; i <= n; ++i) {
    texts[static_cast<size_t>(i)] = list->item(i - 1)->text();
    // A list refilled by the program may hold a selection without a current entry; its selection
    // states count all the same.
    selected[static_cast<size_t>(i)] = multiple ? list->item(i - 1)->isSelected() : i == current + 1;
  }
  std::swap(texts[static_cast<size_t>(a)], texts[static_cast<size_t>(b)]);
  // Each entry keeps its own item (and row height) while the texts move, so the list is refilled
  // by writing the texts back in their new order.
  for (int i = 1; i <= n; ++i) list->item(i - 1)->setText(texts[static_cast<size_t>(i)]);
  std::swap(selected[static_cast<size_t>(a)], selected[static_cast<size_t>(b)]);
  if (multiple) {
    for (int i = 1; i <= n; ++i) list->item(i - 1)->setSelected(selected[static_cast<size_t>(i)]);
    if (current >= 0) {
      // The focus frame follows the entry that was current.
      const int moved = current + 1 == a ? b : current + 1 == b ? a : current + 1;
      list->setCurrentRow(moved - 1, QItemSelectionModel::NoUpdate);
    }
  } else {
    int first = 0;
    for (int i = 1; i <= n && first == 0; ++i)
      if (selected[static_cast<size_t>(i)]) first = i;
    list->setCurrentRow(first - 1);
  }
}

}  // namespace profiles
