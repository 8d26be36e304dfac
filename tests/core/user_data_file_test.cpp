/*
 * Tests the user data file reader and writer, funReadUserData and funWriteUserData, on whole files
 * written inside a WorkFolders work root. The helpers build projects, M-wave study items and
 * calculation conditions as 1-based arrays whose slot 0 is left empty. FixedClock pins the [DATE]
 * line, so a written file can be compared byte for byte with CP932 text built by cp932Text. The
 * tests cover the full written layout, a write-read-write round trip, older and damaged files, the
 * version gate, limits on names and counts, and how failures are reported. Each read runs under a
 * MessageRecorder, which counts the messages shown and keeps the last one.
 */
#include "core/user_data_file.h"

#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/text_file.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"
#include "work_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;
using testing_support::MessageRecorder;
using testing_support::readFile;
using testing_support::WorkFolders;
using testing_support::writeFile;

namespace {

// Fixes the clock for the [DATE] line.
class FixedClock {
 public:
  // Installs a clock override that returns 2024/05/06 07:08:09 and keeps the override that was in
  // effect before, so the [DATE] line of every file written in this scope is "2024/05/06
  // 07:08:09".
  FixedClock() : previous_(setClockOverride([] { return LocalDateTime{2024, 5, 6, 7, 8, 9}; })) {}
  // Puts the earlier override back on scope exit, so a test that stops at a failed ASSERT still
  // leaves the clock as it found it for later tests.
  ~FixedClock() { setClockOverride(previous_); }

 private:
  // The override that setClockOverride handed back, returned to it in the destructor.
  std::function<LocalDateTime()> previous_;
};

// Joins lines into CP932 bytes. It builds the expected contents of written files and also the
// hand-made input files that the read tests parse.
std::string cp932Text(const std::vector<std::string>& lines) {
  // The success flag set by joinCp932Lines is not checked here.
  bool ok = true;
  return platform::joinCp932Lines(lines, ok);
}

// Builds a 1-based typRepairAux with one exclusion flag per point and one user adjustment per
// valley. For example, lists({0, 1, 0}, {12.4, -99999.0}) gives PointCount 3 with
// Points[2].Excluded = 1, and ValleyCount 2 with Valleys[1].UserAdjustment = 12.4.
typRepairAux lists(std::vector<std::uint8_t> flags, std::vector<double> values) {
  typRepairAux aux;
  aux.PointCount = static_cast<int>(flags.size());
  // One slot more than the input, because index 0 stays unused and the data starts at 1.
  aux.Points.resize(flags.size() + 1);
  for (size_t j = 0; j < flags.size(); ++j) aux.Points[j + 1].Excluded = flags[j];
  aux.ValleyCount = static_cast<int>(values.size());
  aux.Valleys.resize(values.size() + 1);
  for (size_t j = 0; j < values.size(); ++j) aux.Valleys[j + 1].UserAdjustment = values[j];
  return aux;
}

// A study item with fixed extremes and plan data. The plan argument sets ThicknessMode, which
// decides whether the item counts as a plan in the repair-plan range section.
typMWaveStudy studyItem(const std::string& name, bool plan) {
  typMWaveStudy item;
  item.Name = name;
  // In WritesTheDocumentedLayout these extremes are written to [M波検討データ] as "3,0,1,0" and
  // "2,12,-99999". The study section writes 12.4 as 12, while the range section keeps 12.4.
  item.Extremes = lists({0, 1, 0}, {12.4, -99999.0});
  item.Plan.ThicknessMode = plan;
  // The plan's own marks: two points, the first one excluded, and one valley of -0.5. The plan
  // section writes them as "2,1,0" and "1,-1", and -1.0 is what reads back.
  item.Plan.MarkedPlanPoints = lists({1, 0}, {-0.5});
  item.Plan.EqualInterval = 1;
  item.Plan.PlanLong2 = 2;
  item.Plan.PlanLong3 = 3;
  // Written with four decimals, as 12.5000, in the plan line.
  item.Plan.Interval = 12.5;
  // The comma inside the text makes the writer quote this field: "\"計画, A\"".
  item.Plan.Texts[0] = "計画, A";
  return item;
}

// Fills only the file name, full path, route, comment and DateSerial measure date. FileType keeps
// its default, which the layout test shows written as 0.
typProfile profile(const std::string& fileName, const std::string& fullPath, const std::string& route,
                   const std::string& comment, int date) {
  typProfile p;
  p.FileName = fileName;
  p.FullPath = fullPath;
  p.Info.RouteName = route;
  p.Info.Comment = comment;
  p.Info.MeasureDate = date;
  return p;
}

// The conditions used by most tests. The eighth value of each IRI row never appears in the
// expected [IRI] lines, which end at the power weighting.
typCalcCond conditions() {
  typCalcCond c;
  c.LongCutOff = 50;
  c.ShortCutOff = 3;
  c.IRI = {80, 63.3, 6, 0.15, 653, 0.25, 0, 10};
  // 0.333333 is the Mu/Ms field and is written with five decimals, as 0.33333, which is what reads
  // back. 12345.6789 is Kt/Ms; it is written as 12345.67890 and reads back exactly.
  c.補修IRI = {49.5, 1.125, 2.5, 0.333333, 12345.6789, 5, 1, 10};
  return c;
}

// Three profiles with Japanese names, commas and quotes, line breaks and M-wave items.
typProject sampleProject(const WorkFolders& folders) {
  // This file lies under the work root, so the writer stores its path with the $(UserLocalPath)
  // prefix, and the reader expands the prefix again.
  const std::string existing = writeFile(folders.root("Project/Profile/測定１.ERD"), "ERDFILEV2.00\r\n");
  typProject project;
  // Profiles are 1-based, so three profiles need four slots.
  project.ProfileCount = 3;
  project.Profiles.resize(4);
  // The route and the comment hold commas, double quotes and a line break. The layout test shows
  // that a line break is stored as "｜".
  project.Profiles[1] =
      profile("測定１.ERD", existing, "国道１号, 上り", "雨天\n路面\"湿潤\", 再測定予定", DateSerial(2023, 11, 30));
  // This profile's file lies outside the work root, in a folder whose name holds a space, so its
  // absolute path is kept.
  const std::string elsewhere = writeFile(folders.file("other folder/a b.ERD"), "ERDFILEV2.00\r\n");
  project.Profiles[2] = profile("a b.ERD", elsewhere, "R2", "", DateSerial(1999, 1, 1));
  // The third profile has no full path, file type 1, a comment ending in a line break, and a
  // leap-day date.
  project.Profiles[3] = profile("c.erd", "", "", "最後の行\n", DateSerial(2024, 2, 29));
  project.Profiles[3].FileType = 1;
  auto& items = project.Profiles[1].Analysis.RepairStudy.StudyItems;
  items.Count = 2;
  // Slot 0 is a blank item. The second item's name starts with "*", which uLineInput treats as a
  // comment mark, yet the round trip below expects the name back unchanged.
  items.Items = {typMWaveStudy{}, studyItem("[厚]検討, 1", false), studyItem("*計画案", true)};
  return project;
}

}  // namespace

// Checks every line of a one-profile file, from the header block through the M-wave sections to
// the filter and IRI sections.
TEST(UserDataFile, WritesTheDocumentedLayout) {
  WorkFolders folders;
  FixedClock clock;
  typProject project;
  project.ProfileCount = 1;
  project.Profiles.resize(2);
  project.Profiles[1] = profile("P1.ERD", "", "国道１号", "一行目\n二行目", DateSerial(2023, 11, 30));
  project.Profiles[1].Analysis.RepairStudy.StudyItems.Count = 1;
  project.Profiles[1].Analysis.RepairStudy.StudyItems.Items = {typMWaveStudy{}, studyItem("[厚]A", false)};
  const std::string file = folders.root("Project/User.dat");
  // The writer is given an existing folder; writing into a folder that does not exist fails (see
  // WriteFailuresAreReportedAndKeepTheOldFile).
  std::filesystem::create_directories(folders.root("Project"));
  ASSERT_TRUE(funWriteUserData(file, project, conditions()));

  // Separator lines are one asterisk followed by 79 hyphens, 80 characters in all.
  const std::string hyphens = "*" + std::string(79, '-');
  const std::string iriComment =
      "'   Speed, Ks/Ms, Cs/Ms, Mu/Ms, Kt/Ms, Initialization distance for a custom filter, Power "
      "weighting(=0:ARS/=1:RMS)";
  // Worked values: the profile count is right-aligned in a 10-wide field ("         1") and the
  // file type in a 5-wide one ("    0"). The study section holds the item count, then "name,flag",
  // then the point count and flags, then the valley count and values. IRI values have five
  // decimals.
  const std::vector<std::string> expected = {
      hyphens,
      "*         veltrane",
      hyphens,
      "*  コメント行：",
      "*              ① 行頭1文字が半角アスタリスク(*)の場合はコメント行とする",
      "*              ② 行頭1文字が半角リテラル(')の場合はコメント行とする",
      "*              ③ 空白行の場合はコメント行とする",
      hyphens,
      "[VER]",
      "1.0.0",
      "",
      "[DATE]",
      "2024/05/06 07:08:09",
      "",
      hyphens,
      "*    プロファイル・緒元",
      hyphens,
      "[PROFILE_NUM]",
      "' プロファイル数",
      "         1",
      "",
      "[PROFILE_INFO]",
      "' NO.( 1 ) : 読み込みファイルタイプ(=0:ERD形式/=1:PMSファイル形式),  読み込みファイル名, "
      "読み込みフルパスファイル名, "
      "路線名, 計測日, コメント",
      "    0, P1.ERD, , 国道１号, 2023/11/30 00:00:00, 一行目｜二行目",
      "",
      hyphens,
      "*    M波・検討データ",
      hyphens,
      "[M波検討データ]",
      "1",
      "[厚]A,0",
      "3,0,1,0",
      "2,12,-99999",
      hyphens,
      "*    M波・補修計画",
      hyphens,
      "[M波補修計画データ]",
      "1",
      "[厚]A,0,1,2,3,12.5000,\"計画, A\"",
      "2,1,0",
      "1,-1",
      hyphens,
      "*    計算計算条件",
      hyphens,
      "[FILTER]",
      "'   Long CutOff Wavelength, Short CutOff Wavelength",
      "    50,      3",
      "",
      "[IRI]",
      iriComment,
      "       80.00000,        63.30000,         6.00000,         0.15000,       653.00000,         0.25000,      0",
      "",
      "[補修形状検討_IRI]",
      iriComment,
      "       49.50000,         1.12500,         2.50000,         0.33333,     12345.67890,         5.00000,      1",
      ""};
  // readFile returns raw bytes, so the comparison covers the CP932 encoding as well as the text.
  EXPECT_EQ(readFile(file), cp932Text(expected));
}

// Writes a project, reads it back and writes it again, expecting identical bytes; then checks each
// field that was read.
TEST(UserDataFile, WriteReadWriteGivesTheSameBytes) {
  WorkFolders folders;
  FixedClock clock;
  const std::string file = folders.root("Project/User.dat");
  const typProject project = sampleProject(folders);
  ASSERT_TRUE(funWriteUserData(file, project, conditions()));
  const std::string first = readFile(file);
  // A path under the work root is stored relative to $(UserLocalPath), not as the temporary
  // folder's absolute path.
  EXPECT_NE(first.find("$(UserLocalPath)/Project/Profile/"), std::string::npos);

  typProject read;
  typCalcCond readConditions;
  MessageRecorder messages;
  // A clean file must read without showing any message.
  ASSERT_TRUE(funReadUserData(file, read, readConditions));
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_TRUE(funWriteUserData(file, read, readConditions));
  // Equal bytes show that nothing is lost or reformatted on the round trip. This includes the
  // [DATE] line, because the clock is fixed.
  EXPECT_EQ(readFile(file), first);

  // What was read back.
  EXPECT_EQ(read.VersionMajor, 1);
  ASSERT_EQ(read.ProfileCount, 3);
  ASSERT_EQ(read.Profiles.size(), 4u);
  const typProfile& p1 = read.Profiles[1];
  EXPECT_EQ(p1.FileName, "測定１.ERD");
  // The $(UserLocalPath) prefix is expanded back to the current work root.
  EXPECT_EQ(p1.FullPath, folders.root("Project/Profile/測定１.ERD"));
  EXPECT_EQ(p1.Info.RouteName, "国道１号, 上り");
  // The line break, quotes and comma come back as they were, even though the line break is stored
  // as "｜".
  EXPECT_EQ(p1.Info.Comment, "雨天\n路面\"湿潤\", 再測定予定");
  EXPECT_EQ(p1.Info.MeasureDate, DateSerial(2023, 11, 30));
  EXPECT_EQ(read.Profiles[2].FullPath, folders.file("other folder/a b.ERD"));
  EXPECT_EQ(read.Profiles[3].FileType, 1);
  EXPECT_EQ(read.Profiles[3].Info.Comment, "最後の行\n");
  EXPECT_EQ(readConditions.ShortCutOff, 3);
  // KtMs reads back exactly from its five-decimal form; MuMs reads back cut to five decimals.
  EXPECT_EQ(readConditions.補修IRI.KtMs, 12345.6789);
  EXPECT_EQ(readConditions.補修IRI.MuMs, 0.33333);
  EXPECT_EQ(readConditions.補修IRI.PowerWeighting, 1);

  const typMWaveStudyList& items = p1.Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(items.Count, 2);
  EXPECT_EQ(items.Items[1].Name, "[厚]検討, 1");
  EXPECT_FALSE(items.Items[1].Plan.ThicknessMode);
  EXPECT_EQ(items.Items[1].Extremes.PointCount, 3);
  EXPECT_EQ(items.Items[1].Extremes.Points[2].Excluded, 1);
  // Only the rounded 12 of 12.4 was stored in the study section, so 12.0 reads back.
  EXPECT_EQ(items.Items[1].Extremes.Valleys[1].UserAdjustment, 12.0);
  EXPECT_EQ(items.Items[1].Extremes.Valleys[2].UserAdjustment, -99999.0);
  EXPECT_EQ(items.Items[2].Name, "*計画案");
  EXPECT_TRUE(items.Items[2].Plan.ThicknessMode);
  EXPECT_EQ(items.Items[2].Plan.MarkedPlanPoints.Points[1].Excluded, 1);
  // The plan's -0.5 was written as -1, so -1.0 reads back.
  EXPECT_EQ(items.Items[2].Plan.MarkedPlanPoints.Valleys[1].UserAdjustment, -1.0);
  EXPECT_EQ(items.Items[2].Plan.Interval, 12.5);
  EXPECT_EQ(items.Items[2].Plan.PlanLong3, 3);
  EXPECT_EQ(items.Items[2].Plan.Texts[0], "計画, A");
  // A profile with no items reads back with a count of 0.
  EXPECT_EQ(read.Profiles[2].Analysis.RepairStudy.StudyItems.Count, 0);
}

// A byte that no CP932 character starts with (a damaged file) reads as the stand-in "〓", so that the
// project can be saved again as it was read.
TEST(UserDataFile, ADamagedByteReadsAsAStandInThatCanBeWrittenAgain) {
  WorkFolders folders;
  const std::string file = folders.root("Project/User.dat");
  ASSERT_TRUE(funWriteUserData(file, sampleProject(folders), conditions()));
  // The second profile's route name "R2", found by the fields around it, so that no folder name of
  // the paths before it can hold the byte damaged.
  std::string bytes = readFile(file);
  // Finds "R2" by the comma before it and the date after it. at + 2 is the "R", and the two bytes
  // "R2" become "R" followed by byte 0xFD.
  const size_t at = bytes.find(", R2, 1999/01/01");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + 2, 2, "R\xFD");
  writeFile(file, bytes);

  typProject read;
  typCalcCond readConditions;
  MessageRecorder messages;
  // The read still succeeds, and the damaged byte turns into "〓" in the route name.
  ASSERT_TRUE(funReadUserData(file, read, readConditions));
  EXPECT_EQ(read.Profiles[2].Info.RouteName, "R〓");
  // "〓" has a CP932 form, so this write succeeds, whereas a character without one makes the write
  // fail (see WriteFailuresAreReportedAndKeepTheOldFile).
  EXPECT_TRUE(funWriteUserData(file, read, readConditions));
  EXPECT_EQ(messages.count(), 0u);
}

// Also shows that section names match without regard to case ("[profile_info]"), that comment
// marks can follow leading spaces, and that a date written with "-" is accepted.
TEST(UserDataFile, ReadsFilesOfTheOlderLayout) {
  WorkFolders folders;
  // Written without quotes; comment lines, blank lines and a ";" line stand between the data;
  // no [FILTER] or [IRI] section; an item name holding a comma.
  const std::vector<std::string> lines = {"' an old file",
                                          "[VER]",
                                          "1.0.5",
                                          ";[PROFILE_NUM] skipped like a comment",
                                          "[PROFILE_NUM]",
                                          "",
                                          "* count",
                                          "    2",
                                          "[profile_info]",
                                          "' NO.( 1 )",
                                          "    0, A.ERD, $(UserLocalPath)/A.ERD, 道路Ａ, 2001/02/03 00:00:00, 一｜二",
                                          "",
                                          "'",
                                          "    1, B.ERD, /nowhere/B.ERD, , 2001-02-04, ",
                                          "[M波検討データ]",
                                          "1",
                                          "[厚]x,y,0",
                                          "2,1,1",
                                          "1,7",
                                          "0",
                                          "[M波補修計画データ]",
                                          "1",
                                          "[厚]x,y,1,0,0,0,3.0000,",
                                          "0,",
                                          "0,",
                                          "0"};
  // A.ERD exists at the expanded $(UserLocalPath) path, so its FullPath is kept; /nowhere/B.ERD
  // does not exist.
  writeFile(folders.root("A.ERD"), "x");
  const std::string file = writeFile(folders.root("Project/User.dat"), cp932Text(lines));
  typProject project;
  typCalcCond before = conditions();
  // The conditions start from known values, so the checks at the end show that a file without
  // [FILTER] or [IRI] leaves them as they were.
  typCalcCond read = before;
  MessageRecorder messages;
  ASSERT_TRUE(funReadUserData(file, project, read));
  EXPECT_EQ(messages.count(), 0u);
  // The third number of "1.0.5" goes to VersionRevision. The gate looks only at major and minor,
  // so the file is accepted.
  EXPECT_EQ(project.VersionRevision, 5);
  ASSERT_EQ(project.ProfileCount, 2);
  EXPECT_EQ(project.Profiles[1].FullPath, folders.root("A.ERD"));
  // "｜" in the stored comment turns back into a line break.
  EXPECT_EQ(project.Profiles[1].Info.Comment, "一\n二");
  EXPECT_EQ(project.Profiles[2].FileType, 1);
  EXPECT_EQ(project.Profiles[2].FullPath, "");  // the file no longer exists at the stored path
  EXPECT_EQ(project.Profiles[2].Info.MeasureDate, DateSerial(2001, 2, 4));
  const typMWaveStudy& item = project.Profiles[1].Analysis.RepairStudy.StudyItems.Items[1];
  // In the unquoted line "[厚]x,y,0", only the last field is taken as the flag, so the comma stays
  // part of the name. The same holds for the plan line "[厚]x,y,1,0,0,0,3.0000,".
  EXPECT_EQ(item.Name, "[厚]x,y");
  EXPECT_EQ(item.Extremes.Points[2].Excluded, 1);
  EXPECT_EQ(item.Extremes.Valleys[1].UserAdjustment, 7);
  EXPECT_TRUE(item.Plan.ThicknessMode);  // from the plan section
  EXPECT_EQ(item.Plan.Interval, 3.0);
  EXPECT_EQ(read.LongCutOff, before.LongCutOff);
  EXPECT_EQ(read.IRI.KtMs, before.IRI.KtMs);
}

// A repair plan keeps its stretch ends and the lists of the item it was made from, which the two
// item sections do not hold for a plan; files of older versions give blank stretch ends.
TEST(UserDataFile, RepairPlansKeepTheirStretchAndTheirItemsOwnLists) {
  // The two M-wave sections do not keep a plan's range ends or its item's Extremes; [M波補修計画範囲データ]
  // does, and it is checked here in three steps: writing and reading the section, reading a file
  // without it, and writing plans of unknown stretch.
  WorkFolders folders;
  FixedClock clock;
  typProject project;
  project.ProfileCount = 2;
  project.Profiles.resize(3);
  project.Profiles[1] = profile("P1.ERD", "", "", "", DateSerial(2023, 11, 30));
  project.Profiles[2] = profile("P2.ERD", "", "", "", DateSerial(2023, 11, 30));
  typMWaveStudy plain = studyItem("[厚]A", false);
  typMWaveStudy stretch = studyItem("[間]B", true);
  // An end set to kUnset is written as an empty field, so this plan's line is "2,0.0125,".
  stretch.Plan.RangeFrom = 0.0125;
  stretch.Plan.RangeTo = kUnset;
  typMWaveStudy whole = studyItem("[間]C", true);
  // Item 3's own lists are one excluded point and no valleys, written as "1,1" and "0,".
  whole.Extremes = lists({1}, {});
  whole.Plan.RangeFrom = whole.Plan.RangeTo = kUnset;
  auto& items = project.Profiles[1].Analysis.RepairStudy.StudyItems;
  items.Count = 3;
  items.Items = {typMWaveStudy{}, plain, stretch, whole};
  const std::string file = folders.root("Project/User.dat");
  std::filesystem::create_directories(folders.root("Project"));
  ASSERT_TRUE(funWriteUserData(file, project, conditions()));

  const std::string hyphens = "*" + std::string(79, '-');
  // Profile 1: item 2 with its stretch, its tops' marks and its thicknesses; item 3 over the whole
  // profile. Profile 2: no plan.
  const std::vector<std::string> section = {hyphens,
                                            "*    M波・補修計画の直線化範囲と元の検討データ",
                                            hyphens,
                                            "[M波補修計画範囲データ]",
                                            "2",
                                            "2,0.0125,",
                                            "3,0,1,0",
                                            "2,12.4,-99999",
                                            "3,,",
                                            "1,1",
                                            "0,",
                                            "0",
                                            hyphens,
                                            "*    計算計算条件"};
  const std::string written = readFile(file);
  // The section has to sit directly before the calculation conditions block.
  EXPECT_NE(written.find(cp932Text(section)), std::string::npos);

  typProject read;
  typCalcCond readConditions;
  MessageRecorder messages;
  ASSERT_TRUE(funReadUserData(file, read, readConditions));
  EXPECT_EQ(messages.count(), 0u);
  const typMWaveStudyList& back = read.Profiles[1].Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(back.Count, 3);
  // Item 2's Extremes come from the range section, so 12.4 returns unrounded, while item 1's came
  // from the study section as 12.0.
  EXPECT_EQ(back.Items[2].Plan.RangeFrom, 0.0125);
  EXPECT_EQ(back.Items[2].Plan.RangeTo, kUnset);
  ASSERT_EQ(back.Items[2].Extremes.PointCount, 3);
  EXPECT_EQ(back.Items[2].Extremes.Points[2].Excluded, 1);
  ASSERT_EQ(back.Items[2].Extremes.ValleyCount, 2);
  EXPECT_EQ(back.Items[2].Extremes.Valleys[1].UserAdjustment, 12.4);
  EXPECT_EQ(back.Items[2].Extremes.Valleys[2].UserAdjustment, kUnset);
  EXPECT_EQ(back.Items[2].Plan.MarkedPlanPoints.Points[1].Excluded, 1);  // the plan's own marks as before
  EXPECT_EQ(back.Items[3].Plan.RangeFrom, kUnset);
  EXPECT_EQ(back.Items[3].Extremes.Points[1].Excluded, 1);
  EXPECT_EQ(back.Items[1].Extremes.Valleys[1].UserAdjustment, 12.0);  // a study item's lists as before
  // A plan listed in the section, and the item that is not a plan, both read with StretchUnknown
  // cleared.
  for (int k : {1, 2, 3}) EXPECT_FALSE(back.Items[k].Plan.StretchUnknown) << k;

  // The same file as older versions wrote it, without the section.
  const size_t from = written.find(cp932Text({hyphens, "*    M波・補修計画の直線化範囲と元の検討データ"}));
  const size_t to = written.find(cp932Text({hyphens, "*    計算計算条件"}));
  ASSERT_LT(from, to);
  writeFile(file, written.substr(0, from) + written.substr(to));
  typProject older;
  ASSERT_TRUE(funReadUserData(file, older, readConditions));
  EXPECT_EQ(messages.count(), 0u);
  const typMWaveStudyList& olderItems = older.Profiles[1].Analysis.RepairStudy.StudyItems;
  ASSERT_EQ(olderItems.Count, 3);
  // Without the section, a plan item stays a plan but gets unset range ends, no points in Extremes
  // and StretchUnknown set.
  for (int k : {2, 3}) {
    EXPECT_TRUE(olderItems.Items[k].Plan.ThicknessMode);
    EXPECT_EQ(olderItems.Items[k].Plan.RangeFrom, kUnset) << k;
    EXPECT_EQ(olderItems.Items[k].Plan.RangeTo, kUnset) << k;
    EXPECT_EQ(olderItems.Items[k].Extremes.PointCount, 0) << k;
    EXPECT_TRUE(olderItems.Items[k].Plan.StretchUnknown) << k;
  }
  EXPECT_FALSE(olderItems.Items[1].Plan.StretchUnknown);  // no plan

  // Written again before they were laid, the plans of unknown stretch are left out of the section,
  // so that they are still unknown when read back.
  ASSERT_TRUE(funWriteUserData(file, older, readConditions));
  EXPECT_EQ(readFile(file).find(cp932Text({"[M波補修計画範囲データ]"})), std::string::npos);
  // Once item 3's flag is cleared, it alone is listed, with both ends empty: "3,,".
  older.Profiles[1].Analysis.RepairStudy.StudyItems.Items[3].Plan.StretchUnknown = false;
  ASSERT_TRUE(funWriteUserData(file, older, readConditions));
  EXPECT_NE(readFile(file).find(cp932Text({"[M波補修計画範囲データ]", "1", "3,,"})), std::string::npos);
  typProject again;
  ASSERT_TRUE(funReadUserData(file, again, readConditions));
  // Item 2 went through this write still unknown and reads back unknown; item 3 reads back known.
  EXPECT_TRUE(again.Profiles[1].Analysis.RepairStudy.StudyItems.Items[2].Plan.StretchUnknown);
  EXPECT_FALSE(again.Profiles[1].Analysis.RepairStudy.StudyItems.Items[3].Plan.StretchUnknown);

  // A plan named by a number the profile's list does not hold is damage.
  writeFile(file,
            cp932Text({"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, a.ERD, , R, 2001/02/03 00:00:00, ",
                       "[M波検討データ]", "1", "x,1", "0,", "0,", "[M波補修計画範囲データ]", "1", "2,,", "0,", "0,"}));
  EXPECT_FALSE(funReadUserData(file, older, readConditions));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("データが正しくありません"), std::string::npos) << messages.last().text;
}

// Files whose major.minor is above 1.0 are refused whatever the third number is; "0.9.9" and a
// version of only two numbers are accepted.
TEST(UserDataFile, VersionGateComparesMajorAndMinor) {
  WorkFolders folders;
  struct Case {
    const char* version;
    bool accepted;
  };
  const Case cases[] = {{"1.1.0", false}, {"2.0.0", false}, {"1.0.5", true}, {"0.9.9", true}, {"1.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string file = writeFile(folders.root("Project/User.dat"),
                                       cp932Text({"[VER]", c.version, "[PROFILE_NUM]", "0", "[FILTER]", "10, 2"}));
    typProject project;
    typCalcCond read = conditions();
    MessageRecorder messages;
    EXPECT_EQ(funReadUserData(file, project, read), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(messages.count(), 0u);
      // The accepted file's [FILTER] line "10, 2" replaces the long cut-off of 50.
      EXPECT_EQ(read.LongCutOff, 10);
      continue;
    }
    ASSERT_EQ(messages.count(), 1u);
    // The refusal names the file's major and minor: for "1.1.0", std::string(c.version, 1) gives
    // "1" and substr(2, 1) gives "1", so the message says "VER. 1.1".
    const std::string minor = std::string(c.version).substr(2, 1);
    EXPECT_EQ(messages.last().text, "指定されたファイルのバージョンが違います。\n\nVER. " + std::string(c.version, 1) +
                                        "." + minor + " 以上のプログラムを入手してください。");
    EXPECT_EQ(messages.last().title, "プロジェクトの読込");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    // Only the version numbers are stored before the refusal. The conditions keep the 50 from
    // conditions().
    EXPECT_EQ(project.VersionMajor, c.version[0] - '0');  // the version numbers and nothing else
    EXPECT_EQ(read.LongCutOff, 50);
  }
}

// Each case must fail with one message titled for project reading and leave the project as it was:
// User still "kept" and no profiles. The cases are file names that climb out of the folder, are
// absolute, hold a backslash or are empty, and counts that are negative or out of range.
TEST(UserDataFile, RefusesUnsafeFileNamesAndImpossibleCounts) {
  WorkFolders folders;
  const std::string profileLine = ", R, 2001/02/03 00:00:00, ";
  struct Case {
    std::vector<std::string> lines;
    const char* fragment;
  };
  const Case cases[] = {
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, ../x.ERD, " + profileLine}, "ファイル名が正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, /etc/passwd, " + profileLine}, "ファイル名が正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, Profile\\x.ERD, " + profileLine}, "ファイル名が正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, .., " + profileLine}, "ファイル名が正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, , " + profileLine}, "ファイル名が正しくありません"},
      {{"[PROFILE_NUM]", "-1"}, "データが正しくありません"},
      {{"[PROFILE_NUM]", "2000000000", "[PROFILE_INFO]"}, "データが正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, a.ERD, " + profileLine, "[M波検討データ]", "90000000"},
       "データが正しくありません"},
      {{"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, a.ERD, " + profileLine, "[M波検討データ]", "1", "x,0",
        "300000000,1", "0,"},
       "データが正しくありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const std::string file = writeFile(folders.root("Project/User.dat"), cp932Text(c.lines));
    typProject project;
    project.User = "kept";
    typCalcCond read;
    MessageRecorder messages;
    EXPECT_FALSE(funReadUserData(file, project, read));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find(c.fragment), std::string::npos) << messages.last().text;
    EXPECT_EQ(messages.last().title, "プロジェクトの読込");
    EXPECT_EQ(project.User, "kept");
    EXPECT_EQ(project.ProfileCount, 0);
  }
}

// A count is refused when the lines after it cannot back it, even if enough blank lines follow to
// make up the number. On refusal Profiles stays empty and User keeps its value.
TEST(UserDataFile, CountsMustBeBackedByTheirDataLines) {
  WorkFolders folders;
  const std::string profileLine = "0, a.ERD, , R, 2001/02/03 00:00:00, ";
  // Two million blank lines, which the read skips, so they cannot stand in for data lines.
  const std::string blankLines(2'000'000, '\n');  // blank lines back no count
  std::string manyLines;
  // kMaxProfiles + 1 real profile lines, so the only reason to refuse this file is the limit.
  for (int i = 0; i <= kMaxProfiles; ++i) manyLines += "0, a.ERD, , , 2001/02/03, \r\n";
  struct Case {
    const char* label;
    std::string text;
  };
  const Case cases[] = {
      {"a million profiles over blank lines", cp932Text({"[PROFILE_NUM]", "1000000", "[PROFILE_INFO]"}) + blankLines},
      {"300,000 study items over blank lines",
       cp932Text({"[PROFILE_NUM]", "1", "[PROFILE_INFO]", profileLine, "[M波検討データ]", "300000"}) + blankLines},
      {"more profiles than a project may hold",
       cp932Text({"[PROFILE_NUM]", std::to_string(kMaxProfiles + 1), "[PROFILE_INFO]"}) + manyLines},
      {"more plan items than lines",
       cp932Text({"[PROFILE_NUM]", "1", "[PROFILE_INFO]", profileLine, "[M波補修計画データ]", "2", "x,0,0,0,0,1.0,",
                  "0,", "0,"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = writeFile(folders.root("Project/User.dat"), c.text);
    typProject project;
    project.User = "kept";
    typCalcCond read = conditions();
    MessageRecorder messages;
    EXPECT_FALSE(funReadUserData(file, project, read));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("データが正しくありません"), std::string::npos) << messages.last().text;
    EXPECT_EQ(project.User, "kept");
    EXPECT_EQ(project.ProfileCount, 0);
    EXPECT_TRUE(project.Profiles.empty());
  }
}

// [PROFILE_INFO] must come directly after [PROFILE_NUM] and hold as many lines as the count says.
// Otherwise the read fails, and no part of the file is taken, including [FILTER].
TEST(UserDataFile, AProfileCountWithoutItsProfileLinesIsRefused) {
  WorkFolders folders;
  const std::string profileLine = "0, a.ERD, , R, 2001/02/03 00:00:00, ";
  // Each of these once gave profiles without file names, saved as a project that never reopened.
  const std::vector<std::string> cases[] = {
      {"[PROFILE_NUM]", "1", "[FILTER]", "10, 2", "[IRI]", "80, 1, 1, 1, 1, 1, 0"},     // section missing
      {"[PROFILE_NUM]", "1", "[PROFILE_INFOS]", profileLine},                          // misspelt
      {"[PROFILE_INFO]", profileLine, "[PROFILE_NUM]", "1"},                            // out of order
      {"[PROFILE_NUM]", "1", "[M波検討データ]", "0", "[PROFILE_INFO]", profileLine},   // not next
      {"[PROFILE_NUM]", "2", "[PROFILE_INFO]", profileLine, "[M波検討データ]", "0", "0"},  // one line short
      {"[PROFILE_NUM]", "2", "[PROFILE_INFO]", profileLine},                            // file ends early
      {"[PROFILE_NUM]"},                                                                // no count at all
  };
  for (const std::vector<std::string>& lines : cases) {
    SCOPED_TRACE(lines.back());
    const std::string file = writeFile(folders.root("Project/User.dat"), cp932Text(lines));
    typProject project;
    typCalcCond read = conditions();
    MessageRecorder messages;
    EXPECT_FALSE(funReadUserData(file, project, read));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("データが正しくありません"), std::string::npos) << messages.last().text;
    EXPECT_EQ(project.ProfileCount, 0);
    EXPECT_EQ(read.LongCutOff, 50);  // nothing of the file is taken
  }
}

// A missing file gives an Information message that names the path. A date field that does not
// parse gives a Critical message naming funReadUserData.
TEST(UserDataFile, ReadFailuresAreReported) {
  WorkFolders folders;
  MessageRecorder messages;
  typProject project;
  typCalcCond read;
  const std::string missing = folders.root("Project/none.dat");
  EXPECT_FALSE(funReadUserData(missing, project, read));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "ファイルが見つかりませんでした。\n\nファイル名：" + missing + "\n\n確認してください。");
  EXPECT_EQ(messages.last().icon, platform::Icon::Information);

  const std::string bad = writeFile(folders.root("Project/User.dat"),
                                    cp932Text({"[PROFILE_NUM]", "1", "[PROFILE_INFO]", "0, a.ERD, , R, 昨日, "}));
  EXPECT_FALSE(funReadUserData(bad, project, read));
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(messages.last().text, "型が一致しません。\nfunReadUserData");
}

// A character with no CP932 form makes the write fail with a Critical message naming
// funWriteUserData, and the old contents "old" stay in place.
TEST(UserDataFile, WriteFailuresAreReportedAndKeepTheOldFile) {
  WorkFolders folders;
  const std::string file = writeFile(folders.root("Project/User.dat"), "old");
  typProject project;
  project.ProfileCount = 1;
  project.Profiles.resize(2);
  project.Profiles[1] = profile("a.ERD", "", "Ωmega 😀", "", 0);  // "😀" has no CP932 form
  MessageRecorder messages;
  EXPECT_FALSE(funWriteUserData(file, project, conditions()));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_NE(messages.last().text.find("funWriteUserData"), std::string::npos);
  EXPECT_EQ(readFile(file), "old");

  project.Profiles[1].Info.RouteName = "R";
  // A folder that does not exist also fails the write and adds one more message.
  EXPECT_FALSE(funWriteUserData(folders.root("no such folder/User.dat"), project, conditions()));
  EXPECT_EQ(messages.count(), 2u);
}

// uLineInput trims spaces and skips blank lines and lines that start with ' or * after their
// leading spaces. A quote inside a line is kept. At the end of the file it returns an empty
// string.
TEST(UserDataFile, LineInputSkipsCommentsAndBlankLines) {
  WorkFolders folders;
  const std::string file =
      writeFile(folders.file("t.txt"), cp932Text({"  ' note", "", "   ", "* star", "  値１  ", "'", "x'y"}));
  TextInputFile in;
  ASSERT_TRUE(in.open(file));
  EXPECT_EQ(uLineInput(in), "値１");
  EXPECT_EQ(uLineInput(in), "x'y");
  EXPECT_EQ(uLineInput(in), "");
  EXPECT_TRUE(in.eof());
  // open returns false for a file that does not exist.
  EXPECT_FALSE(in.open(folders.file("missing.txt")));
}
