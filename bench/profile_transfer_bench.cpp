// links: profiles
// Getting long profiles in and out: splitting a 200,000-line text file for the import preview,
// checking and reading a column of it, and building the combined CSV of five 200,000-point profiles.
#include "profiles/profile_export.h"
#include "profiles/text_import.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr int kLines = 200000;

// The text is built once per process on first use and then shared, so later iterations and the
// other benchmarks reuse the same 200,000 rows.
const std::string& sampleText() {
  static const std::string text = [] {
    std::string t = "distance,left,right\r\n";
    for (int i = 0; i < kLines; ++i)
      t += std::to_string(i * 0.25) + "," + std::to_string(25.0 * std::sin(i * 0.001)) + "," +
           std::to_string(25.0 * std::cos(i * 0.001)) + "\r\n";
    return t;
  }();
  return text;
}

void BM_SplitText(benchmark::State& state) {
  for (auto _ : state) {
    const profiles::TextTable t = profiles::splitText(sampleText(), profiles::TextSeparators{}, true);
    benchmark::DoNotOptimize(t.rowCount());
  }
  // Bytes processed are the iterations times the text's length, so the report shows a split
  // throughput.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sampleText().size()));
}

void BM_CheckAndReadColumn(benchmark::State& state) {
  const profiles::TextTable t = profiles::splitText(sampleText(), profiles::TextSeparators{}, true);
  for (auto _ : state) {
    int shortest = 0;
    benchmark::DoNotOptimize(profiles::checkBlock(t, {1, t.rowCount(), 2, 2}, shortest).kind);
    // Both results go through DoNotOptimize so neither the check nor the column read can be
    // dropped as unused.
    benchmark::DoNotOptimize(profiles::columnValues(t, 2, 1, t.rowCount()).data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_CombinedProfileCsv(benchmark::State& state) {
  // The vector is sized before any pointer is taken and never grows afterwards, so the addresses
  // stored in `columns` stay valid.
  std::vector<core::typERDHeader> headers(5);
  std::vector<profiles::ExportedProfile> columns;
  for (size_t k = 0; k < headers.size(); ++k) {
    core::typERDHeader& h = headers[k];
    h.NumChannels = 1;
    h.NumSamples = kLines;
    h.Step = 0.25;
    h.Title = "bench";
    h.StartKP = -99999.0;
    h.Elevations.resize(kLines + 1);
    // Elevations are indexed from 1 (slot 0 unused); the phase offset k makes each of the five
    // columns differ.
    for (int i = 1; i <= kLines; ++i) h.Elevations[i] = 25.0 * std::sin(i * 0.001 + k);
    columns.push_back({"P" + std::to_string(k), &h});
  }
  for (auto _ : state) benchmark::DoNotOptimize(profiles::combinedProfileCsv(columns, 0).size());
  // One item is counted per exported elevation: kLines points in each of five profiles.
  state.SetItemsProcessed(state.iterations() * kLines * 5);
}

}  // namespace

BENCHMARK(BM_SplitText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckAndReadColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinedProfileCsv)->Unit(benchmark::kMillisecond);
