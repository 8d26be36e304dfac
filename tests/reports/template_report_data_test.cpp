// The common data rows of a template report: where each profile's samples, continuous IRI and
// section values land, and the questions and warnings on the way.
#include "mainwindow/debug_grid_window.h"
#include "platform/qt/table_grid.h"
#include "reports/script/cell_expression.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_data.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

namespace {

using namespace reports;

constexpr double kUnset = -99999.0;

// A profile whose sample i holds i (bands: 100 b + i) and whose continuous IRI value j is j / 100.
core::typProfile profile(const std::string& name, double startKp, int direction, double step, int count,
                         int iriCount = -1) {
  core::typProfile p;
  p.FileName = name + ".erd";
  p.ERDHeader.StartKP = startKp;
  p.ERDHeader.KPDirection = direction;
  p.ERDHeader.Step = step;
  core::typProfileAnalysis& a = p.Analysis;
  a.PointCount = count;
  a.InvPitch = 1.0 / step;
  const size_t n = static_cast<size_t>(count) + 1;
  a.Profile.Values.resize(n);
  a.LongWaveSum.Values.resize(n);
  a.ShortWaveSum.Values.resize(n);
  for (int b = 1; b <= 9; ++b) a.OctaveBands[static_cast<size_t>(b)].Values.resize(n);
  for (int i = 1; i <= count; ++i) {
    a.Profile.Values[static_cast<size_t>(i)] = i;
    a.LongWaveSum.Values[static_cast<size_t>(i)] = -i;
    a.ShortWaveSum.Values[static_cast<size_t>(i)] = 0.5 * i;
    for (int b = 1; b <= 9; ++b) a.OctaveBands[static_cast<size_t>(b)].Values[static_cast<size_t>(i)] = 100 * b + i;
  }
  a.IRI10mCount = iriCount >= 0 ? iriCount : std::max(0, count - static_cast<int>(10.0 / step));
  a.IRI10m.Values.resize(static_cast<size_t>(a.IRI10mCount) + 1);
  for (int j = 1; j <= a.IRI10mCount; ++j) a.IRI10m.Values[static_cast<size_t>(j)] = j / 100.0;
  return p;
}

class TemplateReportData : public ::testing::Test {
 protected:
  void SetUp() override {
    project.Profiles.resize(1);
    gScriptContext = ScriptContext{};
    gExlSetting = typExlSetting{};
    gExlSetting.Params.resize(1);
  }
  void TearDown() override {
    gExlSetting = typExlSetting{};
    gScriptContext = ScriptContext{};
    gExlProfiles.clear();
    gExlProfileCount = 0;
  }
  // Registers the profile and chooses it through a "選択" parameter named `key`.
  void choose(const std::string& key, core::typProfile p) {
    project.Profiles.push_back(std::move(p));
    project.ProfileCount = static_cast<int>(project.Profiles.size()) - 1;
    gExlSetting.Params.push_back({key, key, "プロファイル選択"});
    gExlSetting.ParamCount = static_cast<int>(gExlSetting.Params.size()) - 1;
    gScriptContext.profileChoices[key] = project.ProfileCount;
  }
  const typExlProfile& entry(int k) { return gExlProfiles.at(static_cast<size_t>(k)); }

  core::typProject project;
  testing_support::MessageRecorder messages;
  const ExlPositionMode kp{true, false};
  const ExlPositionMode metres{false, false};
};

TEST_F(TemplateReportData, ProfilesShareRowsOverTheUnionOfTheirKpRanges) {
  choose("p", profile("a", 1.000, 0, 0.25, 401));  // KP 1.000 .. 1.100
  choose("q", profile("b", 1.050, 0, 0.25, 601));  // KP 1.050 .. 1.200
  choose("r", profile("c", 2.000, 1, 0.25, 401));  // KP 2.000 down to 1.900
  ASSERT_TRUE(buildExlProfiles(project, kp));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(gScriptContext.unitLabel, "KP");
  ASSERT_EQ(gExlProfileCount, 3);
  const int n = 4001;  // 1.000 .. 2.000
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(entry(k).RowCount, n);
  EXPECT_DOUBLE_EQ(entry(1).Positions[1], 1.0);
  EXPECT_NEAR(entry(1).Positions[n], 2.0, 1e-12);
  EXPECT_EQ(entry(2).ParamName, "q");
  EXPECT_EQ(entry(3).KPDirection, 1);

  // The first profile from row 1; its continuous IRI value j at the row 5 m (20 rows) into its window.
  EXPECT_EQ(entry(1).Rows[1].ALL, 1);
  EXPECT_EQ(entry(1).Rows[401].ALL, 401);
  EXPECT_EQ(entry(1).Rows[402].ALL, kUnset);
  EXPECT_EQ(entry(1).Rows[1].IRI10, kUnset);
  EXPECT_EQ(entry(1).Rows[21].IRI10, 0.01);
  EXPECT_EQ(entry(1).Rows[381].IRI10, 3.61);
  EXPECT_EQ(entry(1).Rows[382].IRI10, kUnset);
  // The second from row 201.
  EXPECT_EQ(entry(2).Rows[200].ALL, kUnset);
  EXPECT_EQ(entry(2).Rows[201].ALL, 1);
  EXPECT_EQ(entry(2).Rows[201].LONG, -1);
  EXPECT_EQ(entry(2).Rows[201].SHORT, 0.5);
  EXPECT_EQ(entry(2).Rows[201].OCT[9], 901);
  // Decreasing KP: the first sample on the last row, its IRI window reaching down.
  EXPECT_EQ(entry(3).Rows[n].ALL, 1);
  EXPECT_EQ(entry(3).Rows[n - 400].ALL, 401);
  EXPECT_EQ(entry(3).Rows[n - 401].ALL, kUnset);
  EXPECT_EQ(entry(3).Rows[n - 20].IRI10, 0.01);

  // 10 m sections from KP 1.000 to 2.000 (the last one without a value in any profile is dropped).
  EXPECT_EQ(entry(1).Section10Count, 100);
  EXPECT_EQ(entry(3).Section10Count, 100);
  EXPECT_DOUBLE_EQ(entry(1).Section10[1].Start, 1.0);
  EXPECT_NEAR(entry(1).Section10[2].Start, 1.01, 1e-12);
  EXPECT_EQ(entry(1).Section10[1].Value, 0.01);  // the window centred at row 21
  EXPECT_EQ(entry(1).Section10[2].Value, 0.41);
  EXPECT_EQ(entry(1).Section10[10].Value, 3.61);
  EXPECT_EQ(entry(1).Section10[11].Value, kUnset);
  EXPECT_EQ(entry(2).Section10[6].Value, 0.01);
  EXPECT_NEAR(entry(1).Section100[1].Value, (0.01 + 3.61) / 2, 1e-12);  // the mean of ten evenly spaced values
}

TEST_F(TemplateReportData, DistanceDisplayStartsEveryProfileAtZero) {
  choose("p", profile("a", 5.0, 1, 0.5, 41));
  choose("q", profile("b", -99999.0, 0, 0.5, 21));
  ASSERT_TRUE(buildExlProfiles(project, metres));
  EXPECT_EQ(gScriptContext.unitLabel, "m");
  EXPECT_EQ(entry(1).RowCount, 41);
  EXPECT_EQ(entry(1).KPDirection, 0);
  EXPECT_EQ(entry(2).StartKP, 0.0);
  EXPECT_EQ(entry(1).Positions[41], 20.0);
  EXPECT_EQ(entry(1).Rows[1].ALL, 1);
  EXPECT_EQ(entry(2).Rows[1].ALL, 1);
  EXPECT_EQ(entry(2).Rows[22].ALL, kUnset);
  ASSERT_TRUE(buildExlProfiles(project, {false, true}));
  EXPECT_EQ(gScriptContext.unitLabel, "km");
  EXPECT_DOUBLE_EQ(entry(1).Positions[41], 0.02);
}

TEST_F(TemplateReportData, HundredMetreSectionsNeedAllTenValuesAndEmptyTrailingSectionsGo) {
  core::typProfile p = profile("a", 0.0, 0, 1.0, 301);  // 0 .. 300 m, continuous value j at row j + 5
  p.Analysis.IRI10m.Values[111] = kUnset;               // the window centred at 115 m: 10 m section 12
  choose("p", p);
  ASSERT_TRUE(buildExlProfiles(project, metres));
  const typExlProfile& e = entry(1);
  EXPECT_EQ(e.Section10Count, 30);  // the section at 300 m has no value
  EXPECT_EQ(e.Section10[12].Value, kUnset);
  EXPECT_EQ(e.Section10[30].Value, 2.91);
  EXPECT_EQ(e.Section100Count, 3);
  EXPECT_NEAR(e.Section100[1].Value, 0.46, 1e-12);
  EXPECT_EQ(e.Section100[2].Value, kUnset);
  EXPECT_NEAR(e.Section100[3].Value, 2.46, 1e-12);
  EXPECT_DOUBLE_EQ(e.Section100[3].Start, 200.0);
  EXPECT_EQ(e.Section200Count, 0);  // its only run of twenty holds the unset value
}

TEST_F(TemplateReportData, RowLimitAsksTwice) {
  choose("p", profile("a", 0.0, 0, 1.0, 30000, 0));
  ASSERT_TRUE(buildExlProfiles(project, metres));
  EXPECT_EQ(messages.count(), 0u);

  project.Profiles[1] = profile("a", 0.0, 0, 1.0, 30001, 0);
  messages.answer(platform::Answer::OK);
  messages.answer(platform::Answer::Cancel);
  EXPECT_FALSE(buildExlProfiles(project, metres));
  ASSERT_EQ(messages.count(), 2u);
  const auto& first = messages.messages()[0];
  EXPECT_EQ(first.text, "データの行数が３万行を超えています。\n\n出力データ行数：30001\n\n処理を継続しますか？");
  EXPECT_EQ(first.buttons, platform::Buttons::OKCancel);
  EXPECT_EQ(first.defaultButton, 2);
  EXPECT_EQ(first.title, "警告");
  EXPECT_EQ(messages.last().text,
            "データの行数が３万行を超えています。\n\n出力データ行数：30001\n\n本当に処理を継続しますか？");
  messages.clear();
  messages.answer(platform::Answer::OK);
  messages.answer(platform::Answer::OK);
  EXPECT_TRUE(buildExlProfiles(project, metres));
  EXPECT_EQ(entry(1).RowCount, 30001);
}

TEST_F(TemplateReportData, NothingChosenMixedPitchesAndLongPitchesAreGuarded) {
  // A choice that matched no profile gives no entry.
  gExlSetting.Params.push_back({"対象", "p", "プロファイル選択"});
  gExlSetting.ParamCount = 1;
  EXPECT_FALSE(buildExlProfiles(project, kp));
  EXPECT_EQ(messages.last().text, "出力対象プロファイルが一個も指定されていません。");

  choose("q", profile("a", 1.0, 0, 0.25, 41));
  choose("r", profile("b", 1.0, 0, 0.1, 101));
  EXPECT_FALSE(buildExlProfiles(project, kp));
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_NE(messages.last().text.find("データ間隔が一致していない"), std::string::npos);
  EXPECT_NE(messages.last().text.find("b：0.1 m"), std::string::npos);

  // Over 20 m no sample falls within 10 m: the sections stay empty and the build ends.
  project.Profiles.resize(1);
  gExlSetting.Params.resize(1);
  gScriptContext.profileChoices.clear();
  choose("s", profile("c", 0.0, 0, 25.0, 9, 2));
  messages.clear();
  ASSERT_TRUE(buildExlProfiles(project, metres));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(entry(1).RowCount, 9);
  EXPECT_EQ(entry(1).Section10Count, 0);
}

// The debug grid window shows the rows and sections the preparation made: profile a covers rows
// 1..31 (0..30 m), b rows 1..21; each sample holds its number and continuous IRI value j sits at
// row j + 5.
TEST_F(TemplateReportData, DebugGridWindowShowsThePreparedRows) {
  choose("p", profile("a", 0.0, 0, 1.0, 31));
  choose("q", profile("b", 3.0, 1, 1.0, 21));
  ASSERT_TRUE(buildExlProfiles(project, metres));
  mainwindow::frmDebugSPREAD window;
  window.show();

  platform::TableGrid grid(window.ss);
  ASSERT_EQ(grid.maxRows(), 31);
  ASSERT_EQ(grid.maxCols(), 1 + 13 * 2);
  struct Cell {
    int col, row;
    const char* text;
  };
  const Cell cells[] = {
      {1, 1, "0"},    {1, 31, "30"},  // distance (m)
      {2, 31, "31"},  {3, 21, "21"}, {3, 22, ""},   // ProfAll(1), ProfAll(2)
      {5, 4, "-4"},   {7, 2, "1"},                   // ProfLong(2), ProfShort(2)
      {8, 3, "103"},  {25, 5, "905"},                // Prof[1OCT](1), Prof[9OCT](2)
      {26, 5, ""},    {26, 6, "0.01"}, {27, 16, "0.11"}, {27, 17, ""},  // IRI10m連続(1), (2)
  };
  for (const Cell& c : cells) EXPECT_EQ(grid.text(c.col, c.row), c.text) << c.col << "," << c.row;

  platform::TableGrid sections(window.ssIRI[0]);
  ASSERT_EQ(sections.maxRows(), entry(1).Section10Count);
  ASSERT_GE(sections.maxRows(), 2);
  EXPECT_EQ(sections.text(1, 2), "10.00000");
  EXPECT_EQ(sections.text(2, 1), "0.01");  // the window centred at row 6 (5 m)
  EXPECT_EQ(sections.text(3, 1), "0.01");
}

}  // namespace
