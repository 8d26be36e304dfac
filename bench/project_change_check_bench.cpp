// links: profiles core
// The change check and the saved copy of a project of ten long profiles (400,000 points each,
// 100 km at 0.25 m) whose octave bands have been computed. Every project command runs the check;
// every save and open takes the saved copy, which keeps the records without their results.
#include "profiles/project_commands.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kProfiles = 10;
constexpr int kPoints = 400000;

core::typProject longProject() {
  core::typProject project;
  project.ProfileCount = kProfiles;
  project.Profiles.resize(kProfiles + 1);
  for (int k = 1; k <= kProfiles; ++k) {
    core::typProfile& p = project.Profiles[static_cast<size_t>(k)];
    p.FileName = "P" + std::to_string(k) + ".ERD";
    core::typERDHeader& h = p.ERDHeader;
    h.NumChannels = 1;
    h.NumSamples = h.NumSamplesHeader = kPoints;
    h.StorageCode = 5;
    h.Step = 0.25;
    h.Elevations.resize(kPoints + 1);
    for (int i = 1; i <= kPoints; ++i) h.Elevations[static_cast<size_t>(i)] = 3 * std::sin(i * 0.001 * k);
    p.Analysis.Profile.Values = h.Elevations;
    for (int band = 1; band <= 9; ++band) p.Analysis.OctaveBands[static_cast<size_t>(band)].Values.resize(kPoints + 1);
  }
  return project;
}

// The whole comparison: an unchanged project is compared to its last elevation.
void BM_ChangeCheckOfAnUnchangedProject(benchmark::State& state) {
  const core::typProject current = longProject();
  const core::typProject saved = profiles::projectRecords(current);
  for (auto _ : state) benchmark::DoNotOptimize(profiles::IsProjectChanged(saved, current));
}
BENCHMARK(BM_ChangeCheckOfAnUnchangedProject)->Unit(benchmark::kMillisecond);

// The saved copy as the commands take it: records without computed results.
void BM_SavedCopyOfTheRecords(benchmark::State& state) {
  const core::typProject current = longProject();
  for (auto _ : state) {
    core::typProject saved = profiles::projectRecords(current);
    benchmark::DoNotOptimize(saved.Profiles.data());
  }
}
BENCHMARK(BM_SavedCopyOfTheRecords)->Unit(benchmark::kMillisecond);

// For comparison: a copy of the whole project with its results.
void BM_WholeProjectCopy(benchmark::State& state) {
  const core::typProject current = longProject();
  for (auto _ : state) {
    core::typProject copy = current;
    benchmark::DoNotOptimize(copy.Profiles.data());
  }
}
BENCHMARK(BM_WholeProjectCopy)->Unit(benchmark::kMillisecond);

}  // namespace
