/*
 * Helpers the dialogs call on Qt widgets: reading and clearing list selections, placing windows,
 * and text-box chores. Text boxes are recognised by trying QLineEdit, QTextEdit and QPlainTextEdit
 * in turn. The tag is a dynamic property on the widget itself, so uSetTagFromText, setTextTag and
 * textTag share it without any other state.
 */
#include "platform/qt/form_routines.h"

#include "platform/qt/windows_color.h"
#include "platform/screen.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr const char* kTagProperty = "tag";

bool isMultiSelect(const QListWidget* list) {
  const auto mode = list->selectionMode();
  return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection ||
         mode == QAbstractItemView::ContiguousSelection;
}

// The text of a text box, or nullopt-like false when the widget is no text box.
bool textOf(const QWidget* box, QString& text) {
  if (auto* line = qobject_cast<const QLineEdit*>(box)) return text = line->text(), true;
  if (auto* edit = qobject_cast<const QTextEdit*>(box)) return text = edit->toPlainText(), true;
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return text = plain->toPlainText(), true;
  return false;
}

bool isTextBox(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget);
}

void setColours(QWidget* box, const QColor& background, const QColor& foreground) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text, foreground);
  box->setPalette(palette);
}

}  // namespace

void subGetSelectList(const QListWidget* list, int& count, std::vector<int>& positions,
                      std::vector<std::string>& texts) {
  count = 0;
  const int items = list->count();
  // Sized for every item plus the unused slot 0, then cut to count + 1 below; e.g. 5 items with
  // the second and fourth selected give count 2 and positions {0, 2, 4}.
  positions.assign(static_cast<size_t>(items) + 1, 0);
  texts.assign(static_cast<size_t>(items) + 1, std::string());
  if (isMultiSelect(list)) {
    for (int i = 0; i < items; ++i) {
      const QListWidgetItem* item = list->item(i);
      if (!item->isSelected()) continue;
      ++count;
      texts[count] = item->text().toStdString();
      positions[count] = i + 1;
    }
  } else {
    // In single-selection mode only the first selected item is taken, and its row comes from the
    // list rather than a loop index.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (!selected.isEmpty()) {
      count = 1;
      texts[1] = selected.front()->text().toStdString();
      positions[1] = list->row(selected.front()) + 1;
    }
  }
  positions.resize(static_cast<size_t>(count) + 1);
  texts.resize(static_cast<size_t>(count) + 1);
}

void uListClearSelect(QListWidget* list) {
  // Multi-selection lists are cleared item by item and keep their current row.
  if (isMultiSelect(list)) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(false);
  } else {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
}

void uFormCenter(QWidget* window) {
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QRect frame = window->frameGeometry();
  // In twips, rounded to whole twips, as the positions of the old toolkit were.
  auto centred = [](int screenPixels, int windowPixels) {
    // Both sizes go to twips and half the difference is rounded there before converting back to
    // pixels; a window larger than the screen gives a negative offset, clamped to 0.
    const double twips = std::nearbyint((pixelsToTwips(screenPixels) - pixelsToTwips(windowPixels)) / 2.0);
    return twips < 0 ? 0 : twipsToPixels(twips);
  };
  window->move(area.x() + centred(area.width(), frame.width()), area.y() + centred(area.height(), frame.height()));
}

void centreOverOwner(QWidget* window, const QWidget* owner) {
  if (!owner) {
    uFormCenter(window);
    return;
  }
  QRect frame = window->frameGeometry();
  // Centres on the owner's top-level window, then clamps each edge into the available area of the
  // owner's screen; for a window larger than that area the left or top edge wins, because max is
  // applied last.
  frame.moveCenter(owner->window()->frameGeometry().center());
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  }
  window->move(frame.topLeft());
}

void uTextSelectAll(QWidget* textBox) {
  if (auto* line = qobject_cast<QLineEdit*>(textBox))
    line->setSelection(0, static_cast<int>(line->text().size()));
  else if (auto* edit = qobject_cast<QTextEdit*>(textBox))
    edit->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
    plain->selectAll();
}

QString textTag(const QWidget* textBox) { return textBox->property(kTagProperty).toString(); }

void setTextTag(QWidget* textBox, const QString& tag) { textBox->setProperty(kTagProperty, tag); }

void uSetTagFromText(const std::vector<QWidget*>& textBoxes) {
  for (QWidget* box : textBoxes) {
    QString text;
    // Null members and widgets that are not text boxes keep their tag.
    if (box && textOf(box, text)) setTextTag(box, text);
  }
}

void uTextColorNormal(QWidget* textBox) {
  // Read-only state is read through the generic "readOnly" property, which all three text-box
  // classes have; a widget without it reads false and is recoloured.
  if (textBox->property("readOnly").toBool()) return;
  setColours(textBox, qColorFromWindows(kSysColorWindow), qColorFromWindows(kSysColorWindowText));
}

void uTextColorSet(QWidget* textBox, std::uint32_t background, std::uint32_t foreground) {
  setColours(textBox, qColorFromWindows(background), qColorFromWindows(foreground));
}

void uSetFocus(QWidget* control) {
  if (!control) return;
  // Selecting before focusing leaves the whole text marked when the focus arrives, so typing
  // replaces it.
  if (isTextBox(control)) uTextSelectAll(control);
  control->setFocus();
}

}  // namespace platform
