// links: verification analysis core
// The statistics of three 20 km profiles (200,001 samples at 0.1 m) in all twelve bands: the
// profile side over the whole profile and 10 m, 100 m and 200 m sections, the IRI side under all
// four bases, and the eight tables of every band and statistic laid out (2,001 10 m rows by 180
// profile and 720 IRI series). Target: under 1.5 s on one core. The profiles' statistics are computed
// side by side; run it under taskset to see one core.
#include "core/calc_conditions.h"
#include "verification/statistics_tables.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace verification;

constexpr int kProfiles = 3;
constexpr int kSamples = 200'001;
constexpr double kPitch = 0.1;

struct Series {
  std::vector<double> values, iri, response;
};

// One road-like series per profile, shared by its twelve bands; the IRI series stand in for the
// continuous IRI (one value per sample but the last 99) and the quarter-car response.
std::vector<Series> makeSeries() {
  std::mt19937_64 random(5);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<Series> out(kProfiles + 1);
  for (int p = 1; p <= kProfiles; ++p) {
    Series& s = out[static_cast<size_t>(p)];
    s.values.assign(kSamples + 1, 0.0);
    s.iri.assign(kSamples + 1, 0.0);
    s.response.assign(kSamples + 1, 0.0);
    double level = 0.0;
    for (int i = 1; i <= kSamples; ++i) {
      s.values[static_cast<size_t>(i)] = (level = 0.995 * level + normal(random)) + 0.3 * normal(random);
      s.iri[static_cast<size_t>(i)] = 2.0 + std::abs(normal(random));
      s.response[static_cast<size_t>(i)] = normal(random);
    }
  }
  return out;
}

struct Inputs {
  std::vector<Series> series;
  std::vector<StatProfileInput> profiles;
  typStatSettings settings;
};

void fill(Inputs& in) {
  core::g計算条件.IRI短区間 = 0;
  in.series = makeSeries();
  const std::vector<Series>& series = in.series;
  std::vector<StatProfileInput>& inputs = in.profiles;
  typStatSettings& settings = in.settings;
  inputs.resize(kProfiles + 1);
  settings.ProfileCount = kProfiles;
  settings.ProfileName = {""};
  settings.ProfileIndex = {0};
  for (int p = 1; p <= kProfiles; ++p) {
    StatProfileInput& in = inputs[static_cast<size_t>(p)];
    const Series& s = series[static_cast<size_t>(p)];
    in.StartKP = 1.0 + 0.0037 * p;
    in.Pitch = kPitch;
    in.PointCount = kSamples;
    in.IRICount = kSamples - 99;
    in.ResponseCount = kSamples;
    for (int b = 1; b <= kBandCount; ++b) {
      in.Bands[static_cast<size_t>(b)] = s.values;
      in.IRI[static_cast<size_t>(b)] = s.iri;
      in.Response[static_cast<size_t>(b)] = s.response;
    }
    settings.ProfileName.push_back("P" + std::to_string(p));
    settings.ProfileIndex.push_back(p);
  }
  for (typStatList* side : {&settings.Prof, &settings.IRI}) {
    side->Band.fill(1);
    side->Stat.fill(1);
    side->Basis.fill(1);
  }
  settings.Prof.Order = {"", "プロファイル", "帯域", "統計値"};
  settings.IRI.Order = {"", "プロファイル", "IRI算出基準長", "帯域", "統計値"};
  settings.Prof.OrderCount = 3;
  settings.IRI.OrderCount = 4;
}

// The numbers alone.
void StatisticsComputation(benchmark::State& state) {
  Inputs in;
  fill(in);
  for (auto _ : state) {
    const StatisticsResults results = computeStatistics(in.profiles, false, true, true, in.settings, 10.0);
    benchmark::DoNotOptimize(results.IRIGrid[2].SectionCount);
  }
}
BENCHMARK(StatisticsComputation)->Unit(benchmark::kMillisecond)->UseRealTime();

// The numbers and the eight tables with their companion grids.
void StatisticsComputationAndTables(benchmark::State& state) {
  Inputs in;
  fill(in);
  for (auto _ : state) {
    const StatisticsResults results = computeStatistics(in.profiles, false, true, true, in.settings, 10.0);
    const auto tables = layoutStatisticsTables(in.settings, results, true, true, true);
    benchmark::DoNotOptimize(tables[5].result.cells.size());
  }
}
BENCHMARK(StatisticsComputationAndTables)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
