#include "repair_plan_window_fixture.h"

#include "core/user_data_file.h"
#include "platform/cp932.h"
#include "repair/repair_plan.h"
#include "repair/study_recalculation.h"
#include "repair/study_records.h"
#include "support/qt_test_helpers.h"
#include "support/test_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using core::kUnset;

class PlanWindow : public RepairPlanWindowTest {
 protected:
  void SetUp() override {
    RepairPlanWindowTest::SetUp();
    k = studiedProfile(repair_test::loadedProfile("plan.erd", iri_test::roadProfile(kPoints, kPitch, 3), kPitch));
  }
  core::typProfile& profile() { return project().Profiles[static_cast<size_t>(k)]; }

  // Equal-interval linearisation over the whole profile.
  void linearise(const char* interval) {
    window->chk等間隔調整->setChecked(true);
    window->chk等間隔調整_Click();
    window->txt_直線化間隔->setText(QString::fromUtf8(interval));
    window->cmd直線化_Click();
  }

  // Every cell of the adjustment grid, row by row, the mark as 0 or 1.
  std::vector<std::string> gridCells() const {
    platform::TableGrid g = grid();
    std::vector<std::string> cells;
    for (int r = 1; r <= g.maxRows(); ++r)
      for (int c = 1; c <= 4; ++c) cells.push_back(c < 4 ? g.text(c, r) : std::to_string(int(g.value(c, r))));
    return cells;
  }

  int k = 0;
};

TEST_F(PlanWindow, LoadsTheProfileAndListsOnlyRepairPlanItems) {
  core::typMWaveStudyList& items = profile().Analysis.RepairStudy.StudyItems;
  items.Items.resize(3);
  items.Items[1].Name = "A";
  items.Items[2].Name = "[間]B";
  items.Items[2].Plan.ThicknessMode = true;
  items.Count = 2;
  open(plainTarget(profile()));

  EXPECT_EQ(window->windowTitle().toStdString(), " 補修計画");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window->SSTab1->isTabVisible(i), i == 2) << i;
  ASSERT_EQ(window->lst検討対象->count(), 1);
  EXPECT_EQ(window->lst検討対象->item(0)->text().toStdString(), "[間]B");
  EXPECT_FALSE(window->cmd調整波長[0]->isEnabled());
  EXPECT_FALSE(window->cmd調整波長[1]->isEnabled());
  EXPECT_EQ(window->cboFromTo[0]->count(), 0);  // the profile has no repair-plan range
  EXPECT_FALSE(window->txt_直線化間隔->isEnabled());
  EXPECT_EQ(window->nearDistance, 0.05);
  EXPECT_EQ(window->nearColour, mainwindow::rgb(255, 0, 0));

  // The thickness change is the target's straight line minus the M wave, point by point.
  const core::typRepairStudy& s = profile().Analysis.RepairStudy;
  const std::vector<double>& change = window->currentTarget.Plan.PlanWave.Values;
  ASSERT_EQ(change.size(), static_cast<size_t>(kPoints) + 1);
  for (int i = 1; i <= kPoints; ++i) ASSERT_EQ(change[i], s.MDashSet.Wave.Values[i] - s.MSet.Wave.Values[i]) << i;
  // Both graphs drawn, each with its frame.
  EXPECT_TRUE(window->pic中波長[0]->isVisibleTo(window.get()));
  EXPECT_TRUE(window->pic中波長[1]->isVisibleTo(window.get()));
  EXPECT_EQ(planning::gFrame補修計画[1].Picture, window->pic中波長[0]);
  EXPECT_EQ(planning::gFrame補修計画[2].Picture, window->pic中波長[1]);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(window->progress.shown());
}

TEST_F(PlanWindow, SettingsOfTheNearRowsAndTheRangeEnds) {
  struct Case {
    const char* value;
    double distance;
    std::uint32_t colour;
  };
  const Case cases[] = {{"0.05, 255, 0, 0", 0.05, mainwindow::rgb(255, 0, 0)},
                        {"0.05", 0.05, mainwindow::rgb(255, 255, 255)},
                        {"0.1, 0, 128", 0.1, mainwindow::rgb(0, 128, 255)}};
  profile().ERDHeader.RangeEnd = 0.075;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setting("補修計画", "距離近傍表示色", c.value);
    open(plainTarget(profile()));
    EXPECT_EQ(window->nearDistance, c.distance);
    EXPECT_EQ(window->nearColour, c.colour);
  }
  // Only the range end that is set is offered.
  ASSERT_EQ(window->cboFromTo[0]->count(), 1);
  EXPECT_EQ(window->cboFromTo[1]->itemText(0).toStdString(), "0.075");
  EXPECT_TRUE(window->cboFromTo[1]->currentText().isEmpty());
}

TEST_F(PlanWindow, LinearisationLaysPointsAndEvaluatesThePlan) {
  open(plainTarget(profile()));
  linearise("5");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  core::typMWaveStudy& target = window->currentTarget;

  // A point every 5 m (20 points) of the 100 m profile, on the thickness change, from the first
  // point to the last: 21 points, one grid row each, all kept.
  const core::typRepairAux& plan = target.Plan.PlanPoints;
  const std::vector<double>& change = target.Plan.PlanWave.Values;
  ASSERT_EQ(plan.PointCount, 21);
  platform::TableGrid g = grid();
  ASSERT_EQ(g.maxRows(), plan.PointCount);
  for (int r = 1; r <= plan.PointCount; ++r) {
    EXPECT_EQ(plan.Points[r].Index, 1 + 20 * (r - 1));
    EXPECT_EQ(plan.Points[r].Height, change[static_cast<size_t>(1 + 20 * (r - 1))]);
    EXPECT_EQ(g.text(1, r), core::FormatNumber((plan.Points[r].Index - 1) * kPitch / 1000, "0.0000"));
    EXPECT_EQ(g.value(4, r), 0);
    EXPECT_EQ(g.isLocked(4, r), r == 1 || r == plan.PointCount);
  }
  EXPECT_EQ(g.text(2, 1), "-");
  EXPECT_EQ(g.text(3, plan.PointCount), "-");

  // The adjustment passes through every plan point; M+ = adjustment + M; the plan IRI is shown.
  const std::vector<double>& adjust = target.Plan.AdjustedPlanWave.Values;
  for (int r = 1; r <= plan.PointCount; ++r) EXPECT_EQ(adjust[plan.Points[r].Index], plan.Points[r].Height);
  const std::vector<double>& M = profile().Analysis.RepairStudy.MSet.Wave.Values;
  for (int i = 1; i <= kPoints; ++i) ASSERT_EQ(target.Plan.ThicknessAdjustedWave.Values[i], adjust[i] + M[i]);
  EXPECT_TRUE(target.Plan.PlanMDoubleDashSet.Wave.Valid);
  EXPECT_EQ(window->view.AdjustedIRI.Values, target.Plan.PlanMDoubleDashSet.IRI.Values);
  EXPECT_EQ(window->view.AdjustedPlanMDashWave.Values, adjust);
  EXPECT_TRUE(window->cmd調整波長[0]->isEnabled());
  EXPECT_TRUE(window->cmd調整波長[1]->isEnabled());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(window->progress.shown());

  // A point excluded in the grid: the redrawn line leaves it and passes through the others.
  const int row = plan.PointCount / 2;
  g.setValue(4, row, 1);
  window->cmd調整波長_Click(0);
  const core::typPeakPoint& left = plan.Points[row];
  EXPECT_EQ(target.Plan.MarkedPlanPoints.Points[row].Excluded, 1);
  const core::typPeakPoint& before = plan.Points[row - 1];
  const core::typPeakPoint& after = plan.Points[row + 1];
  const double t = double(left.Index - before.Index) / (after.Index - before.Index);
  EXPECT_NEAR(target.Plan.AdjustedPlanWave.Values[left.Index], before.Height + t * (after.Height - before.Height),
              1e-9);
  EXPECT_EQ(target.Plan.AdjustedPlanWave.Values[after.Index], after.Height);
  EXPECT_EQ(g.value(4, row), 1);  // the mark stays until the next linearisation
  window->cmd直線化_Click();
  EXPECT_EQ(g.value(4, row), 0);
}

// Interval and stretch inputs: blanks and non-numbers become 10 m; an interval that lays no whole
// step and a stretch end that is not a number are refused with a warning and change nothing.
TEST_F(PlanWindow, LinearisationInputs) {
  open(plainTarget(profile()));
  for (const char* text : {"", "0", "abc", "-3"}) {
    SCOPED_TRACE(text);
    linearise(text);
    EXPECT_EQ(window->txt_直線化間隔->text().toStdString(), "10");
    EXPECT_EQ(
        window->currentTarget.Plan.PlanPoints.Points[2].Index - window->currentTarget.Plan.PlanPoints.Points[1].Index,
        40);
  }
  EXPECT_EQ(messages.count(), 0u);
  const int rows = grid().maxRows();

  linearise("0.1");  // below half the 0.25 m pitch
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(grid().maxRows(), rows);

  window->txt_直線化間隔->setText("5");
  window->cboFromTo[0]->setCurrentText("0.0a1");
  window->cmd直線化_Click();
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(grid().maxRows(), rows);
  EXPECT_TRUE(window->isEnabled());

  // Split parameters refused on the main window: their warning, the panel closed, window enabled.
  window->cboFromTo[0]->setCurrentText("");
  setParameters("25.6", "", "10");
  window->cmd直線化_Click();
  ASSERT_EQ(messages.count(), 3u);
  EXPECT_FALSE(window->progress.shown());
  EXPECT_TRUE(window->isEnabled());
}

// Grid rows on a profile whose KP falls: KP decreasing, distances positive, rows at the near
// distance or closer highlighted, the only point of a one-point plan locked with "-" twice.
TEST_F(PlanWindow, AdjustmentGridRows) {
  profile().ERDHeader.StartKP = 1.0;
  profile().ERDHeader.KPDirection = 1;
  open(plainTarget(profile()));
  const auto points = [](std::initializer_list<int> indexes) {
    core::typRepairAux aux;
    aux.Points.resize(1);
    for (int i : indexes) aux.Points.push_back({i, 0.0, 0, 0});
    aux.PointCount = static_cast<int>(indexes.size());
    return aux;
  };
  const std::uint32_t red = mainwindow::rgb(255, 0, 0);
  window->setGrid_調整波長(points({1, 201, 301, 401}));  // 50 m, 25 m and 25 m apart
  platform::TableGrid g = grid();
  ASSERT_EQ(g.maxRows(), 4);
  EXPECT_EQ(g.text(1, 1), "1.0000");
  EXPECT_EQ(g.text(1, 2), "0.9500");
  EXPECT_EQ(g.text(1, 4), "0.9000");
  EXPECT_EQ(g.text(2, 2), "0.0500");
  EXPECT_EQ(g.text(3, 2), "0.0250");
  const QColor highlight = mainwindow::toQColor(red);
  EXPECT_NE(window->ss調整波長[0]->item(0, 0)->background().color(), highlight);  // row 1 counts as 999 km
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(window->ss調整波長[0]->item(r - 1, 0)->background().color(), highlight);

  window->nearDistance = 0.03;
  window->setGrid_調整波長(points({1, 201, 301, 401}));
  EXPECT_NE(window->ss調整波長[0]->item(1, 0)->background().color(), highlight);
  EXPECT_EQ(window->ss調整波長[0]->item(2, 1)->background().color(), highlight);

  window->setGrid_調整波長(points({7}));
  EXPECT_EQ(g.maxRows(), 1);
  EXPECT_EQ(g.text(2, 1), "-");
  EXPECT_EQ(g.text(3, 1), "-");
  EXPECT_TRUE(g.isLocked(4, 1));
  EXPECT_NE(window->ss調整波長[0]->item(0, 0)->background().color(), highlight);
  window->nearDistance = 999;
  window->setGrid_調整波長(points({7}));
  EXPECT_EQ(window->ss調整波長[0]->item(0, 0)->background().color(), highlight);
}

TEST_F(PlanWindow, SavingNewAndSelectedPlanItems) {
  core::typMWaveStudyList& items = profile().Analysis.RepairStudy.StudyItems;
  items.Items.resize(2);
  items.Items[1].Name = "[間]案1";  // made on the M-wave page: not listed, but its name is taken
  items.Count = 1;
  top->lst_M波選択[0]->addItem("----------【 調整なし 】----------");
  open(plainTarget(profile()));
  linearise("5");

  messages.enterText("案1");
  messages.enterText("案2");
  window->cmd調整波長_Click(1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "指定された検討対象名は既に登録されています。\n\n指定検討対象名：案1");
  ASSERT_EQ(messages.inputBoxes().size(), 2u);
  EXPECT_EQ(messages.inputBoxes()[1].defaultText, "案1");

  const core::typMWaveStudyList& saved = window->project.Profiles[k].Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(saved.Count, 2);
  ASSERT_EQ(saved.Items.size(), 3u);
  EXPECT_EQ(saved.Items[2].Name, "[間]案2");
  EXPECT_TRUE(saved.Items[2].Plan.ThicknessMode);
  EXPECT_EQ(saved.Items[2].Plan.EqualInterval, 1);
  EXPECT_EQ(saved.Items[2].Plan.Interval, 5);
  EXPECT_EQ(saved.Items[2].Plan.RangeFrom, kUnset);
  EXPECT_EQ(saved.Items[2].Plan.PlanPoints.PointCount, window->currentTarget.Plan.PlanPoints.PointCount);
  ASSERT_EQ(window->lst検討対象->count(), 1);
  EXPECT_TRUE(window->lst検討対象->item(0)->isSelected());
  // The M-wave page shows this profile, the ideal-shape page none.
  ASSERT_EQ(top->lst_M波選択[0]->count(), 2);
  EXPECT_EQ(top->lst_M波選択[0]->item(1)->text().toStdString(), "[間]案2");
  EXPECT_EQ(top->lst_M波選択[1]->count(), 0);

  // An empty answer saves nothing; a selected item is replaced, no other.
  window->cmd調整波長_Click(2);
  EXPECT_EQ(window->lst検討対象->selectedItems().size(), 0);
  messages.enterText("  ");
  window->cmd調整波長_Click(1);
  EXPECT_EQ(saved.Count, 2);

  window->lst検討対象->item(0)->setSelected(true);
  window->lst検討対象->setCurrentRow(0);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(window->txt_直線化間隔->text().toStdString(), "5");
  grid().setValue(4, 3, 1);
  window->cmd調整波長_Click(1);
  EXPECT_EQ(saved.Count, 2);
  EXPECT_EQ(saved.Items[1].Name, "[間]案1");
  EXPECT_FALSE(saved.Items[1].Plan.ThicknessMode);
  EXPECT_EQ(saved.Items[2].Plan.MarkedPlanPoints.Points[3].Excluded, 1);

  // Reloading the item restores its marks in the grid.
  window->cmd調整波長_Click(2);
  window->lst検討対象->setCurrentRow(0);
  EXPECT_EQ(grid().value(4, 3), 1);
  EXPECT_EQ(grid().value(4, 2), 0);
}

// A stretch end typed as letters after the straightening is refused by saving as it is by the
// straightening, before the name is asked: it would be stored as KP 0 and lay the plan from there.
TEST_F(PlanWindow, SavingRefusesAStretchEndThatIsNotANumber) {
  open(plainTarget(profile()));
  window->cboFromTo[0]->setCurrentText("0.01");
  linearise("5");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;

  window->cboFromTo[0]->setCurrentText("abc");
  messages.enterText("案1");
  window->cmd調整波長_Click(1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "KP の範囲は数値で指定してください。");
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_TRUE(messages.inputBoxes().empty());
  const core::typMWaveStudyList& saved = window->project.Profiles[k].Analysis.RepairStudy.StudyItems;
  EXPECT_EQ(saved.Count, 0);
  EXPECT_EQ(window->lst検討対象->count(), 0);

  // Put right, the same save stores the typed start.
  window->cboFromTo[0]->setCurrentText("0.01");
  window->cmd調整波長_Click(1);
  ASSERT_EQ(saved.Count, 1);
  EXPECT_EQ(saved.Items[1].Plan.RangeFrom, 0.01);
}

// A saved plan written to "User.dat" and read back as opening the project does: chosen in the
// window it lists the same rows and marks and gives the same adjusted wave as when it was saved,
// also from a file of an older version, which keeps neither the stretch nor the item's own lists.
TEST_F(PlanWindow, APlanReadBackFromTheProjectFileIsLaidAsItWasSaved) {
  struct Case {
    const char* label;
    bool markedTarget;  // made on a target with its second top left out of the line
    const char* from;   // the typed stretch
    const char* to;
    bool olderFile;
  };
  const Case cases[] = {{"a stretch on a marked target", true, "0.02", "0.08", false},
                        {"the whole profile, older file", false, "", "", true}};
  const core::typProject loaded = project();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    project() = loaded;
    core::typMWaveStudy target = plainTarget(profile());
    if (c.markedTarget) {
      const core::typRepairStudy& study = profile().Analysis.RepairStudy;
      target.Extremes = study.Extremes;
      ASSERT_GE(target.Extremes.PointCount, 3);
      target.Extremes.Points[2].Excluded = 1;
      ASSERT_TRUE(repair::Cal_補修形状_M波の再計算(kPoints, study.MSet.Wave.Values, target));
      ASSERT_NE(target.MDashSet.Wave.Values, study.MDashSet.Wave.Values);
    }
    open(target);
    window->cboFromTo[0]->setCurrentText(QString::fromUtf8(c.from));
    window->cboFromTo[1]->setCurrentText(QString::fromUtf8(c.to));
    linearise("5");
    grid().setValue(4, 3, 1);
    window->cmd調整波長[0]->click();
    messages.enterText("案");
    window->cmd調整波長[1]->click();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const std::vector<std::string> rowsBefore = gridCells();
    const std::vector<double> adjustedBefore = window->currentTarget.Plan.ThicknessAdjustedWave.Values;
    ASSERT_EQ(adjustedBefore.size(), static_cast<size_t>(kPoints) + 1);

    const std::string file = work.path() + "/User.dat";
    ASSERT_TRUE(core::funWriteUserData(file, window->project, core::g計算条件));
    window.reset();
    if (c.olderFile) {
      const std::string written = testing_support::readFile(file);
      const std::string hyphens = "*" + std::string(79, '-') + "\r\n";
      const size_t from =
          written.find(hyphens + platform::toCp932Lossy("*    M波・補修計画の直線化範囲と元の検討データ"));
      const size_t to = written.find(hyphens + platform::toCp932Lossy("*    計算計算条件"));
      ASSERT_LT(from, to);
      testing_support::writeFile(file, written.substr(0, from) + written.substr(to));
    }
    core::typProject read;
    core::typCalcCond conditions = core::g計算条件;
    ASSERT_TRUE(core::funReadUserData(file, read, conditions));
    profile().Analysis.RepairStudy.StudyItems = read.Profiles[1].Analysis.RepairStudy.StudyItems;

    open(plainTarget(profile()));
    ASSERT_EQ(window->lst検討対象->count(), 1);
    window->lst検討対象->setCurrentRow(0);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    EXPECT_EQ(gridCells(), rowsBefore);
    EXPECT_EQ(window->currentTarget.Plan.ThicknessAdjustedWave.Values, adjustedBefore);
    EXPECT_EQ(window->cboFromTo[0]->currentText().toStdString(), c.from);
  }
}

TEST_F(PlanWindow, PointerPicksPlanPointsInTheThicknessPane) {
  open(plainTarget(profile()));
  window->resize(1200, 800);
  linearise("5");
  const graph::typGraphFrame& frame = planning::gFrame補修計画[1];
  graph::PictureBox* pane = window->pic中波長[0];
  const core::typPeakPoint& p = window->currentTarget.Plan.PlanPoints.Points[4];
  double x = 0, y = 0;
  ASSERT_TRUE(planning::planPointPosition(frame, window->view, p.Index, p.Height, x, y));
  // The blue mark lies on the point.
  const QColor mark =
      pane->snapshot().pixelColor(int(std::lround(pane->toPixelX(x))), int(std::lround(pane->toPixelY(y))));
  EXPECT_EQ(mark, QColor(0, 0, 255));

  window->pic中波長_MouseMove(0, 0, 0, x, y);
  EXPECT_EQ(window->pickedPoint, 4);
  EXPECT_FALSE(window->panelText(3).empty());
  window->pic中波長_MouseDown(0, 1, 0, x, y);
  EXPECT_EQ(grid().activeCol(), 4);
  EXPECT_EQ(grid().activeRow(), 4);

  // Exactly 5 pixels away is too far; the IRI pane never picks.
  window->pic中波長_MouseMove(0, 0, 0, pane->fromPixelX(pane->toPixelX(x) + 5), y);
  EXPECT_EQ(window->pickedPoint, 0);
  window->pic中波長_MouseMove(0, 0, 0, x, y);
  window->pic中波長_MouseMove(1, 0, 0, x, y);
  EXPECT_EQ(window->pickedPoint, 0);
  grid().setActiveCell(1, 1);
  window->pic中波長_MouseDown(1, 1, 0, x, y);
  EXPECT_EQ(grid().activeRow(), 1);
}

// Which graphs are drawn follows the display options: the IRI graph alone takes the upper pane.
TEST_F(PlanWindow, GraphsFollowTheDisplayOptions) {
  platform::iniDeleteKey(core::settingsFilePath(), "補修形状検討_M波_表示オプション", "厚さ変化_Graph02");
  open(plainTarget(profile()));
  EXPECT_TRUE(window->pic中波長[0]->isVisibleTo(window.get()));
  EXPECT_FALSE(window->pic中波長[1]->isVisibleTo(window.get()));
  EXPECT_EQ(planning::gFrame補修計画[1].Picture, window->pic中波長[0]);

  platform::iniDeleteKey(core::settingsFilePath(), "補修形状検討_M波_表示オプション", "厚さ変化_Graph03");
  setting("補修形状検討_M波_表示オプション", "厚さ変化_Graph01", "距離,高さ,M波とM'波,0,0,0");
  window->ReDraw_補修計画();
  EXPECT_FALSE(window->pic中波長[0]->isVisibleTo(window.get()));
  EXPECT_FALSE(window->pic中波長[1]->isVisibleTo(window.get()));

  // Nothing selected on the M-wave page: nothing drawn.
  setting("補修形状検討_M波_表示オプション", "厚さ変化_Graph02", "距離,厚さ変化,厚さ変化,0,0,0");
  top->page11->lst中波長->clearSelection();
  window->ReDraw_補修計画();
  EXPECT_FALSE(window->pic中波長[0]->isVisibleTo(window.get()));
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(PlanWindow, FrameScrollingProgressAndRelayout) {
  open(plainTarget(profile()));
  window->VScroll[5]->setMax(2000);
  window->VScroll[5]->setValue(500);
  EXPECT_EQ(mainwindow::topOf(window->picPanel[5]), -1000);
  // The wheel over a graph moves the bar as the wheel over the bar does.
  const int step = std::min(QApplication::wheelScrollLines() * window->VScroll[5]->smallChange(),
                            window->VScroll[5]->largeChange());
  testing_support::wheelOver(window->pic中波長[0], -120);
  EXPECT_EQ(window->VScroll[5]->value(), 500 + step);
  testing_support::wheelOver(window->pic中波長[1], 120);
  EXPECT_EQ(mainwindow::topOf(window->picPanel[5]), -1000);

  window->subProgressStart("a", "b");
  window->subProgressValue(40);
  window->subProgressValue(150);
  window->subProgressValue(-1);
  EXPECT_EQ(window->progress.barValue(), 40);
  window->subProgressExit();
  EXPECT_FALSE(window->progress.shown());

  // Laid out from the client area once the size changed by 100 twips or more; not below the design.
  window->resize(mainwindow::toPixels(17000), mainwindow::toPixels(12000));
  window->timResize_Timer();
  const double width = mainwindow::widthOf(window->SSTab1);
  EXPECT_GT(width, 16000);
  window->resize(window->width() + 3, window->height());  // 45 twips
  window->timResize_Timer();
  EXPECT_EQ(mainwindow::widthOf(window->SSTab1), width);
  window->resize(mainwindow::toPixels(12000), mainwindow::toPixels(9000));
  window->timResize_Timer();
  EXPECT_EQ(mainwindow::widthOf(window->SSTab1), width);
}

// The hand-over from the M-wave page on a public profile: the window opens modally with the main
// window hidden, a plan is laid, a point excluded, the plan saved, and the project taken back.
TEST_F(RepairPlanWindowTest, PublicProfileFromPageElevenToASavedPlan) {
  core::typProfile loaded;
  ASSERT_TRUE(analysis::LoadProfileData(testing_support::fixture("profiles/profile_1.erd"), loaded));
  loaded.FileName = "profile_1.erd";
  loaded.ERDHeader.StartKP = 3.5;
  const int k = studiedProfile(std::move(loaded));
  const core::typMWaveStudy target = plainTarget(project().Profiles[k]);
  top->show();
  bool ran = false;
  // Acts on the window once its modal loop runs (its loading yields to events before that).
  std::function<void()> act = [&] {
    planning::frm補修計画* w = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* plan = dynamic_cast<planning::frm補修計画*>(widget); plan && plan->isVisible()) w = plan;
    if (!w) {
      QTimer::singleShot(10, act);
      return;
    }
    ran = true;
    EXPECT_FALSE(top->isVisible());
    w->chk等間隔調整->setChecked(true);
    w->chk等間隔調整_Click();
    w->txt_直線化間隔->setText("20");
    w->cmd直線化_Click();
    platform::TableGrid(w->ss調整波長[0]).setValue(4, 2, 1);
    w->cmd調整波長_Click(0);
    messages.enterText("全区間");
    w->cmd調整波長_Click(1);
    w->resize(mainwindow::toPixels(16000), mainwindow::toPixels(11500));
    w->timResize_Timer();
    // The grid's columns, the exclusion marks included, lie inside it beside its scroll bar.
    QTableWidget* grid = w->ss調整波長[0];
    for (int col = 0; col < grid->columnCount(); ++col)
      EXPECT_LE(grid->horizontalHeader()->sectionViewportPosition(col) + grid->columnWidth(col),
                grid->viewport()->width())
          << "column " << col + 1;
    saveScreenshot(w, "repair_plan_window.png");
    w->cmd形状調整_Click(0);
  };
  QTimer::singleShot(0, act);
  planning::showRepairPlanWindow(*top, target);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(messages.count(), 0u);
  const core::typMWaveStudyList& items = project().Profiles[k].Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(items.Count, 1);
  const core::typMWaveStudy& item = items.Items[1];
  EXPECT_EQ(item.Name, "[間]全区間");
  EXPECT_TRUE(item.Plan.ThicknessMode);
  EXPECT_EQ(item.Plan.MarkedPlanPoints.Points[2].Excluded, 1);
  EXPECT_TRUE(item.Plan.PlanMDoubleDashSet.Wave.Valid);
  EXPECT_EQ(repair::SeriesCount(item.Plan.PlanMDoubleDashSet.IRI),
            repair::SeriesCount(project().Profiles[k].Analysis.RepairStudy.MSet.IRI));
}

}  // namespace
