#include "pages/page_lists.h"

#include "mainwindow/main_window.h"
#include "profiles/profile_lists.h"

#include <QListWidget>
#include <QScrollBar>

namespace pages {

void lstColour_Scroll(mainwindow::frmTop& top, const mainwindow::ColourColumn& column) {
  QListWidget* list = column.list;
  QWidget* inside = column.panel ? column.panel->parentWidget() : nullptr;
  if (!list || !inside) return;
  const int rowPixels = profiles::listRowPixels(top, list);
  // Entries scroll one whole row at a time: the scroll value is the index of the top entry.
  const int topIndex = list->verticalScrollBar()->value();
  // The list's first row starts inside its frame, the panel's container inside the base's.
  const int firstRow = list->mapToGlobal(QPoint(0, list->frameWidth())).y() - inside->mapToGlobal(QPoint(0, 0)).y();
  mainwindow::moveTo(column.panel, 0, mainwindow::toTwips(firstRow - topIndex * rowPixels));
}

void installPageLists(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  for (size_t i = 0; i < top.colourColumns.size(); ++i) {
    QListWidget* list = top.colourColumns[i].list;
    if (!list) continue;
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    auto scrolled = [window, i] { lstColour_Scroll(*window, window->colourColumns[i]); };
    QScrollBar* bar = list->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::valueChanged, window, scrolled);
    QObject::connect(bar, &QScrollBar::rangeChanged, window, scrolled);
    lstColour_Scroll(top, top.colourColumns[i]);
  }
}

}  // namespace pages
