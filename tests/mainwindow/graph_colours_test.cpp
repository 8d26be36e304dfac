/*
 * Tests the colour buttons and the page-1 position options of frmTop. cmdColor_Click takes a
 * button array and an index and asks messages for a colour, which chooseColor scripts and nullopt
 * cancels. It copies the colour to the same index of the matching colour arrays, marks pages
 * through setNeedsRedraw and redraws one page. The option handlers redraw through lstProfile_Click
 * or rewrite the position text; with EventStopLocal set they only change widget state.
 */
#include "main_window_fixture.h"

using namespace mainwindow;

namespace {

// Loads colour buttons for `profiles` profiles on every colour column, as the registration does.
void loadColourButtons(frmTop& top, int profiles) {
  // column.second may be null, hence the check; each index gets its own colour so a copied one
  // stands out.
  for (const ColourColumn& column : top.colourColumns)
    for (ControlArray<QPushButton>* buttons : {column.first, column.second})
      if (buttons)
        for (int k = 0; k < profiles; ++k) {
          buttons->load(k)->show();
          setBackColor((*buttons)[k], rgb(10 * k, 20, 30));
        }
}

}  // namespace

TEST_F(MainWindowTest, ACancelledColourRedrawsNothingButMarksTheFirstColourPages) {
  loadColourButtons(*top, 3);
  // Clearing every flag first makes the expected set exactly what the click marks.
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  messages.chooseColor(std::nullopt);
  top->cmdColor_Click(top->page4->cmdColor_バンド別低減, 1);
  EXPECT_TRUE(calls.empty());
  for (int page = 0; page < frmTop::kPageCount; ++page) {
    // Even a cancelled choice marks pages 1, 3 to 6 and 10 to 13, yet calls nothing.
    const bool marked = page == 1 || page == 3 || page == 4 || page == 5 || page == 6 || (page >= 10 && page <= 13);
    EXPECT_EQ(top->needsRedraw(page), marked) << page;
  }
}

TEST_F(MainWindowTest, ANewColourIsCopiedToEveryFirstColourColumnAndRedrawsItsPage) {
  loadColourButtons(*top, 3);
  const std::uint32_t blue = rgb(0, 0, 255);
  messages.chooseColor(blue);
  // Blue chosen for index 2 reaches index 2 of all nine first-colour arrays, but not index 1 or
  // the second-colour arrays, and only page 6 redraws.
  top->cmdColor_Click(top->page6->cmdColor_IRI, 2);
  EXPECT_EQ(count("ReDraw_IRI"), 1);
  EXPECT_EQ(calls.size(), 1u);
  for (ControlArray<QPushButton>* buttons :
       {&top->page1->cmdColor_Prof, &top->page3->cmdColor_OctBand, &top->page4->cmdColor_バンド別低減,
        &top->page5->cmdColor_PSD, &top->page6->cmdColor_IRI, &top->page10->cmdColor_3波長分解,
        &top->page11->cmdColor_中波長_前, &top->page12->cmdColor_短波長_前, &top->page13->cmdColor_理想形状_前}) {
    EXPECT_EQ(backColor((*buttons)[2]), blue) << buttons->name().toStdString();
    EXPECT_NE(backColor((*buttons)[1]), blue) << buttons->name().toStdString();
  }
  for (ControlArray<QPushButton>* buttons :
       {&top->page11->cmdColor_中波長_後, &top->page12->cmdColor_短波長_後, &top->page13->cmdColor_理想形状_後})
    EXPECT_NE(backColor((*buttons)[2]), blue) << buttons->name().toStdString();
  // The shown page's own flag was set by the copy and cleared by its redraw.
  EXPECT_FALSE(top->needsRedraw(6));
  // Page 1 was not redrawn, so it keeps its mark.
  EXPECT_TRUE(top->needsRedraw(1));
}

TEST_F(MainWindowTest, ASecondColourGoesToTheRepairStudyPagesOnly) {
  loadColourButtons(*top, 2);
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  const std::uint32_t green = rgb(0, 200, 0);
  messages.chooseColor(green);
  // The second colour goes to the three second-colour arrays only; pages 11 and 13 end marked
  // while page 12 redraws and ends unmarked.
  top->cmdColor_Click(top->page12->cmdColor_短波長_後, 0);
  EXPECT_EQ(count("ReDraw_短波長"), 1);
  for (ControlArray<QPushButton>* buttons :
       {&top->page11->cmdColor_中波長_後, &top->page12->cmdColor_短波長_後, &top->page13->cmdColor_理想形状_後})
    EXPECT_EQ(backColor((*buttons)[0]), green);
  EXPECT_NE(backColor(top->page1->cmdColor_Prof[0]), green);
  for (int page = 0; page < frmTop::kPageCount; ++page)
    EXPECT_EQ(top->needsRedraw(page), page == 11 || page == 13) << page;
}

TEST_F(MainWindowTest, ClickingAColourButtonOpensTheDialogOnItsColour) {
  loadColourButtons(*top, 2);
  messages.chooseColor(rgb(1, 2, 3));
  // A real click reaches cmdColor_Click through the button's connection; the colour lands on the
  // same index of page 5's array.
  top->page1->cmdColor_Prof[1]->click();
  EXPECT_EQ(backColor(top->page5->cmdColor_PSD[1]), rgb(1, 2, 3));
  EXPECT_EQ(count("ReDraw_Profile"), 1);
}

TEST_F(MainWindowTest, DistanceDisplayDisablesTheReversal) {
  auto* p = top->page1;
  p->chkX軸反転->setChecked(true);
  // Choosing optKP位置表示[1] unchecks and disables chkX軸反転 and enables the unit options and pivMKM;
  // choosing [0] reverses the enabling but leaves the box unchecked.
  p->optKP位置表示[1]->setChecked(true);
  EXPECT_FALSE(p->chkX軸反転->isChecked());
  EXPECT_FALSE(mainwindow::enabledFlag(p->chkX軸反転));
  EXPECT_TRUE(mainwindow::enabledFlag(p->optKP単位[0]));
  EXPECT_TRUE(mainwindow::enabledFlag(p->pivMKM));
  p->optKP位置表示[0]->setChecked(true);
  EXPECT_TRUE(mainwindow::enabledFlag(p->chkX軸反転));
  EXPECT_FALSE(p->chkX軸反転->isChecked());
  EXPECT_FALSE(mainwindow::enabledFlag(p->optKP単位[1]));
  EXPECT_FALSE(mainwindow::enabledFlag(p->pivMKM));
}

TEST_F(MainWindowTest, PositionOptionsRedrawTheProfileAndMarkTheOtherPages) {
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  top->page1->optKP単位[1]->setChecked(true);
  // The profile page redraws once through lstProfile_Click and is absent from the marked set.
  EXPECT_EQ(count("lstProfile_Click"), 1);
  for (int page = 0; page < frmTop::kPageCount; ++page) {
    const bool marked = page == 2 || page == 3 || page == 4 || page == 6 || (page >= 10 && page <= 13);
    EXPECT_EQ(top->needsRedraw(page), marked) << page;
  }
}

TEST_F(MainWindowTest, KpDirectionRedrawsAndRewritesThePositionText) {
  top->page1->txt緒元[7]->setText(QStringLiteral("12.345"));
  top->page1->optKP[1]->setChecked(true);
  EXPECT_EQ(count("lstProfile_Click"), 1);
  EXPECT_EQ(count("chkDat_ERD上書き"), 1);
  // The expected text is the value of txt緒元[7] with five decimals followed by -+.
  EXPECT_EQ(top->page1->txt緒元[9]->text(), QStringLiteral("12.34500-+"));
  EXPECT_TRUE(top->needsRedraw(13));
}

TEST_F(MainWindowTest, LaneRewritesThePositionTextOnly) {
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  top->page1->opt上下[2]->setChecked(true);
  // The lane option goes through get位置情報 and chkDat_ERD上書き but neither redraws nor marks any page.
  EXPECT_EQ(count("lstProfile_Click"), 0);
  EXPECT_EQ(count("get位置情報"), 1);
  EXPECT_EQ(count("chkDat_ERD上書き"), 1);
  for (int page = 0; page < frmTop::kPageCount; ++page) EXPECT_FALSE(top->needsRedraw(page)) << page;
}

TEST_F(MainWindowTest, WhileControlsAreFilledTheOptionsOnlyChangeState) {
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  // With EventStopLocal set, no handler records a call: the box stays checked and enabled, pivMKM
  // stays disabled and the position text stays empty.
  top->EventStopLocal = true;
  auto* p = top->page1;
  p->chkX軸反転->setChecked(true);
  p->optKP位置表示[1]->setChecked(true);
  p->optKP単位[1]->setChecked(true);
  p->optKP[1]->setChecked(true);
  p->opt上下[1]->setChecked(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(p->chkX軸反転->isChecked());
  EXPECT_TRUE(mainwindow::enabledFlag(p->chkX軸反転));
  EXPECT_FALSE(mainwindow::enabledFlag(p->pivMKM));
  EXPECT_TRUE(p->txt緒元[9]->text().isEmpty());
  for (int page = 0; page < frmTop::kPageCount; ++page) EXPECT_FALSE(top->needsRedraw(page)) << page;
}
