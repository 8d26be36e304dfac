/*
 * Tests frmDebugSPREAD, which fills its grids from the globals gExlProfiles and gExlProfileCount,
 * and frmExel, which copies a given TableGrid into its first grid. prepare builds profiles with
 * makeProfile into the globals, keeping slot 0 empty so profile p sits at index p. TearDown resets
 * the globals so no test leaks data into the next. TableGrid cells are read as text(column, row),
 * with row 0 holding headers and data starting at row 1.
 */
#include "mainwindow/debug_grid_window.h"
#include "mainwindow/spreadsheet_data.h"

#include "platform/qt/table_grid.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>

namespace {

using mainwindow::gExlProfileCount;
using mainwindow::gExlProfiles;
using mainwindow::typExlProfile;

// Profile p has rows r = 1..rows with ALL = 100p + r, LONG = -r, SHORT = r / 10, band k = 10k + p,
// IRI only on row 2; its 10 m sections hold 1.5p and one unset value.
typExlProfile makeProfile(int p, int rows) {
  typExlProfile profile;
  profile.RowCount = rows;
  // Index 0 of Positions and Rows stays unused because rows count from 1; Section10 and Section100
  // likewise start with an empty entry.
  profile.Positions.assign(rows + 1, 0.0);
  profile.Rows.resize(rows + 1);
  for (int r = 1; r <= rows; ++r) {
    profile.Positions[r] = 12.3 + r * 0.001;
    profile.Rows[r].ALL = 100 * p + r;
    profile.Rows[r].LONG = -r;
    profile.Rows[r].SHORT = r / 10.0;
    for (int k = 1; k <= 9; ++k) profile.Rows[r].OCT[k] = 10 * k + p;
  }
  if (rows >= 2) profile.Rows[2].IRI10 = 2.25;
  profile.Section10Count = 2;
  // The grid shows -99999.0 as an empty cell.
  profile.Section10 = {{}, {0.0, 1.5 * p}, {0.01, -99999.0}};
  profile.Section100Count = 1;
  profile.Section100 = {{}, {0.0, 3.0 * p}};
  return profile;
}

class DebugGridWindow : public testing::Test {
 protected:
  void TearDown() override {
    gExlProfileCount = 0;
    gExlProfiles.assign(1, {});
  }
  void prepare(int count, int rows) {
    gExlProfiles.assign(1, {});
    for (int p = 1; p <= count; ++p) gExlProfiles.push_back(makeProfile(p, rows));
    gExlProfileCount = count;
  }
};

TEST_F(DebugGridWindow, ProfileGridHasOneColumnPerProfileAndValue) {
  prepare(3, 4);
  mainwindow::frmDebugSPREAD window;
  window.show();
  platform::TableGrid grid(window.ss);
  // 40 columns = 1 position column + 3 profiles × 13 (ALL, LONG, SHORT, nine bands, IRI); band k
  // of profile p lands at 11 + 9(p - 1) + (k - 1), so band 3 of profile 2 is column 22.
  ASSERT_EQ(grid.maxCols(), 40);
  EXPECT_EQ(grid.maxRows(), 4);
  struct Header {
    int col;
    const char* text;
  };
  const Header headers[] = {{1, "距離"},           {2, "ProfAll(1)"},     {4, "ProfAll(3)"},     {5, "ProfLong(1)"},
                            {8, "ProfShort(1)"},   {11, "Prof[1OCT](1)"}, {19, "Prof[9OCT](1)"}, {22, "Prof[3OCT](2)"},
                            {37, "Prof[9OCT](3)"}, {38, "IRI10m連続(1)"}, {40, "IRI10m連続(3)"}};
  for (const Header& h : headers) EXPECT_EQ(grid.text(h.col, 0), h.text) << h.col;
  // Row 3's position is 12.3 + 0.003.
  EXPECT_EQ(grid.text(1, 3), "12.303");
  EXPECT_EQ(grid.text(3, 1), "201");    // ALL of profile 2, row 1
  EXPECT_EQ(grid.text(5, 2), "-2");     // LONG of profile 1
  EXPECT_EQ(grid.text(8, 1), "0.1");    // SHORT of profile 1
  EXPECT_EQ(grid.text(22, 4), "32");    // band 3 of profile 2
  EXPECT_EQ(grid.text(38, 2), "2.25");  // IRI of profile 1, row 2
  EXPECT_EQ(grid.text(38, 1), "");      // unset
  // The window opens on tab 3.
  EXPECT_EQ(window.SSTab->currentIndex(), 3);
  // Each grid stays inside its tab, just below the tab strip, so its scroll bars can be reached.
  for (int tab = 0; tab < 4; ++tab) {
    window.SSTab->setCurrentIndex(tab);
    // Tab 0 holds ss and tabs 1 to 3 hold ssIRI[0] to ssIRI[2].
    const QTableWidget* shown = tab == 0 ? window.ss : window.ssIRI[tab - 1];
    EXPECT_TRUE(shown->parentWidget()->rect().contains(shown->geometry())) << tab;
    EXPECT_LE(shown->y(), 2) << tab;
  }
  window.SSTab->setCurrentIndex(0);
  window.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/debug_grid_window.png"));
}

TEST_F(DebugGridWindow, SectionGridsShowPositionsAndOneColumnPerProfile) {
  prepare(2, 3);
  mainwindow::frmDebugSPREAD window;
  window.show();
  platform::TableGrid grid10(window.ssIRI[0]);
  // One position column plus one per profile; the rows follow Section10Count.
  ASSERT_EQ(grid10.maxCols(), 3);
  ASSERT_EQ(grid10.maxRows(), 2);
  EXPECT_EQ(grid10.text(1, 0), "距離");
  EXPECT_EQ(grid10.text(2, 0), "(1)");
  EXPECT_EQ(grid10.text(3, 0), "(2)");
  EXPECT_EQ(grid10.text(1, 2), "0.01000");
  // Profile 2's first value is 1.5 × 2 = 3.
  EXPECT_EQ(grid10.text(3, 1), "3");
  EXPECT_EQ(grid10.text(2, 2), "");
  platform::TableGrid grid100(window.ssIRI[1]);
  EXPECT_EQ(grid100.maxRows(), 1);
  // 3.0 × 2 = 6 for profile 2.
  EXPECT_EQ(grid100.text(3, 1), "6");
  platform::TableGrid grid200(window.ssIRI[2]);
  // makeProfile fills only Section10 and Section100, so the third grid has no rows.
  EXPECT_EQ(grid200.maxRows(), 0);
}

TEST_F(DebugGridWindow, NothingPreparedLeavesTheGridsEmptyAndResizeRefills) {
  mainwindow::frmDebugSPREAD window;
  window.show();
  EXPECT_EQ(window.ss->columnCount(), 0);
  EXPECT_EQ(window.ssIRI[0]->rowCount(), 0);

  prepare(1, 2);
  // Resizing refills the grids from the globals: one profile gives 1 + 13 = 14 columns and its two
  // rows.
  window.resize(window.width() + 40, window.height() + 30);
  testing_support::processEventsFor(20);
  EXPECT_EQ(window.ss->columnCount(), 14);
  EXPECT_EQ(window.ss->rowCount(), 2);
  // The shown grid follows the rule; the others take the same size when their tab is shown.
  EXPECT_EQ(window.ssIRI[2]->width(), window.SSTab->width() - 33);
  window.SSTab->setCurrentIndex(0);
  EXPECT_EQ(window.ss->size(), window.ssIRI[2]->size());
}

TEST(SpreadsheetDataViewer, CopiesTheReportDataGrid) {
  QTableWidget source;
  platform::TableGrid data(&source);
  data.setMaxCols(3);
  data.setMaxRows(2);
  data.setText(1, 1, "header");
  data.setText(3, 2, "4.5");
  // frmExel copies the column and row counts and every text into ss[0], leaving ss[1] empty.
  mainwindow::frmExel viewer(data);
  platform::TableGrid copy(viewer.ss[0]);
  EXPECT_EQ(copy.maxCols(), 3);
  EXPECT_EQ(copy.maxRows(), 2);
  EXPECT_EQ(copy.text(1, 1), "header");
  EXPECT_EQ(copy.text(3, 2), "4.5");
  EXPECT_EQ(viewer.windowTitle().toStdString(), "エクセル用DEBUG");
  EXPECT_EQ(viewer.ss[1]->columnCount(), 0);
}

}  // namespace
