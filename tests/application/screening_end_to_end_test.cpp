// Screening as a new user reaches it: two public profiles registered, "スクリーニング" chosen from the
// Tools menu, the run with two reduction lines, the four graphs and the plan grid, one plan cell
// edited. Pictures of the window are kept in the test output.
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "core/text_routines.h"
#include "planning/screening_window.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

class ScreeningEndToEnd : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    std::filesystem::create_directories(core::gAppPath);
    for (const char* file : {"KORVELPREC.ini", "Default.ini"})
      std::filesystem::copy_file(std::filesystem::path(RESOURCES_DIR) / file, std::filesystem::path(core::gAppPath) / file,
                                 std::filesystem::copy_options::overwrite_existing);
    core::InitCalcCond();
    application::installAllRoutines(*top);
    top->setWindowState(Qt::WindowNoState);
    top->resize(1400, 900);
    top->show();
    top->timResize_Timer();
  }

  // Opens the window from the Tools menu and runs `body` on it; the window is closed afterwards.
  void withScreening(const std::function<void(planning::frmスクリーニング&)>& body) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* w = dynamic_cast<planning::frmスクリーニング*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "the screening window did not open";
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      w->timResize_Timer();
      body(*w);
      driven = true;
      w->close();
    });
    top->mnuToolSub[4]->trigger();
    EXPECT_TRUE(driven);
  }

  void save(QWidget& window, const char* name) {
    window.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
  }
};

TEST_F(ScreeningEndToEnd, TwoPublicProfilesAreScreenedFromTheToolsMenu) {
  ASSERT_TRUE(add({profileFile("profile_1.erd"), profileFile("basic_left.erd")}));
  QAction* entry = top->mnuToolSub[4];
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text().toStdString(), "スクリーニング");
  EXPECT_TRUE(top->mnuTool->menuAction()->isVisible());

  withScreening([&](planning::frmスクリーニング& window) {
    planning::frmスクリーニング* w = &window;
    EXPECT_EQ(profiles::listTexts(w->lst_ファイル名), (std::vector<std::string>{"profile_1", "basic_left"}));
    EXPECT_EQ(w->txt_3波長分解波長[0]->text().toStdString(), "51.200");  // the shipped defaults
    w->txt_低減ライン[5]->setText(QStringLiteral("1.0"));
    w->txt_低減ライン[6]->setText(QStringLiteral("0.5"));
    w->lst_ファイル名->item(0)->setSelected(true);
    w->lst_ファイル名->item(1)->setSelected(true);
    w->cmdGo_低減実行->click();
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_FALSE(w->picDraw[k]->isHidden());
      EXPECT_GT(testing_support::nonWhitePixels(w->picDraw[k]->snapshot()), 2000);
    }
    save(*w, "screening_end_to_end_graphs.png");

    w->SSTab1->setCurrentIndex(1);
    platform::TableGrid grid(w->ss計画);
    EXPECT_EQ(grid.maxRows(), 2177);
    EXPECT_EQ(w->lblKP情報->text().toStdString().rfind("KP情報：", 0), 0u);
    const std::string thickness = grid.text(2, 10);
    ASSERT_FALSE(thickness.empty());
    // The text a user types into a cell reaches the grid as its editor commits it.
    w->ss計画->setCurrentCell(9, 2);
    w->ss計画->model()->setData(w->ss計画->model()->index(9, 2), QStringLiteral("2.5"), Qt::EditRole);
    EXPECT_EQ(grid.text(4, 10), core::FormatNumber(core::uCDbl(thickness) + 2.5, "0.0"));
    save(*w, "screening_end_to_end_plan.png");
  });
  EXPECT_EQ(messages.count(), 0u);
}

// One sample cannot be split into waves: that profile is named with its length and what the
// split needs, in one box at the end, and the other selected profiles are screened and drawn as
// they are without it. The plan page never lists another profile's M wave under its KP.
TEST_F(ScreeningEndToEnd, AProfileTooShortToSplitIsNamedAndTheOthersAreScreened) {
  using namespace testing_support;
  addShortProfileSet();
  const std::string leftOut =
      "次のプロファイルは計算できませんでした。\n\nプロファイル名：one\n短すぎるため、3波長の分解とバンド別低減を"
      "計算できません。\n3波長の分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 m）。";
  withScreening([&](planning::frmスクリーニング& w) {
    const auto run = [&](std::initializer_list<int> rows) {
      w.lst_ファイル名->clearSelection();
      for (int row : rows) w.lst_ファイル名->item(row)->setSelected(true);
      EXPECT_TRUE(w.cmdGo_低減実行->isEnabled());
      messages.clear();
      w.cmdGo_低減実行->click();
    };
    const auto panes = [&] {
      std::vector<QImage> images;
      for (int k = 0; k < 4; ++k) images.push_back(w.picDraw[k]->isHidden() ? QImage() : w.picDraw[k]->snapshot());
      return images;
    };
    platform::TableGrid grid(w.ss計画);

    run({kRoad1});
    ASSERT_EQ(messages.count(), 0u);
    const std::vector<QImage> road = panes();
    for (const QImage& pane : road) EXPECT_GT(nonWhitePixels(pane), 2000);

    // Beside a road: the road is drawn as it is alone, and the short profile is named.
    run({kRoad1, kOne});
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, leftOut);
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_TRUE(panes() == road);
    EXPECT_EQ(grid.maxRows(), 1601);

    // Alone, after the 10 m profile: nothing drawn, and the plan grid lists no M wave.
    run({kTen});
    ASSERT_EQ(messages.count(), 0u);
    EXPECT_EQ(grid.maxRows(), 41);
    run({kOne});
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, leftOut);
    for (const QImage& pane : panes()) EXPECT_TRUE(pane.isNull());
    EXPECT_EQ(w.lblKP情報->text().toStdString(), "KP情報：0.0000～0.0000 DX=0.2500");
    ASSERT_EQ(grid.maxRows(), 1);
    EXPECT_EQ(grid.text(2, 1), "");

    // Two and three samples, the 10 m profile and both roads are screened; the one sample is not.
    run({kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, leftOut);
    for (const QImage& pane : panes()) EXPECT_GT(nonWhitePixels(pane), 2000);
    EXPECT_EQ(grid.maxRows(), 1601);
    EXPECT_FALSE(w.progress.shown());
    EXPECT_TRUE(w.pnlBase->isEnabled());
  });
}

}  // namespace
