// The screening window reached through the Tools menu: the records the menu hands over, one
// opening after another.
#include "planning/construction_quantity_window.h"
#include "planning/install_planning.h"
#include "repair/study_page_state.h"
#include "profiles/profile_registration.h"
#include "screening_window_fixture.h"
#include "support/qt_test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

using mainwindow::gScreeningInput;

class ScreeningMenuTest : public ScreeningWindowTest {
 protected:
  // Chooses "スクリーニング"; `drive` acts on the modal window, which is then closed.
  void openFromMenu(const std::function<void(planning::frmスクリーニング&)>& drive) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* w = dynamic_cast<planning::frmスクリーニング*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "no screening window";
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      drive(*w);
      driven = true;
      w->close();
    });
    top->mnuToolSub[4]->trigger();
    EXPECT_TRUE(driven);
  }
};

TEST_F(ScreeningMenuTest, EveryOpeningGetsFreshCopiesOfTheProjectsProfiles) {
  planning::installPlanning(*top);
  testing_support::TempFolder files;
  std::vector<std::string> paths{std::string()};
  for (const char* name : {"profile_1.erd", "A.ERD"}) {
    paths.push_back(files.file(name));
    std::filesystem::copy_file(testing_support::fixture(std::string("profiles/") + name), paths.back());
  }
  ASSERT_TRUE(profiles::AddProfileList(*top, 2, paths, false));
  const core::typProject& project = profiles::loadedProject(*top);

  openFromMenu([&](planning::frmスクリーニング& w) {
    ASSERT_EQ(mainwindow::gScreeningCount, 2);
    EXPECT_EQ(profiles::listTexts(w.lst_ファイル名), (std::vector<std::string>{"profile_1", "A"}));
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(k);
      const mainwindow::typScreeningInput& R = gScreeningInput[k];
      const core::typProfile& p = project.Profiles[k];
      EXPECT_EQ(R.Name, p.FileName);
      EXPECT_EQ(R.Pitch, p.ERDHeader.Step);
      EXPECT_EQ(R.PointCount, p.Analysis.PointCount);
      EXPECT_EQ(R.FftLength2, p.Analysis.FFTLength2);
      EXPECT_EQ(R.StartKP, p.ERDHeader.StartKP);
      EXPECT_EQ(R.Profile.Values, p.Analysis.Profile.Values);
      EXPECT_TRUE(R.LongWave.Values.empty());
      EXPECT_TRUE(R.ReducedShort.Values.empty());
    }
    w.lst_ファイル名->item(1)->setSelected(true);
    EXPECT_EQ(w.lblKP情報->text().toStdString().rfind("KP情報：12.3450～", 0), 0u);
    w.lst_ファイル名->item(0)->setSelected(true);
    w.cmdGo_低減実行->click();
    EXPECT_EQ(gScreeningInput[1].LongWave.Values.size(), 2178u);
    EXPECT_FALSE(w.picDraw[3]->isHidden());
  });
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(gScreeningInput[1].Profile.Values.empty());  // released after the window closed

  // The second opening computes nothing from the first.
  openFromMenu([&](planning::frmスクリーニング& w) {
    EXPECT_TRUE(gScreeningInput[1].LongWave.Values.empty());
    EXPECT_EQ(gScreeningInput[1].Profile.Values, project.Profiles[1].Analysis.Profile.Values);
    EXPECT_EQ(testing_support::nonWhitePixels(w.picDraw[0]->snapshot()), 0);
  });
}

}  // namespace

// The repair-study pages hand the chosen ideal shape to the construction quantities and the study
// target to the repair plan through the hooks the planning module installs.
TEST_F(ScreeningMenuTest, RepairStudyHandOffsOpenThePlanningWindows) {
  planning::installPlanning(*top);
  repair::StudyPageState& state = repair::studyState(*top);
  ASSERT_TRUE(state.openRepairPlan);
  ASSERT_TRUE(state.openConstructionQuantity);

  testing_support::TempFolder files;
  std::vector<std::string> paths{std::string(), files.file("profile_1.erd")};
  std::filesystem::copy_file(testing_support::fixture("profiles/profile_1.erd"), paths[1]);
  ASSERT_TRUE(profiles::AddProfileList(*top, 1, paths, false));
  const core::typProfile& profile = profiles::loadedProject(*top).Profiles[1];

  // An ideal shape shorter than the profile is reported, and no window opens.
  bool opened = false;
  auto closeModal = [&] {
    opened = dynamic_cast<planning::frm施工数量算出*>(QApplication::activeModalWidget()) != nullptr;
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  };
  QTimer::singleShot(0, closeModal);
  state.openConstructionQuantity(profile, "profile_1", "理想形状案", {0.0, 1.0});
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages.count(), 1u);
  QApplication::processEvents();

  QTimer::singleShot(0, closeModal);
  state.openConstructionQuantity(profile, "profile_1", "理想形状案", profile.Analysis.Profile.Values);
  EXPECT_TRUE(opened);
}
