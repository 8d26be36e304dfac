#pragma once
// Moving a profile one place up or down in the project: the profile records and every list that
// shows the project order change together, while the colour columns stay (a moved profile takes
// the colour of its new row).
namespace mainwindow {
class frmTop;
}

namespace profiles {

// index 0 moves the current entry of the Profile page list up, 1 moves it down; nothing moves
// without a current entry, at the ends of the list or while the window fills its lists. The
// current profile (the one the header panel shows) stays the same profile under its new number.
void cmd上下移動_Click(mainwindow::frmTop& top, int index);

// Connects the two move buttons.
void installProfileOrder(mainwindow::frmTop& top);

}  // namespace profiles
