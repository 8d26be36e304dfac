// The drivers compute the selected profiles side by side: on the public profiles, what they store
// on four threads is bit for bit what they store on one.
#include "core/parallel.h"
#include "pages/analysis_window_fixture.h"
#include "pages/band_reduction_page.h"
#include "pages/filter_driver.h"
#include "pages/octave_driver.h"
#include "pages/psd_iri_drivers.h"

#include <cstring>
#include <functional>

namespace {

// Loads the public wheel profiles, one fixture profile and a 30000-sample synthetic road at 0.1 m,
// then clears the load messages so only the drivers' messages are counted.
class ParallelDrivers : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    std::vector<std::string> paths = publicWheelPaths();
    paths.push_back(profileFile("profile_1.erd"));
    paths.push_back(erdFile("road", 0.1, road(30000, 0.1)));
    ASSERT_TRUE(add(paths));
    top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
    messages.clear();
  }
  void TearDown() override {
    // Resets the thread count so a value set by a run does not carry into later tests.
    core::setParallelThreads(0);
    AnalysisWindowTest::TearDown();
  }
  std::string profileFile(const std::string& name) {
    const std::string path = files.file(name);
    // Copies the fixture into the test's own directory so the project works on a copy.
    std::filesystem::copy_file(testing_support::fixture("profiles/" + name), path);
    return path;
  }
  int count() { return project().ProfileCount; }

  // Every profile's record after `run` on the given number of threads, its results cleared first.
  std::vector<core::typProfileAnalysis> resultsOn(int threads, const std::function<void()>& run) {
    // Each record keeps only its inputs, so every result compared afterwards was computed by this
    // run and not left from the previous thread count.
    for (int k = 1; k <= count(); ++k) {
      core::typProfileAnalysis& a = analysisOf(k);
      core::typProfileAnalysis fresh;
      fresh.InvPitch = a.InvPitch;
      fresh.PointCount = a.PointCount;
      fresh.FFTLength = a.FFTLength;
      fresh.FFTLength2 = a.FFTLength2;
      fresh.Profile = a.Profile;
      fresh.BandGains = a.BandGains;
      a = std::move(fresh);
    }
    core::setParallelThreads(threads);
    run();
    // A blank record at index 0 makes out[k] the record of profile k.
    std::vector<core::typProfileAnalysis> out{core::typProfileAnalysis{}};
    for (int k = 1; k <= count(); ++k) out.push_back(analysisOf(k));
    return out;
  }
};

// Compares raw bytes instead of values, so the results must match bit for bit; empty vectors skip
// memcmp.
bool sameBits(const core::typSeries& a, const core::typSeries& b) {
  return a.Values.size() == b.Values.size() &&
         (a.Values.empty() || std::memcmp(a.Values.data(), b.Values.data(), a.Values.size() * sizeof(double)) == 0) &&
         std::memcmp(&a.Stat, &b.Stat, sizeof a.Stat) == 0 &&
         std::memcmp(&a.MinValue, &b.MinValue, sizeof(double)) == 0 &&
         std::memcmp(&a.MaxValue, &b.MaxValue, sizeof(double)) == 0 && a.Valid == b.Valid;
}

// Every computed series of two records, named where they differ.
void expectSameBits(const core::typProfileAnalysis& a, const core::typProfileAnalysis& b) {
  struct Named {
    std::string name;
    const core::typSeries* one;
    const core::typSeries* other;
  };
  std::vector<Named> all{{"LongWaveSum", &a.LongWaveSum, &b.LongWaveSum},
                         {"ShortWaveSum", &a.ShortWaveSum, &b.ShortWaveSum},
                         {"PSD", &a.PSD, &b.PSD},
                         {"Filter", &a.Filter, &b.Filter},
                         {"IRIFilter", &a.IRIFilter, &b.IRIFilter},
                         {"BandReductionSum", &a.BandReductionSum, &b.BandReductionSum},
                         {"ProfileResponse", &a.IRIResponse.ProfileResponse, &b.IRIResponse.ProfileResponse},
                         {"LongWaveResponse", &a.IRIResponse.LongWave, &b.IRIResponse.LongWave},
                         {"ShortWaveResponse", &a.IRIResponse.ShortWave, &b.IRIResponse.ShortWave},
                         {"IRI10m", &a.IRI10m, &b.IRI10m},
                         {"IRI10mBandRSS", &a.IRI10mBandRSS, &b.IRI10mBandRSS},
                         {"IRI10mLongWave", &a.IRI10mLongWave, &b.IRI10mLongWave},
                         {"IRI10mShortWave", &a.IRI10mShortWave, &b.IRI10mShortWave}};
  for (int k = 1; k <= 9; ++k) {
    const std::string band = std::to_string(k);
    all.push_back({"OctaveBands " + band, &a.OctaveBands[k], &b.OctaveBands[k]});
    all.push_back({"BandReduction " + band, &a.BandReduction[k], &b.BandReduction[k]});
    all.push_back({"BandResponse " + band, &a.IRIResponse.Bands[k], &b.IRIResponse.Bands[k]});
    all.push_back({"IRI10mBands " + band, &a.IRI10mBands[k], &b.IRI10mBands[k]});
  }
  for (const Named& s : all) EXPECT_TRUE(sameBits(*s.one, *s.other)) << s.name;
  // The whole-profile IRI is compared bytewise as well.
  EXPECT_EQ(std::memcmp(&a.IRIWhole, &b.IRIWhole, sizeof(double)), 0);
  EXPECT_EQ(a.IRI10mCount, b.IRI10mCount);
  EXPECT_EQ(a.FilterCount, b.FilterCount);
}

TEST_F(ParallelDrivers, EveryDriverStoresOnFourThreadsWhatItStoresOnOne) {
  // Entry 0 stays empty; bands 1 to 9 each get "0.5".
  std::array<std::string, 10> lines;
  for (int k = 1; k <= 9; ++k) lines[static_cast<size_t>(k)] = "0.5";
  struct Run {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<int> everyProfile{1, 2, 3, 4};
  const Run runs[] = {
      {"octave split and IRI", [&] { ASSERT_TRUE(pages::Cal_IRI(*top, nullptr)); }},
      {"PSD", [&] { ASSERT_TRUE(pages::Cal_PSD(*top, nullptr, true)); }},
      {"band reduction",
       [&] {
         // Band reduction is run on a freshly forced split of every profile.
         ASSERT_TRUE(pages::Cal_プロファイル分解(*top, nullptr, true));
         EXPECT_TRUE(pages::ensureBandReductions(*top, everyProfile, lines));
       }},
      {"Fourier filter",
       [&] {
         // The three filter runs differ only in what they pass to chooseFilter.
         chooseFilter(1, 2, "20", "2");
         ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
       }},
      {"moving average",
       [&] {
         chooseFilter(0, 0, "20", "2");
         ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
       }},
      {"IRI filter",
       [&] {
         chooseFilter(2, 0, "20", "2");
         ASSERT_TRUE(pages::Cal_フィルター処理(*top, nullptr, true));
       }},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    // Both runs start from the same cleared inputs, first on one thread and then on four.
    const std::vector<core::typProfileAnalysis> one = resultsOn(1, r.run);
    const std::vector<core::typProfileAnalysis> four = resultsOn(4, r.run);
    for (int k = 1; k <= count(); ++k) {
      SCOPED_TRACE(testing::Message() << "profile " << k);
      expectSameBits(one[static_cast<size_t>(k)], four[static_cast<size_t>(k)]);
    }
    // Messages are checked after each pair of runs, so neither thread count may show a message.
    EXPECT_EQ(messages.count(), 0u);
    expectIdle();
  }
}

}  // namespace
