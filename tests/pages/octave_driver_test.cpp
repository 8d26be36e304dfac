/*
 * Checks the driver that splits selected profiles into nine octave bands and long- and short-wave
 * sums, and stores them in each profile's typProfileAnalysis. Each test adds synthetic roads and
 * sets globals such as gGeneral, gModified, DebugLevel or the settings file. It then calls
 * Cal_プロファイル分解 with the page list or nullptr and a force flag, and inspects what was stored. A
 * profile counts as split when band 1 is Valid. The tests cover an empty run, summing listed
 * octaves, caching and IRI staleness, retry after failure, and the converging split with its debug
 * dumps.
 */
#include "pages/octave_driver.h"

#include "analysis/octave_decomposition.h"
#include "pages/analysis_window_fixture.h"
#include "pages/filter_driver.h"

#include <filesystem>
#include <set>

namespace {

class OctaveDriver : public AnalysisWindowTest {
 protected:
  QListWidget* list() { return top->page3->lstプロファイル分解; }
  // Band 1's Valid flag is taken as the sign that the whole split of profile k was stored.
  bool decomposed(int k) { return analysisOf(k).OctaveBands[1].Valid; }
  void converging(bool on) { top->page2->chk_FFT収束演算->setChecked(on); }
  // Lists the bare file names in the debug directory so the dump names can be matched exactly.
  std::set<std::string> debugFiles() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(core::gDebugPath))
      names.insert(entry.path().filename().string());
    return names;
  }
};

TEST_F(OctaveDriver, NothingToDoLeavesTheProjectAsItWas) {
  core::gModified = false;
  EXPECT_FALSE(pages::Cal_プロファイル分解(*top, nullptr, false));  // no profile
  EXPECT_FALSE(core::gModified);

  addRoads(1, 100, 0.25);
  core::gModified = false;
  // An empty selection still returns true and sets gModified, but splits nothing.
  select(list(), {});
  EXPECT_TRUE(pages::Cal_プロファイル分解(*top, list(), false));
  EXPECT_TRUE(core::gModified);
  EXPECT_FALSE(decomposed(1));
  EXPECT_TRUE(analysisOf(1).OctaveBands[3].Values.empty());
  expectIdle();
}

TEST_F(OctaveDriver, SinglePassKeepsTheBandsAndSumsOfTheListedOctaves) {
  addRoads(2, 400, 0.25);
  struct Case {
    std::vector<int> longList, shortList;
  };
  // The first entry of each list is skipped when summing, so {0, 1, 2, 3} sums bands 1 to 3, {0,
  // 2, 2} sums band 2 once, and an empty list sums nothing.
  const Case cases[] = {{{0, 1, 2, 3}, {0, 7, 8, 9}}, {{0, 2, 2}, {}}};
  for (const Case& c : cases) {
    core::gGeneral.長波長合算Octave = c.longList;
    // The count is the number of entries after the first one, e.g. four entries give 3.
    core::gGeneral.長波長合算OctaveCount = static_cast<int>(c.longList.size()) - 1;
    core::gGeneral.短波長合算Octave = c.shortList;
    // The max keeps an empty list at 0 instead of -1.
    core::gGeneral.短波長合算OctaveCount = std::max(static_cast<int>(c.shortList.size()) - 1, 0);
    // Row 1 is the second profile, so only profile 2 should be split.
    select(list(), {1});
    ASSERT_TRUE(pages::Cal_プロファイル分解(*top, list(), true));
    EXPECT_FALSE(decomposed(1));
    ASSERT_TRUE(decomposed(2));
    const core::typProfileAnalysis& a = analysisOf(2);
    core::typBandSeries expected;
    int counter = 0;
    // Reference split of profile 2 made directly from the same inputs; the driver's band values
    // must equal it exactly.
    ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(1, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2,
                                                        a.BandGains, a.Profile, expected));
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(a.OctaveBands[k].Values[17], expected[k].Values[17]) << k;
    auto sum = [&](const std::vector<int>& octaves, int i) {
      // Starting past the first entry and going through a set drops the leading slot and duplicate
      // bands.
      std::set<int> bands(octaves.begin() + (octaves.empty() ? 0 : 1), octaves.end());
      double s = 0;
      for (int k = 1; k <= 9; ++k)
        if (bands.count(k)) s += expected[k].Values[i];
      return s;
    };
    for (int i : {1, 200, 400}) {
      EXPECT_DOUBLE_EQ(a.LongWaveSum.Values[i], sum(c.longList, i)) << i;
      EXPECT_DOUBLE_EQ(a.ShortWaveSum.Values[i], sum(c.shortList, i)) << i;
    }
    EXPECT_EQ(a.LongWaveSum.MaxValue, a.LongWaveSum.Stat.Max);
  }
  // An empty list gives a sum of zeros with all statistics 0.
  const core::typSeries& zeros = analysisOf(2).ShortWaveSum;
  // 401 values for 400 points: index 0 is unused and samples sit at 1 to 400.
  EXPECT_EQ(zeros.Values, std::vector<double>(401, 0.0));
  EXPECT_EQ(zeros.Stat.Max, 0.0);
  EXPECT_EQ(zeros.Stat.StdDev, 0.0);
}

TEST_F(OctaveDriver, CachedUntilForcedOrTheMethodChangesAndANewSplitMakesTheIriStale) {
  addRoads(2, 200, 0.25);
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, false));
  const double computed = analysisOf(1).OctaveBands[4].Values[9];
  // Altering a stored value and setting the IRI flags shows whether a later run recomputes.
  analysisOf(1).OctaveBands[4].Values[9] = 12345;
  analysisOf(1).IRI10m.Valid = true;
  analysisOf(1).IRI10mBands[4].Valid = true;

  core::gModified = false;
  // Unforced, an already split profile is left untouched and its IRI stays valid, yet the project
  // is still marked modified.
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, false));
  EXPECT_EQ(analysisOf(1).OctaveBands[4].Values[9], 12345);
  EXPECT_TRUE(analysisOf(1).IRI10m.Valid);
  EXPECT_TRUE(core::gModified);

  // Forcing recomputes the split and clears the IRI results, since they depend on the bands.
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, true));
  EXPECT_EQ(analysisOf(1).OctaveBands[4].Values[9], computed);
  EXPECT_FALSE(analysisOf(1).IRI10m.Valid);
  EXPECT_FALSE(analysisOf(1).IRI10mBands[4].Valid);

  // Ticking "FFT収束演算" makes every profile stale, so the next run splits by convergence.
  pages::chk_FFT収束演算_Click(*top);
  EXPECT_FALSE(decomposed(1));
  EXPECT_FALSE(decomposed(2));
}

TEST_F(OctaveDriver, AFailedSplitIsNotMarkedAndIsTriedAgain) {
  addRoads(1, 200, 0.25);
  const core::typBandGains masks = analysisOf(1).BandGains;
  // Empty band gains make the single split fail: the driver still returns true but shows one
  // critical message naming the failing routine.
  analysisOf(1).BandGains = {};
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, false));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_NE(messages.last().text.find("Cal_プロファイル分解_単体処理"), std::string::npos);
  EXPECT_FALSE(decomposed(1));
  expectIdle();

  // Because the failed profile was not marked, the next unforced run tries it again.
  analysisOf(1).BandGains = masks;
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, false));
  EXPECT_TRUE(decomposed(1));
}

// At 0.25 m the shortest band (0.2–0.4 m) holds no spectral line: its split is zero throughout,
// which counts as converged. The converged bands still add back up to the profile.
TEST_F(OctaveDriver, ConvergingSplitEndsEachStageAsItsLimitsSay) {
  addRoads(1, 256, 0.25);
  converging(true);
  // Debug level 1 makes the converging split write its CSV dumps into gDebugPath.
  core::gGeneral.DebugLevel = 1;
  struct Case {
    const char* settings;
    int iterations;  // per stage
  };
  const Case cases[] = {
      {"[収束判定値]\r\n最大収束回数=1\r\n", 1},
      {"[収束判定値]\r\n最大収束回数=3\r\n標準偏差比=abc\r\n", 3},  // limit 0: no ratio is below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Starting from an empty directory means only this run's dumps are found.
    std::filesystem::remove_all(core::gDebugPath);
    std::filesystem::create_directories(core::gDebugPath);
    writeSettings(c.settings);
    ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, true));
    EXPECT_EQ(messages.count(), 0u);
    ASSERT_TRUE(decomposed(1));
    const std::set<std::string> files = debugFiles();
    int counter = 0;
    for (int s = 1; s <= 4; ++s) {
      for (int it = 1; it <= c.iterations; ++it) {
        // The split's two dumps, then the stage's own.
        counter += 3;
        // E.g. stage 1, pass 1 with counter 3 gives "003_FFT_(1)_収束回数=01.csv".
        const std::string name = core::FormatNumber(counter, "000") + "_FFT_(" + std::to_string(s) +
                                 ")_収束回数=" + core::FormatNumber(it, "00") + ".csv";
        EXPECT_TRUE(files.count(name)) << name;
      }
    }
    EXPECT_EQ(files.count("ProfBand_09.csv"), 1u);
    // No dump may carry a pass number past the limit, e.g. "02" when the limit is 1.
    const std::string beyond = ")_収束回数=" + core::FormatNumber(c.iterations + 1, "00");
    for (const std::string& name : files) EXPECT_EQ(name.find(beyond), std::string::npos) << name;
    const core::typProfileAnalysis& a = analysisOf(1);
    for (int i : {1, 100, 256}) {
      double sum = 0;
      for (int k = 1; k <= 9; ++k) sum += a.OctaveBands[k].Values[i];
      // Whatever the stage limits, the nine bands must add back up to the profile at each checked
      // sample.
      EXPECT_NEAR(sum, a.Profile.Values[i], 1e-9) << i;
    }
    EXPECT_EQ(a.OctaveBands[9].Stat.StdDev, 0.0);
  }

  // The limits allow no pass: refused with a warning, nothing computed.
  writeSettings("[収束判定値]\r\n最大収束回数=0\r\n");
  // Clearing the marker makes the profile stale so the unforced run attempts it, and the zero
  // limit then refuses.
  analysisOf(1).OctaveBands[1].Valid = false;
  EXPECT_FALSE(pages::Cal_プロファイル分解(*top, nullptr, false));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_FALSE(decomposed(1));
}

// The converged band's stored extremes must match a scan of samples 1 to 256.
TEST_F(OctaveDriver, ConvergedBandsHaveTheirExtremesAndStatistics) {
  addRoads(1, 256, 0.25);
  converging(true);
  ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, false));
  const core::typSeries& band = analysisOf(1).OctaveBands[2];
  double lowest = band.Values[1], highest = band.Values[1];
  for (int i = 1; i <= 256; ++i) {
    lowest = std::min(lowest, band.Values[i]);
    highest = std::max(highest, band.Values[i]);
  }
  EXPECT_EQ(band.MinValue, lowest);
  EXPECT_EQ(band.MaxValue, highest);
  EXPECT_EQ(band.Stat.Max, highest);
  EXPECT_GT(band.Stat.StdDev, 0.0);
}

}  // namespace
