/*
 * Edit routines for the spreadsheet grid: clearing text, setting the active cell, clearing cells
 * with the Delete key, drawing borders and removing spans. They also hold the conversion of a
 * window's twip measures into pixel parts. Routines that touch many cells switch redrawing off
 * first and back on at the end.
 */
#include "core/grid_routines.h"

#include "core/checked_math.h"

namespace core {

namespace {
constexpr int kDeleteKey = 46;
}

void SS_ClearSheet(platform::Grid& grid) { grid.clearText(1, 1, grid.maxCols(), grid.maxRows()); }

// The grid takes column before row, the reverse of this routine's parameters.
void SS_SetActiveCell(platform::Grid& grid, int row, int column) { grid.setActiveCell(column, row); }

void SS_NumericKeyPress(platform::Grid& grid, int keyCode, int /*shift*/) {
  using platform::GridCellType;
  // While a cell is being edited, Delete is left to the cell's editor.
  if (keyCode != kDeleteKey || grid.isEditMode()) return;
  if (!grid.isBlockSelected()) {
    const int col = grid.activeCol();
    const int row = grid.activeRow();
    if (grid.cellType(col, row) == GridCellType::ComboBox)
      grid.setValue(col, row, 0);
    else
      grid.setText(col, row, "");
    return;
  }
  grid.setRedraw(false);
  platform::GridBlock block = grid.selectedBlock();
  // A negative bound is widened to the first or last column or row before the loop.
  if (block.col < 0) block.col = 1;
  if (block.row < 0) block.row = 1;
  if (block.col2 < 0) block.col2 = grid.maxCols();
  if (block.row2 < 0) block.row2 = grid.maxRows();
  for (int col = block.col; col <= block.col2; ++col) {
    for (int row = block.row; row <= block.row2; ++row) {
      const GridCellType type = grid.cellType(col, row);
      // Static-text cells are skipped in a block, while a single active cell is cleared whatever
      // its type.
      if (type == GridCellType::StaticText) continue;
      if (type == GridCellType::ComboBox || type == GridCellType::CheckBox)
        grid.setValue(col, row, 0);
      else
        grid.setText(col, row, "");
    }
  }
  grid.setRedraw(true);
  grid.repaint();
}

void SS_SetBorder(platform::Grid& grid, int c1, int r1, int c2, int r2, int style) {
  using namespace platform;
  for (int col = c1; col <= c2; ++col) {
    for (int row = r1; row <= r2; ++row) {
      for (int side : {kBorderLeft, kBorderTop, kBorderRight, kBorderBottom})
        grid.setCellBorder(col, row, col, row, side, kDefaultBorderColor, style);
    }
  }
}

void SS_ForEachCell(platform::Grid& grid) {
  grid.setRedraw(false);
  const int cols = grid.maxCols();
  const int rows = grid.maxRows();
  for (int col = 1; col <= cols; ++col) {
    for (int row = 1; row <= rows; ++row) grid.removeSpan(col, row);
  }
  grid.setRedraw(true);
}

void GetPictureSizePixel(const platform::WindowSizeTwips& window, int& out1, int& out2, int& out3, int& out4) {
  const double tx = platform::twipsPerPixelX();
  const double ty = platform::twipsPerPixelY();
  const double sides = window.outerWidth - window.clientWidth;    // both side borders
  const double above = window.outerHeight - window.clientHeight;  // caption, menu bar and both borders
  out1 = toLong(sides / tx / 2);
  // Only one border's width is taken from the height: with sides 240 and above 600 twips at 15
  // twips a pixel, out1 = 240 / 15 / 2 = 8 and out2 = (600 - 120) / 15 = 32.
  out2 = toLong((above - sides / 2) / ty);
  out3 = toLong(window.clientWidth / tx);
  out4 = toLong(window.clientHeight / ty);
}

}  // namespace core
