#pragma once
// The spreadsheet grid of the parameter, result, preview, adjustment and debug tables, as the
// windows use it. Cells are addressed (column, row) from 1; row 0 is the column-header row and
// column 0 the (first) row-header column. The Qt implementation is platform::TableGrid
// (platform/qt/table_grid.h); the grid routines of core work on this interface only.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Cell kinds, numbered as the grid's type codes.
enum class GridCellType : int {
  Date = 0,
  Edit = 1,
  Float = 2,
  Integer = 3,
  Pic = 4,
  StaticText = 5,  // shown, never edited
  Time = 6,
  Button = 7,
  ComboBox = 8,  // value = index of the chosen entry
  Picture = 9,
  CheckBox = 10,  // value 0 or 1
};

enum class GridHAlign { Default, Left, Right, Center };
enum class GridVAlign { Default, Top, Bottom, Center };

// Border sides, combinable, numbered as the grid's position codes.
enum GridBorderSide : int { kBorderLeft = 1, kBorderRight = 2, kBorderTop = 4, kBorderBottom = 8 };
inline constexpr std::int32_t kDefaultBorderColor = -1;

// A selected block. A negative first/last column or row stands for the first/last one (a whole
// row or column selected).
struct GridBlock {
  int col = 0;
  int row = 0;
  int col2 = 0;
  int row2 = 0;
};

class Grid {
 public:
  virtual ~Grid() = default;

  // Size: the last column and the last row.
  virtual int maxCols() const = 0;
  virtual int maxRows() const = 0;
  virtual void setMaxCols(int cols) = 0;
  virtual void setMaxRows(int rows) = 0;

  // Cell text (a check-box cell reads "1" or "0"). Cells outside the grid read "" and ignore writes.
  virtual std::string text(int col, int row) const = 0;
  virtual void setText(int col, int row, const std::string& text) = 0;
  // Cell value: a check box's 0/1, a combo box's entry index (-1 none), otherwise the text's number
  // (0 when it is not one).
  virtual double value(int col, int row) const = 0;
  virtual void setValue(int col, int row, double value) = 0;
  virtual GridCellType cellType(int col, int row) const = 0;
  virtual void setCellType(int col, int row, GridCellType type) = 0;
  virtual void setComboItems(int col, int row, const std::vector<std::string>& items) = 0;
  // Empties the text of every cell of the block; kinds, looks and spans stay.
  virtual void clearText(int col, int row, int col2, int row2) = 0;

  // Active cell, selection and editing.
  virtual int activeCol() const = 0;
  virtual int activeRow() const = 0;
  virtual void setActiveCell(int col, int row) = 0;
  virtual bool isBlockSelected() const = 0;  // more than the active cell is selected
  virtual GridBlock selectedBlock() const = 0;
  virtual bool isEditMode() const = 0;  // a cell editor is open

  // Redrawing: off while many cells change, on again afterwards; repaint shows the cells now.
  virtual bool redraw() const = 0;
  virtual void setRedraw(bool on) = 0;
  virtual void repaint() = 0;

  // Looks. Colours are Windows colour values (red in the low byte) or system colour codes.
  virtual void setBackColor(int col, int row, std::uint32_t colour) = 0;
  virtual void setForeColor(int col, int row, std::uint32_t colour) = 0;
  virtual void setAlignment(int col, int row, GridHAlign horizontal, GridVAlign vertical) = 0;
  // Sets the given sides (GridBorderSide bits) of every cell of the block; style 0 removes the
  // border, 1 is a thin solid line; colour kDefaultBorderColor is the grid's border colour.
  virtual void setCellBorder(int col, int row, int col2, int row2, int sides, std::int32_t colour, int style) = 0;

  // Locked cells cannot be edited by the user and show the locked-cell background when one is set.
  virtual void setLocked(int col, int row, bool locked) = 0;
  virtual bool isLocked(int col, int row) const = 0;
  virtual void setLockBackColor(std::uint32_t colour) = 0;

  // Merged cells: a span anchored at (col, row); removeSpan removes the span anchored there.
  virtual void addSpan(int col, int row, int numCols, int numRows) = 0;
  virtual void removeSpan(int col, int row) = 0;

  // Row-header columns, counted 1..rowHeaderCols() from the left; column 0 of text/setText is
  // row-header column 1.
  virtual int rowHeaderCols() const = 0;
  virtual void setRowHeaderCols(int count) = 0;
  virtual std::string rowHeaderText(int headerCol, int row) const = 0;
  virtual void setRowHeaderText(int headerCol, int row, const std::string& text) = 0;
  virtual void addRowHeaderSpan(int headerCol, int row, int numRows) = 0;
  virtual void removeRowHeaderSpan(int headerCol, int row) = 0;

  // Sorts the rows of the block ascending by the texts of the key columns (first key first);
  // rows with equal keys keep their order. Only the block's cells move.
  virtual void sortRows(int col, int row, int col2, int row2, const std::vector<int>& keyCols) = 0;

  virtual bool isGridVisible() const = 0;
  virtual void setGridVisible(bool visible) = 0;
  virtual void setGridEnabled(bool enabled) = 0;
  virtual void setGridFocus() = 0;
};

}  // namespace platform
