#pragma once
// The spreadsheet grid (platform::Grid) over a QTableWidget. The adaptor holds no state of its own:
// what the grid keeps (row-header columns, locked-cell colour, spans, open editors) lives with the
// table, so an adaptor can be made whenever a routine needs one:
//   platform::TableGrid grid(ssResult);  core::SS_ClearSheet(grid);
// Row-header column 1 is the table's vertical header; further row-header columns are leading
// table columns drawn like headers.
#include "platform/grid.h"
#include "platform/screen.h"

class QTableWidget;
class QObject;
class QTableWidgetItem;
class QWidget;

namespace platform {

class TableGrid final : public Grid {
 public:
  explicit TableGrid(QTableWidget* table);
  QTableWidget* table() const { return table_; }

  int maxCols() const override;
  int maxRows() const override;
  void setMaxCols(int cols) override;
  void setMaxRows(int rows) override;

  std::string text(int col, int row) const override;
  void setText(int col, int row, const std::string& text) override;
  double value(int col, int row) const override;
  void setValue(int col, int row, double value) override;
  GridCellType cellType(int col, int row) const override;
  void setCellType(int col, int row, GridCellType type) override;
  void setComboItems(int col, int row, const std::vector<std::string>& items) override;
  void clearText(int col, int row, int col2, int row2) override;

  int activeCol() const override;
  int activeRow() const override;
  void setActiveCell(int col, int row) override;
  bool isBlockSelected() const override;
  GridBlock selectedBlock() const override;
  bool isEditMode() const override;

  bool redraw() const override;
  void setRedraw(bool on) override;
  void repaint() override;

  void setBackColor(int col, int row, std::uint32_t colour) override;
  void setForeColor(int col, int row, std::uint32_t colour) override;
  void setAlignment(int col, int row, GridHAlign horizontal, GridVAlign vertical) override;
  void setCellBorder(int col, int row, int col2, int row2, int sides, std::int32_t colour, int style) override;

  void setLocked(int col, int row, bool locked) override;
  bool isLocked(int col, int row) const override;
  void setLockBackColor(std::uint32_t colour) override;

  void addSpan(int col, int row, int numCols, int numRows) override;
  void removeSpan(int col, int row) override;

  int rowHeaderCols() const override;
  void setRowHeaderCols(int count) override;
  std::string rowHeaderText(int headerCol, int row) const override;
  void setRowHeaderText(int headerCol, int row, const std::string& text) override;
  void addRowHeaderSpan(int headerCol, int row, int numRows) override;
  void removeRowHeaderSpan(int headerCol, int row) override;

  void sortRows(int col, int row, int col2, int row2, const std::vector<int>& keyCols) override;

  bool isGridVisible() const override;
  void setGridVisible(bool visible) override;
  void setGridEnabled(bool enabled) override;
  void setGridFocus() override;

 private:
  int extraHeaderCols() const;  // leading table columns used as row-header columns 2..n
  bool inside(int col, int row) const;
  QTableWidgetItem* item(int col, int row) const;
  QTableWidgetItem* itemForWrite(int col, int row);
  void setSpanAt(int tableRow, int tableCol, int rows, int cols);
  void removeSpanAt(int tableRow, int tableCol);

  QTableWidget* table_;
  QObject* state_;  // what the grid keeps beside the table, a child object of the table
};

// The outer and client size of a window (or of a child widget: its size and its contents), in twips.
WindowSizeTwips windowSizeTwips(const QWidget& window);

}  // namespace platform
