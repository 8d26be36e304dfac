#pragma once
// The "▲" and "▼" buttons beside the page lists whose entries the user reorders: enabled by the
// position of the entry they would move, and that entry moved within its own list.
class QListWidget;
class QPushButton;

namespace mainwindow {
class frmTop;
}

namespace verification {

// The number of selected entries of a list and the 1-based position of the last one (0: none).
void selectionFacts(const QListWidget* list, int& count, int& last);

// The pair for an entry at position P of N: "▲" off at the first entry, else "▼" off at the last.
void setMoveButtons(QPushButton* up, QPushButton* down, int P, int N);

// Exchanges the entry at P with its neighbour above (index 0) or below (index 1) in this list only,
// the selection and the current item moving with it, and sets the pair by its new position. Does
// nothing at either end; false when nothing moved.
bool moveListEntry(mainwindow::frmTop& top, QListWidget* list, QPushButton* up, QPushButton* down, int index, int P);

}  // namespace verification
