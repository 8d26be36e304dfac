/*
 * Stands in for platform::Grid, holding text, value and cell kind in maps keyed by (column, row).
 * A cell never written reads as empty text, value 0 and kind Edit. Calls that set borders, clear
 * text, switch redrawing or repaint are appended to public members that a test inspects
 * afterwards. Most calls about colours, alignment, locking, row headers, sorting and focus are
 * accepted and ignored. A test sets blockSelected, block and editing directly to choose what the
 * grid reports.
 */
#pragma once
// An in-memory grid for testing the grid routines without a display. It keeps texts, kinds, values
// and spans, and records the calls that change looks and redrawing.
#include "platform/grid.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakeGrid : public platform::Grid {
 public:
  // Cells are not limited to this size: the setters store any coordinate. The active cell starts
  // at (1,1) and redrawing starts on.
  FakeGrid(int cols, int rows) : cols_(cols), rows_(rows) {}

  // The arguments of one setCellBorder call, kept unchanged and in call order in borders.
  struct BorderCall {
    int col, row, col2, row2, sides;
    std::int32_t colour;
    int style;
  };

  std::vector<BorderCall> borders;
  std::vector<std::string> log;                              // "redraw off", "redraw on", "repaint", "removeSpan c r"
  // A second addSpan at the same anchor replaces the first, and removing an anchor that has no
  // span does nothing.
  std::map<std::pair<int, int>, std::pair<int, int>> spans;  // anchor -> (cols, rows)
  bool blockSelected = false;
  platform::GridBlock block;
  bool editing = false;

  int maxCols() const override { return cols_; }
  int maxRows() const override { return rows_; }
  void setMaxCols(int cols) override { cols_ = cols; }
  void setMaxRows(int rows) override { rows_ = rows; }
  // find is used so that reading a cell never adds an entry to the map.
  std::string text(int col, int row) const override {
    auto it = texts_.find({col, row});
    return it == texts_.end() ? "" : it->second;
  }
  void setText(int col, int row, const std::string& text) override { texts_[{col, row}] = text; }
  double value(int col, int row) const override {
    auto it = values_.find({col, row});
    return it == values_.end() ? 0 : it->second;
  }
  void setValue(int col, int row, double value) override { values_[{col, row}] = value; }
  platform::GridCellType cellType(int col, int row) const override {
    auto it = types_.find({col, row});
    return it == types_.end() ? platform::GridCellType::Edit : it->second;
  }
  void setCellType(int col, int row, platform::GridCellType type) override { types_[{col, row}] = type; }
  void setComboItems(int, int, const std::vector<std::string>&) override {}
  // Erases text over the inclusive rectangle, leaving values and kinds in place;
  // clearText(1,2,2,3) erases (1,2), (1,3), (2,2) and (2,3). Every call is logged, even one that
  // erases nothing.
  void clearText(int col, int row, int col2, int row2) override {
    log.push_back("clear " + std::to_string(col) + " " + std::to_string(row) + " " + std::to_string(col2) + " " +
                  std::to_string(row2));
    for (int c = col; c <= col2; ++c)
      for (int r = row; r <= row2; ++r) texts_.erase({c, r});
  }
  int activeCol() const override { return activeCol_; }
  int activeRow() const override { return activeRow_; }
  void setActiveCell(int col, int row) override { activeCol_ = col, activeRow_ = row; }
  bool isBlockSelected() const override { return blockSelected; }
  platform::GridBlock selectedBlock() const override { return block; }
  bool isEditMode() const override { return editing; }
  bool redraw() const override { return redraw_; }
  // Every call is logged even when the state does not change, so a test can check that each off is
  // followed by an on.
  void setRedraw(bool on) override {
    redraw_ = on;
    log.push_back(on ? "redraw on" : "redraw off");
  }
  void repaint() override { log.push_back("repaint"); }
  void setBackColor(int, int, std::uint32_t) override {}
  void setForeColor(int, int, std::uint32_t) override {}
  void setAlignment(int, int, platform::GridHAlign, platform::GridVAlign) override {}
  void setCellBorder(int col, int row, int col2, int row2, int sides, std::int32_t colour, int style) override {
    borders.push_back({col, row, col2, row2, sides, colour, style});
  }
  void setLocked(int, int, bool) override {}
  // Always false, whatever setLocked was given.
  bool isLocked(int, int) const override { return false; }
  void setLockBackColor(std::uint32_t) override {}
  void addSpan(int col, int row, int numCols, int numRows) override { spans[{col, row}] = {numCols, numRows}; }
  void removeSpan(int col, int row) override { spans.erase({col, row}); }
  // Always one header column; setRowHeaderCols does not change it.
  int rowHeaderCols() const override { return 1; }
  void setRowHeaderCols(int) override {}
  std::string rowHeaderText(int, int) const override { return ""; }
  void setRowHeaderText(int, int, const std::string&) override {}
  void addRowHeaderSpan(int, int, int) override {}
  void removeRowHeaderSpan(int, int) override {}
  void sortRows(int, int, int, int, const std::vector<int>&) override {}
  bool isGridVisible() const override { return true; }
  void setGridVisible(bool) override {}
  void setGridEnabled(bool) override {}
  void setGridFocus() override {}

 private:
  int cols_, rows_;
  int activeCol_ = 1, activeRow_ = 1;
  bool redraw_ = true;
  std::map<std::pair<int, int>, std::string> texts_;
  std::map<std::pair<int, int>, double> values_;
  std::map<std::pair<int, int>, platform::GridCellType> types_;
};

}  // namespace testing_support
