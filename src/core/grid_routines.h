#pragma once
// Routines over the spreadsheet grid (platform::Grid) and the window measure of the timed re-layout.
#include "platform/grid.h"
#include "platform/screen.h"

namespace core {

// Empties the text of every cell from column 1, row 1 to the last column and row; the grid's size,
// headers, spans and looks stay.
void SS_ClearSheet(platform::Grid& grid);

// Makes the cell the active cell. Note the order: row first, then column.
void SS_SetActiveCell(platform::Grid& grid, int row, int column);

// The Delete key (code 46) outside edit mode empties the active cell, or every cell of the selected
// block: static-text cells are left alone, combo-box and check-box cells get the value 0, the others
// the empty text. Any other key does nothing. The shift state is not used.
void SS_NumericKeyPress(platform::Grid& grid, int keyCode, int shift);

// Sets the left, top, right and bottom border of every cell of the block with the style and the
// grid's border colour; an empty range (c1 > c2 or r1 > r2) sets none.
void SS_SetBorder(platform::Grid& grid, int c1, int r1, int c2, int r2, int style);

// Removes the merged-cell span anchored at every cell, with redrawing off meanwhile.
void SS_ForEachCell(platform::Grid& grid);

// Measures a window in pixels, each rounded to the nearest whole number: out1 the side border
// width, out2 the height of caption, menu bar and one border, out3 the client width and out4 the
// client height.
void GetPictureSizePixel(const platform::WindowSizeTwips& window, int& out1, int& out2, int& out3, int& out4);

}  // namespace core
