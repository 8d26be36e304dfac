// The repair-study pages with short profiles kept beside the roads: a profile too short for what a
// page computes is named, with its length and the length needed, in one box at the end, and the
// roads chosen with it are computed, drawn, written and registered as if it were not chosen.
#include "platform/cp932.h"
#include "repair/study_page_state.h"
#include "repair/study_target_commands.h"
#include "study_pages_fixture.h"
#include "support/short_profiles.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <sstream>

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

// The M-wave page has no box for the IRI evaluation length it computes with (the S-wave page's
// 10 m): the 10 m profile is named as too short for the M wave, not told to take 9.75 m; the road
// chosen with it is drawn. Chosen alone, it is named and nothing of it is drawn or offered.
TEST_F(ShortProfileStudy, TheMWavePageNamesThe10mProfileAsTooShortAndDrawsTheRoad) {
  top->setCurrentPage(11);
  const std::string tooShort = leftOut(kHeading, "ten",
                                       "短すぎるため、Ｍ波を計算できません。\n"
                                       "Ｍ波の計算には 10.25 m 以上の長さが必要です（このプロファイルは 10 m）。");
  go(middle().lst中波長, middle().cmdGo_中波長, {kRoad1, kTen});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, tooShort);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(shownPanes(middle().pic中波長), std::vector<int>{0});
  EXPECT_TRUE(study(kRoad1).MSet.Wave.Valid);
  EXPECT_FALSE(study(kTen).MSet.Wave.Valid);
  EXPECT_EQ(selectedRows(middle().lst中波長), (std::vector<int>{kRoad1, kTen}));
  EXPECT_TRUE(top->cmdMakeErd[7]->isEnabled());
  EXPECT_FALSE(middle().cmd形状調整[1]->isEnabled());  // the shape adjustment is for one profile drawn

  go(middle().lst中波長, middle().cmdGo_中波長, {kTen});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, tooShort);
  EXPECT_TRUE(shownPanes(middle().pic中波長).empty());
  EXPECT_FALSE(middle().cmd形状調整[1]->isEnabled());
  EXPECT_EQ(selectedRows(middle().lst中波長), std::vector<int>{kTen});
}

// Each page with a road and a profile it cannot take: the profile is named with the page's reason
// and the road is computed and drawn. The three-wavelength split takes two samples; the S-wave
// page takes any profile with one IRI value (its own box's length is checked there); the ideal
// shape needs the study's evaluation length.
TEST_F(ShortProfileStudy, EveryPageNamesTheProfileItCannotTakeAndDrawsTheRoad) {
  struct Case {
    int page;
    int row;
    std::string reason;
  };
  const Case cases[] = {
      {10, kOne,
       "短すぎるため、３波長に分解できません。\n３波長分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 "
       "m）。"},
      {12, kTwo,
       "短すぎるため、Ｓ波を計算できません。\nＳ波の計算には 0.5 m 以上の長さが必要です（このプロファイルは 0.25 "
       "m）。"},
      {13, kThree,
       "短すぎるため、理想形状案を計算できません。\n理想形状案の計算には 10.25 m "
       "以上の長さが必要です（このプロファイルは 0.5 m）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    top->setCurrentPage(c.page);
    QListWidget* list = c.page == 10   ? three().lst3波長分解
                        : c.page == 12 ? shortWave().lst短波長
                                       : ideal().lst理想形状;
    QPushButton* button = c.page == 10   ? three().cmdGo_3波長分解
                          : c.page == 12 ? shortWave().cmdGo_短波長
                                         : ideal().cmdGo_理想形状;
    const auto& panes = c.page == 10   ? three().pic3波長分解
                        : c.page == 12 ? shortWave().pic短波長
                                       : ideal().pic理想形状;
    go(list, button, {kRoad2, c.row});
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, leftOut(kHeading, shortProfileSetNames()[static_cast<size_t>(c.row)], c.reason));
    EXPECT_EQ(shownPanes(panes), std::vector<int>{0});
    EXPECT_FALSE(top->needsRedraw(c.page));
    EXPECT_EQ(selectedRows(list), (std::vector<int>{kRoad2, c.row}));
  }
  EXPECT_TRUE(study(kRoad2).IdealSet.Wave.Valid);
  EXPECT_FALSE(study(kThree).IdealSet.Wave.Valid);
  // The commands for one profile are not offered for the two chosen.
  EXPECT_FALSE(ideal().cmd施工数量算出->isEnabled());
  EXPECT_FALSE(ideal().cmdProfile登録_理想形状->isEnabled());
}

// The exports and registrations of the study go on past the profile too short for them: the
// M-wave tables of the road are written and the 10 m profile named in the export's end box; the
// road's three waves are registered and the one-sample profile named.
TEST_F(ShortProfileStudy, TheExportAndTheRegistrationGoOnPastAProfileTooShort) {
  top->setCurrentPage(11);
  go(middle().lst中波長, middle().cmdGo_中波長, {kRoad1, kTen});
  ASSERT_TRUE(top->cmdMakeErd[7]->isEnabled());
  const std::string folder = files.path() + "/out";
  std::filesystem::create_directories(folder);
  messages.clear();
  messages.chooseFiles({folder + "/ignored.Dummy"});
  top->cmdMakeErd[7]->click();
  ASSERT_EQ(messages.count(), 1u);
  const std::string& text = messages.last().text;
  EXPECT_EQ(text.find("CSV形式で以下のフォルダに保存しました。"), 0u) << text;
  EXPECT_NE(text.find(leftOut("次のプロファイルは書き出せませんでした。", "ten",
                              "短すぎるため、Ｍ波を計算できません。\n"
                              "Ｍ波の計算には 10.25 m 以上の長さが必要です（このプロファイルは 10 m）。")),
            std::string::npos)
      << text;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    written.push_back(entry.path().filename().string());
  ASSERT_EQ(written.size(), 2u);
  for (const std::string& name : written) EXPECT_EQ(name.rfind("road1_M波", 0), 0u) << name;

  top->setCurrentPage(10);
  go(three().lst3波長分解, three().cmdGo_3波長分解, {kRoad1, kOne});
  const int before = project().ProfileCount;
  ASSERT_TRUE(three().cmdProfile登録_3波分解->isEnabled());
  messages.clear();
  three().cmdProfile登録_3波分解->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, leftOut("次のプロファイルからはプロファイルを登録できませんでした。", "one",
                                          "短すぎるため、３波長に分解できません。\n"
                                          "３波長分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 m）。"));
  ASSERT_EQ(project().ProfileCount, before + 3);
  for (int k = before + 1; k <= before + 3; ++k)
    EXPECT_EQ(project().Profiles[k].Info.RouteName.rfind("road1_", 0), 0u) << project().Profiles[k].Info.RouteName;
}

// The three-wavelength export writes what each chosen profile has: both tables of the roads, and
// the waves of the 10 m, 2- and 3-sample profiles, whose IRI table at the study's 10 m cannot be
// made and is named with each of them; the one-sample profile, which has no waves, is named.
TEST_F(ShortProfileStudy, TheThreeWaveExportWritesTheWavesOfEveryProfileSplit) {
  top->setCurrentPage(10);
  go(three().lst3波長分解, three().cmdGo_3波長分解, {kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
  ASSERT_TRUE(top->cmdMakeErd[6]->isEnabled());
  const std::string folder = files.path() + "/three";
  std::filesystem::create_directories(folder);
  messages.clear();
  messages.chooseFiles({folder + "/ignored.Dummy"});
  top->cmdMakeErd[6]->click();

  const auto noIri = [](const std::string& profile, const char* length) {
    return "\n\nプロファイル名：" + profile +
           "\n表：3波分解(IRI)\n短すぎるため、３波長のIRIを計算できません。\n３波長のIRIの計算には 10.25 m "
           "以上の長さが必要です（このプロファイルは " +
           length + " m）。";
  };
  ASSERT_EQ(messages.count(), 1u);
  const std::string& text = messages.last().text;
  EXPECT_EQ(text.rfind("CSV形式で以下のフォルダに保存しました。", 0), 0u) << text;
  EXPECT_EQ(messages.last().title, "データ保存");
  const size_t named = text.find("\n\n次の表は書き出せませんでした。");
  ASSERT_NE(named, std::string::npos) << text;
  EXPECT_EQ(text.substr(named),
            "\n\n次の表は書き出せませんでした。\n\nプロファイル名：one\n"
            "短すぎるため、３波長に分解できません。\n３波長分解には 0.25 m "
            "以上の長さが必要です（このプロファイルは 0 m）。" +
                noIri("ten", "10") + noIri("two", "0.25") + noIri("three", "0.5"));

  // The files written, by profile and table, read back.
  std::map<std::string, std::vector<std::string>> tables;  // "<profile>(<table>)" -> lines
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const size_t mark = name.find("_3波分解(");
    ASSERT_NE(mark, std::string::npos) << name;
    const size_t open = mark + std::string("_3波分解").size();
    const std::string key = name.substr(0, mark) + name.substr(open, name.find(')', open) + 1 - open);
    std::vector<std::string>& lines = tables[key];
    std::istringstream in(platform::fromCp932(readFile(entry.path().string())));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  }
  std::vector<std::string> keys;
  for (const auto& [key, lines] : tables) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"road1(IRI)", "road1(Profile)", "road2(IRI)", "road2(Profile)",
                                            "ten(Profile)", "three(Profile)", "two(Profile)"}));
  EXPECT_GT(tables["road1(IRI)"].size(), 1u);
  for (const int row : {kTen, kTwo, kThree}) {
    const std::string profile = shortProfileSetNames()[static_cast<size_t>(row)];
    SCOPED_TRACE(profile);
    const std::vector<std::string>& lines = tables[profile + "(Profile)"];
    const core::typProfileAnalysis& a = project().Profiles[row + 1].Analysis;
    ASSERT_EQ(lines.size(), static_cast<size_t>(a.PointCount) + 1);
    EXPECT_EQ(lines[0].substr(lines[0].find(',')), ", Profile, L波, M波, S波");
    for (int j = 1; j <= a.PointCount; ++j) {
      const std::string values = ", " + core::FormatNumber(a.Profile.Values[j], "0.00000000") + ", " +
                                 core::FormatNumber(study(row).LWave.Series.Values[j], "0.00000000") + ", " +
                                 core::FormatNumber(study(row).MSet.Wave.Values[j], "0.00000000") + ", " +
                                 core::FormatNumber(study(row).SSet.Wave.Values[j], "0.00000000");
      EXPECT_EQ(lines[static_cast<size_t>(j)].substr(lines[static_cast<size_t>(j)].find(',')), values) << j;
    }
  }
}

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
