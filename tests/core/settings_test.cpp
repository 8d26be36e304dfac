/*
 * Tests the settings readers against INI files written in CP932 into temporary work folders:
 * GetIni and GetIniPath for single values, ReadGeneral for the general section and the two colour
 * palettes, and Get表示オプション for comma-separated display options. Also covered are
 * putEvaluationLength for the title token, the 前回値 store and the text forms of a colour. The
 * expectations use gAppPath and gUserLocalPath as the folders that $(AppPath) and $(UserLocalPath)
 * stand for.
 */
#include "core/settings.h"

#include "core/app_globals.h"
#include "core/text_routines.h"
#include "core/work_folders.h"
#include "platform/cp932.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Writes an INI file from UTF-8 text in the CP932 form the program reads.
std::string writeIni(const std::string& path, const std::string& utf8) {
  // The optional is dereferenced, so every text written here must have a CP932 form.
  return writeFile(path, *platform::tryToCp932(utf8));
}

}  // namespace

TEST(GetIni, EmptyValuesCountAsAbsentAndLongValuesAreCut) {
  testing_support::WorkFolders folders;
  const std::string file =
      writeIni(folders.app("a.ini"), "[S]\r\nempty=\r\nblank=   \r\nk= v \r\nlong=" + std::string(300, 'x') +
                                         "\r\nj=" + std::string(130, 'x') + "測定\r\n");
  std::string value = "left over";
  // A false return also clears the output, so "left over" does not survive.
  EXPECT_FALSE(GetIni(file, "S", "empty", value));
  EXPECT_EQ(value, "");
  // A value of blanks is trimmed to nothing and counts as absent.
  EXPECT_FALSE(GetIni(file, "S", "blank", value));
  EXPECT_FALSE(GetIni(file, "S", "missing", value));
  EXPECT_FALSE(GetIni(folders.app("missing.ini"), "S", "k", value));
  // Section and key lookups ignore case, and " v " is trimmed to "v".
  ASSERT_TRUE(GetIni(file, "s", "K", value));
  EXPECT_EQ(value, "v");
  ASSERT_TRUE(GetIni(file, "S", "long", value));
  EXPECT_EQ(value, std::string(254, 'x'));  // the 255-character buffer
  ASSERT_TRUE(GetIni(file, "S", "j", value));
  // The CP932 value is returned as UTF-8 text.
  EXPECT_EQ(value, std::string(130, 'x') + "測定");
}

TEST(GetIniPath, TrimsAndExpandsThePlaceholders) {
  testing_support::WorkFolders folders;
  const std::string file =
      writeIni(folders.app("KORVELPREC.ini"), "[Paths]\r\nsample = $(AppPath)/Sample \r\nwork=$(UserLocalPath)\r\n");
  // The value is trimmed first, and then $(AppPath) is replaced by gAppPath.
  EXPECT_EQ(GetIniPath(file, "Paths", "sample"), gAppPath + "/Sample");
  EXPECT_EQ(GetIniPath(file, "Paths", "work"), gUserLocalPath);
  EXPECT_EQ(GetIniPath(file, "Paths", "missing"), "");
  EXPECT_EQ(GetIniPath(folders.app("missing.ini"), "Paths", "sample"), "");
  EXPECT_EQ(GetIniPath(gAppPath, "Paths", "sample"), "");  // a folder is no settings file
}

TEST(ReadGeneral, ReadsTheGeneralSectionAndThePalettes) {
  testing_support::WorkFolders folders;
  writeIni(folders.app("KORVELPREC.ini"),
           "[General]\r\nDebugLevel=2\r\nSplushTime= 3 \r\nCSV出力プロファイル数制限=5\r\n"
           "長波長合算Octave=1, 2, 10, a, 3\r\n短波長合算Octave=9,8\r\n");
  // Palette 1 has no Color-2 and a two-field Color-3. Palette 2 has out-of-range, non-integer and
  // four-field colours.
  writeIni(folders.app("Default.ini"),
           "[ColorPalette_プロファイル分析]\r\nnumColor=3\r\nColor-1=255, 0, 0\r\nColor-3=255, 0\r\n"
           "[ColorPalette_補修形状検討]\r\nnumColor=3\r\nColor-1=40000, -5, 99999999999\r\nColor-2=x, 1.5, 2.5\r\n"
           "Color-3=0,0,255,7\r\n");
  ReadGeneral();
  EXPECT_EQ(gGeneral.DebugLevel, 2);
  EXPECT_EQ(gGeneral.SplushTime, 3);
  EXPECT_EQ(gGeneral.CSV出力プロファイル数制限, 5);
  EXPECT_EQ(gGeneral.長波長合算OctaveCount, 3);
  EXPECT_EQ(gGeneral.長波長合算Octave, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(gGeneral.短波長合算OctaveCount, 2);
  EXPECT_EQ(gGeneral.短波長合算Octave, (std::vector<int>{0, 9, 8}));
  EXPECT_EQ(gPaletteCount1, 3);
  // The second colour is missing (black); a colour of two fields takes blue 255.
  EXPECT_EQ(gPalette1, (std::vector<int>{0, RGB(255, 0, 0), 0, RGB(255, 0, 255)}));
  // Components beyond the Integer range do not stop the reading; they are limited to 0..255.
  EXPECT_EQ(gPaletteCount2, 3);
  // For Color-1, 40000 and 99999999999 become 255 and -5 becomes 0. For Color-2, "x" reads 0 and
  // both 1.5 and 2.5 round to 2. For Color-3, the fourth field is ignored.
  EXPECT_EQ(gPalette2, (std::vector<int>{0, RGB(255, 0, 255), RGB(0, 2, 2), RGB(0, 0, 255)}));
}

TEST(ReadGeneral, APaletteCountTheSectionCannotHoldLeavesThePaletteEmpty) {
  testing_support::WorkFolders folders;
  writeIni(folders.app("KORVELPREC.ini"), "[General]\r\n");
  // The largest Long once asked for 8 GB and looped for ever; one colour more than the section has
  // key lines is refused as well, while a count the lines back keeps its black tail.
  for (const char* count : {"2147483647", "4"}) {
    SCOPED_TRACE(count);
    writeIni(folders.app("Default.ini"), std::string("[ColorPalette_プロファイル分析]\r\nnumColor=") + count +
                                             "\r\nColor-1=1, 2, 3\r\nColor-2=4, 5, 6\r\n"
                                             "[ColorPalette_補修形状検討]\r\nnumColor=3\r\nColor-1=1, 1, 1\r\n"
                                             "Color-9=9, 9, 9\r\n");
    // The count starts at 5 so that the reset to 0 is visible.
    gPaletteCount1 = 5;
    ReadGeneral();
    // A refused count leaves the palette with only element 0.
    EXPECT_EQ(gPaletteCount1, 0);
    EXPECT_EQ(gPalette1.size(), 1u);
    EXPECT_EQ(gPaletteCount2, 3);
    // The second section has three key lines and numColor 3, so it is read. Color-9 lies past the
    // count, and the missing Color-2 and Color-3 stay black.
    EXPECT_EQ(gPalette2, (std::vector<int>{0, RGB(1, 1, 1), 0, 0}));
  }
}

TEST(ReadGeneral, MissingFilesGiveTheDefaults) {
  testing_support::WorkFolders folders;
  // Values other than the defaults are set first so that each reset is visible.
  gGeneral.DebugLevel = 7;
  gPaletteCount1 = 9;
  // The file exists but has no General section, so every value falls back to its default.
  writeIni(folders.app("KORVELPREC.ini"), "[Other]\r\nDebugLevel=2\r\n");
  ReadGeneral();
  EXPECT_EQ(gGeneral.DebugLevel, 0);
  EXPECT_EQ(gGeneral.SplushTime, 0);
  EXPECT_EQ(gGeneral.CSV出力プロファイル数制限, 0);
  EXPECT_EQ(gGeneral.長波長合算OctaveCount, 0);
  // An empty octave list still keeps its element 0.
  EXPECT_EQ(gGeneral.長波長合算Octave.size(), 1u);
  EXPECT_EQ(gGeneral.短波長合算OctaveCount, 0);
  EXPECT_EQ(gPaletteCount1, 0);
  EXPECT_EQ(gPaletteCount2, 0);
  // Text that is not a number, and a number beyond the range, both read as 0.
  writeIni(folders.app("KORVELPREC.ini"), "[General]\r\nDebugLevel=abc\r\nSplushTime=99999999999\r\n");
  ReadGeneral();
  EXPECT_EQ(gGeneral.DebugLevel, 0);
  EXPECT_EQ(gGeneral.SplushTime, 0);
}

TEST(Get表示オプション, ParsesCaptionsRangeAndPresence) {
  testing_support::WorkFolders folders;
  writeIni(folders.app("KORVELPREC.ini"),
           "[IRI_表示オプション]\r\n"
           "10m連続=距離, IRI(mm/m) , 10m連続IRI 評価長$(評価値)$m,1,-50,50\r\n"
           "10m固定=Title only,,,\r\n"
           "100m固定=Word\r\n"
           "200m固定=\"a,b\",\"\"\"q\"\"\",c,0,1,2,extra,fields\r\n"
           "1-Oct=x,y,z,abc,lo,1e3\r\n"
           "2-Oct=x,y,z,99999999999,1,2\r\n"
           "3-Oct=\r\n");
  struct Row {
    const char* key;
    bool present;
    std::string c1, c2, c3;
    bool fixed;
    double lo, hi;
  };
  // Fields are trimmed. "1" sets FixedRange, and "abc" or "0" clears it. "a,b" keeps its comma
  // inside quotes, and a doubled quote reads as one. Fields past the seventh are ignored. "lo"
  // reads as 0 and "1e3" as 1000.
  const Row rows[] = {
      {"10m連続", true, "距離", "IRI(mm/m)", "10m連続IRI 評価長$(評価値)$m", true, -50, 50},
      {"10m固定", true, "Title only", "", "", false, 0, 0},
      {"100m固定", true, "Word", "", "", false, 0, 0},
      {"200m固定", true, "a,b", "\"q\"", "c", false, 1, 2},
      {"1-Oct", true, "x", "y", "z", false, 0, 1000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    typGraphOption option;
    // Presetting the range fields shows that a present key overwrites them, even when it holds
    // fewer fields.
    option.FixedRange = true;
    option.RangeMin = option.RangeMax = 9;
    Get表示オプション("IRI_表示オプション", r.key, option);
    EXPECT_EQ(option.Present, r.present);
    EXPECT_EQ(option.Caption1, r.c1);
    EXPECT_EQ(option.Caption2, r.c2);
    EXPECT_EQ(option.Caption3, r.c3);
    EXPECT_EQ(option.FixedRange, r.fixed);
    EXPECT_EQ(option.RangeMin, r.lo);
    EXPECT_EQ(option.RangeMax, r.hi);
  }
  // An absent or empty key leaves the option not present and its other fields as they were.
  for (const char* key : {"3-Oct", "4-Oct"}) {
    // The field order is Present, Caption1 to Caption3, FixedRange, RangeMin and RangeMax.
    typGraphOption option{true, "a", "b", "c", true, 1, 2};
    Get表示オプション("IRI_表示オプション", key, option);
    EXPECT_FALSE(option.Present);
    EXPECT_EQ(option.Caption3, "c");
    EXPECT_TRUE(option.FixedRange);
  }
  // A fixed-range field beyond the Long range stops the reading without an error escaping.
  typGraphOption option;
  testing_support::MessageRecorder recorder;
  // The captions before the overflowing field are still kept, and no message is shown.
  EXPECT_NO_THROW(Get表示オプション("IRI_表示オプション", "2-Oct", option));
  EXPECT_TRUE(option.Present);
  EXPECT_EQ(option.Caption3, "z");
  EXPECT_EQ(recorder.count(), 0u);
}

// Every occurrence in the title takes the length; the axis captions and other spellings stay.
TEST(PutEvaluationLength, ReplacesEveryTokenOfTheTitleOnly) {
  struct Row {
    const char* title;
    double length;
    const char* want;
  };
  // Only the whole token with its closing "$" is replaced: "$(評価値)" without it stays. 10.0 is
  // written as "10", and two adjacent tokens give "200200".
  const Row rows[] = {
      {"評価長 $(評価値)$m", 10.0, "評価長 10m"},
      {"$(評価値)$m ($(評価値)$)", 12.5, "12.5m (12.5)"},
      {"$(評価値)$$(評価値)$", 200, "200200"},
      {"$(評価値)$ $(評価値)", 20, "20 $(評価値)"},
      {"no token", 10, "no token"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    // The axis captions carry the token too, to show that they are left alone.
    typGraphOption option{true, "$(評価値)$", "$(評価値)$", r.title, false, 0, 0};
    putEvaluationLength(option, r.length);
    EXPECT_EQ(option.Caption3, r.want);
    EXPECT_EQ(option.Caption1, "$(評価値)$");
    EXPECT_EQ(option.Caption2, "$(評価値)$");
  }
}

TEST(LastValues, WriteFoldsAndReadExpandsThePlaceholders) {
  testing_support::WorkFolders folders;
  const std::string file = folders.root("Resource/前回値.ini");
  // Reading before the file exists gives "" and does not create the file.
  EXPECT_EQ(Read前回値("CommonDialogPath", "ERDファイル追加"), "");  // before the file exists
  EXPECT_FALSE(std::filesystem::exists(file));
  Write前回値("CommonDialogPath", "ERDファイル追加", gAppPath + "/Sample");
  Write前回値("CommonDialogPath", "CSVファイル保存", gUserLocalPath + "/Project");
  // " , " is trimmed to "," when read back.
  Write前回値("インポートウィザード", "区切り文字", " , ");
  Write前回値("CommonDialogPath", "プロジェクト読込みフォルダ", "/elsewhere/測定～データ");
  const std::string bytes = readFile(file);
  // Paths under the program or work folder are stored with the placeholder, in CP932 with CR LF.
  EXPECT_NE(bytes.find(*platform::tryToCp932("ERDファイル追加=$(AppPath)/Sample\r\n")), std::string::npos);
  EXPECT_NE(bytes.find(*platform::tryToCp932("CSVファイル保存=$(UserLocalPath)/Project\r\n")), std::string::npos);
  // The section name is matched without regard to case.
  EXPECT_EQ(Read前回値("commondialogpath", "ERDファイル追加"), gAppPath + "/Sample");
  EXPECT_EQ(Read前回値("CommonDialogPath", "CSVファイル保存"), gUserLocalPath + "/Project");
  EXPECT_EQ(Read前回値("インポートウィザード", "区切り文字"), ",");
  // A path outside both folders is kept as written, including a character that has a CP932 form.
  EXPECT_EQ(Read前回値("CommonDialogPath", "プロジェクト読込みフォルダ"), "/elsewhere/測定～データ");
  EXPECT_EQ(Read前回値("CommonDialogPath", "missing"), "");
  // The stored folder follows the program folder when it moves.
  gAppPath = "/opt/moved";
  // The stored $(AppPath) is expanded at read time, so the path follows the new gAppPath.
  EXPECT_EQ(Read前回値("CommonDialogPath", "ERDファイル追加"), "/opt/moved/Sample");
}

TEST(Colours, TextFormsOfAColour) {
  // A missing field reads as 255: " 255, 0 " gives blue 255, and "1" gives green and blue 255.
  EXPECT_EQ(colourFromText(" 255, 0 "), RGB(255, 0, 255));
  EXPECT_EQ(colourFromText("10,20,30"), RGB(10, 20, 30));
  EXPECT_EQ(colourFromText("1"), RGB(1, 255, 255));
  // Fields that are present but empty read as 0.
  EXPECT_EQ(colourFromText(",,"), RGB(0, 0, 0));
  // The text form joins the three components with ", ".
  EXPECT_EQ(colourToText(RGB(255, 0, 128)), "255, 0, 128");
}
