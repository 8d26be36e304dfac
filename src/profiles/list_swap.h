#pragma once
// Exchanging two entries of one page list with their selection: the profile list's move command
// and the move buttons of the pages that keep their own list order use it.
class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace profiles {

// Exchanges the entries at the 1-based positions a and b (both inside the list) with their
// selection states; in a single-selection list the current entry follows its text. The window's
// EventStopLocal is set while the list is rebuilt, so the list's handlers ignore the refill.
void SwapListItem(mainwindow::frmTop& top, QListWidget* list, int a, int b);

}  // namespace profiles
