// links: verification analysis core
// The accuracy-verification comparison of ten 20 km profiles (200,001 samples at 0.1 m): 45 pairs
// over +-2,000 lags with each profile's IRI value and mean PSD, comparing the profiles themselves
// and their IRI-filter responses. Target: under 2 s on one core.
#include "core/calc_conditions.h"
#include "verification/comparison.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kProfiles = 10;
constexpr int kSamples = 200'001;
constexpr double kPitch = 0.1;

// Ten runs over one road, each shifted by a few samples and with its own measurement noise.
std::vector<core::typProfile> runsOfOneRoad() {
  std::mt19937_64 random(17);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> road(kSamples + 200);
  double level = 0.0;
  for (double& v : road) v = (level = 0.995 * level + normal(random)) + 0.3 * normal(random);
  std::vector<core::typProfile> runs(kProfiles + 1);
  for (int k = 1; k <= kProfiles; ++k) {
    core::typProfile& p = runs[static_cast<size_t>(k)];
    std::vector<double> values(kSamples + 1, 0.0);
    for (int i = 1; i <= kSamples; ++i)
      values[static_cast<size_t>(i)] = road[static_cast<size_t>(i + 3 * k)] + 0.2 * normal(random);
    p.ERDHeader.NumSamples = kSamples;
    p.ERDHeader.Step = kPitch;
    p.ERDHeader.Elevations = values;
    p.Analysis.PointCount = kSamples;
    p.Analysis.InvPitch = 1.0 / kPitch;
    p.Analysis.Profile.Values = std::move(values);
  }
  return runs;
}

void BM_Comparison(benchmark::State& state) {
  const bool filter = state.range(0) != 0;
  const std::vector<core::typProfile> runs = runsOfOneRoad();
  verification::ComparisonConditions c;
  c.MaxShiftMode = 1;
  c.MaxShift = 2'000;
  c.ProfileCount = kProfiles;
  c.CommonCount = kSamples;
  c.FirstSamples.assign(kProfiles + 1, 1);
  std::vector<const core::typProfile*> profiles{nullptr};
  for (int k = 1; k <= kProfiles; ++k) profiles.push_back(&runs[static_cast<size_t>(k)]);
  for (auto _ : state) {
    verification::ComparisonResults r = verification::runComparison(profiles, c, filter, true, core::gDefIRI);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/filter")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/profiles")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
