/*
 * Tests the calculation-conditions dialog against the global conditions core::g計算条件 and a defaults
 * file. SetUp writes the defaults file in code page 932 under the application path. It also loads
 * sample conditions that differ from that file, so each test can tell which source a field came
 * from. Messages go to a recorder, which also supplies answers and colour choices. The dialog
 * reads both sources when it is built and colours invalid boxes. It changes the globals only on
 * OK, or on Yes when closing with changes; gDialogCancel is 0 after a commit and 1 otherwise. The
 * last test covers discarding the analysis results that depend on the conditions.
 */
#include "mainwindow/calc_conditions_dialog.h"

#include "mainwindow/dialog_results.h"

#include "core/calc_conditions.h"
#include "core/work_folders.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "support/message_recorder.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using mainwindow::frm計算条件;
using mainwindow::gDialogCancel;
using testing_support::MessageRecorder;

// Colours are held as 0xBBGGRR, so red is 0x0000FF; background() packs a palette colour the same
// way so the two can be compared.
constexpr int kGreen = 0x008000;  // RGB(0, 128, 0)
constexpr int kBlue = 0xFF0000;   // RGB(0, 0, 255)
constexpr int kRed = 0x0000FF;    // RGB(255, 0, 0)

// The band keys 1-Oct and 9-Oct feed band boxes 0 and 8, and the other band keys are absent. The
// IRI section has no InitFilter key. Each colour list gives red, green and blue in that order.
const char* const kDefaults =
    "[移動平均パラメータ]\r\nLongCutOffWavelength=60\r\nShortCutOffWavelength=12\r\n"
    "[IRI解析パラメータ]\r\nSpeed=72\r\nKsMs=60\r\nCsMs=5.5\r\nMuMs=0.2\r\nKtMs=600\r\nPowerWeighting=1\r\n"
    "[プロファイル分解_バンド別低減ラインパラメータ]\r\n1-Oct=2.5\r\n9-Oct=0.125\r\n"
    "[プロファイル分解_表示オプション]\r\n低減ライン値の表示色=1, 2, 3\r\n低減ライン値適用後のグラフ表示色=4, 5, 6\r\n";

// Values chosen to differ from the defaults file (cut-offs 30 and 5 against 60 and 12), so a test
// shows which source a box takes; band values of -99999.0 show as blank boxes.
core::typCalcCond sampleConditions() {
  core::typCalcCond c;
  c.LongCutOff = 30;
  c.ShortCutOff = 5;
  c.IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 10.0};
  c.補修IRI = {50, 1, 2, 3, 4, 5, 1, 20.0};
  for (int k = 0; k <= 9; ++k) c.Band.Value[k] = -99999.0;
  c.Band.Value[1] = 1.5;
  c.Band.Color[3] = 0x00FFEE;
  c.BandLineColor = 0xFF00FF;
  c.BandAppliedColor = 0x00FF00;
  c.補修Band.Value[2] = 7.0;
  c.補修3波長Long = 51.2;
  c.IRI短区間 = 0;
  return c;
}

// Compares only the fields the dialog shows or must pass through unchanged; other members of
// typCalcCond are not looked at.
bool sameConditions(const core::typCalcCond& a, const core::typCalcCond& b) {
  const auto sameIri = [](const core::typIRIParam& x, const core::typIRIParam& y) {
    return x.Speed == y.Speed && x.KsMs == y.KsMs && x.CsMs == y.CsMs && x.MuMs == y.MuMs && x.KtMs == y.KtMs &&
           x.InitFilter == y.InitFilter && x.PowerWeighting == y.PowerWeighting && x.EvalLength == y.EvalLength;
  };
  return a.LongCutOff == b.LongCutOff && a.ShortCutOff == b.ShortCutOff && sameIri(a.IRI, b.IRI) &&
         sameIri(a.補修IRI, b.補修IRI) && a.Band.Value == b.Band.Value && a.Band.Color == b.Band.Color &&
         a.BandLineColor == b.BandLineColor && a.BandAppliedColor == b.BandAppliedColor &&
         a.補修Band.Value == b.補修Band.Value && a.補修3波長Long == b.補修3波長Long && a.IRI短区間 == b.IRI短区間;
}

// Qt green (0, 128, 0) gives 0 | 128 << 8 | 0 = 0x008000, which is kGreen.
int background(const QLineEdit* box) {
  const QColor c = box->palette().color(QPalette::Base);
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

class CalcConditionsDialog : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::writeFile(core::gAppPath + "/Default.ini", *platform::tryToCp932(kDefaults));
    core::g計算条件 = sampleConditions();
    // A value other than 0 and 1, so the tests see that opening the dialog sets it.
    gDialogCancel = 7;
  }
  // Restores default conditions so that the next test does not start from this test's commits.
  void TearDown() override { core::g計算条件 = core::typCalcCond{}; }

  // Boxes are found by object name in the form name(i), for example txt_IRI(0).
  static QLineEdit* box(frm計算条件& d, const char* name, int i) {
    const std::string objectName = std::string(name) + "(" + std::to_string(i) + ")";
    return testing_support::child<QLineEdit>(d, objectName.c_str());
  }

  testing_support::WorkFolders folders_;
  MessageRecorder messages_;
};

TEST_F(CalcConditionsDialog, OpensWithTheConditionsAndTheDefaultCutOffs) {
  frm計算条件 dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), " 計算条件");
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(box(dialog, "txtBandFilter", 0)->text(), "60");  // the defaults file, not the project's 30
  EXPECT_EQ(box(dialog, "txtBandFilter", 1)->text(), "12");
  EXPECT_TRUE(box(dialog, "txtBandFilter", 0)->isReadOnly());
  // The speed and the last IRI box show six decimals; the four boxes between them show three.
  const char* iri[6] = {"80.000000", "63.300", "6.000", "0.150", "653.000", "11.000000"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box(dialog, "txt_IRI", i)->text().toStdString(), iri[i]) << i;
  EXPECT_TRUE(dialog.optIRI_PW[0]->isChecked());
  // Band box i shows Band.Value[i + 1] with five decimals; Value[2] is -99999.0, so box 1 stays
  // blank.
  EXPECT_EQ(box(dialog, "txt_バンド別低減ライン", 0)->text(), "1.50000");
  EXPECT_EQ(box(dialog, "txt_バンド別低減ライン", 1)->text(), "");
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[0]), 0xFF00FFu);
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[1]), 0x00FF00u);
  EXPECT_TRUE(dialog.opt_IRI算出区間条件[0]->isChecked());
  EXPECT_EQ(dialog.SSTab1->currentIndex(), 0);
  EXPECT_EQ(messages_.count(), 0u);
  dialog.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/calc_conditions_dialog.png"));
  dialog.SSTab1->setCurrentIndex(1);
  dialog.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/calc_conditions_dialog_tab1.png"));
  // The panels fill their tabs; the colour buttons show their colours unshaded.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(dialog.pnlTab[i]->geometry(), dialog.pnlTab[i]->parentWidget()->rect()) << i;
  const QImage face = dialog.cmd補修予測色[0]->grab().toImage();
  EXPECT_EQ(face.pixelColor(face.rect().center()), QColor(255, 0, 255));
}

TEST_F(CalcConditionsDialog, OkWithoutChangeAppliesNothing) {
  frm計算条件 dialog;
  dialog.show();
  // Typing a value and then the value it had before counts as no change.
  box(dialog, "txt_IRI", 0)->setText("81");
  box(dialog, "txt_IRI", 0)->setText("80");
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(messages_.count(), 0u);
  EXPECT_TRUE(sameConditions(core::g計算条件, sampleConditions()));
}

TEST_F(CalcConditionsDialog, InvalidIriEntriesAreColouredAndBlockOk) {
  struct Row {
    const char* text;
    int colour;
  };
  // Empty or blank text is coloured red, text that is not a number or overflows is blue, and zero
  // or a negative number is green.
  const Row rows[] = {{"", kRed}, {"  ", kRed}, {"abc", kBlue}, {"0", kGreen}, {"-5", kGreen}, {"1e999", kBlue}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    messages_.clear();
    frm計算条件 dialog;
    dialog.show();
    QLineEdit* speed = box(dialog, "txt_IRI", 0);
    speed->setText(QString::fromUtf8(r.text));
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(background(speed), r.colour);
    EXPECT_EQ(speed->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(background(box(dialog, "txt_IRI", 1)), 0xFFFFFF);  // a valid box keeps the window colour
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().text, "指定データにエラーがありました。\n\n修正してください。");
    EXPECT_EQ(messages_.last().title, "エラー");
    EXPECT_EQ(messages_.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(gDialogCancel, 1);
    EXPECT_TRUE(sameConditions(core::g計算条件, sampleConditions()));
    messages_.answer(platform::Answer::No);  // the closing question at destruction is not asked: hidden dialogs
    dialog.hide();
  }
}

TEST_F(CalcConditionsDialog, InvalidValuesAreColouredAtOpeningWithoutMessage) {
  // An IRI value of 0 colours its box green and an unset one red, and a long cut-off of 0 in the
  // defaults file colours green too; all of this happens at construction, with no message.
  core::g計算条件.IRI.KsMs = 0;
  core::g計算条件.IRI.CsMs = -99999.0;
  testing_support::writeFile(core::gAppPath + "/Default.ini",
                             *platform::tryToCp932("[移動平均パラメータ]\r\nLongCutOffWavelength=0\r\n"));
  frm計算条件 dialog;
  EXPECT_EQ(background(box(dialog, "txt_IRI", 1)), kGreen);
  EXPECT_EQ(background(box(dialog, "txt_IRI", 2)), kRed);
  EXPECT_EQ(background(box(dialog, "txtBandFilter", 0)), kGreen);  // long cut-off 0 in the defaults file
  EXPECT_EQ(messages_.count(), 0u);
}

TEST_F(CalcConditionsDialog, OkCommitsTheFieldsAndCopiesTheQuarterCar) {
  frm計算条件 dialog;
  dialog.show();
  box(dialog, "txt_IRI", 0)->setText("72.5");
  dialog.optIRI_PW[1]->setChecked(true);
  box(dialog, "txt_バンド別低減ライン", 0)->setText("");
  // Box 8 holds Band.Value[9], following the index-plus-one rule of the band boxes.
  box(dialog, "txt_バンド別低減ライン", 8)->setText("0.25");
  dialog.opt_IRI算出区間条件[1]->setChecked(true);
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_EQ(messages_.count(), 0u);
  const core::typCalcCond& c = core::g計算条件;
  EXPECT_EQ(c.IRI.Speed, 72.5);
  EXPECT_EQ(c.IRI.PowerWeighting, 1);
  EXPECT_EQ(c.IRI.EvalLength, 10.0);
  // OK copies the quarter-car fields into 補修IRI as well, but not EvalLength.
  EXPECT_EQ(c.補修IRI.Speed, 72.5);
  EXPECT_EQ(c.補修IRI.KtMs, 653);
  EXPECT_EQ(c.補修IRI.PowerWeighting, 1);
  EXPECT_EQ(c.補修IRI.EvalLength, 20.0);  // the study keeps its own evaluation length
  EXPECT_EQ(c.Band.Value[1], -99999.0);   // blank band box: unset
  EXPECT_EQ(c.Band.Value[9], 0.25);
  EXPECT_EQ(c.IRI短区間, 1);
  // Everything the dialog does not edit passes through.
  EXPECT_EQ(c.LongCutOff, 30);
  EXPECT_EQ(c.Band.Color[3], 0x00FFEE);
  EXPECT_EQ(c.補修Band.Value[2], 7.0);
  EXPECT_EQ(c.補修3波長Long, 51.2);

  frm計算条件 again;
  EXPECT_EQ(box(again, "txt_バンド別低減ライン", 0)->text(), "");
  EXPECT_EQ(box(again, "txt_バンド別低減ライン", 8)->text(), "0.25000");
  EXPECT_TRUE(again.opt_IRI算出区間条件[1]->isChecked());
}

TEST_F(CalcConditionsDialog, BandBoxWithoutANumberBlocksOkAndSavingTheDefaults) {
  const std::string file = core::gAppPath + "/Default.ini";
  frm計算条件 dialog;
  dialog.show();
  QLineEdit* band5 = box(dialog, "txt_バンド別低減ライン", 4);
  // A comma is not accepted as a decimal point, so this is coloured as not a number.
  band5->setText("1,5");
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(background(band5), kBlue);
  EXPECT_EQ(background(box(dialog, "txt_バンド別低減ライン", 0)), 0xFFFFFF);
  ASSERT_EQ(messages_.count(), 1u);
  EXPECT_EQ(messages_.last().title, "エラー");
  EXPECT_TRUE(sameConditions(core::g計算条件, sampleConditions()));

  testing_support::clickWidget(dialog.lbl_補修予測初期値[1]);  // no question: the check fails first
  ASSERT_EQ(messages_.count(), 2u);
  EXPECT_EQ(messages_.last().title, "エラー");
  // value_or("?") tells an absent key from an empty one; "?" shows that the failed save wrote
  // nothing.
  EXPECT_EQ(platform::iniRead(file, "プロファイル分解_バンド別低減ラインパラメータ", "5-Oct").value_or("?"), "?");

  band5->setText("1.5");
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  // Box 4 feeds Band.Value[5].
  EXPECT_EQ(core::g計算条件.Band.Value[5], 1.5);
}

TEST_F(CalcConditionsDialog, ClosingWithChangesAsks) {
  struct Row {
    platform::Answer answer;
    bool staysOpen;
    bool committed;
  };
  const Row rows[] = {{platform::Answer::Cancel, true, false},
                      {platform::Answer::No, false, false},
                      {platform::Answer::Yes, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.answer));
    // Reset for each row, because the Yes row commits into the globals.
    core::g計算条件 = sampleConditions();
    messages_.clear();
    frm計算条件 dialog;
    dialog.show();
    // Changes MuMs from 0.15 to 0.2, so closing has a change to ask about.
    box(dialog, "txt_IRI", 3)->setText("0.2");
    messages_.answer(r.answer);
    dialog.cmdCancel->click();
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().text, "データが変更されています。保存しますか？");
    EXPECT_EQ(messages_.last().title, "確認");
    EXPECT_EQ(messages_.last().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(messages_.last().icon, platform::Icon::Question);
    // Cancel keeps the dialog open, No closes it without committing, and Yes commits and closes.
    EXPECT_EQ(dialog.isVisible(), r.staysOpen);
    EXPECT_EQ(core::g計算条件.IRI.MuMs, r.committed ? 0.2 : 0.15);
    EXPECT_EQ(gDialogCancel, r.committed ? 0 : 1);
    if (r.committed) {
      EXPECT_EQ(core::g計算条件.補修IRI.MuMs, 0.2);
    }
    dialog.hide();
  }
}

TEST_F(CalcConditionsDialog, YesAtClosingWithInvalidInputStaysOpen) {
  frm計算条件 dialog;
  dialog.show();
  box(dialog, "txt_IRI", 4)->setText("abc");
  messages_.answer(platform::Answer::Yes);
  // Answering Yes runs the check first; the failed check adds the error as a second message, and
  // the dialog stays open with the globals unchanged.
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages_.count(), 2u);
  EXPECT_EQ(messages_.messages()[1].title, "エラー");
  EXPECT_TRUE(sameConditions(core::g計算条件, sampleConditions()));
  dialog.hide();
}

TEST_F(CalcConditionsDialog, UntouchedDialogNeverAsksEvenForValuesTheBoxesRound) {
  // These values do not survive the boxes' rounding, yet cancelling an untouched dialog asks
  // nothing and leaves them as they were.
  core::g計算条件.IRI.Speed = 80.0000004;
  core::g計算条件.IRI.KsMs = 63.30001;
  core::g計算条件.Band.Value[2] = 1.000001;
  core::g計算条件.IRI.PowerWeighting = 2;  // shown as RMS
  core::g計算条件.IRI短区間 = 5;           // shown as "しない"
  const core::typCalcCond before = core::g計算条件;
  frm計算条件 dialog;
  dialog.show();
  EXPECT_TRUE(dialog.optIRI_PW[1]->isChecked());
  dialog.cmdCancel->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(messages_.count(), 0u);
  EXPECT_TRUE(sameConditions(core::g計算条件, before));
  EXPECT_EQ(gDialogCancel, 1);
}

TEST_F(CalcConditionsDialog, IriDefaultLinkLoadsTheDefaultsAndClearsTheErrorColours) {
  frm計算条件 dialog;
  box(dialog, "txt_IRI", 0)->setText("");
  // Colours the blank speed box red before the defaults link is used.
  dialog.chkDat_計算条件(false);
  ASSERT_EQ(background(box(dialog, "txt_IRI", 0)), kRed);

  // Cancelling the question loads nothing, so the box stays blank.
  messages_.answer(platform::Answer::Cancel);
  testing_support::clickWidget(dialog.lbl_IRI_初期値);
  EXPECT_EQ(box(dialog, "txt_IRI", 0)->text(), "");
  ASSERT_EQ(messages_.count(), 1u);
  EXPECT_EQ(messages_.last().text, "規定値を読み込み適用します。\n\nよろしいですか？");
  EXPECT_EQ(messages_.last().buttons, platform::Buttons::OKCancel);

  testing_support::clickWidget(dialog.lbl_IRI_初期値);
  const char* iri[6] = {"72.000000", "60.000", "5.500", "0.200", "600.000", "0.000000"};  // InitFilter missing: 0
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box(dialog, "txt_IRI", i)->text().toStdString(), iri[i]) << i;
  // PowerWeighting=1 in the defaults file selects the second option.
  EXPECT_TRUE(dialog.optIRI_PW[1]->isChecked());
  EXPECT_EQ(background(box(dialog, "txt_IRI", 0)), 0xFFFFFF);
  EXPECT_EQ(background(box(dialog, "txt_IRI", 5)), 0xFFFFFF);  // not checked again until OK

  dialog.show();
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.isVisible());
  // OK checks again, and the InitFilter of 0 taken from the absent key is coloured green and
  // blocks OK.
  EXPECT_EQ(background(box(dialog, "txt_IRI", 5)), kGreen);
  messages_.answer(platform::Answer::No);
  dialog.hide();
}

TEST_F(CalcConditionsDialog, BandAndColourDefaultLinks) {
  frm計算条件 dialog;
  testing_support::clickWidget(dialog.lbl_補修予測初期値[0]);
  // The load link fills boxes 0 and 8 from 1-Oct and 9-Oct and blanks the boxes whose keys are
  // absent.
  EXPECT_EQ(box(dialog, "txt_バンド別低減ライン", 0)->text(), "2.50000");
  EXPECT_EQ(box(dialog, "txt_バンド別低減ライン", 4)->text(), "");
  EXPECT_EQ(box(dialog, "txt_バンド別低減ライン", 8)->text(), "0.12500");

  box(dialog, "txt_バンド別低減ライン", 0)->setText("");
  box(dialog, "txt_バンド別低減ライン", 1)->setText("3");
  testing_support::clickWidget(dialog.lbl_補修予測初期値[1]);
  EXPECT_EQ(messages_.last().text, "規定値として保存します。\n\nよろしいですか？");
  const std::string file = core::gAppPath + "/Default.ini";
  // The save link writes a blank box as an empty value and "3" as "3.00000".
  EXPECT_EQ(platform::iniRead(file, "プロファイル分解_バンド別低減ラインパラメータ", "1-Oct").value_or("?"), "");
  EXPECT_EQ(platform::iniRead(file, "プロファイル分解_バンド別低減ラインパラメータ", "2-Oct").value_or("?"), "3.00000");

  testing_support::clickWidget(dialog.lbl_補修予測色[0]);
  // The colour list "1, 2, 3" is read as red 1, green 2, blue 3, which packs to 0x030201.
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[0]), 0x030201u);
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[1]), 0x060504u);
  mainwindow::setBackColor(dialog.cmd補修予測色[1], 0x0A0B0C);
  testing_support::clickWidget(dialog.lbl_補修予測色[1]);
  // Saving writes 0x0A0B0C back as red 0x0C = 12, green 11, blue 10.
  EXPECT_EQ(
      platform::iniRead(file, "プロファイル分解_表示オプション", "低減ライン値適用後のグラフ表示色").value_or("?"),
      "12, 11, 10");
  // The links change the fields only: the conditions wait for OK.
  EXPECT_TRUE(sameConditions(core::g計算条件, sampleConditions()));
}

TEST_F(CalcConditionsDialog, ColourButtonsTakeTheChosenColour) {
  frm計算条件 dialog;
  // The recorder supplies the colour chooser's result.
  messages_.chooseColor(0x123456);
  dialog.cmd補修予測色[1]->click();
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[1]), 0x123456u);
  messages_.chooseColor(std::nullopt);  // cancelled
  dialog.cmd補修予測色[1]->click();
  EXPECT_EQ(mainwindow::backColor(dialog.cmd補修予測色[1]), 0x123456u);

  dialog.show();
  dialog.cmdOK->click();
  EXPECT_EQ(core::g計算条件.BandAppliedColor, 0x123456);
  EXPECT_EQ(gDialogCancel, 0);
}

TEST(CalcConditionsResults, DiscardEmptiesTheDependentResultsOfEveryProfile) {
  // Gives a series four values and marks it valid, so clearing shows in both Valid and Values.
  const auto valid = [](auto& series) {
    series.Values.assign(4, {});
    series.Valid = true;
  };
  core::typProject project;
  // Profiles are indexed 1..ProfileCount, so the vector holds one more entry than the count.
  project.ProfileCount = 2;
  project.Profiles.resize(3);
  for (int p = 1; p <= 2; ++p) {
    core::typProfileAnalysis& a = project.Profiles[p].Analysis;
    for (auto* s : {&a.Profile, &a.Filter, &a.PSD, &a.LongWaveSum, &a.ShortWaveSum, &a.BandReductionSum, &a.IRI10m,
                    &a.IRI10mBandRSS, &a.IRI10mLongWave, &a.IRI10mShortWave, &a.IRIFilter, &a.SlopeWork,
                    &a.IRIResponse.ProfileResponse, &a.RepairStudy.SSet.Wave, &a.RepairStudy.SSet.IRI,
                    &a.RepairStudy.ProfileSet.Wave})
      valid(*s);
    valid(a.FilterEx);
    // Bands 0..10 are filled, while the checks below start at 1: band 0 must survive the discard.
    for (int k = 0; k <= 10; ++k) {
      valid(a.OctaveBands[k]);
      valid(a.BandReduction[k]);
      valid(a.IRI10mBands[k]);
      valid(a.RepairStudy.SSet.ReducedBands[k]);
      valid(a.RepairStudy.SSet.Bands[k]);
    }
    // A gain list, which the discard must leave at its size of 8.
    a.BandGains[1].Gain.assign(8, 1);
  }
  mainwindow::Discard計算条件依存結果(project);
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const core::typProfileAnalysis& a = project.Profiles[p].Analysis;
    for (const auto* s : {&a.Filter, &a.PSD, &a.LongWaveSum, &a.ShortWaveSum, &a.BandReductionSum, &a.IRI10m,
                          &a.IRI10mBandRSS, &a.IRI10mLongWave, &a.IRI10mShortWave, &a.RepairStudy.SSet.Wave}) {
      EXPECT_FALSE(s->Valid);
      EXPECT_TRUE(s->Values.empty());
    }
    EXPECT_FALSE(a.FilterEx.Valid);
    for (int k = 1; k <= 10; ++k) {
      EXPECT_FALSE(a.OctaveBands[k].Valid);
      EXPECT_TRUE(a.OctaveBands[k].Values.empty());
      EXPECT_FALSE(a.BandReduction[k].Valid);
      EXPECT_FALSE(a.IRI10mBands[k].Valid);
      EXPECT_FALSE(a.RepairStudy.SSet.ReducedBands[k].Valid);
    }
    // Kept: the working profile, band 0, the masks, the IRI responses, the IRI and slope filters and
    // the rest of the repair study.
    for (const auto* s : {&a.Profile, &a.IRIFilter, &a.SlopeWork, &a.IRIResponse.ProfileResponse,
                          &a.RepairStudy.SSet.IRI, &a.RepairStudy.ProfileSet.Wave})
      EXPECT_TRUE(s->Valid);
    EXPECT_TRUE(a.OctaveBands[0].Valid);
    EXPECT_TRUE(a.RepairStudy.SSet.Bands[3].Valid);
    EXPECT_EQ(a.BandGains[1].Gain.size(), 8u);
  }
}

}  // namespace
