/*
 * Tests that Init_新規作成画面 puts the main window back into its empty new-project state. Each test
 * first changes some state through the public members of `top`, then calls the reset and checks
 * the result. The checks cover colour button arrays cut back to one hidden button sized to its
 * panel, emptied lists and header fields, default page options and enabled flags, and resized
 * graph stacks and scroll bars. The last test resets twice to show that a second call gives the
 * same sizes.
 */
#include "main_window_fixture.h"

#include <QHeaderView>
#include <QTabWidget>

using namespace mainwindow;

TEST_F(MainWindowTest, ResetRemovesEveryColourButtonAndSizesTheTemplates) {
  // Loads buttons 0 to 2 into each half of every colour column and shows them, so the reset has
  // extra visible buttons to remove; a column whose second half is null skips it.
  for (const ColourColumn& column : top->colourColumns)
    for (ControlArray<QPushButton>* buttons : {column.first, column.second})
      if (buttons)
        for (int k = 0; k < 3; ++k) buttons->load(k)->show();
  top->Init_新規作成画面();
  for (const ColourColumn& column : top->colourColumns) {
    // Rows are expected 303 high on page 1 and 304 on every other page.
    const double rowHeight = column.page == 1 ? 303 : 304;
    // The panel is expected to be 60 narrower than its base; for example, a base 4060 wide gives a
    // panel 4000 wide.
    const double panelWidth = widthOf(column.base) - 60;
    EXPECT_EQ(widthOf(column.panel), panelWidth) << column.page;
    // Only index 0 may remain in the control array after the reset, and it stays hidden.
    EXPECT_EQ(column.first->indexes(), std::vector<int>{0}) << column.page;
    EXPECT_TRUE((*column.first)[0]->isHidden()) << column.page;
    EXPECT_EQ(heightOf((*column.first)[0]), rowHeight) << column.page;
    // With two halves, the panel width is split evenly: for a panel 4000 wide, the first button is
    // 2000 wide and the second starts at left 2000 with width 2000.
    if (column.second) {
      EXPECT_EQ(column.second->indexes(), std::vector<int>{0}) << column.page;
      EXPECT_EQ(widthOf((*column.first)[0]), panelWidth / 2) << column.page;
      EXPECT_EQ(leftOf((*column.second)[0]), panelWidth / 2) << column.page;
      EXPECT_EQ(widthOf((*column.second)[0]), panelWidth / 2) << column.page;
      EXPECT_EQ(heightOf((*column.second)[0]), rowHeight) << column.page;
    } else {
      EXPECT_EQ(widthOf((*column.first)[0]), panelWidth) << column.page;
    }
  }
  // Checked after the loop, so that fewer columns than expected fail here instead of passing with
  // fewer checks.
  EXPECT_EQ(top->colourColumns.size(), 9u);
}

TEST_F(MainWindowTest, ResetEmptiesTheListsAndTheHeaderFields) {
  // Puts one item into each list the reset must empty, including the second M-wave selection list
  // held directly on `top`.
  for (QListWidget* list : {top->page1->lstProfile, top->page2->lstFilter, top->page14->lst相互相関, top->page8->lstXls,
                            top->page11->lst検討対象, top->lst_M波選択[1]})
    list->addItem(QStringLiteral("a.erd"));
  // Fills header fields 0 to 10 and changes the unit label, option opt上下[1] and the overwrite
  // button, so each has something for the reset to undo.
  for (int i = 0; i <= 10; ++i) top->page1->txt緒元[i]->setText(QStringLiteral("x"));
  top->page1->lbl緒元単位[1]->setText(QStringLiteral("⇒ 距離：1.00000(m)"));
  top->page1->opt上下[1]->setChecked(true);
  top->page1->cmdERD上書き->setEnabled(true);
  top->Init_新規作成画面();
  for (QListWidget* list : {top->page1->lstProfile, top->page2->lstFilter, top->page14->lst相互相関, top->page8->lstXls,
                            top->page11->lst検討対象, top->lst_M波選択[1]})
    EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(top->page1->txt緒元[i]->text().isEmpty()) << i;
  EXPECT_TRUE(top->page1->lbl緒元単位[1]->text().isEmpty());
  EXPECT_TRUE(top->page1->opt上下[0]->isChecked());
  EXPECT_FALSE(mainwindow::enabledFlag(top->page1->cmdERD上書き));
  // The date field is reset to today, so this check compares against the current date at the time
  // of the test.
  EXPECT_EQ(top->page1->dtp緒元->date(), QDate::currentDate());
  // The first combo box is refilled with exactly two entries, and Left Elevation is selected.
  EXPECT_EQ(top->page1->cbo緒元[0]->count(), 2);
  EXPECT_EQ(top->page1->cbo緒元[0]->currentText(), QStringLiteral("Left Elevation"));
}

TEST_F(MainWindowTest, ResetPutsThePagesIntoTheirEmptyProjectState) {
  // Moves away from page 1 and sets several options and flags away from their defaults before
  // resetting.
  top->setCurrentPage(3);
  top->page3->chkOct[4]->setChecked(false);
  top->page7->SSTab_統計値->setCurrentIndex(1);
  top->page0->cmdProject[5]->setEnabled(true);
  top->saveRerun = true;
  top->EventStopLocal = true;
  top->Init_新規作成画面();
  // The reset returns to page 1 and clears both the rerun flag and the local event-stop flag.
  EXPECT_EQ(top->currentPage(), 1);
  EXPECT_FALSE(top->EventStopLocal);
  EXPECT_FALSE(top->saveRerun);
  EXPECT_EQ(top->windowTitle(), QStringLiteral(" veltrane : [ 新規作成 ]"));
  // Project buttons 0 to 3 are enabled and buttons 4 to 6 are disabled after a reset.
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(mainwindow::enabledFlag(top->page0->cmdProject[i])) << i;
  for (int i = 4; i <= 6; ++i) EXPECT_FALSE(mainwindow::enabledFlag(top->page0->cmdProject[i])) << i;
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(top->page3->chkOct[i]->isChecked()) << i;
  EXPECT_EQ(top->page7->SSTab_統計値->currentIndex(), 0);
  EXPECT_EQ(top->page7->SSTab_統計値結果->currentIndex(), 0);
  EXPECT_EQ(top->page7->lst並順[1]->count(), 4);
  EXPECT_EQ(top->page7->lst並順[1]->item(1)->text(), QStringLiteral("IRI算出基準長"));
  EXPECT_TRUE(top->page2->optFilter[4]->isChecked());
  EXPECT_TRUE(top->Frame_Comm[30]->isHidden());
  // Frame 30 is hidden and moved to the left edge of frame 5.
  EXPECT_EQ(leftOf(top->Frame_Comm[30]), leftOf(top->Frame_Comm[5]));
  for (int i = 2; i <= 3; ++i) {
    EXPECT_FALSE(top->page2->lblFilter[i]->isHidden()) << i;
    EXPECT_FALSE(mainwindow::enabledFlag(top->page2->lblFilter[i])) << i;
  }
  EXPECT_FALSE(mainwindow::enabledFlag(top->page2->txtBandFilter[1]));
  EXPECT_EQ(widthOf(top->cmdMakeErd[3]), 4275);
  EXPECT_EQ(heightOf(top->cmdMakeErd[3]), 1035);
  EXPECT_EQ(top->page9->cboPrintOut->count(), 1);
  EXPECT_EQ(top->page9->cboPrintOut->currentText(), QStringLiteral("帳票形式(1)"));
  EXPECT_TRUE(top->page11->picFrame_中波長[1]->isHidden());
  EXPECT_EQ(leftOf(top->page11->picFrame_中波長[1]), leftOf(top->page11->picFrame_中波長[0]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page11->cmd形状調整[0]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page13->cmd施工数量算出));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page14->ss相互相関));
  EXPECT_TRUE(top->page8->ssExelParam->isHidden());
  EXPECT_TRUE(top->picProgress[0]->isHidden());
  // All eight statistics grids of page 7 are hidden.
  for (int j = 0; j < 8; ++j) EXPECT_TRUE(top->page7->ss統計値[j]->isHidden()) << j;
}

TEST_F(MainWindowTest, ResetSizesTheGraphStacks) {
  top->Init_新規作成画面();
  const double first = heightOf(top->page3->picプロファイル分解[0]);
  // The height of the first profile decomposition graph becomes the standard graph height.
  EXPECT_EQ(top->standardGraphHeight, first);
  const int graphs[] = {11, 11, 13, 10, 6, 11, 10};
  for (int k = 0; k < 7; ++k) {
    const double h = heightOf((*top->stacks[k].pictures)[0]);
    // The panel height is (h + 100) per graph plus 100; for example, stack 4 with 6 graphs 2000
    // high gives (2000 + 100) * 6 + 100 = 12700.
    EXPECT_EQ(heightOf(top->picPanel[k]), (h + 100) * graphs[k] + 100) << k;
    // Every scroll bar starts at 0 and moves 2000 per large step and 200 per small step.
    EXPECT_EQ(top->VScroll[k]->Min(), 0) << k;
    EXPECT_EQ(top->VScroll[k]->largeChange(), 2000) << k;
    EXPECT_EQ(top->VScroll[k]->smallChange(), 200) << k;
  }
}

// Records a panel height and the list row height after one reset, then expects a second reset to
// keep them, so repeated resets do not grow the sizes.
TEST_F(MainWindowTest, ResetTwiceGivesTheSameState) {
  top->Init_新規作成画面();
  const double panel = heightOf(top->picPanel[2]);
  const double row = top->listRowHeight;
  top->Init_新規作成画面();
  EXPECT_EQ(heightOf(top->picPanel[2]), panel);
  EXPECT_EQ(top->listRowHeight, row);
  EXPECT_EQ(top->currentPage(), 1);
}
