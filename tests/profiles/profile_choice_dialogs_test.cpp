/*
 * Tests the registration and output dialogs that choose profiles from the Filter page list. Both
 * start from that list's current row and refuse more than fifty rows with a message. On OK they
 * fill profiles::gProfileChoice and set mainwindow::gDialogCancel to 0; it stays 1 after a refusal
 * or Cancel. The registration dialog also previews the registered name, built from its two boxes
 * or from a template.
 */
#include "profiles/profile_choice_dialogs.h"

#include "mainwindow/dialog_results.h"
#include "profile_window_fixture.h"

#include <regex>

namespace {

using mainwindow::gDialogCancel;
using profiles::gProfileChoice;

class ProfileChoice : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gIniFile = "KORVELPREC.ini";
    gProfileChoice = {};
  }
  // The Filter page list with `count` names, entry `current` current.
  void fillFilterList(int count, int current) {
    // Items are named P1, P2, and so on, so row i holds "P(i+1)"; the dialogs copy `current` as
    // their initial selection.
    QListWidget* list = top->page2->lstFilter;
    list->clear();
    for (int i = 1; i <= count; ++i) list->addItem(QStringLiteral("P%1").arg(i));
    list->setCurrentRow(current);
  }
  static std::vector<int> selectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  static void selectFirst(QListWidget* list, int n) {
    list->clearSelection();
    for (int i = 0; i < n; ++i) list->item(i)->setSelected(true);
  }
};

TEST_F(ProfileChoice, UpToFiftyProfilesAreChosenInListOrder) {
  fillFilterList(60, 2);
  profiles::frmプロファイル登録 dialog(*top, {});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("フィルター対象プロファイル選択"));
  EXPECT_EQ(selectedRows(dialog.lstFilter), std::vector<int>{2});
  EXPECT_EQ(gDialogCancel, 1);

  // Fifty-one rows is one past the limit: the dialog warns, stays open, and leaves the count slot
  // Numbers[50] unset.
  selectFirst(dialog.lstFilter, 51);
  dialog.cmdOK->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "プロファイル登録");
  EXPECT_EQ(messages.last().text, "同時に登録できるプロファイル数は５０個までです。\n\n調整してください。");
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(gProfileChoice.Numbers[50], 0);

  dialog.lstFilter->clearSelection();
  dialog.cmdOK->click();  // nothing selected: nothing happens
  EXPECT_EQ(gDialogCancel, 1);

  selectFirst(dialog.lstFilter, 50);
  dialog.lstFilter->item(0)->setSelected(false);
  dialog.lstFilter->item(55)->setSelected(true);
  dialog.chk登録種別[0]->setChecked(false);
  dialog.cmdOK->click();
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Numbers[50] holds the count, and Numbers[51] onward hold 1-based list positions in list order.
  // Rows 1 to 49 and 55 therefore give 2 to 50 and 56, with Texts matching. Numbers[1] and
  // Numbers[2] hold the two boxes, 0 for the cleared one.
  EXPECT_EQ(gProfileChoice.Numbers[50], 50);
  EXPECT_EQ(gProfileChoice.Numbers[51], 2);
  EXPECT_EQ(gProfileChoice.Texts[51], "P2");
  EXPECT_EQ(gProfileChoice.Numbers[100], 56);
  EXPECT_EQ(gProfileChoice.Texts[100], "P56");
  EXPECT_EQ(gProfileChoice.Numbers[1], 0);
  EXPECT_EQ(gProfileChoice.Numbers[2], 1);

  // Cancel later leaves the earlier choice, but says so.
  profiles::frmプロファイル登録 again(*top, {});
  // A second dialog that is cancelled sets gDialogCancel again but does not clear the earlier
  // result.
  again.cmdCancel->click();
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(gProfileChoice.Numbers[50], 50);
}

TEST_F(ProfileChoice, TheSampleIsTheRegisteredNameAndTheBoxesChooseItsParts) {
  fillFilterList(3, 0);
  profiles::RegisteredNameForm form;
  form.processSuffix = "_FTBP5-20m";
  form.processCode = "FTBP5-20";
  profiles::frmプロファイル登録 plain(*top, form);
  EXPECT_TRUE(plain.chk登録種別[0]->isChecked() && plain.chk登録種別[1]->isChecked());
  // The sample follows the selection and both boxes, as the registration names the result.
  struct Step {
    int row;  // -1: nothing selected
    bool process, time;
    const char* pattern;
  };
  // Each sample is the selected name, then the process suffix if the first box is checked, then
  // "_" and a 14-digit stamp starting with 20 if the second is; with nothing selected only the
  // chosen parts remain.
  const Step steps[] = {{0, true, true, "P1_FTBP5-20m_20[0-9]{12}"},
                        {2, true, true, "P3_FTBP5-20m_20[0-9]{12}"},
                        {2, false, true, "P3_20[0-9]{12}"},
                        {2, true, false, "P3_FTBP5-20m"},
                        {2, false, false, "P3"},
                        {-1, true, false, "_FTBP5-20m"}};
  for (const Step& step : steps) {
    plain.lstFilter->clearSelection();
    if (step.row >= 0) plain.lstFilter->item(step.row)->setSelected(true);
    if (plain.chk登録種別[0]->isChecked() != step.process) plain.chk登録種別[0]->click();
    if (plain.chk登録種別[1]->isChecked() != step.time) plain.chk登録種別[1]->click();
    const std::string sample = plain.lblSample->text().toStdString();
    EXPECT_TRUE(std::regex_match(sample, std::regex(step.pattern))) << sample << " vs " << step.pattern;
  }

  // A template fixes the whole name: the boxes are not offered.
  form.fileTemplate = "$(profilename)$-$(CUTOFF)$-2024";
  profiles::frmプロファイル登録 templated(*top, form);
  // Each $(...)$ field is replaced, profilename by the first row P1 and CUTOFF by processCode; the
  // rest of the template is kept as written.
  EXPECT_EQ(templated.lblSample->text(), QStringLiteral("P1-FTBP5-20-2024"));
  EXPECT_FALSE(mainwindow::enabledFlag(templated.chk登録種別[0]) || mainwindow::enabledFlag(templated.chk登録種別[1]));
}

TEST_F(ProfileChoice, TheOutputDialogTakesAndGivesBackTheFilterPagesFormat) {
  // Row 3 is current, so the dialog starts with only row 3 selected, and its format follows the
  // window's optExport[1].
  fillFilterList(4, 3);
  top->optExport[1]->setChecked(true);
  profiles::frmプロファイル出力 dialog(*top);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プロファイル出力"));
  EXPECT_TRUE(dialog.optExport[1]->isChecked());
  EXPECT_EQ(selectedRows(dialog.lstFilter), std::vector<int>{3});

  gProfileChoice.Numbers[1] = 7;
  dialog.optExport[0]->setChecked(true);
  dialog.cmdOK->click();
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_TRUE(top->optExport[0]->isChecked());
  // One row is chosen and stored as position 4; OK also writes the dialog's format back to the
  // window.
  EXPECT_EQ(gProfileChoice.Numbers[50], 1);
  EXPECT_EQ(gProfileChoice.Numbers[51], 4);
  EXPECT_EQ(gProfileChoice.Numbers[1], 7);  // the output dialog leaves the name flags alone

  fillFilterList(51, 0);
  profiles::frmプロファイル出力 many(*top);
  selectFirst(many.lstFilter, 51);
  many.cmdOK->click();
  EXPECT_EQ(messages.last().title, "プロファイル出力");
  EXPECT_EQ(messages.last().text, "同時に出力できるプロファイル数は５０個までです。\n\n調整してください。");
  EXPECT_EQ(gDialogCancel, 1);
}

}  // namespace
