// A repair plan kept in a project: laid in the plan window on the public profile at the shipped
// split, drawn on the ideal-shape page, saved with the project, and used again after the project is
// opened in a fresh window: the ideal shape with the plan and the plan's grid are those of before.
#include "analysis/iri_test_support.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "core/project_archive.h"
#include "core/startup.h"
#include "mainwindow/startup.h"
#include "planning/repair_plan_window.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_window_fixture.h"
#include "repair/study_target_commands.h"
#include "support/test_folders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

class RepairPlanProject : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gProjectFile.clear();
    core::InitCreateFolder();
    std::filesystem::create_directories(core::gAppPath);
    for (const char* name : {"KORVELPREC.ini", "Default.ini"}) {
      std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    start();
  }

  // The window as the program opens it, in the repair-study mode.
  void start() {
    application::installAllRoutines(*top);
    core::InitCalcCond();
    core::g計算条件.補修IRI = iri_test::referenceParams();
    top->set計算条件表示();
    top->show();
    top->resize(1280, 860);
    top->timResize_Timer();
  }

  void restart() {
    top.reset();
    core::InitCreateFolder();
    mainwindow::InitData();
    top = std::make_unique<mainwindow::frmTop>();
    top->Form_Load();
    start();
  }

  void repairMode() {
    top->mnuBunseki->trigger();
    ASSERT_TRUE(top->pageVisible(13));
  }

  static void click(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static void clickRow(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  static int rowOf(QListWidget* list, const std::string& text) {
    const QList<QListWidgetItem*> rows = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    return rows.isEmpty() ? -1 : list->row(rows.front());
  }

  // The M wave of the profile drawn on its page.
  void runMWave() {
    top->setCurrentPage(11);
    clickRow(top->page11->lst中波長, 0);
    click(top->page11->cmdGo_中波長);
  }

  // The public profile registered and split into its three waves at the shipped boundaries.
  void splitProfile() {
    ASSERT_TRUE(add({profileFile("profile_1.erd")}));
    repairMode();
    top->setCurrentPage(10);
    EXPECT_EQ(top->page10->txt_3波長分解波長[0]->text(), "51.200");
    clickRow(top->page10->lst3波長分解, 0);
    click(top->page10->cmdGo_3波長分解);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  }

  // Opens the plan window from the M-wave page's thickness adjustment, lets `act` work in it while
  // it is shown modally, and leaves the thickness adjustment once it has closed. `prepare` works on
  // the M-wave page's thickness adjustment before the window opens.
  void inPlanWindow(const std::function<void(planning::frm補修計画&)>& act, const std::function<void()>& prepare = {}) {
    runMWave();
    mainwindow::MWavePage& page = *top->page11;
    click(page.cmd形状調整[1]);
    ASSERT_TRUE(repair::inThicknessAdjustment(*top));
    if (prepare) prepare();
    bool ran = false;
    std::function<void()> find = [&] {
      planning::frm補修計画* window = nullptr;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* plan = dynamic_cast<planning::frm補修計画*>(widget); plan && plan->isVisible()) window = plan;
      if (!window) {
        QTimer::singleShot(10, find);
        return;
      }
      ran = true;
      act(*window);
      click(window->cmd形状調整[0]);
    };
    QTimer::singleShot(0, find);
    click(page.cmd形状調整[1]);
    ASSERT_TRUE(ran);
    click(page.cmd形状調整[0]);
  }

  // A plan laid every `interval` m over the stretch typed into the KP boxes (blank: open), with the
  // grid rows `marks` left out, and saved as "[間]" + name. The grid as saved.
  std::vector<std::string> makePlan(planning::frm補修計画& window, const char* interval, const char* from,
                                    const char* to, const std::vector<int>& marks, const std::string& name) {
    QTest::mouseClick(window.chk等間隔調整, Qt::LeftButton);
    window.txt_直線化間隔->selectAll();
    QTest::keyClicks(window.txt_直線化間隔, interval);
    for (int i : {0, 1}) {
      window.cboFromTo[i]->lineEdit()->selectAll();
      QTest::keyClicks(window.cboFromTo[i]->lineEdit(), i == 0 ? from : to);
    }
    click(window.cmd直線化);
    for (int row : marks) platform::TableGrid(window.ss調整波長[0]).setValue(4, row, 1);
    click(window.cmd調整波長[0]);
    messages.enterText(name);
    click(window.cmd調整波長[1]);
    return gridCells(window);
  }

  // Saves the project as an archive of the test and opens it again in a fresh window, in the
  // repair-study mode. `edit` may change the archive's "User.dat" bytes in between.
  void saveAndReopen(const std::function<void(std::string&)>& edit = {}) {
    const std::string archive = files.file("plan.prj");
    messages.chooseFiles({archive});
    menu(3);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "SAVE");
    if (edit) {
      const std::string unpacked = files.file("unpacked");
      ASSERT_EQ(core::uUnZip(archive, "", unpacked), core::kArchiveOk);
      const std::string userData = unpacked + "/Project/User.dat";
      std::string bytes = testing_support::readFile(userData);
      edit(bytes);
      testing_support::writeFile(userData, bytes);
      std::filesystem::remove(archive);
      ASSERT_EQ(core::uZip(unpacked, "Project", "", archive), core::kArchiveOk);
    }
    restart();
    messages.clear();
    messages.chooseFiles({archive});
    menu(1);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    repairMode();
  }

  // The M-wave page drawn for the profile with the study item of that name chosen.
  void drawMWaveWith(const std::string& item) {
    top->setCurrentPage(11);
    clickRow(top->page11->lst中波長, 0);
    const int row = rowOf(top->lst_M波選択[0], item);
    ASSERT_GT(row, 0);
    clickRow(top->lst_M波選択[0], row);
    click(top->page11->cmdGo_中波長);
  }

  // The ideal-shape page drawn for the profile with the study item of that name chosen.
  void drawIdealWith(const std::string& item) {
    top->setCurrentPage(13);
    mainwindow::IdealShapePage& page = *top->page13;
    clickRow(page.lst理想形状, 0);
    const int row = rowOf(top->lst_M波選択[1], item);
    ASSERT_GT(row, 0);
    clickRow(top->lst_M波選択[1], row);
    click(page.cmdGo_理想形状);
  }

  int shownIdealPanes() const {
    int count = 0;
    for (int i : top->page13->pic理想形状.indexes())
      if (top->page13->pic理想形状[i]->isVisibleTo(top->page13->pic理想形状[i]->parentWidget())) ++count;
    return count;
  }

  const core::typMWaveStudy& item(const std::string& name) {
    const core::typMWaveStudyList& items = project().Profiles[1].Analysis.RepairStudy.StudyItems;
    for (int k = 1; k <= items.Count; ++k)
      if (items.Items[static_cast<size_t>(k)].Name == name) return items.Items[static_cast<size_t>(k)];
    ADD_FAILURE() << "no study item " << name;
    static const core::typMWaveStudy none;
    return none;
  }

  // Every cell of the plan window's adjustment grid, row by row.
  static std::vector<std::string> gridCells(planning::frm補修計画& window) {
    platform::TableGrid grid(window.ss調整波長[0]);
    std::vector<std::string> cells;
    for (int r = 1; r <= grid.maxRows(); ++r)
      for (int c = 1; c <= 4; ++c)
        cells.push_back(c < 4 ? grid.text(c, r) : std::to_string(static_cast<int>(grid.value(c, r))));
    return cells;
  }

  void menu(int item) {
    QAction* action = top->mnuFileSub[item];
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
  }
};

TEST_F(RepairPlanProject, APlanSavedWithTheProjectDrawsAndListsAsBeforeOnceOpened) {
  splitProfile();

  // A plan every 25 m over the whole profile, its second point left out, saved as "[間]25m".
  std::vector<std::string> gridBefore;
  inPlanWindow([&](planning::frm補修計画& window) { gridBefore = makePlan(window, "25", "", "", {2}, "25m"); });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_GT(gridBefore.size(), 3 * 4u);
  EXPECT_EQ(gridBefore[4 + 3], "1");  // the mark of row 2

  drawIdealWith("[間]25m");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(shownIdealPanes(), 10);
  const core::typMWaveStudy before = item("[間]25m");
  ASSERT_TRUE(before.IdealSet.Wave.Valid);

  saveAndReopen();
  runMWave();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;

  // The ideal shape with the plan: the same series, drawn.
  drawIdealWith("[間]25m");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(shownIdealPanes(), 10);
  const core::typMWaveStudy& after = item("[間]25m");
  ASSERT_TRUE(after.IdealSet.Wave.Valid);
  EXPECT_EQ(after.Plan.ThicknessAdjustedWave.Values, before.Plan.ThicknessAdjustedWave.Values);
  EXPECT_EQ(after.IdealSet.Wave.Values, before.IdealSet.Wave.Values);
  EXPECT_EQ(after.IdealSet.IRI.Values, before.IdealSet.IRI.Values);

  // Chosen in the plan window, the plan lists the same rows with the same mark.
  std::vector<std::string> gridAfter;
  inPlanWindow([&](planning::frm補修計画& window) {
    ASSERT_EQ(window.lst検討対象->count(), 1);
    clickRow(window.lst検討対象, 0);
    gridAfter = gridCells(window);
    EXPECT_EQ(window.txt_直線化間隔->text(), "25");
    EXPECT_TRUE(window.chk等間隔調整->isChecked());
  });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(gridAfter, gridBefore);
}

// A plan name with a character CP932 cannot hold is refused when it is typed at 保存, naming the
// character and offering the name again; the plan saved under the name put right, the project saves.
TEST_F(RepairPlanProject, APlanNameThatCannotBeWrittenIsAskedForAgainAndTheProjectSaves) {
  splitProfile();
  messages.enterText("p25\u2013a");
  inPlanWindow([&](planning::frm補修計画& window) { makePlan(window, "25", "", "", {}, "p25-a"); });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_NE(messages.last().text.find("検討対象名"), std::string::npos) << messages.last().text;
  EXPECT_NE(messages.last().text.find("「\u2013」(U+2013)"), std::string::npos) << messages.last().text;
  ASSERT_EQ(messages.inputBoxes().size(), 2u);
  EXPECT_EQ(messages.inputBoxes()[1].defaultText, "p25\u2013a");
  const core::typMWaveStudyList& items = project().Profiles[1].Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(items.Count, 1);
  EXPECT_EQ(items.Items[1].Name, "[間]p25-a");

  messages.clear();
  messages.chooseFiles({files.file("plan.prj")});
  menu(3);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "SAVE") << messages.last().text;
  EXPECT_TRUE(std::filesystem::is_regular_file(files.file("plan.prj")));
}

// A project whose plan has its last point marked excluded (the grid cannot set that mark, a file
// can): reopened, the plan keeps the mark, in the pages' item and in the plan window's grid.
TEST_F(RepairPlanProject, AReopenedPlanKeepsTheMarkOfItsLastPoint) {
  splitProfile();
  std::vector<std::string> grid;
  inPlanWindow([&](planning::frm補修計画& window) { grid = makePlan(window, "25", "", "", {2}, "末尾"); });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const size_t rows = grid.size() / 4;
  ASSERT_GT(rows, 3u);

  // The plan's mark lists, in the study section and in the plan section, end in the last mark.
  saveAndReopen([](std::string& bytes) {
    const std::string itemLine = platform::toCp932Lossy("[間]末尾,");
    int lists = 0;
    for (size_t at = bytes.find(itemLine); at != std::string::npos; at = bytes.find(itemLine, at + 1)) {
      const size_t marks = bytes.find("\r\n", at) + 2;
      const size_t end = bytes.find("\r\n", marks);
      ASSERT_EQ(bytes[end - 1], '0');
      bytes[end - 1] = '1';
      ++lists;
    }
    ASSERT_EQ(lists, 2);
  });
  grid[grid.size() - 1] = "1";

  drawIdealWith("[間]末尾");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const core::typRepairAux& marked = item("[間]末尾").Plan.MarkedPlanPoints;
  ASSERT_EQ(marked.PointCount, static_cast<int>(rows));
  EXPECT_EQ(marked.Points[rows].Excluded, 1);
  EXPECT_EQ(marked.Points[2].Excluded, 1);

  std::vector<std::string> reopened;
  inPlanWindow([&](planning::frm補修計画& window) {
    clickRow(window.lst検討対象, rowOf(window.lst検討対象, "[間]末尾"));
    reopened = gridCells(window);
  });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(reopened, grid);
}

// A plan reopened from a project and chosen first in the plan window is whole for the pages after
// it: the M-wave page shows its adjusted waves, and the ideal shape with it is drawn with its export
// and quantity commands, all as before the project was saved.
TEST_F(RepairPlanProject, AReopenedPlanChosenFirstInThePlanWindowServesThePagesAfterIt) {
  splitProfile();
  inPlanWindow([&](planning::frm補修計画& window) { makePlan(window, "25", "", "", {2}, "25m"); });
  drawIdealWith("[間]25m");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const core::typMWaveStudy before = item("[間]25m");
  ASSERT_TRUE(before.Plan.PlanMDoubleDashSet.Wave.Valid);
  ASSERT_TRUE(before.IdealSet.Wave.Valid);

  saveAndReopen();
  inPlanWindow([&](planning::frm補修計画& window) {
    ASSERT_EQ(window.lst検討対象->count(), 1);
    clickRow(window.lst検討対象, 0);
  });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;

  drawMWaveWith("[間]25m");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  {
    const core::typMWaveStudy& drawn = item("[間]25m");
    EXPECT_EQ(drawn.Plan.ThicknessAdjustedWave.Values, before.Plan.ThicknessAdjustedWave.Values);
    EXPECT_TRUE(drawn.Plan.PlanMDoubleDashSet.Wave.Valid);
    EXPECT_EQ(drawn.Plan.PlanMDoubleDashSet.Wave.Values, before.Plan.PlanMDoubleDashSet.Wave.Values);
    EXPECT_EQ(drawn.Plan.PlanMDoubleDashSet.IRI.Values, before.Plan.PlanMDoubleDashSet.IRI.Values);
  }

  drawIdealWith("[間]25m");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(shownIdealPanes(), 10);
  EXPECT_TRUE(top->cmdMakeErd[8]->isEnabled());
  EXPECT_TRUE(top->page13->cmd施工数量算出->isEnabled());
  EXPECT_EQ(item("[間]25m").IdealSet.Wave.Values, before.IdealSet.Wave.Values);
}

// A project of an earlier version keeps no plan's stretch. A plan it rebuilds over the whole profile
// with the rows it was saved with is laid as saved, marks and all, without a word; one that gives
// other rows is named once, at its first use, and keeps no mark on points it was not made for.
TEST_F(RepairPlanProject, APlanOfAnEarlierVersionThatCannotBeLaidAsSavedIsNamedOnceAndLosesItsMarks) {
  splitProfile();
  std::vector<std::string> wholeGrid;
  inPlanWindow([&](planning::frm補修計画& window) { wholeGrid = makePlan(window, "25", "", "", {2}, "全体"); });
  // On a target with its second top left out, every 5 m from KP 0.0500 to 0.1500, two rows marked.
  std::vector<std::string> stretchGrid;
  inPlanWindow(
      [&](planning::frm補修計画& window) {
        stretchGrid = makePlan(window, "5", "0.05", "0.15", {2, 4}, "区間");
      },
      [&] {
        platform::TableGrid(top->page11->ss調整波長[0]).setValue(4, 2, 1);
        click(top->page11->cmd調整波長[0]);
      });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const int stretchRows = static_cast<int>(stretchGrid.size() / 4);
  ASSERT_GT(stretchRows, 4);

  saveAndReopen([](std::string& bytes) {
    const std::string hyphens = "*" + std::string(79, '-') + "\r\n";
    const size_t from = bytes.find(hyphens + platform::toCp932Lossy("*    M波・補修計画の直線化範囲と元の検討データ"));
    const size_t to = bytes.find(hyphens + platform::toCp932Lossy("*    計算計算条件"));
    ASSERT_LT(from, to);
    bytes.erase(from, to - from);
  });

  // The stretch plan, first used on the ideal-shape page: named once, laid without marks.
  drawIdealWith("[間]区間");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_NE(messages.last().text.find("補修計画：[間]区間"), std::string::npos) << messages.last().text;
  EXPECT_NE(messages.last().text.find("プロファイル：profile_1.erd"), std::string::npos) << messages.last().text;
  EXPECT_EQ(messages.last().text.find("[間]全体"), std::string::npos) << messages.last().text;
  EXPECT_EQ(shownIdealPanes(), 10);
  const core::typRepairAux& marked = item("[間]区間").Plan.MarkedPlanPoints;
  EXPECT_NE(marked.PointCount, stretchRows);
  for (int r = 1; r <= marked.PointCount; ++r) EXPECT_EQ(marked.Points[static_cast<size_t>(r)].Excluded, 0) << r;
  drawMWaveWith("[間]区間");
  EXPECT_EQ(messages.count(), 1u) << messages.last().text;

  // The whole-profile plan, chosen in the plan window: its rows and mark as saved, silently.
  std::vector<std::string> wholeAfter;
  inPlanWindow([&](planning::frm補修計画& window) {
    clickRow(window.lst検討対象, rowOf(window.lst検討対象, "[間]全体"));
    wholeAfter = gridCells(window);
  });
  EXPECT_EQ(messages.count(), 1u) << messages.last().text;
  EXPECT_EQ(wholeAfter, wholeGrid);
}

// A plan reopened from a project, against its documented computation done here: the item's straight
// line M' through the M wave's tops but its second and through its first valley raised by the
// thickness typed for it, the thickness change C = M' - M, the plan points (C's tops and valleys
// before the stretch, then every 20th point of the stretch, its end and C's tops and valleys after
// it where the steps stop short of the profile's end), the marks on the rows they were set on, and
// M+ = M + C drawn straight through the points kept, at every point.
TEST_F(RepairPlanProject, APlanReopenedFromAProjectHasTheDocumentedPointsMarksAndThicknessChange) {
  struct Plan {
    const char* name;
    const char* from;  // the stretch as typed, one end blank
    const char* to;
  };
  const Plan plans[] = {{"後半", "0.3001", ""}, {"前半", "", "0.1031"}};
  const std::vector<int> markedRows = {2, 5};
  const char* const thickness = "0.00053125";

  splitProfile();
  for (const Plan& plan : plans)
    inPlanWindow(
        [&](planning::frm補修計画& window) { makePlan(window, "5", plan.from, plan.to, markedRows, plan.name); },
        [&] {
          platform::TableGrid(top->page11->ss調整波長[0]).setValue(4, 2, 1);
          platform::TableGrid(top->page11->ss調整波長[1]).setText(4, 1, thickness);
          click(top->page11->cmd調整波長[0]);
        });
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  saveAndReopen();
  const core::typProfile& profile = project().Profiles[1];
  const int n = profile.Analysis.PointCount;
  ASSERT_EQ(n, 2177);
  const double d = 0.25 / 1000;  // km between points

  // Tops (+1) and valleys (-1) of a series: both neighbours lower, or both higher, by 1e-9 or more.
  const auto turn = [n](const std::vector<double>& v, int i) {
    if (i <= 1 || i >= n) return 0;
    const auto judge = [&](int j) {
      const double diff = v[static_cast<size_t>(i)] - v[static_cast<size_t>(j)];
      return std::abs(diff) < 1e-9 ? 0 : (diff > 0 ? 1 : -1);
    };
    return judge(i - 1) == judge(i + 1) ? judge(i - 1) : 0;
  };
  // v drawn straight between consecutive anchors (point, height), v itself outside them.
  using Anchors = std::vector<std::pair<int, double>>;
  const auto straightThrough = [](const std::vector<double>& v, const Anchors& anchors) {
    std::vector<double> line = v;
    for (size_t k = 1; k < anchors.size(); ++k) {
      const auto [a, ya] = anchors[k - 1];
      const auto [b, yb] = anchors[k];
      for (int i = a; i <= b; ++i) line[static_cast<size_t>(i)] = ya + (i - a) * (yb - ya) / (b - a);
    }
    return line;
  };
  // The first point whose next point lies at or beyond the KP, counting the KP up point by point.
  const auto pointAt = [n, d](const std::string& kp, int open) {
    if (kp.empty()) return open;
    double at = 0;
    for (int i = 1; i <= n - 1; ++i)
      if ((at += d) >= std::stod(kp)) return i;
    return n;
  };

  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.name);
    const std::string name = std::string("[間]") + plan.name;
    drawIdealWith(name);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const std::vector<double>& M = profile.Analysis.RepairStudy.MSet.Wave.Values;
    ASSERT_EQ(M.size(), static_cast<size_t>(n) + 1);

    // M's tops but the second, and its first valley after the first top, raised.
    std::vector<int> tops, valleys;
    for (int i = 1; i <= n; ++i) {
      const int t = turn(M, i);
      if (t > 0) tops.push_back(i);
      if (t < 0 && !tops.empty()) valleys.push_back(i);
    }
    ASSERT_GT(tops.size(), 3u);
    ASSERT_FALSE(valleys.empty());
    Anchors anchors;
    for (size_t k = 0; k < tops.size(); ++k)
      if (k != 1) anchors.push_back({tops[k], M[static_cast<size_t>(tops[k])]});
    anchors.push_back({valleys[0], M[static_cast<size_t>(valleys[0])] + std::stod(thickness)});
    std::sort(anchors.begin(), anchors.end());
    const std::vector<double> mDash = straightThrough(M, anchors);
    std::vector<double> C(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) C[static_cast<size_t>(i)] = mDash[static_cast<size_t>(i)] - M[static_cast<size_t>(i)];

    // C's tops and valleys: valleys only after the first top, and none after the last top.
    std::vector<int> listed;
    int lastTop = 0;
    for (int i = 1; i <= n; ++i) {
      const int t = turn(C, i);
      if (t > 0) lastTop = i;
      if (t > 0 || (t < 0 && lastTop > 0)) listed.push_back(i);
    }
    while (!listed.empty() && listed.back() > lastTop) listed.pop_back();
    const int a = pointAt(plan.from, 1), b = pointAt(plan.to, n);
    std::vector<int> points;
    for (int i : listed)
      if (i < a) points.push_back(i);
    int i = a;
    for (; i <= b; i += 20) points.push_back(i);
    if (i < n) {
      if (points.back() < b) points.push_back(b);
      for (int j : listed)
        if (j > b) points.push_back(j);
    }
    Anchors kept;
    for (size_t r = 1; r <= points.size(); ++r)
      if (std::find(markedRows.begin(), markedRows.end(), static_cast<int>(r)) == markedRows.end())
        kept.push_back({points[r - 1], C[static_cast<size_t>(points[r - 1])]});
    const std::vector<double> adjustment = straightThrough(C, kept);

    const core::typMWaveSub& laid = item(name).Plan;
    ASSERT_EQ(laid.PlanWave.Values.size(), static_cast<size_t>(n) + 1);
    for (int j = 1; j <= n; ++j)
      ASSERT_NEAR(laid.PlanWave.Values[static_cast<size_t>(j)], C[static_cast<size_t>(j)], 1e-9) << j;
    ASSERT_EQ(laid.MarkedPlanPoints.PointCount, static_cast<int>(points.size()));
    for (size_t r = 1; r <= points.size(); ++r) {
      const core::typPeakPoint& p = laid.MarkedPlanPoints.Points[r];
      EXPECT_EQ(p.Index, points[r - 1]) << "row " << r;
      const bool marked = std::find(markedRows.begin(), markedRows.end(), static_cast<int>(r)) != markedRows.end();
      EXPECT_EQ(p.Excluded, marked ? 1 : 0) << "row " << r;
    }
    ASSERT_EQ(laid.ThicknessAdjustedWave.Values.size(), static_cast<size_t>(n) + 1);
    for (int j = 1; j <= n; ++j)
      ASSERT_NEAR(laid.ThicknessAdjustedWave.Values[static_cast<size_t>(j)],
                  M[static_cast<size_t>(j)] + adjustment[static_cast<size_t>(j)], 1e-9)
          << j;
  }
}

}  // namespace
