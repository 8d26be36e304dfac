/*
 * Tests for the calculation defaults kept in Default.ini. InitCalcCond fills g計算条件 from the file,
 * or from built-in values when the file is empty or absent. Read規定値(n) and Write規定値(n) move one
 * numbered group between its section and a gDef global. Each test first creates a WorkFolders, so
 * the file sits under core::gAppPath. Each test writes its input through writeDefaults and reads
 * the result through defaultsText, both in CP932.
 */
#include "core/calc_conditions.h"

#include "core/text_routines.h"
#include "core/work_folders.h"
#include "platform/cp932.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// White is 0xFFFFFF in either byte order, and it is the colour every unset band line is expected
// to keep.
constexpr int kWhite = 0xFFFFFF;

std::string writeDefaults(const std::string& utf8) {
  // The dereference needs the text to have a CP932 form, which every input below has.
  return writeFile(core::gAppPath + "/Default.ini", *platform::tryToCp932(utf8));
}

std::string defaultsText() { return platform::fromCp932(readFile(core::gAppPath + "/Default.ini")); }

// Bands run 1 to 9, and slot 0 is never checked; a band group without lines holds kUnset with
// white in each slot.
void expectNoLines(const typBandLine& band) {
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(band.Value[k], kUnset) << k;
    EXPECT_EQ(band.Color[k], kWhite) << k;
  }
}

}  // namespace

TEST(CalcConditions, EmptyOrMissingDefaultsGiveTheBuiltInValues) {
  testing_support::WorkFolders folders;
  // Each pass removes the file at its end, so the second pass finds none and must still give the
  // same values.
  for (const bool fileExists : {true, false}) {
    SCOPED_TRACE(fileExists ? "empty Default.ini" : "no Default.ini");
    if (fileExists) writeDefaults("");
    // The fields are set to nonzero values first, so the checks show that InitCalcCond resets
    // them: IRI短区間 back to 0 and EvalLength back to 10.
    g計算条件 = typCalcCond{};
    g計算条件.IRI短区間 = 1;
    g計算条件.IRI.EvalLength = 25;
    InitCalcCond();
    const typCalcCond& c = g計算条件;
    EXPECT_EQ(c.LongCutOff, 50);
    EXPECT_EQ(c.ShortCutOff, 10);
    for (const typIRIParam* p : {&c.IRI, &c.補修IRI}) {
      EXPECT_EQ(p->Speed, 0.0);
      EXPECT_EQ(p->KsMs, 0.0);
      EXPECT_EQ(p->CsMs, 0.0);
      EXPECT_EQ(p->MuMs, 0.0);
      EXPECT_EQ(p->KtMs, 0.0);
      EXPECT_EQ(p->InitFilter, 0.0);
      EXPECT_EQ(p->PowerWeighting, 0);
      EXPECT_EQ(p->EvalLength, 10.0);
    }
    expectNoLines(c.Band);
    expectNoLines(c.補修Band);
    expectNoLines(c.ScreeningBand);
    EXPECT_EQ(c.BandLineColor, RGB(255, 0, 255));
    EXPECT_EQ(c.BandAppliedColor, RGB(0, 255, 0));
    EXPECT_EQ(c.補修BandLineColor, RGB(255, 0, 255));
    EXPECT_EQ(c.補修BandAppliedColor, RGB(0, 255, 0));
    EXPECT_EQ(c.補修3波長Long, 51.2);
    EXPECT_EQ(c.補修3波長Short, 6.4);
    EXPECT_EQ(c.Screening3波長Long, 51.2);
    EXPECT_EQ(c.Screening3波長Short, 6.4);
    EXPECT_EQ(c.IRI短区間, 0);
    std::filesystem::remove(folders.app("Default.ini"));
  }
}

TEST(CalcConditions, CutOffsRoundHalvesToEven) {
  testing_support::WorkFolders folders;
  const std::tuple<const char*, const char*, int, int> rows[] = {
      {"12.5", "13.5", 12, 14}, {"abc", " 7 ", 0, 7}, {"1e20", "-2.5", 50, -2}};
  for (const auto& [longText, shortText, wantLong, wantShort] : rows) {
    SCOPED_TRACE(longText);
    writeDefaults(std::string("[移動平均パラメータ]\r\nLongCutOffWavelength=") + longText +
                  "\r\nShortCutOffWavelength=" + shortText + "\r\n");
    // Group 1 reads only the cut-offs, into gDefCutOff.
    Read規定値(1);
    EXPECT_EQ(gDefCutOff.LongCutOff, wantLong);
    EXPECT_EQ(gDefCutOff.ShortCutOff, wantShort);
  }
}

TEST(CalcConditions, ReadsEveryGroupFromItsSection) {
  testing_support::WorkFolders folders;
  writeDefaults(
      "[IRI解析パラメータ]\r\nSpeed=80\r\nKsMs=63.3\r\nCsMs=6.0\r\nMuMs=0.15\r\nKtMs=653\r\nInitFilter=x\r\n"
      "PowerWeighting=1\r\n"
      "[補修形状検討_IRI解析パラメータ]\r\nSpeed=60\r\n"
      "[プロファイル分解_バンド別低減ラインパラメータ]\r\n1-Oct=1.5\r\n2-Oct=0\r\n3-Oct=1a\r\n4-Oct=\r\n5-Oct= -2 \r\n"
      "[バンド別色分けリスト]\r\n1-Oct=10, 20\r\n2-Oct=40000, 0, 0\r\n9-Oct=1,2,3\r\n"
      "[プロファイル分解_表示オプション]\r\n低減ライン値の表示色=0, 0, 255\r\n"
      "[補修形状検討_表示オプション]\r\n低減ライン値適用後のグラフ表示色=1,2,3\r\n"
      "[補修形状検討_3波長境界値]\r\n長波側境界値=40\r\n"
      "[スクリーニング_バンド別低減ラインパラメータ]\r\n9-Oct=3.25\r\n"
      "[スクリーニング_3波長境界値]\r\n短波側境界値=3.2\r\n");
  InitCalcCond();
  const typCalcCond& c = g計算条件;
  EXPECT_EQ(c.IRI.Speed, 80.0);
  EXPECT_EQ(c.IRI.KsMs, 63.3);
  EXPECT_EQ(c.IRI.CsMs, 6.0);
  EXPECT_EQ(c.IRI.MuMs, 0.15);
  EXPECT_EQ(c.IRI.KtMs, 653.0);
  // "x" yields 0 rather than leaving the previous value.
  EXPECT_EQ(c.IRI.InitFilter, 0.0);  // not a number
  EXPECT_EQ(c.IRI.PowerWeighting, 1);
  EXPECT_EQ(c.補修IRI.Speed, 60.0);
  EXPECT_EQ(c.補修IRI.KsMs, 0.0);
  // Band values: a number is a line (0 included); a letter or an empty value is none.
  EXPECT_EQ(c.Band.Value[1], 1.5);
  EXPECT_EQ(c.Band.Value[2], 0.0);
  EXPECT_EQ(c.Band.Value[3], kUnset);
  EXPECT_EQ(c.Band.Value[4], kUnset);
  EXPECT_EQ(c.Band.Value[5], -2.0);
  EXPECT_EQ(c.Band.Color[1], RGB(10, 20, 255));  // a colour of two fields has blue 255
  EXPECT_EQ(c.Band.Color[2], RGB(255, 0, 0));    // beyond 32767: 255, and the reading goes on
  EXPECT_EQ(c.Band.Color[3], kWhite);
  EXPECT_EQ(c.Band.Color[9], RGB(1, 2, 3));
  EXPECT_EQ(c.補修Band.Color[9], RGB(1, 2, 3));  // every band group takes the one colour list
  EXPECT_EQ(c.ScreeningBand.Value[9], 3.25);
  EXPECT_EQ(c.ScreeningBand.Value[1], kUnset);
  EXPECT_EQ(c.BandLineColor, RGB(0, 0, 255));
  EXPECT_EQ(c.BandAppliedColor, RGB(0, 255, 0));
  // The 補修 options give only the applied colour, so the line colour keeps its magenta default.
  EXPECT_EQ(c.補修BandLineColor, RGB(255, 0, 255));
  EXPECT_EQ(c.補修BandAppliedColor, RGB(1, 2, 3));
  EXPECT_EQ(c.補修3波長Long, 40.0);
  EXPECT_EQ(c.補修3波長Short, 6.4);
  // Only the short boundary is given for screening, so the long one stays at 51.2.
  EXPECT_EQ(c.Screening3波長Long, 51.2);
  EXPECT_EQ(c.Screening3波長Short, 3.2);
  // PowerWeighting keeps its previous value when its key is absent.
  writeDefaults("[IRI解析パラメータ]\r\nSpeed=70\r\n");
  // Group 2 reads the IRI parameters into gDefIRI, and the file now has no PowerWeighting key.
  Read規定値(2);
  EXPECT_EQ(gDefIRI.Speed, 70.0);
  EXPECT_EQ(gDefIRI.PowerWeighting, 1);
  Read規定値(0);  // outside 1..10: nothing
  Read規定値(11);
  EXPECT_EQ(gDefIRI.Speed, 70.0);
}

TEST(CalcConditions, WritingABandGroupKeepsTheOthers) {
  testing_support::WorkFolders folders;
  // The file starts with a comment line, a group 3 section and an unrelated [Other] section, which
  // the write must leave as they are.
  writeDefaults("; defaults\r\n[プロファイル分解_バンド別低減ラインパラメータ]\r\n1-Oct=9\r\n\r\n[Other]\r\nx=1\r\n");
  Read規定値(3);
  const typBandLine group3 = gDefBand;
  // Value k is k × 1.25, so 3 gives 3.75, and band 4 is left unset to show how an empty value is
  // written.
  for (int k = 1; k <= 9; ++k) gDef補修Band.Value[k] = k == 4 ? kUnset : k * 1.25;
  // Group 5 writes the 補修 band values with five decimals, and the unset band 4 as an empty value.
  Write規定値(5);
  const std::string text = defaultsText();
  EXPECT_NE(
      text.find("[補修形状検討_バンド別低減ラインパラメータ]\r\n1-Oct=1.25000\r\n2-Oct=2.50000\r\n3-Oct=3.75000\r\n"
                "4-Oct=\r\n5-Oct=6.25000\r\n"),
      std::string::npos);
  // A position of 0 means the earlier text still opens the file unchanged, with the new section
  // placed after it.
  EXPECT_EQ(
      text.find("; defaults\r\n[プロファイル分解_バンド別低減ラインパラメータ]\r\n1-Oct=9\r\n\r\n[Other]\r\nx=1\r\n"),
      0u);
  Read規定値(5);
  EXPECT_EQ(gDef補修Band.Value[3], 3.75);
  EXPECT_EQ(gDef補修Band.Value[4], kUnset);  // written empty, read back unset
  Read規定値(3);
  EXPECT_EQ(gDefBand.Value, group3.Value);  // group 3 untouched
}

TEST(CalcConditions, WritesColoursBoundariesAndTheScreeningGroups) {
  testing_support::WorkFolders folders;
  writeDefaults("");
  // Group 4 takes the line colour first and the applied colour second, written as "r, g, b".
  gDefBandColor = {RGB(1, 2, 3), RGB(255, 0, 128)};
  gDef補修3波長 = {40.0, 3.2};
  for (int k = 1; k <= 9; ++k) gDefScreeningBand.Value[k] = k == 1 ? 0.5 : kUnset;
  gDefScreening3波長 = {25.6, 1.6};
  // The groups are 4 for colours, 7 for the 補修 boundaries, 9 for the screening bands and 10 for
  // the screening boundaries.
  for (const int group : {4, 7, 9, 10}) Write規定値(group);
  const std::string text = defaultsText();
  EXPECT_NE(text.find("低減ライン値の表示色=1, 2, 3\r\n低減ライン値適用後のグラフ表示色=255, 0, 128\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[補修形状検討_3波長境界値]\r\n長波側境界値=40.00000\r\n短波側境界値=3.20000\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[スクリーニング_バンド別低減ラインパラメータ]\r\n1-Oct=0.50000\r\n2-Oct=\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[スクリーニング_3波長境界値]\r\n長波側境界値=25.60000\r\n短波側境界値=1.60000\r\n"),
            std::string::npos);
  // Both globals are cleared before reading back, so the checked values can only come from the
  // file.
  gDefScreeningBand = typBandLine{};
  gDefScreening3波長 = typDef3波長{0, 0};
  Read規定値(9);
  Read規定値(10);
  EXPECT_EQ(gDefScreeningBand.Value[1], 0.5);
  EXPECT_EQ(gDefScreeningBand.Value[2], kUnset);
  EXPECT_EQ(gDefScreening3波長.LongSide, 25.6);
  EXPECT_EQ(gDefScreening3波長.ShortSide, 1.6);
  // An unset boundary is written as an empty value and read back unset, not as 0.
  gDefScreening3波長 = {kUnset, 1.6};
  Write規定値(10);
  EXPECT_NE(defaultsText().find("[スクリーニング_3波長境界値]\r\n長波側境界値=\r\n"), std::string::npos);
  gDefScreening3波長 = typDef3波長{0, 0};
  Read規定値(10);
  EXPECT_EQ(gDefScreening3波長.LongSide, kUnset);
  EXPECT_EQ(gDefScreening3波長.ShortSide, 1.6);
  // Groups 1, 2 and 8 (and numbers outside the ten) write nothing.
  const std::string before = readFile(folders.app("Default.ini"));
  // The cut-offs are changed in memory, so a group 1 write, if it happened, would change the file.
  gDefCutOff = {12, 3};
  for (const int group : {0, 1, 2, 8, 11}) Write規定値(group);
  EXPECT_EQ(readFile(folders.app("Default.ini")), before);
}
