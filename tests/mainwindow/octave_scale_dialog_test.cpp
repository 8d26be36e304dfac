/*
 * Tests the octave graph scale dialog frmGraphScale_OCT against the globals gOctGraphScale and
 * gDialogCancel, which it reads and writes. Building the dialog loads its fields from
 * gOctGraphScale and sets gDialogCancel to 1. OK writes the fields back and sets gDialogCancel to
 * 0 only when something changed. Cancel after a change asks through the message box whether to
 * save, and the answer queued on the MessageRecorder decides the outcome. SetUp restores the
 * new-project scales and sets gDialogCancel to 7, so each test can see the dialog overwrite it.
 */
#include "mainwindow/octave_scale_dialog.h"

#include "mainwindow/dialog_results.h"

#include "support/message_recorder.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

using mainwindow::frmGraphScale_OCT;
using mainwindow::gDialogCancel;
using mainwindow::gOctGraphScale;

// The scales after a new project: every band automatic, every value unset, the spare fields 7.
core::typOctGraphScale resetScales() {
  core::typOctGraphScale scales{};
  for (auto& e : scales) {
    // -99999.0 marks a value as unset, and the dialog shows such a value as a blank field.
    e.HorizontalMin = e.HorizontalMax = e.VerticalMax = -99999.0;
    e.Unused5 = e.Unused6 = e.Unused8 = 7;
  }
  return scales;
}

// Compares entries 0 to 10 field by field, including the unused ones, so a write to any field of
// any entry makes the scales differ.
bool sameScales(const core::typOctGraphScale& a, const core::typOctGraphScale& b) {
  for (int k = 0; k <= 10; ++k) {
    const auto& x = a[k];
    const auto& y = b[k];
    if (x.HorizontalMode != y.HorizontalMode || x.VerticalMode != y.VerticalMode ||
        x.HorizontalMin != y.HorizontalMin || x.HorizontalMax != y.HorizontalMax || x.Unused5 != y.Unused5 ||
        x.Unused6 != y.Unused6 || x.VerticalMax != y.VerticalMax || x.Unused8 != y.Unused8)
      return false;
  }
  return true;
}

class OctaveScaleDialog : public testing::Test {
 protected:
  void SetUp() override {
    gOctGraphScale = resetScales();
    gDialogCancel = 7;
  }
  testing_support::MessageRecorder messages_;
};

TEST_F(OctaveScaleDialog, ScalesNeverSetShowAutomaticAndZeros) {
  // Zero-initialised scales hold 0, not the unset marker, so the fields show 0.000000 rather than
  // a blank.
  gOctGraphScale = core::typOctGraphScale{};
  frmGraphScale_OCT dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), " グラフスケール");
  EXPECT_EQ(gDialogCancel, 1);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(dialog.optAutVer[i]->isChecked()) << i;
    EXPECT_EQ(dialog.txt_OctVer[i]->text(), "0.000000") << i;
  }
  EXPECT_TRUE(dialog.optAutHol->isChecked());
  EXPECT_EQ(dialog.txt_OctHol[0]->text(), "0.000000");
  EXPECT_EQ(dialog.txt_OctHol[1]->text(), "0.000000");
  dialog.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/octave_scale_dialog.png"));
}

TEST_F(OctaveScaleDialog, OkWithoutChangeAppliesNothing) {
  frmGraphScale_OCT dialog;
  dialog.show();
  // The field is blank because the reset scales hold the unset marker.
  EXPECT_EQ(dialog.txt_OctVer[0]->text(), "");
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gDialogCancel, 1);
  // OK with nothing changed shows no message and leaves gDialogCancel at 1.
  EXPECT_EQ(messages_.count(), 0u);
  EXPECT_TRUE(sameScales(gOctGraphScale, resetScales()));
}

TEST_F(OctaveScaleDialog, FixedHorizontalAxisIsStoredForEveryBand) {
  frmGraphScale_OCT dialog;
  dialog.show();
  dialog.optFixHol->setChecked(true);
  dialog.txt_OctHol[0]->setText("0.2");
  dialog.txt_OctHol[1]->setText("102.4");
  dialog.optFixVer[2]->setChecked(true);
  dialog.txt_OctVer[2]->setText("5");
  dialog.txt_OctVer[4]->setText("abc");
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gDialogCancel, 0);
  // Dialog controls are indexed 0 to 8 and bands 1 to 9, so option and field 2 set band 3 and
  // field 4 sets band 5; the horizontal axis is shared by all nine bands.
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(gOctGraphScale[k].HorizontalMode, 1);
    EXPECT_EQ(gOctGraphScale[k].HorizontalMin, 0.2);
    EXPECT_EQ(gOctGraphScale[k].HorizontalMax, 102.4);
    EXPECT_EQ(gOctGraphScale[k].VerticalMode, k == 3 ? 1 : 0);
    EXPECT_EQ(gOctGraphScale[k].Unused5, 7);
  }
  EXPECT_EQ(gOctGraphScale[3].VerticalMax, 5.0);
  EXPECT_EQ(gOctGraphScale[5].VerticalMax, 0.0);       // not a number: 0, no check
  EXPECT_EQ(gOctGraphScale[1].VerticalMax, -99999.0);  // blank: unset
  // Entries 0 and 10 are carried along.
  EXPECT_EQ(gOctGraphScale[0].HorizontalMin, -99999.0);
  EXPECT_EQ(gOctGraphScale[10].HorizontalMode, 0);

  // A new dialog reads back what the first one stored: 102.4 shows as 102.400000, and the unset
  // vertical value of band 1 shows as a blank.
  frmGraphScale_OCT again;
  EXPECT_TRUE(again.optFixHol->isChecked());
  EXPECT_EQ(again.txt_OctHol[1]->text(), "102.400000");
  EXPECT_EQ(again.txt_OctVer[0]->text(), "");
  EXPECT_TRUE(again.optFixVer[2]->isChecked());
}

TEST_F(OctaveScaleDialog, ChangedOptionAsksAtCancel) {
  struct Row {
    platform::Answer answer;
    bool staysOpen;
    int dialogCancel;
  };
  // Cancel keeps the dialog open and the scales unchanged; No closes without saving; Yes saves, so
  // the mode of band 9 (option 8) becomes 1 and gDialogCancel becomes 0.
  const Row rows[] = {
      {platform::Answer::Cancel, true, 1}, {platform::Answer::No, false, 1}, {platform::Answer::Yes, false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.answer));
    // Each row starts from the reset scales and an empty recorder, because a Yes answer writes to
    // gOctGraphScale.
    gOctGraphScale = resetScales();
    messages_.clear();
    frmGraphScale_OCT dialog;
    dialog.show();
    dialog.optFixVer[8]->setChecked(true);
    messages_.answer(r.answer);
    dialog.cmdCancel->click();
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().text, "データが変更されています。保存しますか？");
    EXPECT_EQ(messages_.last().title, "確認");
    EXPECT_EQ(messages_.last().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialog.isVisible(), r.staysOpen);
    EXPECT_EQ(gDialogCancel, r.dialogCancel);
    EXPECT_EQ(gOctGraphScale[9].VerticalMode, r.dialogCancel == 0 ? 1 : 0);
    // Hides the dialog that a Cancel answer leaves open before the next row runs.
    dialog.hide();
  }
}

}  // namespace
