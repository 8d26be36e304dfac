/*
 * The two move buttons of the Profile page share one handler, told apart by the index each
 * connection captures. A click swaps the 1-based profiles a and b in the project-order lists and
 * in project.Profiles, then swaps gCurProfile. It then sets which move buttons are enabled.
 */
#include "profiles/profile_order.h"

#include "core/project_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "profiles/list_swap.h"
#include "profiles/profile_lists.h"

#include <utility>

namespace profiles {

void cmd上下移動_Click(mainwindow::frmTop& top, int index) {
  if (top.EventStopLocal) return;
  mainwindow::ProfilePage& page = *top.page1;
  core::typProject& project = loadedProject(top);
  const int d = index == 0 ? -1 : 1;
  // a is the current row's 1-based profile number; with no current row currentRow() gives -1, so a
  // is 0 and the guard below returns.
  const int a = page.lstProfile->currentRow() + 1;
  const int b = a + d;
  if (a < 1 || b < 1 || b > project.ProfileCount || a > project.ProfileCount) return;

  // lst統計値 and lst相互相関 keep the order their own pages gave them.
  for (QListWidget* list : projectOrderLists(top)) SwapListItem(top, list, a, b);
  std::swap(project.Profiles[static_cast<size_t>(a)], project.Profiles[static_cast<size_t>(b)]);
  // The header panel goes on showing the same profile, whichever of the two it is.
  if (core::gCurProfile == a)
    core::gCurProfile = b;
  else if (core::gCurProfile == b)
    core::gCurProfile = a;

  QPushButton* up = page.cmd上下移動[0];
  QPushButton* down = page.cmd上下移動[1];
  // Example: moving profile 2 up gives b = 1 and disables up; down is re-enabled because the moved
  // profile now has one below it.
  if (d < 0) {
    if (b == 1) up->setEnabled(false);
    down->setEnabled(true);
  } else {
    if (b == project.ProfileCount) down->setEnabled(false);
    up->setEnabled(true);
  }
}

void installProfileOrder(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  for (int i : top.page1->cmd上下移動.indexes())
    QObject::connect(top.page1->cmd上下移動[i], &QPushButton::clicked, window,
                     [window, i] { cmd上下移動_Click(*window, i); });
}

}  // namespace profiles
