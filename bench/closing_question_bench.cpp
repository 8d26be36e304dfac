// links: analysis core
// The closing question's check of a project of ten 20 km profiles (200,001 points each): held by
// the open project's file, held by their source files (header lines and the fingerprint of the
// elevations taken at registration), and, for comparison, what reading the ten source files again
// would cost instead.
#include "bench_profiles.h"
#include "core/erd_file.h"
#include "core/project_records.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kProfiles = 10;

// The folder of the source files, removed when the program ends.
struct SourceFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("closing_bench_" + std::to_string(::getpid()));
  SourceFolder() { std::filesystem::create_directories(path); }
  ~SourceFolder() { std::filesystem::remove_all(path); }
};
const SourceFolder& sources() {
  static const SourceFolder folder;
  return folder;
}

// The project as registered from its written source files.
const core::typProject& registeredProject() {
  static const core::typProject project = [] {
    core::typProject p;
    p.ProfileCount = kProfiles;
    p.Profiles.resize(kProfiles + 1);
    for (int k = 1; k <= kProfiles; ++k) {
      core::typProfile& profile = p.Profiles[static_cast<size_t>(k)];
      profile.FileName = "P" + std::to_string(k) + ".ERD";
      profile.FullPath = (sources().path / profile.FileName).string();
      profile.Info.RouteName = "P" + std::to_string(k);
      profile.ERDHeader = bench::syntheticHeader(1.0, static_cast<unsigned>(k));
      core::WriteERD(profile.FullPath, profile.ERDHeader);
      profile.Held.Source = core::heldContentOf(profile.ERDHeader);
    }
    return p;
  }();
  return project;
}

void BM_ClosingCheckHeldByTheProjectFile(benchmark::State& state) {
  const core::typProject& project = registeredProject();
  const core::typProject saved = project;
  for (auto _ : state) benchmark::DoNotOptimize(core::profilesLostAtRestart(project, "/nonexistent", &saved));
}
BENCHMARK(BM_ClosingCheckHeldByTheProjectFile)->Unit(benchmark::kMillisecond);

void BM_ClosingCheckHeldByTheirSources(benchmark::State& state) {
  const core::typProject& project = registeredProject();
  for (auto _ : state) benchmark::DoNotOptimize(core::profilesLostAtRestart(project, "/nonexistent"));
}
BENCHMARK(BM_ClosingCheckHeldByTheirSources)->Unit(benchmark::kMillisecond);

// For comparison: the ten source files read again (from the page cache).
void BM_ReadingTheSourcesAgain(benchmark::State& state) {
  const core::typProject& project = registeredProject();
  for (auto _ : state) {
    for (int k = 1; k <= kProfiles; ++k) {
      core::typERDHeader h;
      core::ReadERD(project.Profiles[static_cast<size_t>(k)].FullPath, h);
      benchmark::DoNotOptimize(h.Elevations.data());
    }
  }
}
BENCHMARK(BM_ReadingTheSourcesAgain)->Unit(benchmark::kMillisecond);

}  // namespace
