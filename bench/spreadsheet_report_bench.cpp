// links: reports
// The fixed-template report of a long profile: its data columns gathered and turned into one job
// text (12 columns), and one real office job that fills the shipped template with 20,000 x 6
// cells as blocks, saves it as .xlsm and quits (office start included).
#include "reports/spreadsheet/fixed_template_report.h"
#include "reports/spreadsheet/office_session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
// The runner script and the shipped template are both located under this root.
const fs::path kRoot = VELTRANE_SOURCE_DIR;

// Arrays are sized n + 1 and filled from index 1, so index 0 stays unused; for n = 20,000 the last
// elevation sample is at x = 2,000.
core::typProfile longProfile(int n) {
  core::typProfile p;
  p.FileName = "long.ERD";
  p.ERDHeader.Step = 0.1;
  p.ERDHeader.StartKP = 12.3;
  p.ERDHeader.NumSamples = n;
  p.ERDHeader.Elevations.assign(static_cast<size_t>(n) + 1, 0.0);
  core::typProfileAnalysis& a = p.Analysis;
  a.PointCount = n;
  for (int k = 1; k <= 9; ++k) a.OctaveBands[static_cast<size_t>(k)].Values.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double x = i * 0.1;
    p.ERDHeader.Elevations[static_cast<size_t>(i)] = 3.0 * std::sin(x / 7.0) + 0.001 * i;
    for (int k = 1; k <= 9; ++k)
      a.OctaveBands[static_cast<size_t>(k)].Values[static_cast<size_t>(i)] = std::sin(x * k) / k;
  }
  a.OctaveBands[1].Valid = true;
  // The IRI count is n - 100, while its value array still holds n + 1 entries.
  a.IRI10mCount = n - 100;
  a.IRI10m.Values.assign(static_cast<size_t>(n) + 1, 1.234567890123);
  a.IRI10m.Valid = true;
  return p;
}

// The profile is built once outside the timed loop, so each iteration times only the data
// gathering, the 12 column writes and the JSON text.
void BM_FixedReportJobText(benchmark::State& state) {
  const core::typProfile profile = longProfile(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    const reports::FixedReportData d = reports::fixedReportData(profile, 0);
    reports::OfficeJob job;
    job.writeColumn(3, 5, d.elevations);
    job.writeColumn(3, 1, d.positions);
    job.writeColumn(d.iriRow, 2, d.iri);
    // Band k goes to column 8 + 3(k - 1), so bands 1 to 9 land on every third column from 8 to 32.
    for (int k = 1; k <= 9; ++k) job.writeColumn(3, 8 + 3 * (k - 1), d.bands[static_cast<size_t>(k)]);
    const std::string text = job.json();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The size comes from the last iteration's text, reported in units of 1e6 bytes.
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_FixedReportJobText)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_OfficeFill20000x6(benchmark::State& state) {
  // Qt keeps a reference to argc, so it must outlive the application object.
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name};
  QCoreApplication app(argc, argv);
  reports::setOfficeRunnerCommand(
      {"/usr/bin/python3", {(kRoot / "src/reports/spreadsheet/office_runner.py").string(), "--session"}, 120000});
  const fs::path folder = fs::temp_directory_path() / "veltrane-office-bench";
  fs::create_directories(folder);
  const fs::path book = folder / "帳表.xlsm";
  // Without overwrite_existing, copy_file throws if a copy from an earlier run is still there.
  fs::copy_file(kRoot / "resources/Exel雛形データ/帳表(補修前後).xlsm", book, fs::copy_options::overwrite_existing);
  std::vector<double> column(20000);
  // Adding 1/3 gives every value a long run of digits, e.g. i = 2 gives 0.5333….
  for (size_t i = 0; i < column.size(); ++i) column[i] = i * 0.1 + 1.0 / 3.0;
  for (auto _ : state) {
    // The session is created inside the loop, so every timed iteration includes starting the
    // office program.
    reports::OfficeSession session;
    reports::OfficeJob job;
    job.open(book.string(), reports::Macros::Allowed);
    job.sheet("データ");
    job.macro("select_データシート");
    job.clear(3, 1, 4000, 34);
    for (int c = 1; c <= 6; ++c) job.writeColumn(3, c, column);
    job.save((folder / "出力.xlsm").string(), 52);
    job.close();
    const reports::OfficeResult r = session.run(job);
    session.end();
    if (!r.ok()) state.SkipWithError((r.code + ": " + r.message).c_str());
  }
  fs::remove_all(folder);
}
// The count is fixed at 3 because each iteration starts a full office session.
BENCHMARK(BM_OfficeFill20000x6)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
