// The M-wave and ideal-shape pages driven through the window's handlers: the two M-wave views and
// modes, the study-target commands, the ideal-shape page and its hand-off, and saving waves as
// profiles.
#include "core/app_globals.h"
#include "graph/graph_records.h"
#include "mainwindow/twips.h"
#include "platform/qt/table_grid.h"
#include "repair/ideal_shape_page.h"
#include "repair/m_wave_page.h"
#include "repair/study_page_state.h"
#include "repair/study_target_commands.h"
#include "repair/wave_registration.h"
#include "repair_test_support.h"
#include "study_pages_fixture.h"
#include "support/file_size_limit.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>

namespace {

using namespace study_pages_test;

const char* const kNoAdjustment = "----------【 調整なし 】----------";

class StudyTargetPages : public StudyPages {
 protected:
  void SetUp() override {
    StudyPages::SetUp();
    core::gTempBmpFile = core::gTempPath + "/temp.bmp";
    std::vector<std::string> keys;
    for (const char* k : {"Profile1", "Profile2"}) keys.push_back(k);
    for (int b = 1; b <= 9; ++b) keys.push_back("Profile_" + std::to_string(b) + "-Oct");
    keys.push_back("IRI");
    for (int b = 1; b <= 9; ++b) keys.push_back("IRI_" + std::to_string(b) + "-Oct");
    for (const char* k : {"厚さ変化_Graph01", "厚さ変化_Graph02", "厚さ変化_Graph03"}) keys.push_back(k);
    options(kMiddleWave, keys);
    const std::string file = core::gAppPath + "/KORVELPREC.ini";
    for (const char* key : {"IRI", "IRI_1-Oct", "厚さ変化_Graph03"})
      ASSERT_TRUE(platform::iniWrite(file, kMiddleWave, key, "距離,IRI,L=$(評価値)$m,0,0,0"));
  }

  repair::StudyPageState& state() { return repair::studyState(*top); }
  std::vector<std::string> rows(const QListWidget* list) const { return texts(list); }

  // One road profile drawn on the M-wave page and switched into thickness adjustment.
  void enterThickness() {
    addRoadProfiles(1);
    top->setCurrentPage(11);
    select(middle().lst中波長, {0});
    middle().cmdGo_中波長->click();
    ASSERT_TRUE(middle().cmd形状調整[1]->isEnabled());
    middle().cmd形状調整[1]->click();
    ASSERT_TRUE(repair::inThicknessAdjustment(*top));
  }

  // Saves the working target under a new name typed in the input box.
  void saveAs(std::initializer_list<std::string> answers) {
    middle().lst検討対象->clearSelection();
    middle().lst検討対象->setCurrentRow(-1);
    for (const std::string& answer : answers) messages.enterText(answer);
    middle().cmd調整波長[1]->click();
  }

  core::typMWaveStudyList& targets(int p = 1) { return project().Profiles[p].Analysis.RepairStudy.StudyItems; }
  std::vector<std::string> targetNames(int p = 1) {
    std::vector<std::string> names;
    for (int k = 1; k <= targets(p).Count; ++k) names.push_back(targets(p).Items[k].Name);
    return names;
  }
};

TEST_F(StudyTargetPages, ProfileViewDrawsTheChosenGroup) {
  addRoadProfiles(2);
  top->setCurrentPage(11);
  select(middle().lst中波長, {0});
  EXPECT_TRUE(middle().cmdGo_中波長->isEnabled());
  ASSERT_EQ(rows(top->lst_M波選択[0]), std::vector<std::string>{kNoAdjustment});
  middle().Opt中波長[0]->setChecked(true);
  middle().cmdGo_中波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shownPanes(middle().pic中波長).size(), 11u);
  const double h = mainwindow::heightOf(middle().pic中波長[0]);
  EXPECT_EQ(mainwindow::heightOf(top->picPanel[5]), (h + 100) * 11 + 100);
  EXPECT_EQ(graph::gFrameM波[11].Picture, middle().pic中波長[10]);
  EXPECT_FALSE(top->needsRedraw(11));
  EXPECT_TRUE(top->cmdMakeErd[7]->isEnabled());
  EXPECT_FALSE(middle().cmd形状調整[0]->isEnabled());
  EXPECT_TRUE(middle().cmd形状調整[1]->isEnabled());

  // The IRI group: the evaluation length in the titles of "IRI" and "厚さ変化_Graph03" only.
  middle().Opt中波長[1]->setChecked(true);
  middle().cmdGo_中波長->click();
  EXPECT_EQ(shownPanes(middle().pic中波長).size(), 10u);
  EXPECT_EQ(core::g表示オプション.MWaveOption[12].Caption3, "L=10m");
  EXPECT_EQ(core::g表示オプション.MWaveOption[13].Caption3, "L=$(評価値)$m");
  EXPECT_EQ(core::g表示オプション.MWaveOption[24].Caption3, "L=10m");

  // The thickness group; "グラフを描画しない" computes, enables the export and draws nothing.
  middle().Opt中波長[2]->setChecked(true);
  middle().cmdGo_中波長->click();
  EXPECT_EQ(shownPanes(middle().pic中波長).size(), 3u);
  top->chkDispGrp->setChecked(true);
  top->cmdMakeErd[7]->setEnabled(false);
  top->setNeedsRedraw(11);
  middle().cmdGo_中波長->click();
  EXPECT_TRUE(shownPanes(middle().pic中波長).empty());
  EXPECT_TRUE(top->cmdMakeErd[7]->isEnabled());
  EXPECT_TRUE(top->needsRedraw(11));

  // Two profiles selected: neither mode button.
  top->chkDispGrp->setChecked(false);
  select(middle().lst中波長, {0, 1});
  EXPECT_FALSE(top->lst_M波選択[0]->isEnabled());
  middle().cmdGo_中波長->click();
  EXPECT_FALSE(middle().cmd形状調整[1]->isEnabled());
}

TEST_F(StudyTargetPages, ThicknessAdjustmentSwitchesThePageAndDrawsTheCorrectionView) {
  enterThickness();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(top->lbl_Comm[16]->text(), QString::fromUtf8("厚さ調整 "));
  EXPECT_TRUE(middle().cmd形状調整[0]->isEnabled());
  EXPECT_FALSE(middle().Opt中波長[0]->isEnabled());
  EXPECT_FALSE(top->SSTab1->isTabEnabled(10));
  EXPECT_TRUE(top->SSTab1->isTabEnabled(11));
  EXPECT_FALSE(top->mnuFile->isEnabled());
  EXPECT_FALSE(top->cmd補修計画範囲確認[0]->isEnabled());
  const core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  EXPECT_EQ(state().view.PointCount, project().Profiles[1].Analysis.PointCount);
  EXPECT_EQ(state().view.AdjustedMDashWave.Values, study.MDashSet.Wave.Values);
  EXPECT_EQ(state().workingTarget.Extremes.PointCount, study.Extremes.PointCount);
  // Three graphs in the default order, each kept as the pane's background.
  EXPECT_EQ(shownPanes(middle().pic中波長), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(middle().pic中波長[0]->HasPicture());

  // The order "厚変化/IRI/M波": the M-wave graph's frame is the third.
  middle().optM波表示順序[2]->setChecked(true);
  EXPECT_EQ(repair::paneOfKind(*top, 1), 3);
  EXPECT_EQ(repair::paneOfKind(*top, 2), 1);
  EXPECT_EQ(graph::gFrameM波[3].Picture, middle().pic中波長[2]);
  EXPECT_FALSE(top->needsRedraw(11));

  // A picked valley is found in the valleys grid by a click on the thickness pane (pane 1 now);
  // a click on another pane, or after the pointer left every mark, does nothing.
  state().pickedValley = 2;
  repair::pic中波長_MouseDown(*top, 1);
  EXPECT_EQ(middle().SSTab_調整波長->currentIndex(), 0);
  repair::pic中波長_MouseDown(*top, 0);
  EXPECT_EQ(middle().SSTab_調整波長->currentIndex(), 1);
  EXPECT_EQ(platform::TableGrid(middle().ss調整波長[1]).activeRow(), 2);
  EXPECT_EQ(platform::TableGrid(middle().ss調整波長[1]).activeCol(), 4);
  const graph::typGraphFrame& frame = graph::gFrameM波[1];
  repair::pic中波長_MouseMove(*top, 0, frame.ScaleLeft, frame.ScaleTop);
  EXPECT_EQ(state().pickedValley, 0);

  // An edited grid cell makes the working target's waves stale.
  state().workingTarget.MDoubleDashSet.Wave.Valid = true;
  platform::TableGrid(middle().ss調整波長[1]).setText(4, 1, "5");
  EXPECT_FALSE(state().workingTarget.MDoubleDashSet.Wave.Valid);

  // "<<": back to shape adjustment, the view's series released.
  middle().cmd形状調整[0]->click();
  EXPECT_FALSE(repair::inThicknessAdjustment(*top));
  EXPECT_TRUE(state().view.MWave.Values.empty());
  EXPECT_TRUE(top->SSTab1->isTabEnabled(10));
  EXPECT_TRUE(top->mnuFile->isEnabled());
  EXPECT_FALSE(middle().cmd形状調整[0]->isEnabled());
}

TEST_F(StudyTargetPages, EveryColumnOfBothAdjustmentGridsLiesInsideItsPanel) {
  top->resize(1920, 1000);
  top->show();
  enterThickness();
  top->timResize_Timer();
  for (int tab : {0, 1}) {  // tops, valleys (the thickness input in column 4)
    SCOPED_TRACE(tab);
    middle().SSTab_調整波長->setCurrentIndex(tab);
    QTableWidget* grid = middle().ss調整波長[tab];
    ASSERT_GT(grid->rowCount(), 0);
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_TRUE(middle().pnl調整波長[tab]->rect().contains(grid->geometry()));
    for (int col = 0; col < 4; ++col) {
      const int right = grid->horizontalHeader()->sectionViewportPosition(col) + grid->columnWidth(col);
      EXPECT_LE(right, grid->viewport()->width()) << "column " << col + 1;
    }
    top->grab().save(QString::fromStdString(testing_support::testOutputDir()) +
                     (tab == 0 ? "/repair_m_wave_top_grid.png" : "/repair_m_wave_valley_grid.png"));
  }
}

TEST_F(StudyTargetPages, TheThreeCorrectionPanesShowTheirOwnGraphsInTheChosenOrder) {
  enterThickness();
  ASSERT_EQ(messages.count(), 0u);
  const auto shown = [this] {
    std::array<QImage, 3> images;
    for (int i = 0; i < 3; ++i) images[static_cast<size_t>(i)] = middle().pic中波長[i]->grab().toImage();
    return images;
  };
  // "M波/厚変化/IRI": three different graphs.
  const std::array<QImage, 3> first = shown();
  EXPECT_TRUE(first[0] != first[1]);
  EXPECT_TRUE(first[1] != first[2]);
  EXPECT_TRUE(first[0] != first[2]);
  // The panes' panel whole, the part scrolled out of view included.
  testing_support::saveScreenshot(middle().pic中波長[0]->parentWidget(), "m_wave_correction_view.png");

  // "厚変化/IRI/M波" redrawn at once: the same three graphs, moved.
  middle().optM波表示順序[2]->setChecked(true);
  const std::array<QImage, 3> second = shown();
  EXPECT_TRUE(second[0] == first[1]);
  EXPECT_TRUE(second[1] == first[2]);
  EXPECT_TRUE(second[2] == first[0]);
  testing_support::saveScreenshot(middle().pic中波長[0]->parentWidget(), "m_wave_correction_view_reordered.png");
}

TEST_F(StudyTargetPages, EnteringThicknessAdjustmentComputesFirst) {
  addRoadProfiles(1);
  top->setCurrentPage(11);
  select(middle().lst中波長, {0});
  top->page10->txt_3波長分解波長[0]->setText("");
  middle().cmd形状調整[1]->setEnabled(true);
  middle().cmd形状調整[1]->click();
  EXPECT_EQ(messages.count(), 1u);  // the boundary box's warning
  EXPECT_FALSE(repair::inThicknessAdjustment(*top));
  EXPECT_TRUE(top->SSTab1->isTabEnabled(10));
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

// A target's name goes into the project's file: one that CP932 cannot hold is refused, naming its
// characters, and asked for again.
TEST_F(StudyTargetPages, ATargetNameTheProjectFileCannotHoldIsAskedForAgain) {
  enterThickness();
  messages.clear();
  saveAs({"g–h", "gh"});
  ASSERT_GE(messages.count(), 1u);
  EXPECT_EQ(messages.messages()[0].title, "警告");
  EXPECT_EQ(messages.messages()[0].text,
            "検討対象名に ANSI コードページ (CP932) で書けない文字が含まれているため、使用できません。"
            "\n文字：「–」(U+2013)\n\n確認してください。");
  EXPECT_EQ(targetNames(), std::vector<std::string>{"[厚]gh"});
}

TEST_F(StudyTargetPages, TargetsSavedRenamedLoadedAndDeleted) {
  enterThickness();
  saveAs({"abc"});
  ASSERT_EQ(targetNames(), std::vector<std::string>{"[厚]abc"});
  EXPECT_EQ(rows(middle().lst検討対象), std::vector<std::string>{"[厚]abc"});
  EXPECT_EQ(rows(top->lst_M波選択[0]), (std::vector<std::string>{kNoAdjustment, "[厚]abc"}));
  EXPECT_TRUE(targets().Items[1].MDoubleDashSet.Wave.Valid);

  // The same answer, in any letter case, is refused and asked again; Cancel ends it.
  for (const char* answer : {"abc", "ABC"}) {
    messages.clear();
    saveAs({answer, ""});
    ASSERT_GE(messages.count(), 1u);
    EXPECT_NE(messages.messages()[0].text.find("指定された検討対象名は既に登録されています。"), std::string::npos);
    EXPECT_EQ(targets().Count, 1);
  }
  saveAs({"def"});
  ASSERT_EQ(targetNames(), (std::vector<std::string>{"[厚]abc", "[厚]def"}));

  // A thickness-mode target (made in the repair plan) stays out of the target list.
  core::typMWaveStudy plan = targets().Items[1];
  plan.Name = "[間]plan";
  plan.Plan.ThicknessMode = true;
  targets().Items.insert(targets().Items.begin() + 1, plan);
  ++targets().Count;
  middle().cmd形状調整[0]->click();
  middle().cmd形状調整[1]->click();
  ASSERT_EQ(rows(middle().lst検討対象), (std::vector<std::string>{"[厚]abc", "[厚]def"}));

  // F2 renames the target the row names, without a prefix; taken names are refused.
  middle().lst検討対象->setCurrentRow(1);
  messages.clear();
  messages.enterText("[間]PLAN");
  messages.enterText("xyz");
  repair::lst検討対象_KeyDown(*top, 113, 0);
  EXPECT_EQ(targetNames(), (std::vector<std::string>{"[間]plan", "[厚]abc", "xyz"}));

  // Delete removes the target of that name (not the row's position in the target array).
  middle().lst検討対象->setCurrentRow(1);
  ASSERT_EQ(middle().lst検討対象->currentItem()->text().toStdString(), "xyz");
  messages.answer(platform::Answer::OK);
  repair::lst検討対象_KeyDown(*top, 46, 0);
  EXPECT_EQ(targetNames(), (std::vector<std::string>{"[間]plan", "[厚]abc"}));
  EXPECT_EQ(rows(middle().lst検討対象), std::vector<std::string>{"[厚]abc"});

  // Loading a target by its row, and "保存" over it, keep its entry and name.
  middle().lst検討対象->setCurrentRow(0);
  EXPECT_EQ(state().workingTarget.Name, "[厚]abc");
  middle().cmd調整波長[1]->click();
  EXPECT_EQ(targetNames(), (std::vector<std::string>{"[間]plan", "[厚]abc"}));

  // A row whose target is gone: "保存" refuses with a message and writes nothing.
  targets().Items[2].Name = "renamed elsewhere";
  messages.clear();
  middle().cmd調整波長[1]->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.messages()[0].text.find("選択された検討対象が見つかりません。"), std::string::npos);
  EXPECT_EQ(targets().Count, 2);

  // Delete in the view's choice list; row 0 is never deleted.
  middle().cmd形状調整[0]->click();
  select(middle().lst中波長, {0});
  top->lst_M波選択[0]->setCurrentRow(0);
  repair::lst_M波選択_KeyDown(*top, 0, 46, 0);
  EXPECT_EQ(targets().Count, 2);
  top->lst_M波選択[0]->setCurrentRow(1);
  messages.answer(platform::Answer::OK);
  repair::lst_M波選択_KeyDown(*top, 0, 46, 0);
  EXPECT_EQ(targetNames(), std::vector<std::string>{"renamed elsewhere"});
  EXPECT_EQ(rows(top->lst_M波選択[0]), (std::vector<std::string>{kNoAdjustment, "renamed elsewhere"}));
}

// A thickness typed as letters in the valley grid is refused by "再描画" and by "保存" (before a name
// is asked for), with a warning that names its cell; nothing is computed or saved.
TEST_F(StudyTargetPages, AThicknessThatIsNoNumberIsRefusedNamingItsCell) {
  enterThickness();
  platform::TableGrid valleys(middle().ss調整波長[1]);
  ASSERT_GE(valleys.maxRows(), 2);
  valleys.setText(4, 2, "abc");
  const std::string kp = valleys.text(1, 2);
  const core::typMWaveStudy before = state().workingTarget;
  for (int command : {0, 1}) {
    SCOPED_TRACE(command);
    messages.clear();
    middle().SSTab_調整波長->setCurrentIndex(0);
    middle().lst検討対象->clearSelection();
    middle().lst検討対象->setCurrentRow(-1);
    middle().cmd調整波長[command]->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "厚さの入力は数値で指定して下さい。\n\n行：2  KP：" + kp + "\nデータ：abc");
    EXPECT_EQ(middle().SSTab_調整波長->currentIndex(), 1);
    EXPECT_EQ(targets().Count, 0);
    EXPECT_EQ(state().workingTarget.Extremes.ValleyCount, before.Extremes.ValleyCount);
    EXPECT_EQ(state().workingTarget.MDashSet.Wave.Values, before.MDashSet.Wave.Values);
    EXPECT_TRUE(messages.inputBoxes().empty());  // no name asked for
  }
}

TEST_F(StudyTargetPages, TargetCommandsRefuseSeveralProfiles) {
  addRoadProfiles(2);
  select(middle().lst中波長, {0, 1});
  for (int index : {0, 1, 2, 3}) {
    messages.clear();
    repair::cmd調整波長_Click(*top, index);
    EXPECT_EQ(messages.count(), 1u) << index;
  }
  EXPECT_EQ(targets(1).Count + targets(2).Count, 0);
}

TEST_F(StudyTargetPages, IdealShapePageDrawsTheChosenShapeAndHandsItOver) {
  addRoadProfiles(1);
  std::vector<std::string> keys{"Profile"};
  for (int b = 1; b <= 9; ++b) keys.push_back("Profile_" + std::to_string(b) + "-Oct");
  options(kIdealShape, keys);
  top->setCurrentPage(13);
  select(ideal().lst理想形状, {0});
  EXPECT_EQ(rows(top->lst_M波選択[1]), std::vector<std::string>{kNoAdjustment});
  EXPECT_TRUE(top->lst_M波選択[1]->isEnabled());
  ideal().cmdGo_理想形状->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shownPanes(ideal().pic理想形状).size(), 10u);
  EXPECT_EQ(graph::gFrame理想形状[10].Picture, ideal().pic理想形状[9]);
  EXPECT_TRUE(ideal().cmd施工数量算出->isEnabled());
  EXPECT_TRUE(ideal().cmdProfile登録_理想形状->isEnabled());
  EXPECT_FALSE(top->needsRedraw(13));
  const core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  ASSERT_TRUE(study.IdealSet.Wave.Valid);

  // The first split stored new boundaries and emptied the target choice: choose again.
  select(ideal().lst理想形状, {0});
  ideal().cmdGo_理想形状->click();
  ASSERT_EQ(top->lst_M波選択[1]->currentRow(), 0);

  // Without the construction-quantity window installed the command shows the notice.
  state().openConstructionQuantity = nullptr;
  ideal().cmd施工数量算出->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "この機能は現在対応していません。");

  std::string shownName, idealName;
  std::vector<double> handed;
  state().openConstructionQuantity = [&](const core::typProfile&, const std::string& display, const std::string& name,
                                         const std::vector<double>& shape) {
    shownName = display;
    idealName = name;
    handed = shape;
  };
  ideal().cmd施工数量算出->click();
  EXPECT_EQ(shownName, "road1");
  EXPECT_EQ(idealName, kNoAdjustment);
  EXPECT_EQ(handed, study.IdealSet.Wave.Values);

  // A list click waits for the next drawing; a target beyond the profile's count is refused.
  select(ideal().lst理想形状, {0});
  EXPECT_FALSE(ideal().cmd施工数量算出->isEnabled());
  top->lst_M波選択[1]->addItem("ghost");
  top->lst_M波選択[1]->setCurrentRow(1);
  handed.clear();
  repair::cmd施工数量算出_Click(*top);
  EXPECT_TRUE(handed.empty());
  ideal().cmdGo_理想形状->click();
  EXPECT_TRUE(shownPanes(ideal().pic理想形状).empty());
}

TEST_F(StudyTargetPages, WavesSavedAsProfiles) {
  addRoadProfiles(2);
  top->setCurrentPage(10);
  select(three().lst3波長分解, {0, 1});
  repair::cmdProfile登録_3波分解_Click(*top);
  ASSERT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 8);
  const char* marks[] = {"S波", "M波", "L波"};
  const char* titles[] = {"(S)", "(M)", "(L)"};
  for (int k = 0; k < 6; ++k) {
    const core::typProfile& saved = project().Profiles[3 + k];
    const core::typProfile& source = project().Profiles[1 + k / 3];
    EXPECT_EQ(saved.FileName.rfind("road" + std::to_string(1 + k / 3) + "_" + marks[k % 3] + "_", 0), 0u)
        << saved.FileName;
    EXPECT_EQ(saved.ERDHeader.Title, source.ERDHeader.Title + titles[k % 3]);
  }
  const core::typRepairStudy& first = project().Profiles[1].Analysis.RepairStudy;
  repair_test::expectSameElevations(project().Profiles[4].ERDHeader.Elevations, first.MSet.Wave.Values);
  // Nothing of the command is left in the Temp folder.
  for (const auto& entry : std::filesystem::directory_iterator(core::gTempPath))
    EXPECT_EQ(entry.path().extension(), ".bmp") << entry.path();

  // The ideal shape of one profile.
  select(ideal().lst理想形状, {0});
  repair::cmdProfile登録_理想形状_Click(*top);
  ASSERT_EQ(project().ProfileCount, 9);
  EXPECT_EQ(project().Profiles[9].ERDHeader.Title, "road1(理想形状案)");
  repair_test::expectSameElevations(project().Profiles[9].ERDHeader.Elevations,
                                    project().Profiles[1].Analysis.RepairStudy.IdealSet.Wave.Values);
}

// A profile whose waves cannot be written does not stop the others: they are registered, and the
// profile is named at the end with the system's reason. Here the disk takes no file as large as the
// long profile's waves.
TEST_F(StudyTargetPages, WavesThatCannotBeWrittenAreNamedAndTheOthersRegistered) {
  ASSERT_TRUE(
      add({writeRoadProfile("road1", 401, 1), writeRoadProfile("long", 4001, 2), writeRoadProfile("road3", 401, 3)}));
  options(kThreeWave, {"Graph03"});
  top->setCurrentPage(10);
  select(three().lst3波長分解, {0, 1, 2});
  three().cmdGo_3波長分解->click();
  messages.clear();
  {
    testing_support::FileSizeLimit disk(16384);
    three().cmdProfile登録_3波分解->click();
  }
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを登録できませんでした。\n\nプロファイル名：long\n"
            "ファイルを作成できませんでした。（Write error: File too large）");
  std::vector<std::string> titles;
  for (int k = 4; k <= project().ProfileCount; ++k)
    titles.push_back(project().Profiles[static_cast<size_t>(k)].ERDHeader.Title);
  EXPECT_EQ(titles, (std::vector<std::string>{"road1(S)", "road1(M)", "road1(L)", "road3(S)", "road3(M)", "road3(L)"}));
  // Nothing of the command is left in the Temp folder.
  for (const auto& entry : std::filesystem::directory_iterator(core::gTempPath))
    EXPECT_EQ(entry.path().extension(), ".bmp") << entry.path();
}

}  // namespace
