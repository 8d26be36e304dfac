#include "core/grid_routines.h"

#include "fake_grid.h"

#include <gtest/gtest.h>

using platform::GridCellType;
using testing_support::FakeGrid;

namespace {

// A 3 x 4 grid with text in every cell, a static-text cell, a combo box and a check box.
FakeGrid filledGrid() {
  FakeGrid grid(3, 4);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 4; ++r) {
      grid.setText(c, r, std::to_string(c) + "," + std::to_string(r));
      grid.setValue(c, r, 7);
    }
  grid.setCellType(2, 2, GridCellType::StaticText);
  grid.setCellType(2, 3, GridCellType::ComboBox);
  grid.setCellType(2, 4, GridCellType::CheckBox);
  return grid;
}

}  // namespace

TEST(GridRoutines, ClearSheetClearsTheWholeSheetAsOneBlock) {
  FakeGrid grid = filledGrid();
  core::SS_ClearSheet(grid);
  EXPECT_EQ(grid.log, (std::vector<std::string>{"clear 1 1 3 4"}));
  EXPECT_EQ(grid.text(3, 4), "");
}

TEST(GridRoutines, SetActiveCellTakesTheRowFirst) {
  FakeGrid grid(5, 9);
  core::SS_SetActiveCell(grid, 8, 2);
  EXPECT_EQ(grid.activeCol(), 2);
  EXPECT_EQ(grid.activeRow(), 8);
}

TEST(GridRoutines, DeleteKeyClearsTheActiveCellOnly) {
  struct Case {
    int col, row;
    std::string text;
    double value;
  };
  // A single cell: the combo box gets value 0, every other kind (static text too) the empty text.
  const Case cases[] = {{1, 1, "", 7}, {2, 2, "", 7}, {2, 3, "2,3", 0}, {2, 4, "", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    FakeGrid grid = filledGrid();
    grid.setActiveCell(c.col, c.row);
    core::SS_NumericKeyPress(grid, 46, 0);
    EXPECT_EQ(grid.text(c.col, c.row), c.text);
    EXPECT_EQ(grid.value(c.col, c.row), c.value);
    EXPECT_EQ(grid.text(3, 3), "3,3");  // other cells untouched
    EXPECT_TRUE(grid.log.empty());      // no redraw switching for one cell
  }
}

TEST(GridRoutines, DeleteKeyClearsTheSelectedBlockWithNegativeBoundsAsWholeRowsAndColumns) {
  FakeGrid grid = filledGrid();
  grid.blockSelected = true;
  grid.block = {2, -1, 2, -1};  // the whole of column 2
  core::SS_NumericKeyPress(grid, 46, 0);
  EXPECT_EQ(grid.text(2, 1), "");
  EXPECT_EQ(grid.text(2, 2), "2,2");  // static text left alone
  EXPECT_EQ(grid.value(2, 2), 7);
  EXPECT_EQ(grid.text(2, 3), "2,3");  // combo box: value 0
  EXPECT_EQ(grid.value(2, 3), 0);
  EXPECT_EQ(grid.value(2, 4), 0);  // check box: value 0
  EXPECT_EQ(grid.text(1, 1), "1,1");
  EXPECT_EQ(grid.text(3, 4), "3,4");
  EXPECT_EQ(grid.log, (std::vector<std::string>{"redraw off", "redraw on", "repaint"}));

  FakeGrid rows = filledGrid();
  rows.blockSelected = true;
  rows.block = {-1, 3, -1, 4};  // whole rows 3 and 4
  core::SS_NumericKeyPress(rows, 46, 0);
  EXPECT_EQ(rows.text(1, 3), "");
  EXPECT_EQ(rows.text(3, 4), "");
  EXPECT_EQ(rows.text(3, 2), "3,2");
}

TEST(GridRoutines, OtherKeysAndEditModeChangeNothing) {
  for (const auto& [key, editing] : {std::pair{8, false}, std::pair{45, false}, std::pair{46, true}}) {
    SCOPED_TRACE(key);
    FakeGrid grid = filledGrid();
    grid.editing = editing;
    grid.blockSelected = true;
    grid.block = {1, 1, 3, 4};
    core::SS_NumericKeyPress(grid, key, 0);
    EXPECT_EQ(grid.text(1, 1), "1,1");
    EXPECT_TRUE(grid.log.empty());
  }
}

TEST(GridRoutines, SetBorderFramesEachCellOfTheRangeSideBySide) {
  FakeGrid grid(5, 5);
  core::SS_SetBorder(grid, 1, 2, 2, 3, 1);
  ASSERT_EQ(grid.borders.size(), 16u);
  // Column by column, row by row inside; per cell the sides left, top, right, bottom.
  const int expectCells[][2] = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};
  const int sides[] = {platform::kBorderLeft, platform::kBorderTop, platform::kBorderRight, platform::kBorderBottom};
  for (size_t i = 0; i < grid.borders.size(); ++i) {
    const auto& call = grid.borders[i];
    EXPECT_EQ(call.col, expectCells[i / 4][0]);
    EXPECT_EQ(call.row, expectCells[i / 4][1]);
    EXPECT_EQ(call.col2, call.col);
    EXPECT_EQ(call.row2, call.row);
    EXPECT_EQ(call.sides, sides[i % 4]);
    EXPECT_EQ(call.colour, platform::kDefaultBorderColor);
    EXPECT_EQ(call.style, 1);
  }
  FakeGrid empty(5, 5);
  core::SS_SetBorder(empty, 3, 1, 2, 1, 1);
  core::SS_SetBorder(empty, 1, 3, 1, 2, 0);
  EXPECT_TRUE(empty.borders.empty());
}

TEST(GridRoutines, ForEachCellRemovesEverySpanWithRedrawOff) {
  FakeGrid grid(6, 10);
  grid.addSpan(5, 1, 1, 3);
  grid.addSpan(1, 1, 4, 1);
  grid.addSpan(6, 10, 1, 1);
  core::SS_ForEachCell(grid);
  EXPECT_TRUE(grid.spans.empty());
  EXPECT_EQ(grid.log.front(), "redraw off");
  EXPECT_EQ(grid.log.back(), "redraw on");
}

TEST(ScreenRoutines, PictureSizeInPixels) {
  struct Case {
    platform::WindowSizeTwips window;
    int border, caption, width, height;
  };
  const Case cases[] = {
      // 8 px side borders, 31 px caption + 20 px menu bar + 8 px bottom border, client 1200 x 800 px.
      {{1216 * 15, 859 * 15, 1200 * 15, 800 * 15}, 8, 51, 1200, 800},
      // No frame at all.
      {{300, 450, 300, 450}, 0, 0, 20, 30},
      // Halves go to the even neighbour: a 2.5 px border and a 2.5 px caption give 2; 37 twips give 2.
      {{112, 120, 37, 45}, 2, 2, 2, 3},
  };
  for (const Case& c : cases) {
    int out1 = -1, out2 = -1, out3 = -1, out4 = -1;
    core::GetPictureSizePixel(c.window, out1, out2, out3, out4);
    EXPECT_EQ(out1, c.border);
    EXPECT_EQ(out2, c.caption);
    EXPECT_EQ(out3, c.width);
    EXPECT_EQ(out4, c.height);
  }
  EXPECT_EQ(platform::twipsToPixels(8640), 576);
  EXPECT_EQ(platform::twipsToPixels(22.5), 2);
  EXPECT_EQ(platform::pixelsToTwips(96), 1440);
}
