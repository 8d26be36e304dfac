#include "planning/construction_quantity_window.h"

#include "platform/qt/table_grid.h"
#include "support/message_recorder.h"
#include "support/qt_test_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTableWidget>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

class QuantityWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six points every 10 m from KP 0.5; the old surface 30 mm above a flat ideal shape.
    mainwindow::gToolProfiles.Count = 2;
    mainwindow::gToolProfiles.Items.assign(3, {});
    for (int k = 1; k <= 2; ++k) {
      core::typERDHeader& h = mainwindow::gToolProfiles.Items[k].Header;
      h.NumSamples = 6;
      h.Step = 0.01;
      h.StartKP = 0.5;
      h.Elevations.assign(7, k == 1 ? 30.0 : 0.0);
    }
  }
  void TearDown() override { mainwindow::gToolProfiles = {}; }

  void fill(const Rows& rows) {
    platform::TableGrid grid(window.ss);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        grid.setText(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
  }
  std::string cell(int col, int row) { return platform::TableGrid(window.ss).text(col, row); }

  testing_support::MessageRecorder messages;
  planning::frm施工数量算出 window;
};

TEST_F(QuantityWindow, LoadsWithItsCaptionsAndAnEmptyGrid) {
  EXPECT_EQ(window.windowTitle().toStdString(), " 施工数量算出機能");
  platform::TableGrid grid(window.ss);
  EXPECT_EQ(grid.maxCols(), 6);
  EXPECT_EQ(grid.maxRows(), 10);
  EXPECT_EQ(grid.text(2, 0), "厚さ\r\n(m)");
  EXPECT_EQ(grid.text(3, 0), "自\r\n(KP)");
  EXPECT_EQ(grid.text(4, 0), "至\r\n(KP)");
  EXPECT_EQ(grid.text(5, 0), "切り");
}

// The checks of the rows, in their order: the first failing one is reported, its cell made active,
// and the results of the execution before are cleared from the window.
TEST_F(QuantityWindow, ValidationReportsTheFirstFault) {
  struct Case {
    Rows rows;
    const char* message;
    int col, row;
  };
  const Case cases[] = {
      {{}, "データが１件も指定されていません。", 1, 1},
      {{{"", "0.05", "0.5", "0.6"}, {"B", "0.05", "0.5", "0.6"}}, "データが１件も指定されていません。", 1, 1},
      {{{"A", "", "x", "0.6"}}, "[厚さ]が指定されていません。", 2, 1},
      {{{"A", "0.05", "0.5", "0.6"}, {"B", "0.1", "", ""}}, "[自 KP]が指定されていません。", 3, 2},
      {{{"A", "x", "0.5", ""}}, "[至 KP]が指定されていません。", 4, 1},
      {{{"A", "0.0.5", "0.5", "0.6"}}, "[厚さ]は数値で指定してください。", 2, 1},
      {{{"A", "0.05", "KP1", "z"}}, "[自 KP]は数値で指定してください。", 3, 1},
      {{{"A", "0.05", "0.5", "0.6km"}}, "[至 KP]は数値で指定してください。", 4, 1},
      {{{"A", "0.05", "0.5", "0.6"}, {"B", "-0.08", "0.5", "0.6"}}, "[厚さ]は 0 以上で指定してください。", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    window.lbl_初期値_Click();
    fill({{"A", "0.01", "0.5", "0.55"}, {"B", "0.02", "0.5", "0.55"}});
    window.cmdGo_Click();
    ASSERT_FALSE(cell(6, 2).empty());
    window.lbl_初期値_Click();
    messages.clear();
    fill(c.rows);
    // The results stand in the grid as the execution left them.
    platform::TableGrid(window.ss).setText(5, 1, "2.40000");
    platform::TableGrid(window.ss).setText(6, 2, "0.40000");
    window.cmdGo_Click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, c.message);
    EXPECT_EQ(messages.last().title, "Error");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    platform::TableGrid grid(window.ss);
    EXPECT_EQ(grid.activeCol(), c.col);
    EXPECT_EQ(grid.activeRow(), c.row);
    EXPECT_TRUE(cell(5, 1).empty());  // nothing computed, the old results cleared
    EXPECT_TRUE(cell(6, 2).empty());
    EXPECT_EQ(window.layerCount(), 0);
    EXPECT_TRUE(window.results().empty());
  }
}

TEST_F(QuantityWindow, ExecutionWritesTotalsAndReplacesThemOnTheNextRun) {
  // A 0.01 m layer over the whole profile, a 0.02 m one from KP 0.52 to 0.53; rows after an empty
  // name are neither checked nor computed.
  fill({{"A", "0.01", "0.5", "0.55"},
        {" B ", "0.02", "0.53", "0.52"},
        {"C", "0.005", "0.5", "0.55"},
        {""},
        {"D", "bad"}});
  window.cmdGo_Click();
  ASSERT_EQ(messages.count(), 0u);
  ASSERT_EQ(window.layerCount(), 3);
  EXPECT_EQ(window.layers()[2].層名, "B");
  EXPECT_EQ(window.layers()[1].厚さ, 10.0);  // metres in the grid, millimetres in the computation
  // Cut: the old surface lies 30 above the ideal shape, the bottom 15 below it (35 where B lies).
  EXPECT_EQ(cell(5, 1), "2.65000");
  EXPECT_EQ(cell(6, 1), "0.50000");
  EXPECT_EQ(cell(6, 2), "0.40000");
  EXPECT_EQ(cell(6, 3), "0.25000");
  EXPECT_EQ(window.ss->rowSpan(0, 4), 3);

  fill({{"A", "0.01", "0.5", "0.55"}, {"B", "0.02", "0.53", "0.52"}, {""}});
  window.cmdGo_Click();
  EXPECT_EQ(window.layerCount(), 2);
  EXPECT_EQ(window.ss->rowSpan(0, 4), 2);
  EXPECT_EQ(cell(6, 3), "");
  EXPECT_EQ(cell(5, 1), "2.40000");

  window.lbl_初期値_Click();
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(cell(c, 1), "") << c;
  EXPECT_EQ(window.ss->rowSpan(0, 4), 1);
}

TEST_F(QuantityWindow, Screenshot) {
  fill({{"表層", "0.05", "0.5", "0.55"}, {"基層", "0.1", "0.52", "0.53"}});
  window.cmdGo_Click();
  window.show();
  const QString dir = QString::fromLocal8Bit(qgetenv("TEST_OUTPUT_DIR"));
  if (!dir.isEmpty()) {
    QDir().mkpath(dir);
    EXPECT_TRUE(window.grab().save(dir + "/construction_quantity_window.png"));
  }
}

}  // namespace
