/*
 * Exercises the main window's parameter boxes and tool commands. It covers edits that invalidate
 * stored results or disable exports, the links that load or save defaults in Default.ini, and the
 * calculation-conditions dialog with what it refills on the pages. It also covers the octave
 * graph-scale dialog, list keys that run the Profile page's commands, and rubber-band picking on
 * the profile graph. The fixture writes Default.ini before the window loads and gives three
 * profiles valid series, so each invalidation shows as a Valid flag turning false. Modal dialogs
 * are driven by a timer queued before the command that opens them.
 */
#include "mainwindow/main_window_tools.h"

#include "main_window_fixture.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/octave_scale_dialog.h"
#include "mainwindow/parameter_boxes.h"

#include "core/calc_conditions.h"
#include "core/text_routines.h"
#include "core/work_folders.h"
#include "graph/graph_records.h"
#include "graph/rubber_band.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "support/qt_test_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace mainwindow;

// Sends only a press, straight to the control, without a release or a focus change.
void pressKey(QWidget* control, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &press);
}

// A control's own enabled state (its page's panel is disabled while another page is shown).
bool enabled(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

// Runs `drive` on the modal dialog once it is open.
void whenDialogOpens(std::function<void(QDialog&)> drive) {
  // The opening command is called after this and blocks in the dialog's loop, where the zero-delay
  // timer then fires; a failed ASSERT returns from this lambda only.
  QTimer::singleShot(0, [drive] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    drive(*dialog);
  });
}

class MainWindowTools : public MainWindowTest {
 protected:
  // Default.ini is written in CP932 before Form_Load runs, giving cut-offs 40 and 8 and 1.25 for
  // 2-Oct; profiles 1 to 3 then get five-value valid series, slot 0 stays empty.
  void SetUp() override {
    testing_support::writeFile(
        core::gAppPath + "/Default.ini",
        *platform::tryToCp932("[移動平均パラメータ]\r\nLongCutOffWavelength=40\r\nShortCutOffWavelength=8\r\n"
                              "[プロファイル分解_バンド別低減ラインパラメータ]\r\n2-Oct=1.25\r\n"));
    MainWindowTest::SetUp();
    core::typProject& project = top->loadedProject;
    project.ProfileCount = 3;
    project.Profiles.assign(4, {});
    for (int p = 1; p <= 3; ++p) {
      core::typProfileAnalysis& a = project.Profiles[p].Analysis;
      for (core::typSeries* s : {&a.Filter, &a.PSD, &a.Profile, &a.IRI10m}) {
        s->Values.assign(5, 1.0);
        s->Valid = true;
      }
    }
  }
  // Counts, from 0 to 3, the profiles whose Filter series is still valid.
  int validFilters() const {
    int n = 0;
    for (int p = 1; p <= 3; ++p) n += top->loadedProject.Profiles[p].Analysis.Filter.Valid ? 1 : 0;
    return n;
  }

  testing_support::WorkFolders folders_;
};

// A new cut-off invalidates only each profile's Filter; PSD stays valid and the Filter values are
// kept, just marked stale.
TEST_F(MainWindowTools, ACutOffChangeInvalidatesTheFilterOfEveryProfile) {
  top->page2->txtBandFilter[1]->setText("12");
  EXPECT_EQ(validFilters(), 0);
  EXPECT_TRUE(top->loadedProject.Profiles[2].Analysis.PSD.Valid);
  EXPECT_EQ(top->loadedProject.Profiles[2].Analysis.Filter.Values.size(), 5u);  // values stay
}

// Cancel on the question leaves box 0 at 50 and all three filters valid; the next click goes
// ahead, loads 40 and 8 from [移動平均パラメータ], and as a cut-off change invalidates every filter.
TEST_F(MainWindowTools, CutOffDefaultLinkLoadsTheGroupAfterTheQuestion) {
  top->page2->txtBandFilter[0]->setText("50");
  top->page2->txtBandFilter[1]->setText("10");
  for (int p = 1; p <= 3; ++p) top->loadedProject.Profiles[p].Analysis.Filter.Valid = true;

  messages.answer(platform::Answer::Cancel);
  testing_support::clickWidget(top->page2->lbl_移動平均初期値[0]);
  EXPECT_EQ(top->page2->txtBandFilter[0]->text(), "50");
  EXPECT_EQ(validFilters(), 3);

  testing_support::clickWidget(top->page2->lbl_移動平均初期値[0]);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().text, "規定値を読み込み適用します。\n\nよろしいですか？");
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(messages.last().icon, platform::Icon::Question);
  EXPECT_EQ(top->page2->txtBandFilter[0]->text(), "40");
  EXPECT_EQ(top->page2->txtBandFilter[1]->text(), "8");
  EXPECT_EQ(validFilters(), 0);
}

// Loading fills box i from key (i+1)-Oct: the missing 1-Oct gives an empty box, 2-Oct's 1.25 shows
// with five decimals, and cmdMakeErd[2] is disabled.
TEST_F(MainWindowTools, BandDefaultLinksLoadAndSaveWithTheCheck) {
  BandReductionPage& page = *top->page4;
  top->cmdMakeErd[2]->setEnabled(true);
  testing_support::clickWidget(page.lbl_バンド別低減初期値[0]);
  EXPECT_EQ(page.txt_バンド別低減ライン[0]->text(), "");
  EXPECT_EQ(page.txt_バンド別低減ライン[1]->text(), "1.25000");
  EXPECT_FALSE(enabled(top->cmdMakeErd[2]));

  const std::string file = core::gAppPath + "/Default.ini";
  const char* section = "プロファイル分解_バンド別低減ラインパラメータ";
  page.txt_バンド別低減ライン[1]->setText("");
  page.txt_バンド別低減ライン[2]->setText("abc");
  messages.clear();
  // Saving with a non-number in a box shows an error, colours that box blue and writes nothing, so
  // 2-Oct still reads 1.25.
  testing_support::clickWidget(page.lbl_バンド別低減初期値[1]);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "エラー");
  EXPECT_EQ(page.txt_バンド別低減ライン[2]->palette().color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(platform::iniRead(file, section, "2-Oct").value_or("?"), "1.25");  // nothing saved

  page.txt_バンド別低減ライン[2]->setText("0.5");
  // Once valid, the empty box 1 is stored as an empty 2-Oct and box 2's 0.5 as 0.50000 under
  // 3-Oct.
  testing_support::clickWidget(page.lbl_バンド別低減初期値[1]);
  EXPECT_EQ(messages.last().text, "規定値として保存します。\n\nよろしいですか？");
  EXPECT_EQ(platform::iniRead(file, section, "2-Oct").value_or("?"), "");  // blank: an empty value
  EXPECT_EQ(platform::iniRead(file, section, "3-Oct").value_or("?"), "0.50000");
}

// Each box disables only the results it feeds: the cross-correlation box clears xcorrResultsValid,
// the S-wave line cmdMakeErd[5], the three-wavelength box cmdMakeErd[6] and its register button;
// exports 2 and 4 stay enabled.
TEST_F(MainWindowTools, ChangedBoxesDisableTheExportsOfTheirResults) {
  for (int i : {2, 4, 5, 6}) top->cmdMakeErd[i]->setEnabled(true);
  top->page10->cmdProfile登録_3波分解->setEnabled(true);
  top->xcorrResultsValid = true;

  top->page14->txt_相互相関[0]->setText("77");
  EXPECT_FALSE(top->xcorrResultsValid);
  top->page12->txt_短波長ライン[3]->setText("2");
  EXPECT_FALSE(enabled(top->cmdMakeErd[5]));
  top->page10->txt_3波長分解波長[1]->setText("5");
  EXPECT_FALSE(enabled(top->cmdMakeErd[6]));
  EXPECT_FALSE(enabled(top->page10->cmdProfile登録_3波分解));
  EXPECT_TRUE(enabled(top->cmdMakeErd[4]));
  EXPECT_TRUE(enabled(top->cmdMakeErd[2]));
}

TEST_F(MainWindowTools, EnterInTheSmoothingBoxRedrawsThePsdPage) {
  QString duringRedraw;
  // Reads status panel 1 during the call, to see the drawing message shown before Redraw_PSD and
  // cleared after it.
  top->routines.Redraw_PSD = [this, &duringRedraw] {
    ++calls["Redraw_PSD"];
    duringRedraw = top->statusPanel(1);
  };
  pressKey(top->page5->txt_平滑化処理, Qt::Key_A);
  EXPECT_EQ(count("Redraw_PSD"), 0);
  pressKey(top->page5->txt_平滑化処理, Qt::Key_Return);
  EXPECT_EQ(count("Redraw_PSD"), 1);
  EXPECT_EQ(duringRedraw, "描画中です・・・・・");
  EXPECT_EQ(top->statusPanel(1), "");
}

// While EventStopLocal is set the selection change is ignored; once cleared, selecting enables
// cmdGo_IRI and disables cmdMakeErd[4].
TEST_F(MainWindowTools, IriListSelectionEnablesTheCalculation) {
  QListWidget* list = top->page6->lstIRI;
  list->addItems({"a", "b"});
  top->page6->cmdGo_IRI->setEnabled(false);
  top->cmdMakeErd[4]->setEnabled(true);
  top->EventStopLocal = true;
  list->item(0)->setSelected(true);
  EXPECT_FALSE(enabled(top->page6->cmdGo_IRI));
  top->EventStopLocal = false;
  list->item(1)->setSelected(true);
  EXPECT_TRUE(enabled(top->page6->cmdGo_IRI));
  EXPECT_FALSE(enabled(top->cmdMakeErd[4]));
}

// A Tab focus-in event sent directly makes each box select its whole text, with no real focus
// change needed.
TEST_F(MainWindowTools, ParameterBoxesSelectTheirTextOnFocus) {
  QLineEdit* boxes[] = {top->page2->txtBandFilter[0],     top->page4->txt_バンド別低減ライン[8],
                        top->page12->txt_短波長ライン[0], top->page10->txt_3波長分解波長[1],
                        top->page5->txt_平滑化処理,       top->page2->txtTitle移動平均};
  for (QLineEdit* box : boxes) {
    box->setText("12.5");
    box->deselect();
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &focus);
    EXPECT_EQ(box->selectedText(), "12.5") << box->objectName().toStdString();
  }
}

TEST_F(MainWindowTools, DeleteAndF2ActOnTheListTheyWerePressedIn) {
  std::vector<std::pair<int, QListWidget*>> commands;  // (member, target list) as the command saw them
  for (int index : {3, 4})
    QObject::connect(top->page1->cmdProfileEdit[index], &QPushButton::clicked, top.get(), [this, &commands, index] {
      commands.emplace_back(index, index == 4 ? top->m解除対象リスト : top->mリネーム対象リスト);
    });
  top->page1->cmdProfileEdit[4]->setEnabled(false);  // the key runs the command all the same
  QListWidget* psd = top->page5->lstPSD;
  QListWidget* filter = top->page2->lstFilter;
  psd->addItems({"a", "b", "c"});
  filter->addItems({"a", "b"});

  struct Row {
    QListWidget* list;
    std::vector<int> selected;
    Qt::Key key;
    int command;  // 0: none
  };
  // Delete with a selection runs command 4; F2 runs command 3 with one PSD item selected, and none
  // with zero or two, yet on the filter list it runs with none selected; F5 runs nothing.
  const Row rows[] = {{psd, {0, 2}, Qt::Key_Delete, 4}, {psd, {0, 2}, Qt::Key_F2, 0}, {psd, {}, Qt::Key_F2, 0},
                      {psd, {1}, Qt::Key_F2, 3},        {filter, {}, Qt::Key_F2, 3},  {psd, {1}, Qt::Key_F5, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.list->objectName().toStdString() + " " + std::to_string(r.key));
    r.list->clearSelection();
    for (int i : r.selected) r.list->item(i)->setSelected(true);
    commands.clear();
    pressKey(r.list, r.key);
    if (r.command == 0) {
      EXPECT_TRUE(commands.empty());
    } else {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].first, r.command);
      EXPECT_EQ(commands[0].second, r.list);
    }
    // The Profile page's own buttons act on the Profile page's list again.
    EXPECT_EQ(top->m解除対象リスト, nullptr);
    EXPECT_EQ(top->mリネーム対象リスト, nullptr);
  }

  commands.clear();
  // With EventStopLocal set, Delete is ignored even with an item selected.
  top->EventStopLocal = true;
  psd->item(0)->setSelected(true);
  pressKey(psd, Qt::Key_Delete);
  EXPECT_TRUE(commands.empty());
}

TEST_F(MainWindowTools, AppliedCalculationConditionsDiscardResultsMarkPagesAndRefillBoxes) {
  core::g計算条件.IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 10.0};
  // The layout the window's start armed is done first: on a slow build its timer would otherwise
  // fire inside the dialog and mark every page.
  top->timResize_Timer();
  for (int page = 0; page < frmTop::kPageCount; ++page) top->setNeedsRedraw(page, false);
  for (int p = 1; p <= 3; ++p) {
    core::typProfileAnalysis& a = top->loadedProject.Profiles[p].Analysis;
    a.IRIFilter.Values.assign(5, 1.0);
    a.IRIFilter.Valid = true;
    a.IRIFilterCount = 4;
  }
  whenDialogOpens([](QDialog& dialog) {
    testing_support::child<QLineEdit>(dialog, "txt_IRI(0)")->setText("72");
    testing_support::child<QPushButton>(dialog, "cmdOK")->click();
  });
  // The action is hidden at start, yet trigger() still opens the dialog; gDialogCancel reads 0
  // after OK.
  top->mnu計算条件の設定->trigger();
  EXPECT_EQ(gDialogCancel, 0);
  EXPECT_EQ(core::g計算条件.IRI.Speed, 72);
  for (int p = 1; p <= 3; ++p) {
    const core::typProfileAnalysis& a = top->loadedProject.Profiles[p].Analysis;
    EXPECT_FALSE(a.Filter.Valid);
    EXPECT_FALSE(a.PSD.Valid);
    EXPECT_FALSE(a.IRI10m.Valid);
    EXPECT_TRUE(a.Profile.Valid);
    // The IRI filter was computed with the old quarter car.
    EXPECT_FALSE(a.IRIFilter.Valid);
    EXPECT_EQ(a.IRIFilterCount, 0);
  }
  for (int page = 0; page < frmTop::kPageCount; ++page)
    EXPECT_EQ(top->needsRedraw(page), (page >= 2 && page <= 6) || (page >= 10 && page <= 13)) << page;
  EXPECT_EQ(top->txt_IRI[0]->text(), "72.000000");
}

// The dialog refills only the pages' boxes of the values it changed: what was typed on the pages,
// the reduction lines of the band-wise and S-wave pages and the study's boundaries, stays.
TEST_F(MainWindowTools, AppliedCalculationConditionsKeepWhatWasTypedOnThePages) {
  core::typCalcCond& c = core::g計算条件;
  c.IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 10.0};
  c.補修IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 20.0};
  for (int k = 1; k <= 9; ++k) c.Band.Value[k] = c.補修Band.Value[k] = -99999.0;
  c.補修3波長Long = 51.2;
  c.補修3波長Short = 3.2;
  // Fills the page boxes from g計算条件 as a project load does, the baseline the typed values then
  // depart from.
  top->set計算条件表示();  // as the project was loaded
  top->txt_IRI[1]->setText("70");
  top->page4->txt_バンド別低減ライン[0]->setText("2.5");
  top->page12->txt_短波長ライン[0]->setText("1.2");
  top->page10->txt_3波長分解波長[0]->setText("40");
  top->page12->txt_IRI評価値_短波長->setText("25");

  whenDialogOpens([](QDialog& dialog) {
    testing_support::child<QLineEdit>(dialog, "txt_IRI(0)")->setText("72");
    testing_support::child<QLineEdit>(dialog, "txt_バンド別低減ライン(1)")->setText("3");
    testing_support::child<QPushButton>(dialog, "cmdOK")->click();
  });
  top->mnu計算条件の設定->trigger();
  ASSERT_EQ(gDialogCancel, 0);
  // Changed in the dialog: shown on the pages.
  EXPECT_EQ(top->txt_IRI[0]->text(), "72.000000");
  EXPECT_EQ(top->page4->txt_バンド別低減ライン[1]->text(), "3.00000");
  // Not changed in the dialog: as typed.
  EXPECT_EQ(top->txt_IRI[1]->text(), "70");
  EXPECT_EQ(top->page4->txt_バンド別低減ライン[0]->text(), "2.5");
  EXPECT_EQ(top->page4->txt_バンド別低減ライン[2]->text(), "");
  EXPECT_EQ(top->page12->txt_短波長ライン[0]->text(), "1.2");
  EXPECT_EQ(top->page10->txt_3波長分解波長[0]->text(), "40");
  EXPECT_EQ(top->page10->txt_3波長分解波長[1]->text(), "3.200");
  EXPECT_EQ(top->page12->txt_IRI評価値_短波長->text(), "25");
}

// Every band-wise reduction line changed in the dialog, one of them emptied, is shown on the
// band-wise reduction page as the dialog formats it; the power weighting follows on the IRI page,
// to RMS and back to ARS.
TEST_F(MainWindowTools, AppliedCalculationConditionsRefillEveryBandLineAndThePowerWeighting) {
  core::typCalcCond& c = core::g計算条件;
  c.IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 10.0};
  for (int k = 1; k <= 9; ++k) c.Band.Value[k] = 9.0;
  top->set計算条件表示();  // as the project was loaded
  ASSERT_TRUE(top->optIRI_PW[0]->isChecked());
  // Select all, Backspace and typing go through the box's key handling as a user edit would.
  const auto retype = [](QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(text));
  };
  // Paired by index: five decimals for each value, the emptied third box stays empty and stores
  // kUnset in Band.Value[3], so box i maps to Band.Value[i+1].
  const char* typed[] = {"0.5", "1", "", "2.25", "3", "0.125", "4", "5.5", "10"};
  const char* shown[] = {"0.50000", "1.00000", "", "2.25000", "3.00000", "0.12500", "4.00000", "5.50000", "10.00000"};

  whenDialogOpens([&](QDialog& dialog) {
    for (int i = 0; i < 9; ++i) {
      const std::string name = "txt_バンド別低減ライン(" + std::to_string(i) + ")";
      retype(testing_support::child<QLineEdit>(dialog, name.c_str()), typed[i]);
    }
    testing_support::child<QRadioButton>(dialog, "optIRI_PW(1)")->click();
    testing_support::child<QPushButton>(dialog, "cmdOK")->click();
  });
  top->mnu計算条件の設定->trigger();
  ASSERT_EQ(gDialogCancel, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(top->page4->txt_バンド別低減ライン[i]->text().toStdString(), shown[i]) << i + 1;
  EXPECT_EQ(c.Band.Value[3], core::kUnset);
  EXPECT_TRUE(top->optIRI_PW[1]->isChecked());
  EXPECT_FALSE(top->optIRI_PW[0]->isChecked());

  // The second pass changes only the weighting back to option 0; the band lines keep the first
  // pass's values.
  whenDialogOpens([](QDialog& dialog) {
    testing_support::child<QRadioButton>(dialog, "optIRI_PW(0)")->click();
    testing_support::child<QPushButton>(dialog, "cmdOK")->click();
  });
  top->mnu計算条件の設定->trigger();
  ASSERT_EQ(gDialogCancel, 0);
  EXPECT_EQ(c.IRI.PowerWeighting, 0);
  EXPECT_TRUE(top->optIRI_PW[0]->isChecked());
  EXPECT_FALSE(top->optIRI_PW[1]->isChecked());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(top->page4->txt_バンド別低減ライン[i]->text().toStdString(), shown[i]) << i + 1;
}

TEST_F(MainWindowTools, CancelledCalculationConditionsChangeNothing) {
  const core::typCalcCond before = core::g計算条件;
  // Cancel sets gDialogCancel to 1 and leaves the filters valid and the IRI speed unchanged.
  whenDialogOpens([](QDialog& dialog) { testing_support::child<QPushButton>(dialog, "cmdCancel")->click(); });
  top->mnu計算条件の設定->trigger();
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(validFilters(), 3);
  EXPECT_EQ(core::g計算条件.IRI.Speed, before.IRI.Speed);
}

TEST_F(MainWindowTools, GraphScaleCommandEditsTheProjectsScales) {
  auto* command = testing_support::child<QPushButton>(*top, "cmgGraphScale(0)");
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->isHidden());
  whenDialogOpens([](QDialog& dialog) {
    // Dialog option and box index 4 land in OctGraphScale[5], the first pass storing mode 1 and
    // maximum 3.5.
    auto& scales = static_cast<frmGraphScale_OCT&>(dialog);
    scales.optFixVer[4]->setChecked(true);
    scales.txt_OctVer[4]->setText("3.5");
    scales.cmdOK->click();
  });
  Q_EMIT command->clicked();  // hidden on a page that is not shown: the signal stands for the click
  EXPECT_EQ(top->loadedProject.OctGraphScale[5].VerticalMode, 1);
  EXPECT_EQ(top->loadedProject.OctGraphScale[5].VerticalMax, 3.5);

  whenDialogOpens([](QDialog& dialog) {
    auto& scales = static_cast<frmGraphScale_OCT&>(dialog);
    scales.txt_OctVer[4]->setText("9");
    scales.cmdCancel->click();  // answered No by the script
  });
  // The answer is queued before the click, since the question is asked while the dialog is open;
  // No discards the 9.
  messages.answer(platform::Answer::No);
  Q_EMIT command->clicked();
  EXPECT_EQ(top->loadedProject.OctGraphScale[5].VerticalMax, 3.5);
}

TEST_F(MainWindowTools, RubberBandOnTheProfileGraph) {
  // showLaidOut does the pending layout first; the scale then maps x from 0 to 100 and y from 100
  // down to 0.
  showLaidOut();
  graph::PictureBox* picture = top->page1->picProfile;
  picture->setScaleLeft(0);
  picture->setScaleTop(100);
  picture->setScaleWidth(100);
  picture->setScaleHeight(-100);
  top->page1->cmtRubberTest->click();
  EXPECT_EQ(graph::gRubberMode, 23);
  EXPECT_EQ(top->statusPanel(1), "始点を指定してください");

  // Moves report the scaled point in panel 2 with four decimals; each release with first argument
  // 1 fixes a corner, and the second ends the mode, clears both panels and leaves the corners in
  // gRubberPicked.
  Q_EMIT picture->MouseMove(0, 0, 12.5, 40);
  EXPECT_EQ(top->statusPanel(2), "X=12.5000  Y=40.0000");
  EXPECT_EQ(graph::gRubberCross.Shown, -1);
  Q_EMIT picture->MouseUp(1, 0, 12.5, 40);
  EXPECT_EQ(top->statusPanel(1), "対角点を指定してください");
  Q_EMIT picture->MouseMove(0, 0, 50, 60);
  Q_EMIT picture->MouseUp(1, 0, 50, 60);
  EXPECT_EQ(graph::gRubberMode, 0);
  EXPECT_EQ(top->statusPanel(1), "");
  EXPECT_EQ(top->statusPanel(2), "");
  EXPECT_EQ(graph::gRubberPicked.x1, 12.5);
  EXPECT_EQ(graph::gRubberPicked.y2, 60);

  // Esc cancels, and is consumed whether picking or not; other keys pass on.
  top->page1->cmtRubberTest->click();
  Q_EMIT picture->MouseMove(0, 0, 30, 30);
  // Form_KeyPress takes the key by reference and zeroes it when consumed: 27 (Esc) ends a pick and
  // hides the cross, is zeroed with no pick active too, and 'a' comes back unchanged.
  int key = 27;
  top->routines.Form_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(graph::gRubberMode, 0);
  EXPECT_EQ(graph::gRubberCross.Shown, 0);
  EXPECT_EQ(top->statusPanel(1), "");
  key = 27;
  top->routines.Form_KeyPress(key);
  EXPECT_EQ(key, 0);
  key = 'a';
  top->routines.Form_KeyPress(key);
  EXPECT_EQ(key, 'a');
}

}  // namespace
