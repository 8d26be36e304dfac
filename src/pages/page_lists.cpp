/*
 * Keeps each page list's colour panel level with its list, and enables two pages' run commands
 * from their selections. installPageLists sets every coloured list to scroll one item at a time.
 * It sends both the value and the range changes of the list's scroll bar to lstColour_Scroll, then
 * places each panel once so that it starts aligned. Selection changes of the octave decomposition
 * and band-wise reduction lists go to click handlers that share listRunCommands.
 */
#include "pages/page_lists.h"

#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "profiles/profile_lists.h"

#include <QListWidget>
#include <QScrollBar>

namespace pages {

void lstColour_Scroll(mainwindow::frmTop& top, const mainwindow::ColourColumn& column) {
  QListWidget* list = column.list;
  QWidget* inside = column.panel ? column.panel->parentWidget() : nullptr;
  // A column without its list, or without a panel that has a parent, is left where it is.
  if (!list || !inside) return;
  const int rowPixels = profiles::listRowPixels(top, list);
  // Entries scroll one whole row at a time: the scroll value is the index of the top entry.
  const int topIndex = list->verticalScrollBar()->value();
  // The list's first row starts inside its frame, the panel's container inside the base's.
  const int firstRow = list->mapToGlobal(QPoint(0, list->frameWidth())).y() - inside->mapToGlobal(QPoint(0, 0)).y();
  // For example, with rows of 20 pixels, the first row 5 pixels below the container's top and
  // entry 3 at the top, the panel moves to 5 − 3 × 20 = −55 pixels, converted to twips.
  mainwindow::moveTo(column.panel, 0, mainwindow::toTwips(firstRow - topIndex * rowPixels));
}

namespace {

void listRunCommands(mainwindow::frmTop& top, const QListWidget* list, QPushButton* run, QPushButton* exportCommand) {
  if (top.EventStopLocal) return;
  int selected = 0;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) ++selected;
  run->setEnabled(selected > 0);
  // The export command is turned off whatever the selection; nothing here turns it on again.
  exportCommand->setEnabled(false);
}

}  // namespace

void lstプロファイル分解_Click(mainwindow::frmTop& top) {
  listRunCommands(top, top.page3->lstプロファイル分解, top.page3->cmdGo_OctBand, top.cmdMakeErd[1]);
}

void lstバンド別低減_Click(mainwindow::frmTop& top) {
  listRunCommands(top, top.page4->lstバンド別低減, top.page4->cmdGo_バンド別低減, top.cmdMakeErd[2]);
}

void installPageLists(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  for (size_t i = 0; i < top.colourColumns.size(); ++i) {
    QListWidget* list = top.colourColumns[i].list;
    if (!list) continue;
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The lambda captures the column's index, not the column, so it reads colourColumns[i] afresh
    // at each scroll.
    auto scrolled = [window, i] { lstColour_Scroll(*window, window->colourColumns[i]); };
    QScrollBar* bar = list->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, window, scrolled);
    // A range change, such as entries added or removed, also places the panel again.
    QObject::connect(bar, &QScrollBar::rangeChanged, window, scrolled);
    lstColour_Scroll(top, top.colourColumns[i]);
  }
  QObject::connect(top.page3->lstプロファイル分解, &QListWidget::itemSelectionChanged, window,
                   [window] { lstプロファイル分解_Click(*window); });
  QObject::connect(top.page4->lstバンド別低減, &QListWidget::itemSelectionChanged, window,
                   [window] { lstバンド別低減_Click(*window); });
}

}  // namespace pages
