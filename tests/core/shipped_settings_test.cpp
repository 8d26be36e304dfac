// The settings and defaults files shipped beside the program hold every section and key the
// program reads, in CP932 with CR LF.
#include "core/calc_conditions.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/work_folders.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;

namespace {

// The shipped files copied into a temporary program folder.
class ShippedSettings : public testing::Test {
 protected:
  // Copies both shipped files into the program folder of the test's work folders, so the readers
  // see the real content while anything they write stays in the temporary tree.
  void SetUp() override {
    for (const char* name : {"KORVELPREC.ini", "Default.ini"})
      std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, folders_.app(name));
  }
  // As a member, it is set up before SetUp runs and torn down after the test.
  testing_support::WorkFolders folders_;
};

// Builds the nine keys prefix + k + "-Oct" + suffix for k = 1 to 9, such as "IRI_3-Oct".
std::vector<std::string> bandKeys(const std::string& prefix, const std::string& suffix = "") {
  std::vector<std::string> keys;
  for (int k = 1; k <= 9; ++k) keys.push_back(prefix + std::to_string(k) + "-Oct" + suffix);
  return keys;
}

}  // namespace

TEST_F(ShippedSettings, AreCp932WithCrLf) {
  for (const char* name : {"KORVELPREC.ini", "Default.ini"}) {
    SCOPED_TRACE(name);
    // The bytes are read from the source files, not from the copies.
    const std::string bytes = testing_support::readFile(std::string(RESOURCES_DIR) + "/" + name);
    ASSERT_FALSE(bytes.empty());
    // Every line feed must follow a carriage return.
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
      }
    }
    const std::string text = platform::fromCp932(bytes);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);  // no byte that is not CP932
    // Converting back must give the same bytes, so nothing is lost in the round trip.
    EXPECT_EQ(*platform::tryToCp932(text), bytes);
  }
}

TEST_F(ShippedSettings, GeneralSectionAndPalettes) {
  ReadGeneral();
  EXPECT_EQ(gGeneral.DebugLevel, 0);
  EXPECT_GT(gGeneral.SplushTime, 0);
  EXPECT_EQ(gGeneral.CSV出力プロファイル数制限, 0);
  EXPECT_EQ(gGeneral.長波長合算Octave, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(gGeneral.短波長合算Octave, (std::vector<int>{0, 5, 6, 7, 8, 9}));
  // Both palettes must have 10 colours plus element 0.
  for (const auto& [count, palette] : {std::pair{gPaletteCount1, gPalette1}, std::pair{gPaletteCount2, gPalette2}}) {
    EXPECT_EQ(count, 10);
    ASSERT_EQ(palette.size(), 11u);
    for (int k = 1; k <= count; ++k) EXPECT_NE(palette[k], RGB(255, 255, 255)) << k;  // every colour written
  }
}

TEST_F(ShippedSettings, DefaultGroupsHoldTheReferenceValues) {
  // InitCalcCond fills g計算条件 from the copied defaults.
  InitCalcCond();
  const typCalcCond& c = g計算条件;
  EXPECT_EQ(c.LongCutOff, 50);
  EXPECT_EQ(c.ShortCutOff, 10);
  // The two IRI parameter groups must hold the same values.
  for (const typIRIParam* p : {&c.IRI, &c.補修IRI}) {
    EXPECT_EQ(p->KtMs, 653.0);
    EXPECT_EQ(p->KsMs, 63.3);
    EXPECT_EQ(p->CsMs, 6.0);
    EXPECT_EQ(p->MuMs, 0.15);
    EXPECT_EQ(p->Speed, 80.0);
    EXPECT_EQ(p->InitFilter, 11.0);
    EXPECT_EQ(p->PowerWeighting, 0);
    EXPECT_EQ(p->EvalLength, 10.0);
  }
  for (const typBandLine* band : {&c.Band, &c.補修Band, &c.ScreeningBand})
    for (int k = 1; k <= 9; ++k) {
      // Every band value from 1 to 9 is kUnset in all three band lines.
      EXPECT_EQ(band->Value[k], kUnset);
      EXPECT_NE(band->Color[k], 0xFFFFFF);  // the band colour list is written
    }
  EXPECT_EQ(c.BandLineColor, RGB(255, 0, 255));
  EXPECT_EQ(c.BandAppliedColor, RGB(0, 255, 0));
  EXPECT_EQ(c.補修BandLineColor, RGB(255, 0, 255));
  EXPECT_EQ(c.補修BandAppliedColor, RGB(0, 255, 0));
  EXPECT_EQ(c.補修3波長Long, 51.2);
  EXPECT_EQ(c.補修3波長Short, 6.4);
  EXPECT_EQ(c.Screening3波長Long, 51.2);
  EXPECT_EQ(c.Screening3波長Short, 6.4);
}

TEST_F(ShippedSettings, EveryPageHasItsDisplayOptions) {
  // These are the base keys of each section; band keys are added below.
  std::vector<std::pair<std::string, std::vector<std::string>>> sections = {
      {"プロファイル_表示オプション", {"Profile"}},
      {"フィルター_表示オプション", {"Profile"}},
      {"プロファイル分解_表示オプション", {"Profile", "合算バンド"}},
      {"バンド別低減_表示オプション", {"Profile", "低減合算"}},
      {"PSD_表示オプション", {"PSD_波長", "PSD_周波数", "PSD比_波長", "PSD比_周波数"}},
      {"IRI_表示オプション", {"10m連続", "10m固定", "100m固定", "200m固定"}},
      {"補修形状検討_3波分解_表示オプション", {"Graph01", "Graph02", "Graph03", "Graph04", "Graph05", "Graph06"}},
      {"補修形状検討_M波_表示オプション",
       {"Profile1", "Profile2", "IRI", "厚さ変化_Graph01", "厚さ変化_Graph02", "厚さ変化_Graph03"}},
      {"補修形状検討_S波_表示オプション", {"Profile", "IRI"}},
      {"補修形状検討_理想形状案_表示オプション", {"Profile", "IRI"}},
      {"スクリーニング_表示オプション", {"Graph01", "Graph02", "Graph03", "Graph04"}},
  };
  for (auto& [section, keys] : sections) {
    // Each 補修形状検討 section except 3波分解 gains nine Profile_ and nine IRI_ band keys: the M波 section
    // has 6 + 18 = 24 keys and the other two have 2 + 18 = 20 each.
    for (const std::string& prefix : {std::string("Profile_"), std::string("IRI_")})
      if (section.starts_with("補修形状検討_") && section.find("3波分解") == std::string::npos)
        for (const std::string& key : bandKeys(prefix)) keys.push_back(key);
    // プロファイル分解 and バンド別低減 have 2 + 9 = 11 keys each, and IRI has 4 + 9 = 13.
    if (section.starts_with("プロファイル分解") || section.starts_with("バンド別") || section.starts_with("IRI"))
      for (const std::string& key : bandKeys("")) keys.push_back(key);
  }
  size_t total = 0;
  for (const auto& [section, keys] : sections)
    for (const std::string& key : keys) {
      SCOPED_TRACE(section + " / " + key);
      typGraphOption option;
      Get表示オプション(section, key, option);
      EXPECT_TRUE(option.Present);
      EXPECT_FALSE(option.Caption3.empty());
      // No shipped option fixes its range.
      EXPECT_FALSE(option.FixedRange);
      ++total;
    }
  // The sum matches the key counts built above and guards against a section or key being skipped.
  EXPECT_EQ(total, 1u + 1 + 11 + 11 + 4 + 13 + 6 + 24 + 20 + 20 + 4);
  // The IRI titles carry the evaluation-length token their pages replace.
  typGraphOption option;
  Get表示オプション("IRI_表示オプション", "100m固定", option);
  EXPECT_NE(option.Caption3.find("$(評価値)$"), std::string::npos);
  for (int k = 1; k <= 9; ++k) {
    std::string value;
    // Each PSD band must also have its own colour key.
    EXPECT_TRUE(GetIni(settingsFilePath(), "PSD_表示オプション", std::to_string(k) + "-Oct_Color", value)) << k;
  }
}

TEST_F(ShippedSettings, ExportNamesConvergenceLimitsAndRepairPlan) {
  const std::string settings = settingsFilePath();
  // iniKeys lists the key names of the section as they stand in the file.
  const std::vector<std::string> keys = platform::iniKeys(settings, "FileExportName");
  for (const char* key : {"相互相関", "統計値", "Filter", "Octave", "PSD", "IRI", "バンド別低減", "3波分解", "短波長",
                          "中波長", "理想形状"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  // The three-wavelength key keeps its trailing blank.
  const std::string text = platform::fromCp932(testing_support::readFile(settings));
  // The raw text is searched because the trailing blank of the key is part of the shipped line.
  EXPECT_NE(text.find("\r\n3波分解 =\r\n"), std::string::npos);
  // GetIniPath is used here for plain values because it returns trimmed text.
  EXPECT_EQ(GetIniPath(settings, "収束判定値", "最大収束回数"), "10");
  EXPECT_EQ(GetIniPath(settings, "収束判定値", "標準偏差比"), "1.1");
  EXPECT_EQ(GetIniPath(settings, "補修計画", "距離近傍表示色"), "0.05, 255, 0, 0");
}
