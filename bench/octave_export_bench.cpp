// links: export
// The octave CSV export of one 20 km profile at 0.1 m (200,001 rows, thirteen fields): the table
// built and written as a CP932 file, with the first `range(0)` bands ticked (four bands give about
// 20 MB, all nine about 32 MB).
#include "analysis/octave_decomposition.h"
#include "bench_profiles.h"
#include "core/csv_file_writer.h"
#include "core/settings.h"
#include "export/page_tables.h"
#include "graph/graph_records.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

const core::typProfile& decomposed() {
  static const core::typProfile p = [] {
    core::typProfile profile = bench::syntheticProfile(12.0);
    core::typProfileAnalysis& a = profile.Analysis;
    int counter = 0;
    if (!analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                 a.Profile, a.OctaveBands)) {
      std::abort();
    }
    return profile;
  }();
  return p;
}

void BM_OctaveCsvExport(benchmark::State& state) {
  const core::typProfile& p = decomposed();
  core::gGeneral.長波長合算OctaveCount = 3;
  core::gGeneral.長波長合算Octave = {0, 1, 2, 3};
  core::gGeneral.短波長合算OctaveCount = 3;
  core::gGeneral.短波長合算Octave = {0, 7, 8, 9};
  graph::gAxisView = {};
  std::array<bool, 10> ticked{};
  for (int b = 1; b <= state.range(0); ++b) ticked[static_cast<size_t>(b)] = true;
  const std::string file =
      (std::filesystem::temp_directory_path() / ("octave_export_" + std::to_string(::getpid()) + ".CSV")).string();
  for (auto _ : state) {
    const std::vector<std::string> lines =
        exporting::octaveCsvLines(p.ERDHeader, p.Analysis, p.Analysis.PointCount, ticked);
    core::writeCsvFile(file, lines);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_OctaveCsvExport)->Arg(4)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
