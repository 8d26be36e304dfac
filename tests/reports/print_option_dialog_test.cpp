/*
 * Tests frmPrinOption against the global gPrintOption: opening it, 適用 (cmdOK), closing
 * (cmdCancel), new, open, save and save-as through cmdProject[0] to [3], and reading the boxes
 * back with GetPrintoption. MessageRecorder is loaded with answers, file choices and colours
 * before each click and records every message and file dialog shown, which the tests then count
 * and compare. gDialogCancel carries the dialog's result: 1 from opening, 0 once options are
 * written to a file. The fixture points the user-local and application folders into a temporary
 * folder and clears gPrintOption before and after each test.
 */
#include "reports/printing/print_option_dialog.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/controls.h"
#include "mainwindow/dialog_results.h"
#include "platform/cp932.h"
#include "reports/printing/print_option_file.h"
#include "support/message_recorder.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace {

using core::gPrintOption;
using core::typPrintOption;
using mainwindow::gDialogCancel;
using platform::Answer;
using reports::frmPrinOption;
using testing_support::readFile;

// The value an unset scale reads as: a blank box gives it, while text such as "abc" reads as 0.
constexpr double kUnset = -99999.0;

class PrintOptionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    core::gUserLocalPath = work.path() + "/Veltrane";
    core::gAppPath = work.path() + "/app";
    std::filesystem::create_directories(core::gUserLocalPath + "/Resource");
    std::filesystem::create_directories(core::gAppPath);
    core::ClearPrintoption(gPrintOption);
    // A value the dialog never sets, so each test can see that constructing the dialog sets
    // gDialogCancel to 1.
    gDialogCancel = 7;
  }
  void TearDown() override { core::ClearPrintoption(gPrintOption); }

  // A print-option file holding the given record.
  std::string fileOf(const typPrintOption& option, const std::string& name = "saved.prt") {
    const std::string path = files.file(name);
    reports::WritePrintoption(path, option);
    return path;
  }
  // Reads a written file back and returns HeaderText[1], which txtHeader[0] fills; header boxes
  // are numbered one below their fields.
  std::string stored(const std::string& path) {
    typPrintOption back;
    EXPECT_TRUE(reports::ReadPrintoption(path, back));
    return back.HeaderText[1];
  }

  testing_support::TempFolder work;
  testing_support::TempFolder files;
  testing_support::MessageRecorder messages;
};

TEST_F(PrintOptionDialog, OpensOnInitialOptionsBlankWithDefaultColours) {
  frmPrinOption dialog;
  // Constructing the dialog alone sets the result to 1, whether or not it is shown.
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(dialog.windowTitle().toStdString(), " プリンターオプション : [ 新規作成 ]");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.txtScale[i]->text(), "");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(dialog.txt_バンド別[i]->text(), "");
    EXPECT_EQ(mainwindow::backColor(dialog.cmdOctBackColor[i]), 0xFFFFFFu);
  }
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[0]), 0xFF00FFu);
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[1]), 0x00FF00u);
  EXPECT_FALSE(dialog.chkLatout->isChecked());
  // Save and save-as stay disabled while the options have no file name.
  EXPECT_FALSE(dialog.cmdProject[2]->isEnabled());
  EXPECT_FALSE(dialog.cmdProject[3]->isEnabled());
  EXPECT_EQ(dialog.lblFileName->text(), "");
  dialog.txtHeader[0]->setText(QStringLiteral("○○市道 補修前調査"));
  dialog.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/print_option_dialog.png"));
}

TEST_F(PrintOptionDialog, ApplyWithoutChangeClosesAndAppliesTheValuesOnDisplay) {
  frmPrinOption dialog;
  dialog.show();
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(messages.fileDialogs().empty());
  EXPECT_EQ(gDialogCancel, 1);
  // With nothing edited, 適用 closes without asking and gPrintOption equals a default record.
  EXPECT_FALSE(frmPrinOption::IsPrintoptionChanged(gPrintOption, typPrintOption{}));
}

TEST_F(PrintOptionDialog, ApplyOnNewOptionsAsksForAFileAndCancellingItKeepsTheWindowUntilNo) {
  frmPrinOption dialog;
  dialog.show();
  dialog.txtScale[0]->setText(QStringLiteral("-5"));
  messages.cancelFileDialog();   // the save dialog of 適用
  messages.answer(Answer::Yes);  // the close question
  messages.cancelFileDialog();   // its save dialog: the close is cancelled
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(gPrintOption.ProfileScaleMin, -5.0);  // applied although nothing was saved
  EXPECT_EQ(gDialogCancel, 1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "データが変更されています。保存しますか？");
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNoCancel);

  messages.answer(Answer::No);
  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
  // Both save dialogs of the first click were cancelled; the No answer closes without a third one.
  EXPECT_EQ(messages.fileDialogs().size(), 2u);
  EXPECT_EQ(messages.fileDialogs()[0].filter, "プリントオプション (*.prt)|*.prt|すべてのファイル (*.*)|*.*");
  // The save dialog opens in the application folder when no folder has been remembered yet.
  EXPECT_EQ(messages.fileDialogs()[0].initialFolder, core::gAppPath);
}

TEST_F(PrintOptionDialog, ApplyOnOptionsFromAFileWritesItWithoutAQuestion) {
  typPrintOption option;
  option.HeaderText[1] = "old";
  option.FileName = fileOf(option);
  gPrintOption = option;
  frmPrinOption dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), " プリンターオプション : [ saved.prt ]");
  EXPECT_TRUE(dialog.cmdProject[2]->isEnabled());
  dialog.txtHeader[0]->setText(QStringLiteral("  new  "));
  // With a file name already set, 適用 writes straight to that file, trimmed of surrounding spaces,
  // and gives the result 0.
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_EQ(stored(option.FileName), "new");
  EXPECT_EQ(gPrintOption.HeaderText[1], "new");
  EXPECT_EQ(gPrintOption.FileName, option.FileName);
}

TEST_F(PrintOptionDialog, CancelAfterAChangeSavesOnYesAndKeepsTheOptionsOnNo) {
  {
    frmPrinOption dialog;
    dialog.show();
    dialog.txtHeader[1]->setText(QStringLiteral("中央"));
    messages.answer(Answer::No);
    // No closes without saving, and gPrintOption keeps its empty header.
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gPrintOption.HeaderText[2], "");
  }
  frmPrinOption dialog;
  dialog.show();
  dialog.txtHeader[1]->setText(QStringLiteral("中央"));
  const std::string chosen = files.file("chosen.prt");
  messages.answer(Answer::Yes);
  messages.chooseFiles({chosen});
  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gPrintOption.HeaderText[2], "中央");
  EXPECT_EQ(gPrintOption.FileName, chosen);
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  // Saving records the chosen folder as the one to open next time.
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "プリントオプション読込みフォルダ"), files.path());
}

TEST_F(PrintOptionDialog, SaveShowsItsMessageAndSaveAsAlwaysAsks) {
  typPrintOption option;
  option.FileName = fileOf(option);
  gPrintOption = option;
  frmPrinOption dialog;
  dialog.txtHeader[0]->setText(QStringLiteral("left"));
  dialog.cmdProject[2]->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "プリンター設定ファイルを保存しました。");
  EXPECT_EQ(messages.last().title, "確認");
  // After a save the expected title has no leading space, unlike the title set when the dialog
  // opens.
  EXPECT_EQ(dialog.windowTitle().toStdString(), "プリンターオプション : [ saved.prt ]");
  EXPECT_TRUE(messages.fileDialogs().empty());
  EXPECT_EQ(stored(option.FileName), "left");

  const std::string other = files.file("other.prt");
  messages.chooseFiles({other});
  dialog.txtHeader[0]->setText(QStringLiteral("other"));
  dialog.cmdProject[3]->click();
  EXPECT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(stored(other), "other");
  // Save-as writes only the new file; the old one keeps its earlier header, and the dialog moves
  // to the new name.
  EXPECT_EQ(stored(option.FileName), "left");
  EXPECT_EQ(dialog.lblFileName->text().toStdString(), other);
  EXPECT_EQ(gPrintOption.FileName, other);
}

TEST_F(PrintOptionDialog, AFailedSaveChangesNothingAndIsReported) {
  typPrintOption option;
  option.HeaderText[1] = "old";
  std::filesystem::create_directories(files.file("gone"));
  option.FileName = fileOf(option, "gone/old.prt");
  gPrintOption = option;
  frmPrinOption dialog;
  // The folder is removed after the dialog opens, so the save cannot write to the remembered file
  // and falls back to a dialog whose choice lies in a missing folder too.
  std::filesystem::remove_all(files.file("gone"));
  dialog.txtHeader[0]->setText(QStringLiteral("left"));
  messages.chooseFiles({files.file("missing/x.prt")});
  dialog.cmdProject[2]->click();
  EXPECT_EQ(messages.fileDialogs().size(), 1u);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_NE(messages.last().text.find("\ncmdProject_Click"), std::string::npos);
  EXPECT_EQ(gPrintOption.HeaderText[1], "old");
  EXPECT_EQ(gPrintOption.FileName, option.FileName);
  // Both the backup and working copies are left as before the failed save.
  EXPECT_EQ(dialog.backupCopy().HeaderText[1], "old");
  EXPECT_EQ(dialog.workingCopy().FileName, option.FileName);
  EXPECT_EQ(gDialogCancel, 1);
}

TEST_F(PrintOptionDialog, OpenShowsTheFilesFiveDecimalsAndAFailedOpenChangesNothing) {
  typPrintOption option;
  option.ProfileScaleMin = 1.23456;
  option.ProfileScaleMax = 2.5;
  option.OctaveScaleMax[3] = -0.25;
  option.HeaderText[3] = "右, 上";
  option.PrintStatistics = 1;
  const std::string good = fileOf(option);
  std::string text = readFile(good);
  text.replace(text.find("\r\n1\r\n"), 5, "\r\n2\r\n");  // a statistics flag of 2 shows as checked
  testing_support::writeFile(good, text);

  frmPrinOption dialog;
  messages.chooseFiles({good});
  dialog.cmdProject[1]->click();
  EXPECT_EQ(dialog.txtScale[0]->text(), "1.23456");
  EXPECT_EQ(dialog.txtScale[1]->text(), "2.5");
  // An unset scale shows as a blank box, other values with up to five decimals as written.
  EXPECT_EQ(dialog.txtScale[2]->text(), "");
  // OctaveScaleMax[3] lands in box 2: band boxes are numbered one below their bands.
  EXPECT_EQ(dialog.txt_バンド別[2]->text(), "-0.25");
  EXPECT_EQ(dialog.txtHeader[2]->text(), "右, 上");
  EXPECT_TRUE(dialog.chkLatout->isChecked());
  EXPECT_EQ(dialog.windowTitle().toStdString(), " プリンターオプション : [ saved.prt ]");
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "プリントオプション読込みフォルダ"), files.path());

  // A file that fails after its scales: the display stays as it was.
  const std::string bad = testing_support::writeFile(
      files.file("bad.prt"), *platform::tryToCp932("PRINTOPTION\r\n[グラフスケール]\r\n9, 9\r\n9, 9\r\n1,2\r\n"));
  messages.chooseFiles({bad});
  dialog.cmdProject[1]->click();
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_EQ(dialog.txtScale[0]->text(), "1.23456");
  EXPECT_EQ(dialog.backupCopy().ProfileScaleMin, 1.23456);
  EXPECT_EQ(dialog.workingCopy().ProfileScaleMin, 1.23456);

  // Nothing edited: closing asks nothing.
  dialog.show();
  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
  // The failed open leaves nothing changed, so closing asks no question and the count stays at
  // one.
  EXPECT_EQ(messages.count(), 1u);
}

TEST_F(PrintOptionDialog, NewAfterAChangeAsksAndCancellingItsSaveKeepsTheValues) {
  frmPrinOption dialog;
  dialog.txtScale[3]->setText(QStringLiteral("12"));
  messages.answer(Answer::Cancel);
  // Cancel on the save question keeps the edited value.
  dialog.cmdProject[0]->click();
  EXPECT_EQ(dialog.txtScale[3]->text(), "12");

  messages.answer(Answer::Yes);
  messages.cancelFileDialog();
  // Yes with the save dialog cancelled also keeps the value; only No clears the form.
  dialog.cmdProject[0]->click();
  EXPECT_EQ(dialog.txtScale[3]->text(), "12");

  messages.answer(Answer::No);
  dialog.cmdProject[0]->click();
  EXPECT_EQ(dialog.txtScale[3]->text(), "");
  EXPECT_EQ(dialog.windowTitle().toStdString(), " プリンターオプション : [ 新規作成 ]");
  EXPECT_EQ(messages.count(), 3u);
}

TEST_F(PrintOptionDialog, BoxesAndColoursAreReadAsTheyStand) {
  frmPrinOption dialog;
  dialog.txtScale[0]->setText(QStringLiteral("abc"));
  dialog.txtScale[1]->setText(QStringLiteral("  "));
  dialog.txt_バンド別[8]->setText(QStringLiteral("3"));
  dialog.chkLatout->setChecked(true);
  messages.chooseColor(0x123456);
  dialog.cmd補修予測色[1]->click();
  // A cancelled colour dialog leaves octave button 0 white.
  messages.chooseColor(std::nullopt);
  dialog.cmdOctBackColor[0]->click();

  // Octave button i takes gDefBand.Color[i + 1], so button 4 gets 5 and OctaveBackColor[1] reads
  // as 1.
  core::gDefBand.Color = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  messages.answer(Answer::OK);
  testing_support::clickWidget(dialog.lbl_初期値[0]);
  EXPECT_EQ(messages.last().text, "Octave背景色に規定値を読み込み適用します。\n\nよろしいですか？");
  EXPECT_EQ(mainwindow::backColor(dialog.cmdOctBackColor[4]), 5u);

  typPrintOption read;
  dialog.GetPrintoption(read);
  EXPECT_EQ(read.ProfileScaleMin, 0.0);
  // "abc" reads as 0 but a blank box as unset; band box 8 fills OctaveScaleMax[9] and reduction
  // button 1 fills ReductionLineColor[2].
  EXPECT_EQ(read.ProfileScaleMax, kUnset);
  EXPECT_EQ(read.OctaveScaleMax[9], 3.0);
  EXPECT_EQ(read.ReductionLineColor[2], 0x123456);
  EXPECT_EQ(read.OctaveBackColor[1], 1);
  EXPECT_EQ(read.PrintStatistics, 1);

  messages.answer(Answer::Cancel);
  testing_support::clickWidget(dialog.lbl_初期値[1]);
  // Cancel on the white-background question leaves the default colours in place.
  EXPECT_EQ(mainwindow::backColor(dialog.cmdOctBackColor[4]), 5u);
  messages.answer(Answer::OK);
  testing_support::clickWidget(dialog.lbl_初期値[1]);
  EXPECT_EQ(messages.last().text, "Octave背景色を無し(白)でに適用します。\n\nよろしいですか？");
  EXPECT_EQ(mainwindow::backColor(dialog.cmdOctBackColor[4]), 0xFFFFFFu);
}

}  // namespace
