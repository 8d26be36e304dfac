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
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>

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

  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<planning::frmスクリーニング*>(QApplication::activeModalWidget());
    if (!w) {
      ADD_FAILURE() << "the screening window did not open";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    w->timResize_Timer();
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
    driven = true;
    w->close();
  });
  top->mnuToolSub[4]->trigger();
  EXPECT_TRUE(driven);
  EXPECT_EQ(messages.count(), 0u);
}

}  // namespace
