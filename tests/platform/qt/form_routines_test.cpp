/*
 * Exercises the Qt form helpers on live widgets: reading a list's selection into parallel position
 * and text arrays, clearing that selection, centring a window on the primary screen, and tagging,
 * colouring and focusing text boxes. Colours are passed as Windows-style integers and checked
 * against the QColor the helpers set in the widget's palette.
 */
#include "platform/qt/form_routines.h"

#include "platform/qt/windows_color.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTextEdit>

using namespace platform;

namespace {

// Builds an unparented list whose rows read "P0", "P1" and so on, in the given selection mode.
std::unique_ptr<QListWidget> listOf(int items, QAbstractItemView::SelectionMode mode) {
  auto list = std::make_unique<QListWidget>();
  list->setSelectionMode(mode);
  for (int i = 0; i < items; ++i) list->addItem(QString("P%1").arg(i));
  return list;
}

}  // namespace

TEST(FormRoutines, SelectListOfAMultipleSelectionList) {
  for (auto mode : {QAbstractItemView::MultiSelection, QAbstractItemView::ExtendedSelection}) {
    auto list = listOf(7, mode);
    for (int i : {5, 0, 2}) list->item(i)->setSelected(true);
    int count = -1;
    std::vector<int> positions;
    std::vector<std::string> texts;
    // The results are one-based: slot 0 holds a 0 position and a blank text, and the selected rows
    // follow in row order, not in the order they were selected, so rows 5, 0 and 2 give positions
    // 1, 3 and 6.
    subGetSelectList(list.get(), count, positions, texts);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 3, 6}));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "P0", "P2", "P5"}));

    uListClearSelect(list.get());
    subGetSelectList(list.get(), count, positions, texts);
    EXPECT_EQ(count, 0);
    // With nothing selected, both arrays shrink back to the placeholder slot alone, so earlier
    // results are replaced rather than added to.
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_EQ(texts.size(), 1u);
  }
}

TEST(FormRoutines, SelectListOfASingleSelectionList) {
  auto list = listOf(4, QAbstractItemView::SingleSelection);
  int count = -1;
  std::vector<int> positions;
  std::vector<std::string> texts;
  subGetSelectList(list.get(), count, positions, texts);
  // A single-selection list with no current row counts as having no selection.
  EXPECT_EQ(count, 0);
  list->setCurrentRow(2);
  subGetSelectList(list.get(), count, positions, texts);
  EXPECT_EQ(count, 1);
  // The current row counts as the selection, so row 2 appears as position 3.
  EXPECT_EQ(positions, (std::vector<int>{0, 3}));
  EXPECT_EQ(texts[1], "P2");
  uListClearSelect(list.get());
  // Clearing also drops the current row.
  EXPECT_EQ(list->currentRow(), -1);
  subGetSelectList(list.get(), count, positions, texts);
  EXPECT_EQ(count, 0);
}

TEST(FormRoutines, FormCenterPlacesANormalWindowInTheMiddle) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget window;
  window.resize(300, 200);
  uFormCenter(&window);
  EXPECT_EQ(window.frameGeometry().center(), screen.center());

  QWidget huge;
  huge.resize(screen.width() + 100, screen.height() + 60);
  uFormCenter(&huge);
  // A window larger than the screen is pinned to the screen's top-left corner instead of being
  // centred past its edges.
  EXPECT_EQ(huge.frameGeometry().topLeft(), screen.topLeft());

  QWidget maximised;
  maximised.move(7, 9);
  maximised.setWindowState(Qt::WindowMaximized);
  const QPoint before = maximised.pos();
  uFormCenter(&maximised);
  // A maximised window is left where it is.
  EXPECT_EQ(maximised.pos(), before);
}

TEST(FormRoutines, TextBoxTagsSelectionColoursAndFocus) {
  QWidget window;
  auto* a = new QLineEdit("12.5", &window);
  auto* b = new QTextEdit("comment", &window);
  // Each box's current text becomes its tag, and the null entry is passed over.
  uSetTagFromText({a, nullptr, b});
  EXPECT_EQ(textTag(a), "12.5");
  EXPECT_EQ(textTag(b), "comment");

  // Colours are in Windows order with red in the low byte, so 0x0000FF gives a red background.
  uTextColorSet(a, 0x0000FF, 0xFFFFFF);
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(255, 0, 0));
  uTextColorNormal(a);
  // Resetting restores the system window and window-text colours.
  EXPECT_EQ(a->palette().color(QPalette::Base), qColorFromWindows(kSysColorWindow));
  EXPECT_EQ(a->palette().color(QPalette::Text), qColorFromWindows(kSysColorWindowText));

  a->setReadOnly(true);
  uTextColorSet(a, 0x00FFFF, 0);
  uTextColorNormal(a);  // a locked box keeps its colours
  EXPECT_EQ(a->palette().color(QPalette::Base), QColor(255, 255, 0));

  window.show();
  // Giving a shown box the focus also selects all of its text.
  uSetFocus(a);
  EXPECT_EQ(a->selectedText(), "12.5");
  uSetFocus(nullptr);  // ignored
  auto* hidden = new QLineEdit("x", &window);
  hidden->hide();
  uSetFocus(hidden);  // cannot take the focus: left alone
}
