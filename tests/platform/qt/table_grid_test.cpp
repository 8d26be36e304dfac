/*
 * Checks TableGrid, which lets spreadsheet-style code address a QTableWidget by one-based column
 * and row, and checks the window size in twips. Grid cell (c, r) is table item (r - 1, c - 1); row
 * 0 means the column headers and column 0 the row headers. Most tests wrap a new TableGrid around
 * a table filled through another one, so what they read back comes from the widget itself. The
 * core::SS_ routines are driven through the grid to check cell kinds, locking, spans, clearing,
 * key presses, borders, sorting and row-header columns.
 */
#include "platform/qt/table_grid.h"

#include "core/grid_routines.h"
#include "platform/qt/windows_color.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

using platform::GridCellType;
using platform::TableGrid;

namespace {

// A 4 x 5 table with the text "c,r" in every cell.
std::unique_ptr<QTableWidget> filledTable() {
  // The grid is dropped on return, but the table keeps its columns, rows and texts, and callers
  // read them through a new grid.
  auto table = std::make_unique<QTableWidget>();
  TableGrid grid(table.get());
  grid.setMaxCols(4);
  grid.setMaxRows(5);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 5; ++r) grid.setText(c, r, std::to_string(c) + "," + std::to_string(r));
  return table;
}

}  // namespace

TEST(TableGrid, CellsAreAddressedFromOneWithHeadersAtZero) {
  auto table = filledTable();
  TableGrid grid(table.get());
  EXPECT_EQ(table->columnCount(), 4);
  EXPECT_EQ(table->rowCount(), 5);
  // Grid (3, 2) is table item (1, 2): column comes first, and both numbers shift down by one.
  EXPECT_EQ(table->item(1, 2)->text().toStdString(), "3,2");
  EXPECT_EQ(grid.text(3, 2), "3,2");
  grid.setText(2, 0, "前距離");
  grid.setText(0, 3, "行3");
  EXPECT_EQ(table->horizontalHeaderItem(1)->text().toStdString(), "前距離");
  EXPECT_EQ(table->verticalHeaderItem(2)->text().toStdString(), "行3");
  EXPECT_EQ(grid.text(2, 0), "前距離");
  EXPECT_EQ(grid.text(0, 3), "行3");
  // A row header that was never set reads as its one-based row number.
  EXPECT_EQ(grid.text(0, 4), "4");  // the default row header
  // Outside the grid: reads empty, writes ignored.
  grid.setText(5, 1, "x");
  // Column 5 and row 6 each lie one past the 4 x 5 grid.
  grid.setText(1, 6, "x");
  EXPECT_EQ(grid.text(5, 1), "");
  EXPECT_EQ(table->columnCount(), 4);
}

TEST(TableGrid, KindsGiveTextsAndValues) {
  auto table = filledTable();
  TableGrid grid(table.get());
  grid.setCellType(1, 1, GridCellType::CheckBox);
  // A new check box reads "0" even though the cell held "1,1"; setting an empty text later brings
  // its value back to 0.
  EXPECT_EQ(grid.text(1, 1), "0");
  grid.setValue(1, 1, 1);
  EXPECT_EQ(table->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(grid.text(1, 1), "1");
  grid.setText(1, 1, "");
  EXPECT_EQ(grid.value(1, 1), 0);

  grid.setCellType(2, 1, GridCellType::ComboBox);
  grid.setComboItems(2, 1, {"A", "B", "C"});
  // A combo box's value is a zero-based item index, so 2 selects the third item, "C".
  grid.setValue(2, 1, 2);
  EXPECT_EQ(grid.text(2, 1), "C");
  EXPECT_EQ(grid.value(2, 1), 2);
  grid.setText(2, 1, "Z");
  // A text that is not one of the items gives the value -1.
  EXPECT_EQ(grid.value(2, 1), -1);

  grid.setText(3, 1, " 12.5 ");
  // A plain cell's value is its text read as a number after blanks are trimmed; text that is not a
  // number gives 0.
  EXPECT_EQ(grid.value(3, 1), 12.5);
  grid.setText(3, 1, "abc");
  EXPECT_EQ(grid.value(3, 1), 0);
  grid.setValue(3, 1, 0.1);
  EXPECT_EQ(grid.text(3, 1), "0.1");
  grid.setValue(3, 1, 12.302000000000001);  // at most 15 significant digits
  EXPECT_EQ(grid.text(3, 1), "12.302");

  grid.setCellType(4, 1, GridCellType::StaticText);
  EXPECT_EQ(grid.cellType(4, 1), GridCellType::StaticText);
  // Only the StaticText cell (4, 1), table item (0, 3), stops being editable; the cell below it
  // stays editable.
  EXPECT_FALSE(table->item(0, 3)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(table->item(1, 3)->flags() & Qt::ItemIsEditable);
}

TEST(TableGrid, LockedCellsAreReadOnlyAndShowTheLockColour) {
  auto table = filledTable();
  TableGrid grid(table.get());
  grid.setCellType(4, 1, GridCellType::CheckBox);
  // Colours put red in the low byte, so 0x0000FF shows as QColor(255, 0, 0).
  grid.setBackColor(4, 1, 0x0000FF);  // red
  grid.setLocked(4, 1, true);
  grid.setLocked(1, 1, true);
  EXPECT_TRUE(grid.isLocked(4, 1));
  EXPECT_FALSE(table->item(0, 3)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
  // Until a lock colour is set, a locked cell keeps its own background.
  EXPECT_EQ(table->item(0, 3)->background().color(), QColor(255, 0, 0));
  grid.setLockBackColor(platform::kSysColorButtonFace);
  EXPECT_EQ(table->item(0, 3)->background().color(), QApplication::palette().color(QPalette::Button));
  // Unlocking brings back the cell's own colour and makes its check box checkable again.
  grid.setLocked(4, 1, false);
  EXPECT_EQ(table->item(0, 3)->background().color(), QColor(255, 0, 0));
  EXPECT_TRUE(table->item(0, 3)->flags() & Qt::ItemIsUserCheckable);
}

TEST(TableGrid, SpansAreAddedAndRemovedAtTheirAnchor) {
  auto table = filledTable();
  TableGrid grid(table.get());
  // The span is anchored at grid (2, 1), table (0, 1), and covers 3 columns and 2 rows.
  grid.addSpan(2, 1, 3, 2);
  EXPECT_EQ(table->columnSpan(0, 1), 3);
  EXPECT_EQ(table->rowSpan(0, 1), 2);
  grid.removeSpan(3, 2);  // inside the span, not its anchor: nothing happens
  EXPECT_EQ(table->columnSpan(0, 1), 3);
  grid.addSpan(1, 4, 1, 2);
  // After SS_ForEachCell the test expects both spans to be single cells again and redraw() to stay
  // true.
  core::SS_ForEachCell(grid);
  EXPECT_EQ(table->columnSpan(0, 1), 1);
  EXPECT_EQ(table->rowSpan(3, 0), 1);
  EXPECT_TRUE(grid.redraw());
}

TEST(TableGrid, ClearSheetKeepsHeadersKindsAndSpans) {
  auto table = filledTable();
  TableGrid grid(table.get());
  grid.setText(1, 0, "KP");
  grid.setCellType(2, 2, GridCellType::CheckBox);
  grid.setValue(2, 2, 1);
  grid.addSpan(3, 3, 2, 1);
  // Only data texts are cleared; header texts, cell kinds, spans and the row count stay.
  core::SS_ClearSheet(grid);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 5; ++r) {
      // The check box at (2, 2) reads "0" rather than "", so it is checked by its value below.
      if (!(c == 2 && r == 2)) {
        EXPECT_EQ(grid.text(c, r), "") << c << "," << r;
      }
    }
  EXPECT_EQ(grid.value(2, 2), 0);
  EXPECT_EQ(grid.cellType(2, 2), GridCellType::CheckBox);
  EXPECT_EQ(grid.text(1, 0), "KP");
  EXPECT_EQ(table->columnSpan(2, 2), 2);
  EXPECT_EQ(grid.maxRows(), 5);
}

TEST(TableGrid, DeleteKeyOnASelectedWholeColumnClearsEveryRowOfIt) {
  auto table = filledTable();
  TableGrid grid(table.get());
  grid.setCellType(2, 3, GridCellType::StaticText);
  // Table column 1 is grid column 2; selecting a whole column reports row and row2 as -1.
  table->selectColumn(1);  // column 2
  ASSERT_TRUE(grid.isBlockSelected());
  const platform::GridBlock block = grid.selectedBlock();
  EXPECT_EQ(block.col, 2);
  EXPECT_EQ(block.row, -1);
  EXPECT_EQ(block.row2, -1);
  // The test expects this press to empty every cell of the selected column except the StaticText
  // one in row 3, and to leave other columns alone.
  core::SS_NumericKeyPress(grid, 46, 0);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.text(2, r), r == 3 ? "2,3" : "") << r;
  EXPECT_EQ(grid.text(1, 1), "1,1");
  EXPECT_TRUE(grid.redraw());

  table->clearSelection();
  // Table cell (4, 3) is grid column 4, row 5; a single selected cell does not count as a block.
  table->setCurrentCell(4, 3);
  table->clearSelection();
  table->item(4, 3)->setSelected(true);
  EXPECT_FALSE(grid.isBlockSelected());
  EXPECT_EQ(grid.activeCol(), 4);
  EXPECT_EQ(grid.activeRow(), 5);
}

TEST(TableGrid, EditModeFollowsTheOpenEditor) {
  auto table = filledTable();
  table->show();
  TableGrid grid(table.get());
  EXPECT_FALSE(grid.isEditMode());
  table->editItem(table->item(1, 1));
  EXPECT_TRUE(grid.isEditMode());
  grid.setActiveCell(2, 2);
  core::SS_NumericKeyPress(grid, 46, 0);  // ignored while editing
  EXPECT_EQ(grid.text(2, 2), "2,2");
  table->setCurrentCell(0, 0);  // leaving the cell commits and closes the editor
  QApplication::processEvents();
  EXPECT_FALSE(grid.isEditMode());
}

TEST(TableGrid, BordersAreKeptPerSide) {
  auto table = filledTable();
  TableGrid grid(table.get());
  // SS_SetBorder gives cell (2, 2) style 1 on every side; setCellBorder then changes only the top
  // to style 0 in green.
  core::SS_SetBorder(grid, 1, 2, 3, 2, 1);
  grid.setCellBorder(2, 2, 2, 2, platform::kBorderTop, 0x00FF00, 0);
  // Item (1, 1) is grid cell (2, 2); its borders are read from the grid's own data role.
  const QVariantList borders = table->item(1, 1)->data(Qt::UserRole + 0x4705).toList();
  ASSERT_EQ(borders.size(), 8);
  // (style, colour) for left, right, top, bottom.
  EXPECT_EQ(borders[0].toInt(), 1);
  EXPECT_EQ(borders[2].toInt(), 1);
  EXPECT_EQ(borders[4].toInt(), 0);
  EXPECT_EQ(borders[5].toLongLong(), 0x00FF00);
  EXPECT_EQ(borders[6].toInt(), 1);
  // The bottom side keeps the colour -1 that SS_SetBorder left there.
  EXPECT_EQ(borders[7].toLongLong(), -1);
  table->resize(400, 300);
  table->grab();  // paints through the border delegate
}

TEST(TableGrid, SortRowsByKeyColumnsKeepsEqualRowsInOrder) {
  auto table = std::make_unique<QTableWidget>();
  TableGrid grid(table.get());
  grid.setMaxCols(3);
  grid.setMaxRows(5);
  const char* rows[][3] = {{"02", "b", "1"}, {"01", "b", "2"}, {"02", "a", "3"}, {"01", "b", "4"}, {"01", "a", "5"}};
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 3; ++c) grid.setText(c, r, rows[r - 1][c - 1]);
  // Rows are sorted by column 2, then column 1. Key a gives rows 5 (01) and 3 (02); key b gives
  // rows 2 and 4 (both 01, kept in their order), then 1. Column 3 then reads "53241".
  grid.sortRows(1, 1, 3, 5, {2, 1});
  std::string order;
  for (int r = 1; r <= 5; ++r) order += grid.text(3, r);
  EXPECT_EQ(order, "53241");
}

TEST(TableGrid, RowHeaderColumnsStandBeforeTheDataColumns) {
  auto table = filledTable();
  TableGrid grid(table.get());
  grid.addSpan(2, 1, 2, 1);
  // Three row-header columns are the vertical header plus two new table columns, so grid column 1
  // becomes table column 2 and columnCount grows from 4 to 6.
  grid.setRowHeaderCols(3);
  EXPECT_EQ(grid.maxCols(), 4);
  EXPECT_EQ(table->columnCount(), 6);
  EXPECT_EQ(grid.text(1, 1), "1,1");  // data cells keep their numbers
  EXPECT_EQ(table->item(0, 2)->text().toStdString(), "1,1");
  // Row-header column 1 is the vertical header, and columns 2 and 3 are table columns 0 and 1,
  // which are read-only.
  grid.setRowHeaderText(1, 2, "2");
  grid.setRowHeaderText(2, 1, "Prf-1");
  grid.setRowHeaderText(3, 1, "全波長");
  EXPECT_EQ(table->verticalHeaderItem(1)->text().toStdString(), "2");
  EXPECT_EQ(table->item(0, 0)->text().toStdString(), "Prf-1");
  EXPECT_EQ(grid.rowHeaderText(3, 1), "全波長");
  EXPECT_FALSE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
  grid.addRowHeaderSpan(2, 1, 3);
  EXPECT_EQ(table->rowSpan(0, 0), 3);
  grid.removeRowHeaderSpan(2, 1);
  EXPECT_EQ(table->rowSpan(0, 0), 1);
  // The data span moved with its columns and is still removed at its anchor.
  EXPECT_EQ(table->columnSpan(0, 3), 2);
  grid.removeSpan(2, 1);
  EXPECT_EQ(table->columnSpan(0, 3), 1);
  grid.setText(3, 0, "C");
  // The header text of grid column 3 lands on table header 4, past the two added columns.
  EXPECT_EQ(table->horizontalHeaderItem(4)->text().toStdString(), "C");
}

TEST(ScreenQt, WindowSizeInTwipsAndPixels) {
  QWidget window;
  window.resize(640, 480);
  const platform::WindowSizeTwips size = platform::windowSizeTwips(window);
  // The test expects 15 twips for each pixel of the client area.
  EXPECT_EQ(size.clientWidth, 640 * 15);
  EXPECT_EQ(size.clientHeight, 480 * 15);
  int border = -1, caption = -1, width = -1, height = -1;
  // GetPictureSizePixel turns the twips back into the same 640 x 480 pixels.
  core::GetPictureSizePixel(size, border, caption, width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_GE(border, 0);
  EXPECT_GE(caption, 0);
}
