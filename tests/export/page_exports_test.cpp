#include "export_fixture.h"

#include "analysis/quarter_car_reference.h"
#include "core/save_folder.h"

#include "pages/filter_registration.h"
#include "pages/octave_page.h"
#include "profiles/profile_choice_dialogs.h"
#include "support/lobe_reduction.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A two-point analysis record with octave bands b * 0.1 + j (point j), reduced bands b + j / 10,
// and long- and short-wave sums of its own.
core::typProfileAnalysis smallAnalysis() {
  core::typProfileAnalysis a;
  a.PointCount = 2;
  for (size_t b = 1; b <= 9; ++b) {
    a.OctaveBands[b].Values = {0, b * 0.1 + 1, b * 0.1 + 2};
    a.BandReduction[b].Values = {0, b + 0.1, b + 0.2};
  }
  a.LongWaveSum.Values = {0, 7, 8};
  a.ShortWaveSum.Values = {0, -7, -8};
  return a;
}

core::typERDHeader smallHeader() {
  core::typERDHeader h;
  h.Step = 0.5;
  h.StartKP = 2.0;
  h.KPDirection = 1;
  return h;
}

void setSums(std::vector<int> longList, std::vector<int> shortList) {
  core::gGeneral.長波長合算OctaveCount = static_cast<int>(longList.size());
  core::gGeneral.長波長合算Octave = {0};
  core::gGeneral.長波長合算Octave.insert(core::gGeneral.長波長合算Octave.end(), longList.begin(), longList.end());
  core::gGeneral.短波長合算OctaveCount = static_cast<int>(shortList.size());
  core::gGeneral.短波長合算Octave = {0};
  core::gGeneral.短波長合算Octave.insert(core::gGeneral.短波長合算Octave.end(), shortList.begin(), shortList.end());
}

}  // namespace

// ---- Filter ----

class FilterExport : public ExportTest {
 protected:
  mainwindow::FilterPage& page() { return *top->page2; }
  void choose(int kind, int mode, const char* L, const char* S) { chooseFilter(kind, mode, L, S); }
  void run() { exporting::cmdMakeErd_Click(*top, 0); }
  const std::vector<double>& filterOf(int k) { return analysisOf(k).Filter.Values; }

  // The window shown on the Filter page, its registration buttons connected.
  void showFilterPage() {
    pages::installFilterRegistration(*top);
    top->show();
    top->setCurrentPage(2);
  }
  // The kind and mode clicked as a user chooses them, with the cut-offs typed (slope cut value 3).
  void clickFilter(int kind, int mode, const char* L, const char* S) {
    page().optフィルター計算種別[kind]->click();
    page().optFilter[mode]->click();
    page().txtBandFilter[0]->setText(QString::fromUtf8(L));
    page().txtBandFilter[1]->setText(QString::fromUtf8(S));
    page().txtBandFilter[2]->setText(QStringLiteral("3"));
  }
  // A click on the first road, or on the second when the first is current: it filters the road and
  // enables the page's commands.
  void clickRoad() {
    using namespace testing_support;
    page().lstFilter->setCurrentRow(page().lstFilter->currentRow() == kRoad1 ? kRoad2 : kRoad1);
  }
  void press(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }
  // A profile named at the end of a command as too short for the filter.
  static std::string tooShort(const std::string& name, const std::string& need, const std::string& length) {
    return "\n\nプロファイル名：" + name + "\n短すぎるため、フィルター処理できません。\nフィルター処理には " + need +
           " m 以上の長さが必要です（このプロファイルは " + length + " m）。";
  }
};

// The page at its defaults (a moving-average high-pass of 50 m) with the roads beside a 10 m run
// and profiles of 1 to 3 samples: a road filtered with 実行 is written whatever else is registered,
// and each chosen profile the window is too long for is named at the end while the others are written.
TEST_F(FilterExport, ChosenProfilesTooShortForTheWindowAreNamedAndTheOthersWritten) {
  using namespace testing_support;
  addShortProfileSet();
  showFilterPage();
  clickFilter(0, 0, "50", "");
  clickRoad();
  press(page().cmdGo_フィルター処理);
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;

  whenChoiceAsked({kRoad2}, 0);
  chooseOut();
  press(top->cmdMakeErd[0]);
  EXPECT_EQ(outNames(), std::vector<std::string>{"road2_MAHP50m_@.ERD"});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, core::savedMessage("ERD", out));
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  messages.clear();
  whenChoiceAsked({kRoad1, kTen, kRoad2}, 1);
  chooseOut();
  press(top->cmdMakeErd[0]);
  EXPECT_EQ(outNames(), (std::vector<std::string>{"road1_MAHP50m_@.CSV", "road2_MAHP50m_@.CSV"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, core::savedMessage("CSV", out) + "\n\n次のプロファイルは書き出せませんでした。" +
                                      tooShort("ten", "25", "10"));
  EXPECT_EQ(messages.last().title, "データ保存");

  // When no chosen profile can be filtered, no folder is asked for.
  messages.clear();
  const size_t dialogs = messages.fileDialogs().size();
  whenChoiceAsked({kTen, kOne}, 1);
  press(top->cmdMakeErd[0]);
  EXPECT_EQ(messages.fileDialogs().size(), dialogs);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルは計算できませんでした。" + tooShort("ten", "25", "10") + tooShort("one", "25", "0"));
  EXPECT_EQ(messages.last().title, "警告");
  expectIdle();
}

// Every kind and mode of the page over the whole set, each profile chosen: a profile the filter cannot
// take is named with the length it needs, and every other one is written with its own result. The
// Fourier kind needs a transform whose longest wavelength reaches the cut-off deciding the mean: 16 m
// for a long cut-off of 50 m, 2 m for a low-pass of 5 m, 4 m for one of 10 m.
TEST_F(FilterExport, EveryKindAndModeWritesTheShortProfilesItCanTakeAndNamesTheOthers) {
  using namespace testing_support;
  addShortProfileSet();
  showFilterPage();
  struct Case {
    int kind, mode;
    bool converging;
    const char* suffix;
    std::vector<std::string> tooShort;  // in list order
    const char* need;
    const char* shortCutoff = "5";
  };
  const std::vector<std::string> fewSamples{"one", "two", "three"};
  const std::vector<std::string> shortOnes{"ten", "one", "two", "three"};
  const Case cases[] = {
      {0, 0, false, "_MAHP50m", shortOnes, "25"},
      {0, 1, false, "_MALP5m", fewSamples, "2.5"},
      {0, 2, false, "_MABP5-50m", shortOnes, "25"},
      {0, 3, false, "_MABC5-50m", shortOnes, "25"},
      {1, 0, false, "_FTHP50m", shortOnes, "16"},
      {1, 1, false, "_FTLP5m", fewSamples, "2"},
      {1, 2, false, "_FTBP5-50m", shortOnes, "16"},
      {1, 3, false, "_FTBC5-50m", shortOnes, "16"},
      {1, 0, true, "_FTHP50m", shortOnes, "16"},
      {1, 1, false, "_FTLP10m", fewSamples, "4", "10"},
      {1, 1, true, "_FTLP10m", fewSamples, "4", "10"},
      {1, 2, false, "_FTBP10-50m", shortOnes, "16", "10"},
      {1, 2, true, "_FTBP10-50m", shortOnes, "16", "10"},
      {2, 0, false, "_IRI", {"one"}, "0.25"},
      {3, 4, false, "_Slope", {}, ""},
      {3, 5, false, "_SLHC", {}, ""},
  };
  const std::map<std::string, std::string> lengths{{"ten", "10"}, {"one", "0"}, {"two", "0.25"}, {"three", "0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + (c.converging ? " converging" : ""));
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    messages.clear();
    clickFilter(c.kind, c.mode, "50", c.shortCutoff);
    if (page().chk_FFT収束演算->isChecked() != c.converging) page().chk_FFT収束演算->click();
    clickRoad();
    whenChoiceAsked({kRoad1, kRoad2, kTen, kOne, kTwo, kThree}, 1);
    chooseOut();
    press(top->cmdMakeErd[0]);

    std::vector<std::string> written;
    std::string named;
    for (size_t row = 0; row < shortProfileSetNames().size(); ++row) {
      const std::string& name = shortProfileSetNames()[row];
      if (std::count(c.tooShort.begin(), c.tooShort.end(), name)) {
        named += tooShort(name, c.need, lengths.at(name));
        continue;
      }
      written.push_back(name + c.suffix + "_@.CSV");
      EXPECT_EQ(outLines(written.back()).size(),
                static_cast<size_t>(analysisOf(static_cast<int>(row) + 1).FilterCount) + 1)
          << name;
    }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(outNames(), written);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, core::savedMessage("CSV", out) +
                                        (named.empty() ? "" : "\n\n次のプロファイルは書き出せませんでした。" + named));
  }
  expectIdle();
}

TEST_F(FilterExport, CsvTablesOfTheChosenProfilesWithDefaultNames) {
  addRoads(3, 400, 0.25);
  choose(0, 2, " 30 ", "3");
  whenChoiceAsked({0, 2}, 1);
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"P1_MABP3-30m_@.CSV", "P3_MABP3-30m_@.CSV"}));
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_TRUE(top->optExport[1]->isChecked());
  const std::vector<std::string> lines = outLines("P3_MABP3-30m_@.CSV");
  ASSERT_EQ(lines.size(), 401u);
  EXPECT_EQ(lines[0], "Distance(KP), Elevetion(mm)");
  EXPECT_EQ(lines[1], "0.00000, " + core::FormatNumber(filterOf(3)[1], "0.00000000"));
  EXPECT_EQ(lines[400], "0.09975, " + core::FormatNumber(filterOf(3)[400], "0.00000000"));
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), out);
}

TEST_F(FilterExport, ErdFilesTakeTheTemplateAndEachProfilesOwnTitle) {
  addRoads(2, 400, 0.25);
  writeSettings("[FileExportName]\nFilter=$(CutOff)$_$(profilename)$\n");
  choose(1, 2, "30", "3");
  select(page().lstFilter, {0});
  page().txtTitle移動平均->setText(QStringLiteral("P1_FTBP3-30m (P1)"));
  whenChoiceAsked({0, 1}, 0);
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"FTBP3-30_P1.ERD", "FTBP3-30_P2.ERD"}));
  EXPECT_EQ(messages.last().text, "ERD形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
  const core::typERDHeader p2 = readOut("FTBP3-30_P2.ERD");
  EXPECT_EQ(p2.Title, "P2_FTBP3-30m (P2)");
  ASSERT_EQ(p2.NumSamples, 400);
  for (int j : {1, 200, 400})
    EXPECT_NEAR(p2.Elevations[static_cast<size_t>(j)], filterOf(2)[static_cast<size_t>(j)], 1e-6);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル保存"), out);
}

TEST_F(FilterExport, TemplatesAreIgnoredForIriAndSlopeAndAShortTemplateNumbersItsFiles) {
  addRoads(2, 400, 0.25);
  writeSettings("[FileExportName]\nFilter=same\n");
  choose(2, 0, "30", "3");
  whenChoiceAsked({0, 1}, 1);
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"P1_IRI_@.CSV", "P2_IRI_@.CSV"}));

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  choose(0, 0, "30", "3");
  whenChoiceAsked({0, 1}, 1);
  chooseOut();
  run();
  // Both profiles' tables are kept although the template names them alike.
  EXPECT_EQ(outNames(), (std::vector<std::string>{"same(001).CSV", "same.CSV"}));
  EXPECT_EQ(outLines("same(001).CSV")[1], "0.00000, " + core::FormatNumber(filterOf(2)[1], "0.00000000"));
}

// The IRI kind's file holds the quarter car's signed response: a 5 mm sinusoid of 2.3 m at 0.25 m
// against the car's transfer function (the response lags the slope by about 65 degrees).
TEST_F(FilterExport, TheIriKindsFileHoldsTheSignedResponseOfTheQuarterCar) {
  const double pitch = 0.25, wavelength = 2.3;
  const std::vector<double> sine = quarter_car_reference::sineProfile(1601, pitch, wavelength, 5.0);
  ASSERT_TRUE(add({erdFile("S", pitch, sine)}));
  choose(2, 0, "30", "3");
  whenChoiceAsked({0}, 0);
  chooseOut();
  run();
  ASSERT_EQ(outNames(), std::vector<std::string>{"S_IRI_@.ERD"});
  const core::typERDHeader h = readOut("S_IRI_@.ERD");
  ASSERT_EQ(h.NumSamples, 1600);
  // From 200 m on the start has died away; the amplitude is about 22.
  for (int i = 800; i <= h.NumSamples; ++i)
    ASSERT_NEAR(h.Elevations[static_cast<size_t>(i)], quarter_car_reference::sineResponse(i, pitch, wavelength, 5.0),
                0.07)
        << i;
}

TEST_F(FilterExport, CancellingTheChoiceOrTheFolderWritesNothing) {
  addRoads(1, 400, 0.25);
  choose(0, 0, "30", "3");
  whenChoiceAsked({}, 1);
  run();
  EXPECT_TRUE(messages.fileDialogs().empty());
  whenChoiceAsked({0}, 1);
  messages.cancelFileDialog();
  run();
  EXPECT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(outNames().empty());
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), "");
}

// The title box gives every ERD file and every registered filter result its title: text that no
// file can hold is refused, naming its characters, before anything is asked for or written.
TEST_F(FilterExport, ATitleNoFileCanHoldIsRefusedBeforeAnythingIsWritten) {
  addRoads(2, 400, 0.25);
  pages::installFilterRegistration(*top);
  choose(1, 2, "30", "3");
  page().txtTitle移動平均->setText(QStringLiteral("P1 – 30m"));
  const std::string refusal =
      "タイトルに ANSI コードページ (CP932) で書けない文字が含まれているため、使用できません。\n文字：「–」(U+2013)"
      "\n\n確認してください。";
  whenChoiceAsked({0, 1}, 0);
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text, refusal);
  EXPECT_TRUE(messages.fileDialogs().empty());
  EXPECT_TRUE(outNames().empty());

  messages.clear();
  pages::cmdProfile登録_Click(*top, 1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, refusal);
  EXPECT_EQ(project().ProfileCount, 2);
}

// The title box refuses the field separator "｜" as the header's title box does, with its warning
// and the focus on the box, before anything is asked for, written or registered.
TEST_F(FilterExport, ATitleWithTheFieldSeparatorIsRefusedAsTheHeaderRefusesIt) {
  addRoads(2, 400, 0.25);
  showFilterPage();
  clickFilter(0, 0, "50", "");
  clickRoad();
  QLineEdit* title = page().txtTitle移動平均;
  title->setText(QStringLiteral("P1｜B"));
  const std::string refusal =
      "プロファイルのタイトル文字列に  \"｜\" (0x8162) は使用できません。\n\n確認してください。";
  whenChoiceAsked({0, 1}, 0);
  for (QPushButton* command : {top->cmdMakeErd[0], top->cmdProfile登録[1]}) {
    page().lstFilter->setFocus();
    messages.clear();
    press(command);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, refusal);
    EXPECT_EQ(messages.last().title, "プロファイルデータ不正");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(top->focusWidget(), title);
    EXPECT_EQ(title->selectedText(), title->text());
  }
  EXPECT_TRUE(messages.fileDialogs().empty());
  EXPECT_TRUE(outNames().empty());
  EXPECT_EQ(project().ProfileCount, 2);
}

TEST(FilterExportTitle, TheReferenceTitleIsReplacedExactlyWhereItOccurs) {
  struct Case {
    const char* text;
    const char* reference;
    const char* own;
    const char* expected;
  };
  const Case cases[] = {
      {"RouteA_MAHP10m", "RouteA", "RouteB", "RouteB_MAHP10m"},
      {"RouteA_MAHP10m", "routea", "RouteB", "RouteA_MAHP10m"},
      {"A-A", "A", "B", "B-B"},
      {"plain", "", "RouteB", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(exporting::filterErdTitle(c.text, c.reference, c.own), c.expected);
}

// ---- Octave bands ----

TEST(OctaveExportTable, UntickedBandsStayEmptyAndTheSumsFollowTheLists) {
  graph::gAxisView = {};
  setSums({1, 3, 3}, {3, 4});
  const core::typProfileAnalysis a = smallAnalysis();
  std::array<bool, 10> ticked{};
  ticked[3] = ticked[4] = true;
  // KP decreasing: ascending KP, values from the last point.
  EXPECT_EQ(exporting::octaveCsvLines(smallHeader(), a, 2, ticked),
            (std::vector<std::string>{
                "Distance(KP), OCT-1(mm), OCT-2(mm), OCT-3(mm), OCT-4(mm), OCT-5(mm), OCT-6(mm), OCT-7(mm), OCT-8(mm), "
                "OCT-9(mm), OCT-合算(mm), OCT-長波長(mm), OCT-短波長(mm)",
                "1.99950, , , 2.30000000, 2.40000000, , , , , , 4.70000000, 2.30000000, 4.70000000",
                "2.00000, , , 1.30000000, 1.40000000, , , , , , 2.70000000, 1.30000000, 2.70000000"}));
  ticked = {};
  ticked[2] = true;
  graph::gAxisView.KP位置表示 = 1;
  EXPECT_EQ(exporting::octaveCsvLines(smallHeader(), a, 2, ticked)[1],
            "0.00000, , 1.20000000, , , , , , , , 1.20000000, 0.00000000, 0.00000000");
  graph::gAxisView = {};
  core::gGeneral = {};
}

class OctaveExport : public ExportTest {
 protected:
  mainwindow::OctavePage& page() { return *top->page3; }
  void tick(std::initializer_list<int> bands) {
    for (int b = 1; b <= 9; ++b) page().chkOct[b - 1]->setChecked(false);
    for (int b : bands) page().chkOct[b - 1]->setChecked(true);
  }
  void run() { exporting::cmdMakeErd_Click(*top, 1); }
};

TEST_F(OctaveExport, ErdFilesPerTickedBandThenTheThreeSums) {
  addRoads(2, 512, 0.25);
  setSums({1, 2, 3}, {5, 6});
  select(page().lstプロファイル分解, {1});
  tick({2, 5});
  top->optExport[2]->setChecked(true);
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"P2_Octave2_@.ERD", "P2_Octave5_@.ERD", "P2_Octave合算値_@.ERD",
                                                  "P2_Octave短波長_@.ERD", "P2_Octave長波長_@.ERD"}));
  const core::typProfileAnalysis& a = analysisOf(2);
  const core::typERDHeader band5 = readOut("P2_Octave5_@.ERD");
  const core::typERDHeader sum = readOut("P2_Octave合算値_@.ERD");
  const core::typERDHeader longWave = readOut("P2_Octave長波長_@.ERD");
  EXPECT_EQ(band5.Title, "P2 Octave 5");
  EXPECT_EQ(sum.Title, "P2 Octave 2,5");
  EXPECT_EQ(longWave.Title, "P2 Octave 長波長");
  EXPECT_EQ(readOut("P2_Octave短波長_@.ERD").Title, "P2 Octave 短波長");
  ASSERT_EQ(sum.NumSamples, 512);
  for (size_t j : {1u, 300u, 512u}) {
    EXPECT_NEAR(band5.Elevations[j], a.OctaveBands[5].Values[j], 1e-6);
    EXPECT_NEAR(sum.Elevations[j], a.OctaveBands[2].Values[j] + a.OctaveBands[5].Values[j], 1e-6);
    // The stored long-wave sum covers every listed band, ticked or not.
    EXPECT_NEAR(longWave.Elevations[j], a.LongWaveSum.Values[j], 1e-6);
  }
  EXPECT_EQ(messages.last().text, "ERD形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
}

TEST_F(OctaveExport, SumsOnlyCsvAndATemplateWithoutTheBandToken) {
  addRoads(2, 512, 0.25);
  select(page().lstプロファイル分解, {0, 1});
  tick({3});
  top->optExport[3]->setChecked(true);
  writeSettings("[FileExportName]\nOctave=$(PROFILENAME)$\n");
  chooseOut();
  run();
  // Three sums per profile under one template name: numbered, none lost.
  EXPECT_EQ(outNames(),
            (std::vector<std::string>{"P1(001).ERD", "P1(002).ERD", "P1.ERD", "P2(001).ERD", "P2(002).ERD", "P2.ERD"}));
  EXPECT_EQ(readOut("P2(002).ERD").Title, "P2 Octave 短波長");

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  top->optExport[4]->setChecked(true);
  writeSettings("[FileExportName]\nOctave=$(PROFILENAME)$_Octave$(OctaveNum)$\n");
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"P1_Octave.CSV", "P2_Octave.CSV"}));
  EXPECT_EQ(outLines("P1_Octave.CSV").size(), 513u);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
}

TEST_F(OctaveExport, NoTickedBandWarnsBeforeAskingForAFolder) {
  addRoads(1, 512, 0.25);
  select(page().lstプロファイル分解, {0});
  tick({});
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "バンド別表示が１個も指定されていません。\n\nファイル出力を中止します。");
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_TRUE(messages.fileDialogs().empty());
  // Nothing selected ends quietly.
  select(page().lstプロファイル分解, {});
  tick({1});
  run();
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_TRUE(messages.fileDialogs().empty());
}

// ---- Band-wise reduction ----

TEST(BandReductionExportTable, HeaderNamesTheLinesAndColumnsMixReducedAndOctaveBands) {
  exporting::ReductionLines lines;
  lines.count = 2;
  lines.has[3] = lines.has[4] = true;
  lines.value[3] = 0.5;
  lines.value[4] = 1;
  EXPECT_EQ(exporting::bandReductionCsvHeader("Distance(KP)", lines),
            "Distance(KP), OCT-1, OCT-2, OCT-3(0.500)(mm), OCT-4(1.000)(mm), OCT-5, OCT-6, OCT-7, OCT-8, OCT-9, "
            "OCT-合算(mm), OCT-長波長(mm), OCT-短波長(mm)");

  graph::gAxisView = {};
  graph::gAxisView.KP位置表示 = 1;
  graph::gAxisView.X軸反転 = 1;
  setSums({4, 4, 1, 12}, {3});
  const std::vector<std::string> table = exporting::bandReductionCsvLines(smallHeader(), smallAnalysis(), 2, lines);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].substr(0, 19), "Distance(m), OCT-1,");
  // Reversed axis: the last point first; bands 3 and 4 reduced, the others octave bands. The long
  // list names band 4 twice and band 12, which selects nothing.
  EXPECT_EQ(table[1],
            "0.50000, 2.10000000, 2.20000000, 3.20000000, 4.20000000, 2.50000000, 2.60000000, 2.70000000, "
            "2.80000000, 2.90000000, 25.20000000, 6.30000000, 3.20000000");
  EXPECT_EQ(table[2].substr(0, 21), "0.00000, 1.10000000, ");
  graph::gAxisView = {};
  core::gGeneral = {};
}

class BandReductionExport : public ExportTest {
 protected:
  mainwindow::BandReductionPage& page() { return *top->page4; }
  void lines(std::initializer_list<const char*> texts) {
    int b = 0;
    for (int k = 0; k < 9; ++k) page().txt_バンド別低減ライン[k]->clear();
    for (const char* text : texts) page().txt_バンド別低減ライン[b++]->setText(QString::fromUtf8(text));
  }
  void computed(std::initializer_list<int> rows) {
    select(page().lstバンド別低減, rows);
    top->setNeedsRedraw(4, true);
    pages::ReDraw_バンド別低減(*top);
    messages.clear();
  }
  void run() { exporting::cmdMakeErd_Click(*top, 2); }
};

TEST_F(BandReductionExport, ReadingTheLines) {
  lines({"", " abc ", " 0.5 ", "1"});
  const exporting::ReductionLines read = exporting::readReductionLines(page().txt_バンド別低減ライン);
  EXPECT_EQ(read.count, 2);
  EXPECT_FALSE(read.has[1] || read.has[2] || read.has[5]);
  EXPECT_TRUE(read.has[3] && read.has[4]);
  EXPECT_EQ(read.value[3], 0.5);
}

TEST_F(BandReductionExport, CsvNamesLoseTheWordOctaveFromTheTemplateOnly) {
  struct Case {
    const char* templ;
    const char* profile;
    const char* expected;
  };
  const Case cases[] = {
      {"$(PROFILENAME)$_Octave$(OctaveNum)$", "P1", "P1_"},
      {"OCTAVE_$(profilename)$", "P1", "_P1"},
      {"$(PROFILENAME)$_octave", "myOctave", "myOctave_"},
      {"$(PROFILENAME)$", "Octave", "Octave"},
  };
  for (const Case& c : cases) {
    writeSettings(std::string("[FileExportName]\nバンド別低減=") + c.templ + "\n");
    exporting::ExportRun run(*top, 2);
    run.readTemplate();
    EXPECT_EQ(exporting::bandReductionCsvName(run, c.profile), c.expected) << c.templ;
  }
}

TEST_F(BandReductionExport, ErdLayoutsWriteTheirFilesInOrderWithTheirTitles) {
  addRoads(1, 512, 0.25);
  setSums({1, 2, 3, 4}, {5, 6, 7, 8, 9});
  lines({"", "", "0.3", "1"});
  computed({0});
  const core::typProfileAnalysis& a = analysisOf(1);
  top->optExport[5]->setChecked(true);
  chooseOut();
  run();
  EXPECT_EQ(outNames(),
            (std::vector<std::string>{"P1_バンド別低減_Octave3_@.ERD", "P1_バンド別低減_Octave4_@.ERD",
                                      "P1_バンド別低減_Octave合算値_@.ERD", "P1_バンド別低減_Octave短波長_@.ERD",
                                      "P1_バンド別低減_Octave長波長_@.ERD"}));
  EXPECT_EQ(readOut("P1_バンド別低減_Octave4_@.ERD").Title, "P1 バンド別低減 4-Octave=1.00mm");
  EXPECT_EQ(readOut("P1_バンド別低減_Octave短波長_@.ERD").Title, "P1 バンド別低減(短波長)");
  const core::typERDHeader sum = readOut("P1_バンド別低減_Octave合算値_@.ERD");
  const core::typERDHeader longWave = readOut("P1_バンド別低減_Octave長波長_@.ERD");
  EXPECT_EQ(sum.Title, "P1 バンド別低減 3,4");
  EXPECT_EQ(longWave.Title, "P1 バンド別低減(長波長)");
  for (size_t j : {1u, 256u, 512u}) {
    EXPECT_NEAR(sum.Elevations[j], a.BandReduction[3].Values[j] + a.BandReduction[4].Values[j], 1e-6);
    EXPECT_NEAR(longWave.Elevations[j],
                a.OctaveBands[1].Values[j] + a.OctaveBands[2].Values[j] + a.BandReduction[3].Values[j] +
                    a.BandReduction[4].Values[j],
                1e-6);
  }

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  top->optExport[6]->setChecked(true);
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"P1_バンド別低減_Octave合算値_@.ERD"}));
  EXPECT_EQ(messages.last().text, "ERD形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
}

// What the two ERD options write, as their tool tips say: "全オクターブと合算値を出力" a file for every
// octave (each band cut to its line) and the sum, with the long-wave and short-wave sums besides;
// "合算値のみを出力" the sum alone. The expected values are the octave bands cut lobe by lobe.
TEST_F(BandReductionExport, EachErdOptionWritesWhatItsToolTipSays) {
  addRoads(1, 512, 0.25);
  setSums({1, 2, 3}, {6, 7, 8, 9});
  lines({"1.5", "1.2", "0.9", "0.6", "0.3", "0.2", "0.1", "0.05", "0.02"});
  const double line[10] = {0, 1.5, 1.2, 0.9, 0.6, 0.3, 0.2, 0.1, 0.05, 0.02};
  computed({0});
  const core::typProfileAnalysis& a = analysisOf(1);
  std::vector<std::vector<double>> cut(10);
  std::vector<double> sum(513, 0.0), longSum(513, 0.0), shortSum(513, 0.0);
  for (int b = 1; b <= 9; ++b) {
    cut[b] = testing_support::lobesCutToTheLine(a.OctaveBands[b].Values, 512, line[b]);
    for (int j = 1; j <= 512; ++j) {
      sum[j] += cut[b][j];
      if (b <= 3) longSum[j] += cut[b][j];
      if (b >= 6) shortSum[j] += cut[b][j];
    }
  }
  auto expectElevations = [&](const std::string& file, const std::vector<double>& values) {
    SCOPED_TRACE(file);
    const core::typERDHeader h = readOut(file);
    ASSERT_EQ(h.Elevations.size(), 513u);
    for (int j = 1; j <= 512; ++j) ASSERT_NEAR(h.Elevations[j], values[j], 1e-6) << j;
  };

  EXPECT_EQ(top->optExport[5]->toolTip(), QStringLiteral("全オクターブと合算値を出力"));
  top->optExport[5]->setChecked(true);
  chooseOut();
  Q_EMIT top->cmdMakeErd[2]->clicked();
  std::vector<std::string> names;
  for (int b = 1; b <= 9; ++b) names.push_back("P1_バンド別低減_Octave" + std::to_string(b) + "_@.ERD");
  for (const char* kind : {"合算値", "長波長", "短波長"}) names.push_back(std::string("P1_バンド別低減_Octave") + kind + "_@.ERD");
  std::sort(names.begin(), names.end());
  ASSERT_EQ(outNames(), names);
  for (int b = 1; b <= 9; ++b) expectElevations("P1_バンド別低減_Octave" + std::to_string(b) + "_@.ERD", cut[b]);
  expectElevations("P1_バンド別低減_Octave合算値_@.ERD", sum);
  expectElevations("P1_バンド別低減_Octave長波長_@.ERD", longSum);
  expectElevations("P1_バンド別低減_Octave短波長_@.ERD", shortSum);

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  EXPECT_EQ(top->optExport[6]->toolTip(), QStringLiteral("合算値のみを出力"));
  top->optExport[6]->setChecked(true);
  chooseOut();
  Q_EMIT top->cmdMakeErd[2]->clicked();
  ASSERT_EQ(outNames(), (std::vector<std::string>{"P1_バンド別低減_Octave合算値_@.ERD"}));
  expectElevations("P1_バンド別低減_Octave合算値_@.ERD", sum);
}

TEST_F(BandReductionExport, CsvTableOfAProfileWithDecreasingKp) {
  addRoads(1, 512, 0.25);
  project().Profiles[1].ERDHeader.StartKP = 1.0;
  project().Profiles[1].ERDHeader.KPDirection = 1;
  lines({"", "", "", "", "0.2"});
  computed({0});
  top->optExport[7]->setChecked(true);
  chooseOut();
  run();
  const std::vector<std::string> table = outLines("P1_バンド別低減_@.CSV");
  ASSERT_EQ(table.size(), 513u);
  EXPECT_EQ(table[0].substr(0, 43), "Distance(KP), OCT-1, OCT-2, OCT-3, OCT-4, O");
  EXPECT_NE(table[0].find("OCT-5(0.200)(mm), OCT-6,"), std::string::npos);
  const core::typProfileAnalysis& a = analysisOf(1);
  // Ascending KP from the start KP less the profile's length, holding the last point first.
  const std::string first = "0.87225, " + core::FormatNumber(a.OctaveBands[1].Values[512], "0.00000000") + ", ";
  EXPECT_EQ(table[1].substr(0, first.size()), first);
  EXPECT_EQ(table[512].substr(0, 9), "1.00000, ");
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
}

TEST_F(BandReductionExport, NoLineWarnsBeforeAnythingElse) {
  for (auto texts : {std::initializer_list<const char*>{}, {"abc", " ", "x1"}}) {
    messages.clear();
    lines(texts);
    run();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "バンド別低減ライン値が１個も指定されていません。\n\nファイル出力を中止します。");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_TRUE(messages.fileDialogs().empty());
  }
}

// ---- A profile that cannot be written ----

// A profile whose file cannot be written does not stop a page's export: the other profiles are
// written, and the profile is named at the end with the system's reason. Here a folder stands at
// the name that P2's first file takes from the page's template. Each page is run first, as the user
// runs it before its export button can be pressed.
TEST_F(ExportTest, AProfileThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
  addRoads(3, 512, 0.25);
  setSums({1, 2}, {8, 9});
  const std::vector<int> all{0, 1, 2};
  struct Case {
    const char* page;
    int button;
    const char* kind;
    const char* fileNameTemplate;
    std::function<void()> prepare;
    const char* blocked;
    std::vector<std::string> written;  // besides the folder in the way
    const char* form;
  };
  const Case cases[] = {
      {"filter",
       0,
       "Filter",
       "$(PROFILENAME)$",
       [&] {
         top->setCurrentPage(2);
         chooseFilter(0, 2, "30", "3");
         runPage(top->page2->lstFilter, {0}, top->page2->cmdGo_フィルター処理);
         whenChoiceAsked(all, 1);
       },
       "P2.CSV",
       {"P1.CSV", "P3.CSV"},
       "CSV"},
      {"octave",
       1,
       "Octave",
       "$(PROFILENAME)$_$(OctaveNum)$",
       [&] {
         top->setCurrentPage(3);
         for (int b = 1; b <= 9; ++b) top->page3->chkOct[b - 1]->setChecked(b == 3);
         runPage(top->page3->lstプロファイル分解, {0, 1, 2}, top->page3->cmdGo_OctBand);
         top->optExport[3]->setChecked(true);
       },
       "P2_合算値.ERD",
       {"P1_合算値.ERD", "P1_短波長.ERD", "P1_長波長.ERD", "P3_合算値.ERD", "P3_短波長.ERD", "P3_長波長.ERD"},
       "ERD"},
      {"band-wise reduction",
       2,
       "バンド別低減",
       "$(PROFILENAME)$",
       [&] {
         top->setCurrentPage(4);
         mainwindow::BandReductionPage& page = *top->page4;
         for (int k = 0; k < 9; ++k)
           page.txt_バンド別低減ライン[k]->setText(k == 2 ? QStringLiteral("0.3") : QString());
         runPage(page.lstバンド別低減, {0, 1, 2}, page.cmdGo_バンド別低減);
         top->optExport[7]->setChecked(true);
       },
       "P2.CSV",
       {"P1.CSV", "P3.CSV"},
       "CSV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out + "/" + c.blocked);
    writeShippedSettingsWith(c.kind, c.fileNameTemplate);
    messages.clear();
    c.prepare();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    chooseOut();
    pressExport(c.button);

    std::vector<std::string> expected = c.written;
    expected.push_back(c.blocked);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outNames(), expected);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "データ保存");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text,
              std::string(c.form) + "形式で以下のフォルダに保存しました。 \n\n保存先：" + out +
                  "\n\n次のプロファイルは書き出せませんでした。\n\nプロファイル名：P2\n"
                  "ファイルを作成できませんでした。（Write error: Is a directory）\nファイル名：" +
                  out + "/" + c.blocked);
  }
}
