// links: profiles
// Registering ten 20 km ERD files (200,001 samples at 0.1 m each) through the profile list's
// command, into a fresh main window each time, against the floor measured in the same run: the
// same files read and their numbers parsed with std::from_chars on one core. Target: registration
// within 1.5 times that floor (the counter "vs_from_chars").
#include "bench_profiles.h"
#include "bench_window.h"
#include "erd_number_floor.h"
#include "offscreen_application.h"
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/project_records.h"
#include "mainwindow/main_window.h"
#include "platform/text_file.h"
#include "profiles/profile_registration.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProfiles = 10;

std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / ("profile_registration_bench_" + std::to_string(::getpid()));
}

// The ten files, written once per process.
const std::vector<std::string>& files() {
  static const std::vector<std::string> paths = [] {
    const std::filesystem::path folder = benchFolder() / "files";
    std::filesystem::create_directories(folder);
    std::vector<std::string> out{std::string()};
    for (int k = 1; k <= kProfiles; ++k) {
      out.push_back((folder / ("road" + std::to_string(k) + ".erd")).string());
      if (!core::WriteERD(out.back(), bench::syntheticHeader(10.0 * k, 3000u + static_cast<unsigned>(k)))) std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(benchFolder(), ec);
    });
    return out;
  }();
  return paths;
}

// The floor: every file read and the numbers after its "END" line parsed with std::from_chars.
double fromCharsParse() {
  double sum = 0;
  std::string bytes;
  for (int k = 1; k <= kProfiles; ++k) {
    if (!platform::readWholeFile(files()[static_cast<size_t>(k)], bytes)) std::abort();
    const int count = bench::addErdNumbers(bytes, sum);
    if (count != bench::kProfilePoints) std::abort();
  }
  return sum;
}

std::unique_ptr<mainwindow::frmTop> freshWindow() { return bench::freshMainWindow(benchFolder() / "work"); }

void BM_FromCharsParse(benchmark::State& state) {
  files();
  for (auto _ : state) benchmark::DoNotOptimize(fromCharsParse());
  state.counters["profiles"] = kProfiles;
}
BENCHMARK(BM_FromCharsParse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RegisterTenProfiles(benchmark::State& state) {
  files();
  // The floor measured here as well, best of three, so the ratio compares one run's figures.
  double floor = 1e30;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fromCharsParse());
    floor = std::min(floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  double best = 1e30;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<mainwindow::frmTop> top = freshWindow();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (!profiles::AddProfileList(*top, kProfiles, files(), false)) std::abort();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    top.reset();
    state.ResumeTiming();
  }
  state.counters["from_chars_ms"] = floor * 1e3;
  state.counters["vs_from_chars"] = best / floor;
}
BENCHMARK(BM_RegisterTenProfiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
