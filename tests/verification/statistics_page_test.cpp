#include "verification/statistics_page.h"

#include "core/date_time.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "pages/analysis_window_fixture.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "verification_fixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>

#include <filesystem>

namespace {

using namespace verification;
using Lines = std::vector<std::string>;

class StatisticsPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    installStatisticsPage(*top);
    top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
    top->page2->txtBandFilter[0]->setText(QStringLiteral("50"));
    top->page2->txtBandFilter[1]->setText(QStringLiteral("3"));
    top->setCurrentPage(7);  // hidden at start-up; driven here as the page would be when shown
    messages.clear();
    core::setClockOverride([] { return core::LocalDateTime{2024, 1, 1, 9, 30, 0}; });
  }
  void TearDown() override {
    core::setClockOverride({});
    AnalysisWindowTest::TearDown();
  }

  mainwindow::StatisticsPage& p() { return *top->page7; }

  // Profiles A (ascending from KP 0.005) and B (descending from KP 0.300), both 100 samples 2.5 m
  // apart with the elevations 1, 2, ..., 100 mm; C and D further copies of A.
  void addProfiles(int count = 2) {
    std::vector<double> values;
    for (int i = 1; i <= 100; ++i) values.push_back(i);
    std::vector<std::string> paths{erdFile("A", 2.5, values, 0.005), erdFile("B", 2.5, values, 0.3, 1)};
    if (count > 2) paths.push_back(erdFile("C", 2.5, values, 0.005));
    if (count > 3) paths.push_back(erdFile("D", 2.5, values, 0.005));
    ASSERT_TRUE(add(paths));
    messages.clear();
  }

  void selectProfiles(std::initializer_list<int> rows) { select(p().lst統計値, rows); }
  void tick(mainwindow::ControlArray<QCheckBox>& boxes, std::initializer_list<int> indexes) {
    for (int i : boxes.indexes()) boxes[i]->setChecked(false);
    for (int i : indexes) boxes[i]->setChecked(true);
  }
  // Profile side: band 全波長, statistics 平均 and 最大値.
  void profileSide() {
    tick(p().chk帯域_pro, {0});
    tick(p().chk統計値_pro, {0, 2});
  }
  // IRI side: band 全波長, statistic 平均, basis 10m固定.
  void iriSide() {
    tick(p().chk帯域_IRI, {0});
    tick(p().chk統計値_IRI, {0});
    tick(p().chk評価帳_IRI, {1});
  }

  Lines gridLines(int i) {
    const platform::TableGrid grid(p().ss統計値[i]);
    Lines lines;
    for (int row = 1; row <= grid.maxRows(); ++row) {
      std::string line;
      for (int col = 1; col <= grid.maxCols(); ++col) line += (col > 1 ? "," : "") + grid.text(col, row);
      lines.push_back(line);
    }
    return lines;
  }
  std::string cell(int i, int col, int row) { return platform::TableGrid(p().ss統計値[i]).text(col, row); }

  std::string outFolder() {
    const std::string folder = files.path() + "/out";
    std::filesystem::create_directories(folder);
    return folder;
  }
  std::vector<std::string> csvFiles(const std::string& folder) const { return testing_support::fileNamesIn(folder); }
  void save(const std::string& folder) {
    messages.chooseFiles({folder + "/ignored.Dummy"});
    cmdSave統計値_Click(*top);
  }
};

const Lines k100mTable{"KP,プロファイル,,,",
                       ",A,,B,",
                       ",全波長,,,",
                       ",平均,最大値,平均,最大値",
                       "0.000,19.50000000,38.00000000,,",
                       "0.100,58.50000000,78.00000000,90.50000000,100.00000000",
                       "0.200,89.50000000,100.00000000,60.50000000,80.00000000",
                       "0.300,,,20.50000000,40.00000000"};

TEST_F(StatisticsPage, ConditionCheckNamesTheFirstMissingGroupOfTheShownSide) {
  addProfiles();
  struct Case {
    const char* what;
    bool selectProfile;
    int tab;
    std::vector<int> bandsPro, statsPro, bandsIri, statsIri, bases;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {"no profile", false, 1, {0}, {0}, {0}, {0}, {0}, false, "表示用プロファイルが選択されていません。"},
      {"both incomplete, tab 0",
       true,
       0,
       {0},
       {},
       {},
       {},
       {},
       false,
       "統計値(プロファイル)は１個以上選択してください。"},
      {"both incomplete, tab 1",
       true,
       1,
       {},
       {},
       {0},
       {0},
       {},
       false,
       "IRI算出基準長(IRI)は１個以上選択してください。"},
      {"IRI bands missing, tab 1", true, 1, {}, {}, {}, {0}, {}, false, "帯域(IRI)は１個以上選択してください。"},
      {"profile side only", true, 1, {0}, {4}, {0}, {0}, {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    selectProfiles(c.selectProfile ? std::initializer_list<int>{0} : std::initializer_list<int>{});
    p().SSTab_統計値->setCurrentIndex(c.tab);
    auto ticks = [&](mainwindow::ControlArray<QCheckBox>& boxes, const std::vector<int>& on) {
      for (int i : boxes.indexes()) boxes[i]->setChecked(std::find(on.begin(), on.end(), i) != on.end());
    };
    ticks(p().chk帯域_pro, c.bandsPro);
    ticks(p().chk統計値_pro, c.statsPro);
    ticks(p().chk帯域_IRI, c.bandsIri);
    ticks(p().chk統計値_IRI, c.statsIri);
    ticks(p().chk評価帳_IRI, c.bases);
    EXPECT_EQ(Check統計値条件(*top), c.ok);
    if (c.ok) {
      EXPECT_EQ(messages.count(), 0u);
      EXPECT_TRUE(p().StatProfOK);
      EXPECT_FALSE(p().StatIRIOK);
    } else {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.message);
      EXPECT_EQ(messages.last().title, "警告");
    }
    if (!c.selectProfile) {
      EXPECT_EQ(p().SSTab_統計値->currentIndex(), 0);
    }
  }
}

TEST_F(StatisticsPage, GroupBoxesAndGrayedBoxesAreCaptured) {
  addProfiles();
  p().chk帯域_proTop->click();
  for (int i : p().chk帯域_pro.indexes()) EXPECT_TRUE(p().chk帯域_pro[i]->isChecked()) << i;
  p().chk帯域_proTop->click();
  for (int i : p().chk帯域_pro.indexes()) EXPECT_FALSE(p().chk帯域_pro[i]->isChecked()) << i;
  p().chk評価延長_iriTop->click();

  p().chk統計値_pro[3]->setTristate(true);
  p().chk統計値_pro[3]->setCheckState(Qt::PartiallyChecked);
  selectProfiles({1});
  typStatSettings s;
  get統計値組合せ(*top, s);
  EXPECT_EQ(s.Prof.Stat[4], 2);
  EXPECT_EQ(s.IRI.Basis, (std::array<int, 5>{0, 1, 1, 1, 1}));
  EXPECT_EQ(s.ProfileCount, 1);
  EXPECT_EQ(s.ProfileName[1], "B");
  EXPECT_EQ(s.ProfileIndex[1], 2);
  EXPECT_EQ(s.IRI.Order, (std::vector<std::string>{"", "プロファイル", "IRI算出基準長", "帯域", "統計値"}));
}

TEST_F(StatisticsPage, RunFillsTheProfileTablesWithHandComputedStatistics) {
  addProfiles();
  selectProfiles({0, 1});
  profileSide();
  p().cmdGO統計値->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(gridLines(2), k100mTable);
  EXPECT_EQ(gridLines(0).back(), "0.005,50.50000000,100.00000000,50.50000000,100.00000000");
  EXPECT_EQ(gridLines(1).size(), 4u + 31u);  // 10 m boundaries from KP 0.000 to 0.300
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p().SSTab_統計値結果->isTabVisible(i), i < 4) << i;
    EXPECT_FALSE(p().ss統計値[i]->isHidden()) << i;
  }
  EXPECT_TRUE(p().ss統計_DebugSort[0]->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(top->SSTab1->isEnabled());

  // Horizontal arrangement: each series a row.
  p().opt統計値配置[1]->setChecked(true);
  p().cmdGO統計値->click();
  EXPECT_EQ(gridLines(2),
            (Lines{"KP,,,,0.000,0.100,0.200,0.300", "プロファイル,A,全波長,平均,19.50000000,58.50000000,89.50000000,",
                   ",,,最大値,38.00000000,78.00000000,100.00000000,", ",B,,平均,,90.50000000,60.50000000,20.50000000",
                   ",,,最大値,,100.00000000,80.00000000,40.00000000"}));
}

TEST_F(StatisticsPage, IriSideAloneShowsItsTabsAndTheFixedSectionValues) {
  addProfiles();
  selectProfiles({0});
  iriSide();
  p().cmdGO統計値->click();
  EXPECT_EQ(messages.count(), 0u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p().SSTab_統計値結果->isTabVisible(i), i >= 4) << i;
  EXPECT_EQ(p().SSTab_統計値結果->currentIndex(), 4);
  EXPECT_EQ(platform::TableGrid(p().ss統計値[1]).maxRows(), 0);
  EXPECT_FALSE(p().ss統計値[1]->isHidden());

  // A starts 5 m before a 10 m boundary: a short first section, then the section from sample 3
  // taking the continuous IRI that begins there.
  const core::typProfileAnalysis& a = project().Profiles[1].Analysis;
  ASSERT_GT(a.IRI10mCount, 3);
  EXPECT_EQ(cell(5, 1, 1), "KP(自)");
  EXPECT_EQ(cell(5, 3, 3), "10m固定");
  EXPECT_EQ(cell(5, 1, 7), "0.010");
  EXPECT_EQ(cell(5, 2, 7), "0.020");
  EXPECT_EQ(cell(5, 3, 7), core::FormatNumber(a.IRI10m.Values[3], "0.00000000"));
  EXPECT_EQ(cell(5, 3, 8), core::FormatNumber(a.IRI10m.Values[7], "0.00000000"));
}

TEST_F(StatisticsPage, FailuresRestoreThePointerAndTheTabs) {
  addProfiles();
  selectProfiles({0});
  profileSide();
  // An entry whose profile is gone from the profile list: the computation reports the error.
  p().lst統計値->item(0)->setText(QStringLiteral("gone"));
  p().cmdGO統計値->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text.substr(messages.last().text.rfind('\n') + 1), "cmdGo統計値");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(top->SSTab1->isEnabled());

  // A refused IRI evaluation length ends the run after the driver's own warning.
  p().lst統計値->item(0)->setText(QStringLiteral("A"));
  iriSide();
  top->page6->txt_IRI評価値->setText(QStringLiteral("-1"));
  messages.clear();
  p().cmdGO統計値->click();
  EXPECT_GE(messages.count(), 1u);
  EXPECT_TRUE(p().ss統計値[0]->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

// Profile statistics take no IRI: with only they ticked, neither the IRI page's length nor a profile
// too short for it stops the run, and the chosen profile's table replaces the one before it, on
// screen and in the saved files. With the IRI side ticked too, a profile too short for the length
// is named with the length the IRI needs and keeps its profile statistics. A run that ends early
// leaves no earlier table to be saved as the chosen profiles'.
TEST_F(StatisticsPage, StatisticsWithoutTheIriAreNotStoppedByItsLength) {
  using namespace testing_support;
  addShortProfileSet();
  chooseFilter(1, 0, "1", "3");  // a Fourier high-pass of 1 m, which takes the 10 m and 2-sample profiles
  profileSide();
  const auto runOn = [&](std::initializer_list<int> rows) {
    selectProfiles(rows);
    ASSERT_TRUE(p().cmdGO統計値->isEnabled());
    messages.clear();
    p().cmdGO統計値->click();
  };
  runOn({kRoad1});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  for (int row : {kTen, kTwo}) {
    const std::string name = shortProfileSetNames()[static_cast<size_t>(row)];
    SCOPED_TRACE(name);
    runOn({row});
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
    ASSERT_GE(gridLines(0).size(), 2u);
    EXPECT_EQ(gridLines(0)[1], "," + name + ",");
    const std::string folder = outFolder() + "/" + name;
    std::filesystem::create_directories(folder);
    save(folder);
    EXPECT_EQ(messages.last().title, "データ保存");
    const std::string saved =
        platform::fromCp932(testing_support::readFile(folder + "/統計値_全区間(Prof)_20240101093000.CSV"));
    EXPECT_NE(saved.find("\r\n," + name + ",\r\n"), std::string::npos) << saved;
  }

  iriSide();
  profileSide();
  runOn({kRoad1, kTen});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルは計算できませんでした。\n\nプロファイル名：ten\n短すぎるため、IRIを計算できません。\n"
            "IRIの計算には 10.25 m 以上の長さが必要です（このプロファイルは 10 m）。");
  EXPECT_EQ(gridLines(0)[1], ",road1,,ten,");
  const Lines iri = gridLines(5);
  ASSERT_GT(iri.size(), 5u);
  EXPECT_EQ(iri[1], ",,road1,ten");
  EXPECT_EQ(iri[5], "0.000,0.010," + core::FormatNumber(analysisOf(1).IRI10m.Values[1], "0.00000000") + ",");

  // Refused at its length, the run leaves no table behind for 保存.
  top->page6->txt_IRI評価値->setText(QStringLiteral("abc"));
  runOn({kTen});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "IRIの評価値は数値で指定して下さい。");
  const std::string folder = outFolder() + "/refused";
  std::filesystem::create_directories(folder);
  save(folder);
  EXPECT_EQ(messages.last().text, "統計値が計算されていません。");
  EXPECT_TRUE(csvFiles(folder).empty());
}

// A profile its driver could not split has no band series to take statistics of: named at the end
// of the run and left out of the tables, and the other profiles' statistics computed.
TEST_F(StatisticsPage, AProfileWithoutItsSeriesIsNamedAndTheOthersAreComputed) {
  using namespace testing_support;
  addShortProfileSet();
  chooseFilter(3, 0, "50", "3");  // the slope filter takes the 1-sample profile; the split does not
  profileSide();
  selectProfiles({kRoad1, kOne});
  ASSERT_TRUE(p().cmdGO統計値->isEnabled());
  p().cmdGO統計値->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(
      messages.last().text,
      "次のプロファイルは計算できませんでした。\n\nプロファイル名：one\n"
      "短すぎるため、オクターブ分解できません。\nオクターブ分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 "
      "m）。\n統計値の計算には「プロファイル分解」ページのオクターブ分解が必要です。");
  EXPECT_EQ(gridLines(0)[1], ",road1,");
  EXPECT_FALSE(p().ss統計値[0]->isHidden());
}

// With the whole set chosen and only the profile side ticked, each profile the Filter page's filter
// or the octave split cannot take is named once, in one box at the end, with its length, the
// length needed and the computation and setting that ask for it; the others fill the tables.
TEST_F(StatisticsPage, EachProfileTooShortIsNamedOnceWithTheComputationItLacks) {
  using namespace testing_support;
  addShortProfileSet();
  const auto filterNeed = [](const char* need, const char* length) {
    return std::string("短すぎるため、フィルター処理できません。\nフィルター処理には ") + need +
           " m 以上の長さが必要です（このプロファイルは " + length +
           " m）。\n統計値の計算には「フィルター」ページの設定によるフィルター処理が必要です。";
  };
  const std::string splitNeed =
      "短すぎるため、オクターブ分解できません。\nオクターブ分解には 0.25 m 以上の長さが必要です（このプロファイルは 0 "
      "m）。\n統計値の計算には「プロファイル分解」ページのオクターブ分解が必要です。";
  struct Case {
    const char* what;
    int kind;  // the Filter page's filter: 0 moving average, 1 Fourier, 3 slope
    const char* longCutoff;
    std::vector<std::pair<std::string, std::string>> named;
    std::string profiles;  // the profile row of the whole-length table
  };
  const Case cases[] = {
      {"moving average of 50 m",
       0,
       "50",
       {{"ten", filterNeed("25", "10")},
        {"one", filterNeed("25", "0")},
        {"two", filterNeed("25", "0.25")},
        {"three", filterNeed("25", "0.5")}},
       ",road1,,road2,"},
      // A Fourier high-pass of 1 m: a transform of four lines reaches it, from two samples on.
      {"Fourier", 1, "1", {{"one", filterNeed("0.25", "0")}}, ",road1,,road2,,ten,,two,,three,"},
      {"slope", 3, "50", {{"one", splitNeed}}, ",road1,,road2,,ten,,two,,three,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chooseFilter(c.kind, 0, c.longCutoff, "3");
    profileSide();
    selectProfiles({kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
    ASSERT_TRUE(p().cmdGO統計値->isEnabled());
    messages.clear();
    p().cmdGO統計値->click();
    std::string expected = "次のプロファイルは計算できませんでした。";
    for (const auto& [name, reason] : c.named) expected += "\n\nプロファイル名：" + name + "\n" + reason;
    ASSERT_EQ(messages.count(), 1u) << messages.last().text;
    EXPECT_EQ(messages.last().text, expected);
    ASSERT_GE(gridLines(0).size(), 2u);
    EXPECT_EQ(gridLines(0)[1], c.profiles);
  }
}

// With only the profile side ticked the IRI page's box is not read for the run: emptied, holding
// text, a length below the profiles' pitch or beyond some or all of them, the tables are computed
// and no box opens.
TEST_F(StatisticsPage, ProfileStatisticsAreComputedWhateverTheIriBoxHolds) {
  using namespace testing_support;
  addShortProfileSet();
  chooseFilter(1, 0, "1", "3");  // a Fourier high-pass of 1 m, which takes the 10 m profile
  profileSide();
  for (const char* text : {"", "   ", "abc", "0.1", "10", "100000"}) {
    SCOPED_TRACE(std::string("box \"") + text + "\"");
    top->page6->txt_IRI評価値->setText(QString::fromUtf8(text));
    selectProfiles({kRoad1, kRoad2, kTen});
    ASSERT_TRUE(p().cmdGO統計値->isEnabled());
    messages.clear();
    p().cmdGO統計値->click();
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(p().ss統計値[i]->isHidden()) << i;
    ASSERT_GE(gridLines(0).size(), 5u);
    EXPECT_EQ(gridLines(0)[1], ",road1,,road2,,ten,");
    EXPECT_EQ(gridLines(0)[4].rfind("0.000,", 0), 0u) << gridLines(0)[4];
  }
}

TEST_F(StatisticsPage, ExportWritesEachShownTableAsItStands) {
  addProfiles();
  selectProfiles({0, 1});
  profileSide();
  cmdSave統計値_Click(*top);
  EXPECT_EQ(messages.last().text, "統計値が計算されていません。");
  EXPECT_TRUE(messages.fileDialogs().empty());

  p().cmdGO統計値->click();
  const std::string folder = outFolder();
  save(folder);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + folder);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), folder);
  EXPECT_EQ(csvFiles(folder), (std::vector<std::string>{
                                  "統計値_100m(Prof)_20240101093000.CSV", "統計値_10m(Prof)_20240101093000.CSV",
                                  "統計値_200m(Prof)_20240101093000.CSV", "統計値_全区間(Prof)_20240101093000.CSV"}));
  std::string expected;
  for (const std::string& line : k100mTable) expected += line + "\r\n";
  EXPECT_EQ(testing_support::readFile(folder + "/統計値_100m(Prof)_20240101093000.CSV"),
            *platform::tryToCp932(expected));

  // A file that cannot be written ends the export with the error; the tables before it stay.
  for (const std::string& name : csvFiles(folder)) std::filesystem::remove(folder + "/" + name);
  std::filesystem::create_directory(folder + "/統計値_10m(Prof)_20240101093000.CSV");
  messages.clear();
  save(folder);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text.substr(messages.last().text.rfind('\n') + 1), "cmdSave統計値_Click");
  EXPECT_EQ(csvFiles(folder), (std::vector<std::string>{"統計値_10m(Prof)_20240101093000.CSV",
                                                        "統計値_全区間(Prof)_20240101093000.CSV"}));
  std::filesystem::remove(folder + "/統計値_10m(Prof)_20240101093000.CSV");

  // A cancelled dialog writes nothing and says nothing.
  for (const std::string& name : csvFiles(folder)) std::filesystem::remove(folder + "/" + name);
  messages.clear();
  messages.cancelFileDialog();
  cmdSave統計値_Click(*top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(csvFiles(folder).empty());
}

TEST_F(StatisticsPage, ExportNamesFollowTheTemplateWithoutOverwriting) {
  addProfiles();
  selectProfiles({0});
  iriSide();
  p().cmdGO統計値->click();
  struct Case {
    const char* fileTemplate;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"$(出力種別)$_$(YYYYMMDDHHNNSS)$$(PROFILENAME)$",
       {"100m(IRI)_20240101093000.CSV", "10m(IRI)_20240101093000.CSV", "200m(IRI)_20240101093000.CSV",
        "全区間(IRI)_20240101093000.CSV"}},
      {"stats", {"stats_100m(IRI).CSV", "stats_10m(IRI).CSV", "stats_200m(IRI).CSV", "stats_全区間(IRI).CSV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileTemplate);
    writeSettings(std::string("[FileExportName]\r\n統計値=") + c.fileTemplate + "\r\n");
    const std::string folder = outFolder();
    save(folder);
    EXPECT_EQ(csvFiles(folder), c.names);
    for (const std::string& name : c.names) std::filesystem::remove(folder + "/" + name);
  }
}

TEST_F(StatisticsPage, MoveButtonsFollowTheSelectedEntry) {
  addProfiles(4);
  QPushButton* up = p().cmd上下移動_統計値Disp[0];
  QPushButton* down = p().cmd上下移動_統計値Disp[1];
  struct Case {
    std::initializer_list<int> rows;
    bool up, down;
  };
  for (const Case& c :
       {Case{{0}, false, true}, Case{{3}, true, false}, Case{{1}, true, true}, Case{{1, 2}, false, false}}) {
    selectProfiles(c.rows);
    lst統計値_Click(*top);
    EXPECT_EQ(up->isEnabled(), c.up);
    EXPECT_EQ(down->isEnabled(), c.down);
  }

  // C moved from position 3 to 2 becomes profile 2 of the next run; other lists keep their order.
  selectProfiles({2});
  lst統計値_Click(*top);
  up->click();
  EXPECT_EQ(profiles::listTexts(p().lst統計値), (std::vector<std::string>{"A", "C", "B", "D"}));
  EXPECT_EQ(profiles::listTexts(top->page1->lstProfile), (std::vector<std::string>{"A", "B", "C", "D"}));
  selectProfiles({0, 1, 2});
  profileSide();
  p().cmdGO統計値->click();
  EXPECT_EQ(cell(2, 2, 2), "A");
  EXPECT_EQ(cell(2, 4, 2), "C");
  EXPECT_EQ(cell(2, 6, 2), "B");
  EXPECT_EQ(cell(2, 6, 8), "20.50000000");  // B's values still come from B
}

TEST_F(StatisticsPage, OrderListsReorderTheNestingOfTheNextRun) {
  addProfiles();
  QListWidget* order = p().lst並順[0];
  p().cmd上下移動_統計値Prof[0]->click();  // no current item yet: nothing moves
  EXPECT_EQ(profiles::listTexts(order), (std::vector<std::string>{"プロファイル", "帯域", "統計値"}));
  order->setCurrentRow(2);
  lst並順_Click(*top, 0);
  EXPECT_FALSE(p().cmd上下移動_統計値Prof[1]->isEnabled());
  p().cmd上下移動_統計値Prof[0]->click();
  p().cmd上下移動_統計値Prof[0]->click();
  EXPECT_EQ(profiles::listTexts(order), (std::vector<std::string>{"統計値", "プロファイル", "帯域"}));
  EXPECT_FALSE(p().cmd上下移動_統計値Prof[0]->isEnabled());
  EXPECT_EQ(order->currentRow(), 0);

  selectProfiles({0, 1});
  profileSide();
  p().cmdGO統計値->click();
  EXPECT_EQ(gridLines(2)[1], ",平均,,最大値,");
  EXPECT_EQ(gridLines(2)[2], ",A,B,A,B");
}

TEST_F(StatisticsPage, ResultTabsEnableTheirPanelAndTheGestureShowsTheCompanionGrids) {
  addProfiles();
  selectProfiles({0, 1});
  profileSide();
  iriSide();
  p().cmdGO統計値->click();
  p().SSTab_統計値結果->setCurrentIndex(5);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p().pnl_統計値結果[i]->isEnabled(), i == 5) << i;

  // An ordinary right click does nothing; with Ctrl and Shift it opens the debug view.
  QWidget* viewport = p().ss統計値[0]->viewport();
  auto press = [&](Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, modifiers);
    QApplication::sendEvent(viewport, &event);
  };
  press(Qt::ControlModifier);
  EXPECT_TRUE(p().ss統計_DebugSort[3]->isHidden());
  press(Qt::ControlModifier | Qt::ShiftModifier);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(p().ss統計_DebugSort[i]->isHidden()) << i;
    EXPECT_FALSE(p().ss統計_DebugData[i]->isHidden()) << i;
  }
  const platform::TableGrid sort(p().ss統計_DebugSort[2]);
  EXPECT_EQ(sort.maxRows(), 4);
  EXPECT_EQ(sort.text(1, 3), "002_B");
  const platform::TableGrid data(p().ss統計_DebugData[2]);
  EXPECT_EQ(data.text(2, 3), "-4");
  EXPECT_EQ(data.text(3, 3), "20.50000000");
}

}  // namespace
