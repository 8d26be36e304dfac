// The repair-study pages with short profiles kept beside the roads.
#include "repair/study_page_state.h"
#include "repair/study_target_commands.h"
#include "study_pages_fixture.h"
#include "support/short_profiles.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

namespace {

using namespace study_pages_test;
using namespace testing_support;

const std::string kHeading = "次のプロファイルは計算できませんでした。";

class ShortProfileStudy : public StudyPages {
 protected:
  void SetUp() override {
    StudyPages::SetUp();
    options(kThreeWave, {"Graph03"});
    options(kShortWave, {"Profile"});
    options(kMiddleWave, {"Profile1"});
    options(kIdealShape, {"Profile"});
    addShortProfileSet();
  }

  // The box naming one profile left out, with the reason of the page's computation.
  static std::string leftOut(const std::string& heading, const std::string& profile, const std::string& reason) {
    return heading + "\n\nプロファイル名：" + profile + "\n" + reason;
  }

  // Selects the rows and presses the page's Go button as the user finds it.
  void go(QListWidget* list, QPushButton* button, std::initializer_list<int> rows) {
    select(list, rows);
    ASSERT_TRUE(button->isEnabled());
    messages.clear();
    button->click();
  }

  std::vector<int> selectedRows(const QListWidget* list) const {
    std::vector<int> rows;
    for (int r = 0; r < list->count(); ++r)
      if (list->item(r)->isSelected()) rows.push_back(r);
    return rows;
  }

  const core::typRepairStudy& study(int row) { return project().Profiles[row + 1].Analysis.RepairStudy; }
};

// The S-wave page shown with nothing chosen rates nothing: its base length is not checked against
// a profile the user did not choose.
TEST_F(ShortProfileStudy, TheSWavePageShownWithNothingChosenSaysNothing) {
  top->setNeedsRedraw(12);
  QTabBar* tabs = top->SSTab1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(12).center());
  ASSERT_EQ(top->currentPage(), 12);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

}  // namespace
