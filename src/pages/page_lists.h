#pragma once
// The page lists' scroll handlers: the colour panel beside a page list follows the list, so that
// every colour button stays level with its profile's entry whenever the list scrolls or its top
// entry changes.
namespace mainwindow {
class frmTop;
struct ColourColumn;
}  // namespace mainwindow

namespace pages {

// Moves the column's colour panel to left 0 and to the top that puts button k beside list entry k:
// minus the index of the list's top visible entry times the row height, measured from the list's
// first row.
void lstColour_Scroll(mainwindow::frmTop& top, const mainwindow::ColourColumn& column);

// The click handlers of the octave decomposition and band-wise reduction lists: the page's run
// command follows whether anything is selected, and its export command is disabled until the next
// drawing (ignored while the window refills its lists).
void lstプロファイル分解_Click(mainwindow::frmTop& top);
void lstバンド別低減_Click(mainwindow::frmTop& top);

// Connects the scroll handler of every page list that has a colour column (lstProfile,
// lstプロファイル分解, lstバンド別低減, lstPSD, lstIRI and the repair-study lists) and the click
// handlers of the octave decomposition and band-wise reduction lists.
void installPageLists(mainwindow::frmTop& top);

}  // namespace pages
