#include "pages/page_lists.h"

#include "mainwindow/pages.h"
#include "profiles/profile_window_fixture.h"

#include <QApplication>
#include <QScrollBar>

namespace {

// Fifteen profiles, each with a colour of its own, in a window at its normal size.
class PageListScrolling : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gPaletteCount1 = 15;
    core::gPalette1 = {0};
    for (int k = 1; k <= 15; ++k) core::gPalette1.push_back(0x010101 * (k * 15));
    core::gPaletteCount2 = 15;
    core::gPalette2 = core::gPalette1;
    pages::installPageLists(*top);
    top->setWindowState(Qt::WindowNoState);
    top->resize(mainwindow::toPixels(mainwindow::frmTop::kNormalWidth),
                mainwindow::toPixels(mainwindow::frmTop::kNormalHeight));
    top->show();
    std::vector<std::string> paths;
    for (int k = 1; k <= 15; ++k) paths.push_back(profileFile("A.ERD", "P" + std::to_string(100 + k) + ".erd"));
    ASSERT_TRUE(add(paths));
  }

  // Every entry in sight has, level with it, the button of its own profile showing that profile's
  // colour; the buttons of the entries scrolled away stand outside the column's base.
  void expectLevel(const mainwindow::ColourColumn& column, const std::string& when) {
    QListWidget* list = column.list;
    QApplication::processEvents();
    const QRect view = list->viewport()->rect();
    for (auto* buttons : {column.first, column.second}) {
      if (!buttons) continue;
      for (int k = 0; k < list->count(); ++k) {
        const QRect item = list->visualItemRect(list->item(k));
        QPushButton* button = (*buttons)[k];
        ASSERT_NE(button, nullptr);
        const int itemTop = list->viewport()->mapToGlobal(item.topLeft()).y();
        const int buttonTop = button->mapToGlobal(QPoint(0, 0)).y();
        const std::string where = when + " " + list->objectName().toStdString() + " row " + std::to_string(k);
        if (view.intersects(item)) {
          EXPECT_EQ(buttonTop, itemTop) << where;
          EXPECT_EQ(button->height(), item.height()) << where;
          const int palette = buttons == column.second ? 2 : 1;
          const auto& colours = palette == 1 ? core::gPalette1 : core::gPalette2;
          EXPECT_EQ(mainwindow::backColor(button), static_cast<std::uint32_t>(colours[static_cast<size_t>(k) + 1]))
              << where;
        } else {
          // Out of sight: outside the part of the base inside its border.
          const QWidget* inside = column.panel->parentWidget();
          const QRect shown(inside->mapFromGlobal(button->mapToGlobal(QPoint(0, 0))), button->size());
          EXPECT_FALSE(inside->rect().intersects(shown)) << where;
        }
      }
    }
  }
};

TEST_F(PageListScrolling, EveryColourButtonStaysLevelWithItsEntry) {
  ASSERT_EQ(top->colourColumns.size(), 9u);
  for (const mainwindow::ColourColumn& column : top->colourColumns) {
    top->setCurrentPage(column.page);
    QListWidget* list = column.list;
    QApplication::processEvents();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 3) << list->objectName().toStdString();
    expectLevel(column, "at first");
    const int topEntry = std::min(5, bar->maximum());
    bar->setValue(topEntry);
    EXPECT_EQ(list->indexAt(QPoint(1, 1)).row(), topEntry);
    expectLevel(column, "top entry " + std::to_string(topEntry));
    list->scrollToBottom();
    expectLevel(column, "at the end");
    // Moving the current entry with the keyboard scrolls the list as well.
    list->setCurrentRow(0);
    expectLevel(column, "current entry 0");
  }
}

TEST_F(PageListScrolling, ARefilledListBringsItsColoursBackToTheTop) {
  const mainwindow::ColourColumn& column = top->colourColumns.front();
  column.list->verticalScrollBar()->setValue(7);
  expectLevel(column, "scrolled");
  // Removing every profile but two empties the lists' scrolling; the panel follows.
  top->Init_新規作成画面();
  core::gProjectData = core::typProject{};
  ASSERT_TRUE(add({profileFile("A.ERD", "Q1.erd"), profileFile("A.ERD", "Q2.erd")}));
  EXPECT_EQ(column.list->verticalScrollBar()->value(), 0);
  expectLevel(column, "refilled");
}

}  // namespace
