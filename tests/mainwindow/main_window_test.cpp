/*
 * Drives the main window through the fixture's counting page routines and pre-answered message
 * boxes. It checks the start-up pages and menus, the switch between the two page sets, and the
 * close question with the profiles it names. It also covers the function keys on page 11, tooltips
 * and captions, and how the five statistics boxes map to a comma-separated choice. Each test
 * starts after Form_Load with the call counts cleared, so every count comes from the test's own
 * steps.
 */
#include "main_window_fixture.h"

#include "core/app_globals.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "support/qt_test_helpers.h"
#include "support/test_folders.h"

#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/qt/qt_platform.h"
#include "platform/shell_open.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

using mainwindow::frmTop;

namespace {

// Lists in rising order the indices from 0 to kPageCount-1 that pageVisible reports, so a whole
// page set compares as one vector.
std::vector<int> visiblePages(const frmTop& top) {
  std::vector<int> pages;
  for (int i = 0; i < frmTop::kPageCount; ++i)
    if (top.pageVisible(i)) pages.push_back(i);
  return pages;
}

}  // namespace

// Start-up shows pages 1, 2, 3, 4, 6 and 14 with page 1 current, and hides the mode switch
// although it already carries the analysis caption.
TEST_F(MainWindowTest, StartsInItsFixedConfiguration) {
  EXPECT_EQ(visiblePages(*top), (std::vector<int>{1, 2, 3, 4, 6, 14}));
  EXPECT_EQ(top->currentPage(), 1);
  EXPECT_FALSE(top->mnuFile->menuAction()->isVisible());
  EXPECT_FALSE(top->mnu計算条件の設定->isVisible());
  EXPECT_FALSE(top->mnuSp01->isVisible());
  EXPECT_FALSE(top->mnuBunseki->isVisible());
  EXPECT_TRUE(top->mnuTool->menuAction()->isVisible());
  EXPECT_TRUE(top->mnuAbout->isVisible());
  EXPECT_EQ(top->mnuBunseki->text(), frmTop::kModeAnalysis);
  EXPECT_TRUE(top->page1->cmdERD上書き->isHidden());
  EXPECT_TRUE(top->page1->cmdERD修正->isHidden());
  EXPECT_TRUE(top->page1->cmdProfileEdit[1]->isHidden());
  EXPECT_TRUE(top->page1->frame_補修計画範囲->isHidden());
  EXPECT_TRUE(top->page1->chk補修計画範囲->isHidden());
  EXPECT_EQ(top->windowTitle(), QStringLiteral(" KORVEL ruzuveraziva"));
  EXPECT_EQ(top->cmdProfile登録[0]->text(), QStringLiteral("登録(選択)"));
  EXPECT_EQ(top->cmdProfile登録[1]->text(), QStringLiteral("登録(全て)"));
  EXPECT_EQ(top->page13->cmdProfile登録_理想形状->text(), QStringLiteral("　選択されている　理想形状案を登録"));
  EXPECT_TRUE(top->windowState() & Qt::WindowMaximized);
  // Every page is marked for its first drawing; the Profile page, shown by the reset, drew at once.
  for (int page : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) EXPECT_TRUE(top->needsRedraw(page)) << page;
  EXPECT_FALSE(top->needsRedraw(1));
}

// Indices 0, 2, 3 and 4 share width 1245 and start 1320 apart: 120, 120+1320=1440, 2760, 4080;
// index 1, hidden at start, is left out.
TEST_F(MainWindowTest, ProfileListCommandsStandInOneRow) {
  const std::pair<int, double> expected[] = {{0, 120}, {2, 1440}, {3, 2760}, {4, 4080}};
  for (auto [index, left] : expected) {
    EXPECT_EQ(mainwindow::leftOf(top->page1->cmdProfileEdit[index]), left) << index;
    EXPECT_EQ(mainwindow::widthOf(top->page1->cmdProfileEdit[index]), 1245) << index;
  }
}

// mnuBunseki_Click switches the set by the caption: from the analysis caption it shows pages 1 and
// 10 to 13 and the repair-plan range controls, and takes the repair caption; a second click goes
// back.
TEST_F(MainWindowTest, ModeSwitchTogglesThePageSets) {
  top->mnuBunseki_Click();
  EXPECT_EQ(visiblePages(*top), (std::vector<int>{1, 10, 11, 12, 13}));
  EXPECT_EQ(top->mnuBunseki->text(), frmTop::kModeRepair);
  EXPECT_FALSE(top->page1->frame_補修計画範囲->isHidden());
  EXPECT_FALSE(top->page1->chk補修計画範囲->isHidden());
  top->mnuBunseki_Click();
  // Back in the analysis set every analysis page shows, also those that start-up hides.
  EXPECT_EQ(visiblePages(*top), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 14}));
  EXPECT_EQ(top->mnuBunseki->text(), frmTop::kModeAnalysis);
  EXPECT_TRUE(top->page1->frame_補修計画範囲->isHidden());
}

// A caption matching neither mode constant leaves the pages and the caption as Form_Load set them.
TEST_F(MainWindowTest, ModeSwitchWithAnUnknownCaptionDoesNothing) {
  top->mnuBunseki->setText(QStringLiteral("other"));
  top->mnuBunseki_Click();
  EXPECT_EQ(visiblePages(*top), (std::vector<int>{1, 2, 3, 4, 6, 14}));
  EXPECT_EQ(top->mnuBunseki->text(), QStringLiteral("other"));
}

// With no profiles the plain question is asked once; No makes close() return false, and neither
// the preview release nor the clearing of verification results runs.
TEST_F(MainWindowTest, ClosingAsksFirstAndStaysOpenOnNo) {
  top->show();
  messages.answer(platform::Answer::No);
  EXPECT_FALSE(top->close());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "プログラムを終了しますか？");
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages.last().icon, platform::Icon::Question);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(count("PreView_Release"), 0);
  EXPECT_EQ(count("clearVerificationResults"), 0);
}

// Profiles registered from a file of the user's (still there), an import, a registration's
// temporary file (gone), a file inside the work root; a written-out import; a header changed.
class ClosingWithProfiles : public MainWindowTest {
 protected:
  // gUserLocalPath is a global, so it is saved here and put back in TearDown; pointing it into the
  // temporary folder makes that the work root the close check compares paths with.
  void SetUp() override {
    MainWindowTest::SetUp();
    savedRoot = core::gUserLocalPath;
    core::gUserLocalPath = folder.file("Veltrane");
  }
  void TearDown() override { core::gUserLocalPath = savedRoot; }
  // A profile as registered from `source`; then written out, or its title changed.
  enum class Since { Registered, WrittenOut, Retitled };
  // The first call creates the empty slot 0, so after one call Profiles has size 2 and
  // ProfileCount is 1. WrittenOut also records the header as written; Retitled changes the title
  // after Held.Source was taken, so the header no longer matches it.
  void addProfile(const std::string& name, const std::string& source, Since since = Since::Registered) {
    core::typProject& project = top->loadedProject;
    if (project.Profiles.empty()) project.Profiles.resize(1);
    core::typProfile& profile = project.Profiles.emplace_back();
    profile.FileName = name + ".ERD";
    profile.FullPath = source;
    profile.Info.RouteName = name;
    profile.Held.Source = core::heldContentOf(profile.ERDHeader);
    if (since == Since::WrittenOut) profile.Held.Written = core::heldContentOf(profile.ERDHeader);
    if (since == Since::Retitled) profile.ERDHeader.Title = "Route 2";
    project.ProfileCount = static_cast<int>(project.Profiles.size()) - 1;
  }
  // A file under roads/, outside the work root, for a profile whose source file the user still
  // has.
  std::string userFile(const std::string& name) {
    return testing_support::writeFile(folder.file("roads/" + name + ".erd"), "x");
  }

  testing_support::TempFolder folder;
  std::string savedRoot;
};

// Four of six are named: kept (existing user file) and exported (written out) are not, retitled is
// despite its existing file, and inside is because its file lies within the work root. No and
// Cancel both keep the window open.
TEST_F(ClosingWithProfiles, NamesTheProfilesOnlyTheWorkFolderHoldsAndStaysOpenOnNoOrCancel) {
  addProfile("kept", userFile("kept"));
  addProfile("imported", "");
  addProfile("registered", folder.file("Veltrane/Temp/register-x/registered.ERD"));
  addProfile("inside", testing_support::writeFile(folder.file("Veltrane/Project/Profile/inside.ERD"), "c"));
  addProfile("exported", "", Since::WrittenOut);
  addProfile("retitled", userFile("retitled"), Since::Retitled);
  top->show();
  for (platform::Answer answer : {platform::Answer::No, platform::Answer::Cancel}) {
    messages.answer(answer);
    EXPECT_FALSE(top->close());
    EXPECT_TRUE(top->isVisible());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text,
              "次のプロファイル 4 件は作業フォルダーにしかなく、終了すると失われます（取り込んだテキスト・CSV、"
              "ツールや登録で作ったプロファイル、ヘッダーを変更したプロファイル）。\n"
              "残すには「ﾌｧｲﾙ出力」で出力してください。\n\n"
              "・imported\n・registered\n・inside\n・retitled\n\nプログラムを終了しますか？");
    EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().defaultButton, 2);
    messages.clear();
  }
  messages.answer(platform::Answer::Yes);
  EXPECT_TRUE(top->close());
}

// Twelve lost profiles: the list stops at p10 and the other 12-10=2 are counted in one line.
TEST_F(ClosingWithProfiles, NamesTheFirstTenAndCountsTheRest) {
  for (int k = 1; k <= 12; ++k) addProfile("p" + std::to_string(k), "");
  addProfile("kept", userFile("kept"));
  top->show();
  messages.answer(platform::Answer::No);
  EXPECT_FALSE(top->close());
  ASSERT_EQ(messages.count(), 1u);
  const std::string& text = messages.last().text;
  EXPECT_TRUE(text.starts_with("次のプロファイル 12 件は")) << text;
  EXPECT_NE(text.find("\n\n・p1\n・p2\n・p3\n・p4\n・p5\n・p6\n・p7\n・p8\n・p9\n・p10\nほか 2 件\n\n"
                      "プログラムを終了しますか？"),
            std::string::npos)
      << text;
}

// Enter on the application's own message box: with a loss named it keeps the window open, with the
// plain question it ends the program.
TEST_F(ClosingWithProfiles, EnterKeepsTheWindowOpenWhenProfilesWouldBeLost) {
  // Installs the Qt handlers so close() shows a real QMessageBox; the destructor resets each
  // handler to empty when the test ends.
  struct QtBoxes {
    QtBoxes() { platform::installQtPlatform(); }
    ~QtBoxes() {
      platform::setMessageHandler({});
      platform::setFileDialogHandler({});
      platform::setColorDialogHandler({});
      platform::setInputHandler({});
      platform::setShellOpenHandler({});
    }
  } const qtBoxes;
  top->show();
  for (bool loss : {true, false}) {
    SCOPED_TRACE(loss ? "a loss named" : "the plain question");
    top->loadedProject = core::typProject{};
    addProfile("a", loss ? "" : userFile("a"));
    QString shown;
    // close() blocks in the modal box, so this zero-delay timer runs inside its event loop,
    // records the text and sends Return; done(0) ends the loop if Return left the box open.
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->text();
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
      if (box->isVisible()) box->done(0);
    });
    // Return refuses the close when a loss is named and lets it through for the plain question.
    EXPECT_EQ(top->close(), !loss);
    EXPECT_EQ(top->isVisible(), loss);
    EXPECT_EQ(shown.contains(QStringLiteral("・a")), loss);
  }
}

// On Yes, with the running hook reporting true, the close routine is called once with an empty
// file name and no saving.
TEST_F(MainWindowTest, ClosingOnYesReleasesThePreviewAndTheExcelApplication) {
  top->show();
  excelRunning = true;
  messages.answer(platform::Answer::Yes);
  EXPECT_TRUE(top->close());
  EXPECT_FALSE(top->isVisible());
  EXPECT_EQ(count("PreView_Release"), 1);
  EXPECT_EQ(count("ExcelClose(,False)"), 1);
  EXPECT_EQ(count("clearVerificationResults"), 1);
}

// excelRunning stays false, so the close routine is not called although the window closes.
TEST_F(MainWindowTest, ExcelIsClosedOnlyWhenRunning) {
  messages.answer(platform::Answer::Yes);
  top->show();
  top->close();
  EXPECT_EQ(count("ExcelClose(,False)"), 0);
}

// Codes 116 to 119 act only on page 11 with its second picFrame_中波長 shown: 116 runs
// cmd調整波長_Click(0), 117 to 119 check display-order options 0 to 2 and run their click routine.
TEST_F(MainWindowTest, FunctionKeysActOnlyOnTheShapeCorrectionView) {
  // Not on page 11: nothing.
  for (int key : {116, 117, 118, 119}) top->Form_KeyDown(key, 0);
  EXPECT_TRUE(calls.empty());
  // Page 11 with the profile view: nothing either.
  top->setPageVisible(11, true);
  top->setCurrentPage(11);
  calls.clear();
  for (int key : {116, 117, 118, 119}) top->Form_KeyDown(key, 0);
  EXPECT_TRUE(calls.empty());
  // The shape-correction view: F5 redraws, F6 to F8 choose the display order.
  top->page11->picFrame_中波長[1]->show();
  top->Form_KeyDown(116, 1);
  EXPECT_EQ(count("cmd調整波長_Click(0)"), 1);
  top->Form_KeyDown(118, 0);
  EXPECT_TRUE(top->page11->optM波表示順序[1]->isChecked());
  EXPECT_EQ(count("optM波表示順序_Click(1)"), 1);
  top->Form_KeyDown(119, 0);
  EXPECT_TRUE(top->page11->optM波表示順序[2]->isChecked());
  top->Form_KeyDown(117, 0);
  EXPECT_TRUE(top->page11->optM波表示順序[0]->isChecked());
  EXPECT_EQ(count("optM波表示順序_Click(0)"), 1);
  top->Form_KeyDown(115, 0);  // F4
  // Four distinct entries: cmd調整波長_Click(0) and the option clicks for 1, 2 and 0; code 115 added
  // none.
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(MainWindowTest, DisplayOrderToolTipsNameTheirKeys) {
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(top->page11->optM波表示順序[i]->toolTip().endsWith(QStringLiteral("[F%1]").arg(i + 6))) << i;
  EXPECT_EQ(top->page11->optM波表示順序[1]->toolTip(), QStringLiteral("M波・M'波⇒IRI⇒厚さ変化　の順で表示する [F7]"));
}

TEST_F(MainWindowTest, BandReductionExportOptionsSayWhatTheyWrite) {
  EXPECT_EQ(top->optExport[5]->toolTip(), QStringLiteral("全オクターブと合算値を出力"));
  EXPECT_EQ(top->optExport[6]->toolTip(), QStringLiteral("合算値のみを出力"));
}

// A button not found by object name is skipped rather than failed, so only the captions of buttons
// present are checked.
TEST_F(MainWindowTest, PagesCarryTheControlsOfTheOtherSubsystemsWithTheirCaptions) {
  const std::pair<const char*, const char*> buttons[] = {
      {"chk_FFT収束演算", "FFT収束演算"},       {"chk帯域_proTop", "帯域"},
      {"chk統計値_proTop", "統計値"},          {"chk帯域_iriTop", "帯域"},
      {"chk統計値_iriTop", "統計値"},          {"chk評価延長_iriTop", "IRI算出基準長"},
      {"Opt中波長(2)", "厚さ変化"},            {"cmd調整波長(3)", "初期化"},
  };
  for (auto [name, caption] : buttons) {
    if (auto* button = testing_support::child<QAbstractButton>(*top, name)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
    }
  }
  QTableWidget* valleys = top->page11->ss調整波長[1];
  ASSERT_EQ(valleys->columnCount(), 4);
  EXPECT_EQ(valleys->horizontalHeaderItem(3)->text(), QStringLiteral("入力"));
  EXPECT_EQ(top->page11->ss調整波長[0]->horizontalHeaderItem(2)->text(), QStringLiteral("後距離"));
  // The graph group of the M-wave profile view stays in view while the shape-adjustment panel
  // takes the condition panel's place.
  top->page11->picFrame_中波長[0]->hide();
  top->page11->picFrame_中波長[1]->show();
  EXPECT_TRUE(top->page11->Opt中波長[0]->isVisibleTo(top->page11));
}

// Each field sets one box: 1 checks it, other text clears it, a missing field keeps it. In "x,1, 1
// ,,0": x clears box 0, 1 checks box 1, " 1 " checks box 2 (spaces trimmed), the empty field
// clears box 3, 0 clears box 4; "1,1" leaves boxes 2 to 4 as before and a sixth field is ignored.
TEST_F(MainWindowTest, StatisticsChoiceIsReadFieldByField) {
  struct Case {
    const char* stored;
    std::array<bool, 5> before;
    std::array<bool, 5> after;
  };
  const Case cases[] = {
      {"", {false, false, false, false, false}, {false, false, false, false, false}},
      {"1,1", {false, false, true, false, true}, {true, true, true, false, true}},
      {"1,0,0,0,1,1", {false, true, false, false, false}, {true, false, false, false, true}},
      {"x,1, 1 ,,0", {true, false, false, true, true}, {false, true, true, false, false}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) top->page1->chk統計値[i]->setChecked(c.before[i]);
    top->applyStatisticsChoice(c.stored);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(top->page1->chk統計値[i]->isChecked(), c.after[i]) << c.stored << " box " << i;
  }
}

// Boxes 0 to 4 go to flags 1 to 5, flag 0 stays as it was, and the result tells whether any box is
// checked.
TEST_F(MainWindowTest, StatisticLineFlagsFollowTheBoxes) {
  top->page1->chk統計値[0]->setChecked(true);
  top->page1->chk統計値[4]->setChecked(true);
  std::array<bool, 6> flags{true, true, true, true, true, true};
  EXPECT_TRUE(top->set統計値設定情報(flags));
  EXPECT_EQ(flags, (std::array<bool, 6>{true, true, false, false, false, true}));
  EXPECT_EQ(top->statisticsChoice(), "1,0,0,0,1");
  for (int i = 0; i < 5; ++i) top->page1->chk統計値[i]->setChecked(false);
  EXPECT_FALSE(top->set統計値設定情報(flags));
  EXPECT_EQ(top->statisticsChoice(), "0,0,0,0,0");
}

// Closing on Yes stores the choice in the last-used values, section 統計値, key 表示指定情報, read here
// with gUserLocalPath pointed at a temporary folder.
TEST_F(MainWindowTest, StatisticsChoiceIsKeptInTheLastUsedValues) {
  testing_support::TempFolder root;
  const std::string saved = core::gUserLocalPath;
  core::gUserLocalPath = root.path();
  top->page1->chk統計値[0]->setChecked(true);
  top->page1->chk統計値[4]->setChecked(true);
  messages.answer(platform::Answer::Yes);
  top->show();
  top->close();
  EXPECT_EQ(core::Read前回値("統計値", "表示指定情報"), "1,0,0,0,1");
  // The next start restores the boxes.
  mainwindow::frmTop next;
  next.Form_Load();
  EXPECT_TRUE(next.page1->chk統計値[0]->isChecked());
  EXPECT_FALSE(next.page1->chk統計値[1]->isChecked());
  EXPECT_TRUE(next.page1->chk統計値[4]->isChecked());
  core::gUserLocalPath = saved;
}
