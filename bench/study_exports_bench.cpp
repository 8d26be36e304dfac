// links: export analysis core
// The repair-study CSV tables of a 20 km profile at 0.1 m (200,001 samples): the widest profile
// table (M wave, 33 value columns) and IRI table (31 columns), and the S-wave tables, built as
// the lines the export writes.
#include "bench_profiles.h"
#include "export/study_tables.h"

#include <benchmark/benchmark.h>

namespace {

// Every wave set of the repair study filled with the profile's values (bands too) and IRI series
// of one value per window start, as the study computations leave them.
core::typProfile studiedProfile() {
  core::typProfile p = bench::syntheticProfile(12.0);
  const std::vector<double>& z = p.Analysis.Profile.Values;
  const int n = p.Analysis.PointCount;
  const int m = n - 100;
  core::typSeries iri;
  iri.Values.assign(z.begin(), z.begin() + m + 1);
  core::typSeries band;
  band.Values = z;
  auto fillSet = [&](auto& set) {
    set.Wave.Values = z;
    set.IRI = iri;
    for (int k = 1; k <= 9; ++k) {
      set.Bands[k] = band;
      set.BandIRI[k] = iri;
    }
  };
  core::typRepairStudy& s = p.Analysis.RepairStudy;
  fillSet(s.MSet);
  fillSet(s.MDashSet);
  fillSet(s.MDoubleDashSet);
  fillSet(s.SSet);
  fillSet(s.SDashSet);
  for (int k = 1; k <= 9; ++k) s.SSet.ReducedBands[k].Values = z;
  s.LWave.Series.Values = z;
  return p;
}

const core::typProfile& profile() {
  static const core::typProfile p = studiedProfile();
  return p;
}

void BM_MWaveProfileTable(benchmark::State& state) {
  const core::typProfile& p = profile();
  for (auto _ : state) {
    auto lines = exporting::MWaveTable(exporting::StudyTableKind::Profile, p, {0, 0, 0}, 10.0, nullptr);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_MWaveProfileTable)->Unit(benchmark::kMillisecond);

void BM_MWaveIriTable(benchmark::State& state) {
  const core::typProfile& p = profile();
  for (auto _ : state) {
    auto lines = exporting::MWaveTable(exporting::StudyTableKind::IRI, p, {0, 0, 0}, 10.0, nullptr);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_MWaveIriTable)->Unit(benchmark::kMillisecond);

void BM_ShortWaveProfileTable(benchmark::State& state) {
  const core::typProfile& p = profile();
  for (auto _ : state) {
    auto lines = exporting::ShortWaveTable(exporting::StudyTableKind::Profile, p, {1, 1, 1}, 10.0);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ShortWaveProfileTable)->Unit(benchmark::kMillisecond);

}  // namespace
