// The exports of the octave decomposition, band-wise reduction and PSD pages with a profile of one
// sample among those chosen: the others are written and it is named at the end with its length and
// what the computation needs; chosen alone, it is named before any dialog and nothing is asked.
#include "export_fixture.h"

namespace {

using namespace testing_support;

const std::string kOneSplit =
    "プロファイル名：one\n短すぎるため、オクターブ分解できません。\nオクターブ分解には 0.25 m "
    "以上の長さが必要です（このプロファイルは 0 m）。";
const std::string kOnePsd =
    "プロファイル名：one\n短すぎるため、PSDを計算できません。\nPSDの計算には 0.25 m "
    "以上の長さが必要です（このプロファイルは 0 m）。";
const std::string kNothingToWrite = "選択したプロファイルはどれも計算できないため、ファイル出力を中止します。\n\n";

class ShortProfileExports : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    // The pages draw their profile pane, after which they offer their export.
    writeSettings(
        "[プロファイル分解_表示オプション]\r\nProfile=距離,高さ,プロファイル,0,0,0\r\n"
        "[バンド別低減_表示オプション]\r\nProfile=距離,高さ,プロファイル,0,0,0\r\n");
    addShortProfileSet();
  }

  std::string saved(const char* form) const {
    return std::string(form) + "形式で以下のフォルダに保存しました。 \n\n保存先：" + out +
           "\n\n次のプロファイルは書き出せませんでした。\n\n";
  }
};

TEST_F(ShortProfileExports, OctaveBandsOfTheOthersAreWrittenAndTheOneSampleProfileNamed) {
  mainwindow::OctavePage& page = *top->page3;
  top->setCurrentPage(3);
  for (int b = 1; b <= 9; ++b) page.chkOct[b - 1]->setChecked(b == 5);
  choose(page.lstプロファイル分解, {kOne, kTwo});
  press(page.cmdGo_OctBand);
  messages.clear();
  chooseOut();
  press(top->cmdMakeErd[1]);
  EXPECT_EQ(outNames(), (std::vector<std::string>{"two_Octave5_@.ERD", "two_Octave合算値_@.ERD",
                                                  "two_Octave短波長_@.ERD", "two_Octave長波長_@.ERD"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, saved("ERD") + kOneSplit);
  EXPECT_EQ(readOut("two_Octave5_@.ERD").NumSamples, 2);

  // Chosen alone, with the graphs not drawn so that the export is offered: named before the dialog.
  top->chkDispGrp->setChecked(true);
  choose(page.lstプロファイル分解, {kOne});
  press(page.cmdGo_OctBand);
  EXPECT_EQ(messages.count(), 1u);
  press(top->cmdMakeErd[1]);
  EXPECT_EQ(messages.fileDialogs().size(), 1u);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().text, kNothingToWrite + kOneSplit);
  EXPECT_EQ(messages.last().title, "警告");
}

TEST_F(ShortProfileExports, ReducedBandsOfTheOthersAreWrittenAndTheOneSampleProfileNamed) {
  mainwindow::BandReductionPage& page = *top->page4;
  top->setCurrentPage(4);
  page.txt_バンド別低減ライン[4]->setText(QStringLiteral("0.5"));
  top->optExport[7]->setChecked(true);  // CSV
  choose(page.lstバンド別低減, {kThree, kOne});
  press(page.cmdGo_バンド別低減);
  messages.clear();
  chooseOut();
  press(top->cmdMakeErd[2]);
  EXPECT_EQ(outNames(), std::vector<std::string>{"three_バンド別低減_@.CSV"});
  EXPECT_EQ(outLines("three_バンド別低減_@.CSV").size(), 4u);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, saved("CSV") + kOneSplit);

  top->chkDispGrp->setChecked(true);
  choose(page.lstバンド別低減, {kOne});
  press(page.cmdGo_バンド別低減);
  messages.clear();
  press(top->cmdMakeErd[2]);
  EXPECT_EQ(messages.fileDialogs().size(), 1u);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, kNothingToWrite + kOneSplit);
}

// The PSD export, per profile and as the ratio against the first profile it can take.
TEST_F(ShortProfileExports, SpectraAndRatiosOfTheOthersAreWrittenAndTheOneSampleProfileNamed) {
  mainwindow::PsdPage& page = *top->page5;
  top->setCurrentPage(5);
  choose(page.lstPSD, {kOne, kRoad1, kRoad2});
  messages.clear();
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  press(top->cmdMakeErd[3]);
  EXPECT_EQ(outNames(), (std::vector<std::string>{"[road1]_PSD_(001).CSV", "[road2]_PSD_(001).CSV"}));
  ASSERT_EQ(messages.count(), 1u);
  const std::string psdSaved =
      "CSVファイルを保存しました。 \n\n保存先：" + out + "\n\n次のプロファイルは書き出せませんでした。\n\n";
  EXPECT_EQ(messages.last().text, psdSaved + kOnePsd);

  // The combined table of the others.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  messages.clear();
  whenFormatAsked(2, "frmファイル出力形式");
  messages.chooseFiles({out + "/PSD.CSV"});
  press(top->cmdMakeErd[3]);
  EXPECT_EQ(outNames(), std::vector<std::string>{"PSD.CSV"});
  EXPECT_EQ(outLines("PSD.CSV")[0], "\"road1\",,,\"road2\",,");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, psdSaved + kOnePsd);
  EXPECT_EQ(messages.last().title, "データ保存");

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  page.chkPSD比->setChecked(true);
  messages.clear();
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  press(top->cmdMakeErd[3]);
  EXPECT_EQ(outNames(), std::vector<std::string>{"[road1_vs_road2]_PSD比_(001).CSV"});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, psdSaved + kOnePsd);

  // Two, three and 41 samples have spectra, smoothed too.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  page.chkPSD比->setChecked(false);
  page.txt_平滑化処理->setText(QStringLiteral("3"));
  page.chk平滑化->setChecked(true);
  choose(page.lstPSD, {kTen, kTwo, kThree});
  messages.clear();
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  press(top->cmdMakeErd[3]);
  EXPECT_EQ(outNames(),
            (std::vector<std::string>{"[ten]_PSD平滑化_(001).CSV", "[three]_PSD平滑化_(001).CSV",
                                      "[two]_PSD平滑化_(001).CSV"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "CSVファイルを保存しました。 \n\n保存先：" + out);

  choose(page.lstPSD, {kOne});
  messages.clear();
  const size_t dialogs = messages.fileDialogs().size();
  press(top->cmdMakeErd[3]);
  EXPECT_EQ(messages.fileDialogs().size(), dialogs);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, kNothingToWrite + kOnePsd);
}

// After the IRI page's run over the whole set, its export writes the roads' tables, in both layouts,
// and names each profile too short for the length, as the run named it; nothing of theirs is
// written.
TEST_F(ShortProfileExports, IriTablesOfTheRoadsAreWrittenAndTheProfilesTooShortNamed) {
  writeSettings("[IRI_表示オプション]\r\n10m連続=距離,IRI,10m連続,0,0,0\r\n");
  layOut();
  mainwindow::IriPage& page = *top->page6;
  top->setCurrentPage(6);
  page.txt_IRI評価値->setText(QStringLiteral("10"));
  choose(page.lstIRI, {kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
  press(page.cmdGo_IRI);
  ASSERT_EQ(messages.count(), 1u);
  const std::string named = messages.last().text.substr(messages.last().text.find("\n\n"));

  messages.clear();
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  press(top->cmdMakeErd[4]);
  std::vector<std::string> expected;
  for (const char* road : {"road1", "road2"})
    for (const char* kind : {"100m固定", "10m固定", "10m連続", "200m固定"})
      expected.push_back(std::string(road) + "_IRI(" + kind + ")_@.CSV");
  EXPECT_EQ(outNames(), expected);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out +
                                      "\n\n次の表は書き出せませんでした。" + named);

  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  messages.clear();
  whenFormatAsked(2, "frmファイル出力形式_IRI");
  chooseOut();
  press(top->cmdMakeErd[4]);
  const std::vector<std::string> names = outNames();
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& name : names) {
    const std::vector<std::string> lines = outLines(name);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("ten"), std::string::npos) << name << ": " << lines[0];
    EXPECT_NE(lines[0].find("road2"), std::string::npos) << name << ": " << lines[0];
  }
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find(named), std::string::npos) << messages.last().text;
}

}  // namespace
