/*
 * Tests the loader that reads an ERD file into a profile record. It fills the analysis record's
 * inverse pitch, point count, 1-based values and statistics, the two FFT lengths and the ten band
 * masks, sets the KP position text, and leaves result flags as they were. A refused file raises
 * one message and keeps the analysis record unchanged. Dumps of the profile and the mask table
 * appear only when the global debug level is above zero.
 */
#include "analysis/profile_loading.h"

#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace analysis;
using core::typProfile;
using testing_support::MessageRecorder;
using testing_support::TempFolder;

namespace {

// An ERD file of n samples at the given pitch, written by the writer.
std::string profileFile(const TempFolder& folder, int n, double step, double startKP = -99999.0, int direction = 0,
                        int lane = 0) {
  // Sample i holds i % 7 - 3.5, so the values cycle -2.5, -1.5, -0.5, 0.5, 1.5, 2.5, -3.5, and
  // element 0 stays 0. A StartKP of -99999 makes the loader write an empty KP text.
  core::typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = n;
  h.Step = step;
  h.Title = "P";
  h.StartKP = startKP;
  h.KPDirection = direction;
  h.Lane = lane;
  h.RangeStart = h.RangeEnd = -99999.0;
  h.Elevations.assign(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) h.Elevations[i] = i % 7 - 3.5;
  const std::string path = folder.file("p" + std::to_string(n) + ".erd");
  core::WriteERD(path, h);
  return path;
}

// Sets the global debug level for a scope and resets it to 0, not to the earlier value, on
// leaving.
struct DebugLevel {
  explicit DebugLevel(int level) { core::gGeneral.DebugLevel = level; }
  ~DebugLevel() { core::gGeneral.DebugLevel = 0; }
};

}  // namespace

TEST(ProfileLoading, FillsTheAnalysisRecord) {
  TempFolder folder;
  typProfile p;
  p.Analysis.Filter.Valid = true;
  p.Analysis.OctaveBands[1].Valid = true;
  ASSERT_TRUE(LoadProfileData(profileFile(folder, 10, 0.25), p));
  const auto& a = p.Analysis;
  // InvPitch is 1 / 0.25 = 4. For n = 10, samples 1..6 sum to 0 and samples 7..10 sum to -8 (-3.5
  // - 2.5 - 1.5 - 0.5). The mean is therefore -0.8, with minimum -3.5 at sample 7 and maximum 2.5
  // at sample 6.
  EXPECT_EQ(a.InvPitch, 4.0);
  EXPECT_EQ(a.PointCount, 10);
  ASSERT_EQ(a.Profile.Values.size(), 11u);
  EXPECT_EQ(a.Profile.Values[0], 0.0);
  EXPECT_EQ(a.Profile.Values[3], -0.5);
  EXPECT_EQ(a.Profile.Stat.Min, -3.5);
  EXPECT_EQ(a.Profile.Stat.Max, 2.5);
  EXPECT_DOUBLE_EQ(a.Profile.Stat.Mean, -0.8);
  EXPECT_EQ(a.Profile.MinValue, -3.5);
  EXPECT_EQ(a.Profile.MaxValue, 2.5);
  EXPECT_FALSE(a.Profile.Valid);
  // Results and their flags are left alone.
  EXPECT_TRUE(a.Filter.Valid);
  EXPECT_TRUE(a.OctaveBands[1].Valid);
}

TEST(ProfileLoading, FftLengthsAndKpPositionText) {
  TempFolder folder;
  struct Row {
    int n, n1, n2;
  };
  // Each row gives n and the expected first and second FFT lengths; n = 1 and 2 get 4 for both.
  // Masks 1..10 hold N2 + 1 elements and mask 0 stays empty.
  for (const Row& r :
       {Row{1, 4, 4}, Row{2, 4, 4}, Row{3, 4, 8}, Row{4, 4, 8}, Row{1000, 1024, 2048}, Row{1025, 2048, 4096}}) {
    typProfile p;
    ASSERT_TRUE(LoadProfileData(profileFile(folder, r.n, 0.25), p));
    EXPECT_EQ(p.Analysis.FFTLength, r.n1) << r.n;
    EXPECT_EQ(p.Analysis.FFTLength2, r.n2) << r.n;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(p.Analysis.BandGains[k].Gain.size(), static_cast<size_t>(r.n2) + 1);
    EXPECT_TRUE(p.Analysis.BandGains[0].Gain.empty());
  }
  struct Kp {
    double kp;
    int direction, lane;
    std::string text;
  };
  // The text is the position with five decimals, then a direction sign (0 gives '+', 1 and 3 give
  // '-'), then a lane sign (1 '+', -1 '-', 0 '0'). A position of -99999 replaces the old text with
  // an empty one.
  for (const Kp& k : {Kp{12.3, 0, 1, "12.30000++"}, Kp{0.5, 1, -1, "0.50000--"}, Kp{-1.25, 3, 0, "-1.25000-0"},
                      Kp{2, 0, 0, "2.00000+0"}, Kp{-99999.0, 1, 1, ""}}) {
    typProfile p;
    p.ERDHeader.KPPositionText = "old";
    ASSERT_TRUE(LoadProfileData(profileFile(folder, 5, 0.1, k.kp, k.direction, k.lane), p));
    EXPECT_EQ(p.ERDHeader.KPPositionText, k.text);
  }
}

TEST(ProfileLoading, OctaveBandMasks) {
  TempFolder folder;
  typProfile p;
  ASSERT_TRUE(LoadProfileData(profileFile(folder, 2000, 0.25), p));  // N2 = 4096, N2 dx = 1024 m
  const auto& g = p.Analysis.BandGains;
  const int n2 = p.Analysis.FFTLength2;
  ASSERT_EQ(n2, 4096);
  // Returns the one band among 1..9 whose mask passes line e. When the number of passing masks is
  // not one, it returns minus that number, so a positive result proves exactly one.
  auto bandOf = [&](int e) {
    int band = 0, set = 0;
    for (int k = 1; k <= 9; ++k)
      if (g[k].Gain[e]) band = k, ++set;
    return set == 1 ? band : -set;
  };
  EXPECT_EQ(bandOf(20), 1);  // f = 1/51.2 exactly: the upper edge belongs to band 1
  EXPECT_EQ(bandOf(21), 2);
  EXPECT_EQ(bandOf(40), 2);
  EXPECT_EQ(bandOf(41), 3);
  EXPECT_EQ(bandOf(2049), 8);  // the highest line, 2 cycles per metre: 0.5 m waves
  EXPECT_EQ(bandOf(4096 + 2 - 20), 1);
  for (int e = 1; e <= n2; ++e) {
    ASSERT_GT(bandOf(e), 0) << e;
    ASSERT_EQ(g[10].Gain[e], 1) << e;
  }
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g[k].Gain[0], 0);
    // Each mask is mirror-symmetric, with line N2 + 2 - e matching line e for e = 2..N2/2, and its
    // element 0 is zero.
    for (int e = 2; e <= n2 / 2; ++e) ASSERT_EQ(g[k].Gain[n2 + 2 - e], g[k].Gain[e]) << k << " " << e;
  }
}

TEST(ProfileLoading, FrequenciesAbove999CyclesAreInNoMask) {
  TempFolder folder;
  typProfile p;
  ASSERT_TRUE(LoadProfileData(profileFile(folder, 4, 0.0001), p));  // N2 = 8, lines up to 5000 c/m
  const auto& g = p.Analysis.BandGains;
  // Element 1 is tested at 1 / (8 * 0.0001) = 1250 cycles per metre, beyond every mask.
  for (int k = 1; k <= 10; ++k)
    for (int e = 1; e <= 8; ++e) EXPECT_EQ(g[k].Gain[e], 0) << k << " " << e;
}

TEST(ProfileLoading, RefusedFileLeavesTheRecord) {
  TempFolder folder;
  const std::string path =
      testing_support::writeFile(folder.file("bad.erd"), "ERDFILEV2.00\r\n 1, 5, 5, 1, 5, 0,-1,\r\n");
  typProfile p;
  p.Analysis.PointCount = 77;
  p.Analysis.InvPitch = 3.0;
  MessageRecorder messages;
  EXPECT_FALSE(LoadProfileData(path, p));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_EQ(p.Analysis.PointCount, 77);
  EXPECT_EQ(p.Analysis.InvPitch, 3.0);
  // The reader may still fill header fields before refusing, while the analysis record keeps its
  // preset values.
  EXPECT_EQ(p.ERDHeader.NumChannels, 1);  // what the reader itself wrote
}

TEST(ProfileLoading, DiagnosticDumpsFollowTheDebugLevel) {
  TempFolder folder;
  const std::string saved = core::gDebugPath;
  // Points the global debug path at a fresh folder; the saved path is put back at the end.
  core::gDebugPath = folder.file("Debug");
  std::filesystem::create_directories(core::gDebugPath);
  const std::string file = profileFile(folder, 3, 0.25);
  typProfile p;
  {
    DebugLevel level(0);
    ASSERT_TRUE(LoadProfileData(file, p));
    EXPECT_TRUE(std::filesystem::is_empty(core::gDebugPath));
  }
  {
    DebugLevel level(1);
    ASSERT_TRUE(LoadProfileData(file, p));
  }
  // Profile.csv has one "index, value" row per sample with five decimals and CRLF line ends.
  // BandFilter.dat lists, per line, the index, ff, 1/ff and the ten mask bits, with a row of
  // asterisks between the first half and its mirror.
  EXPECT_EQ(testing_support::readFile(core::gDebugPath + "/Profile.csv"),
            "1, -2.50000\r\n2, -1.50000\r\n3, -0.50000\r\n");
  // N2 = 8, dx = 0.25: N2 dx = 2 m, so line m has f = m / 2.
  EXPECT_EQ(testing_support::readFile(core::gDebugPath + "/BandFilter.dat"),
            "Index,ff,1/ff,fil(1),fil(2),fil(3),fil(4),fil(5),fil(6),fil(7),fil(8),fil(9),fil(10)\r\n"
            "00001 0.50000 2.00000 0 0 0 0 0 1 0 0 0 1 \r\n"
            "00002 1.00000 1.00000 0 0 0 0 0 0 1 0 0 1 \r\n"
            "00003 1.50000 0.66667 0 0 0 0 0 0 0 1 0 1 \r\n"
            "00004 2.00000 0.50000 0 0 0 0 0 0 0 1 0 1 \r\n"
            "***** ******* ******* 0 0 0 0 0 0 0 1 0 1 \r\n"
            "00004 2.00000 0.50000 0 0 0 0 0 0 0 1 0 1 \r\n"
            "00003 1.50000 0.66667 0 0 0 0 0 0 0 1 0 1 \r\n"
            "00002 1.00000 1.00000 0 0 0 0 0 0 1 0 0 1 \r\n");
  core::gDebugPath = saved;
}
