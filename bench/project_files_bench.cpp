// links: core PkgConfig::LIBZIP
// Opening a project's files: unpacking an archive of four 1,000,000-sample profiles (staged, each
// entry held to its size, then moved into place) against inflating the same entries into memory,
// and reading the "User.dat" of a 1,000-profile project.
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/project_archive.h"
#include "core/project_records.h"
#include "core/user_data_file.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path* const path = [] {
    auto* p = new fs::path(fs::temp_directory_path() / ("project_files_bench_" + std::to_string(::getpid())));
    fs::create_directories(*p / "work/Project/Profile");
    std::atexit([] { fs::remove_all(folder()); });
    return p;
  }();
  return *path;
}

// The archive of a work root holding four long profiles, packed once per process.
const std::string& archive() {
  static const std::string path = [] {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.NumSamples = 1000000;
    h.Step = 0.25;
    h.Title = "bench";
    h.StartKP = 1.0;
    h.RangeStart = h.RangeEnd = -99999.0;
    h.Elevations.resize(h.NumSamples + 1);
    for (int i = 1; i <= h.NumSamples; ++i) h.Elevations[i] = 25.0 * std::sin(i * 0.001) + std::sin(i * 0.37);
    const fs::path work = folder() / "work";
    for (int k = 1; k <= 4; ++k) core::WriteERD((work / "Project/Profile" / ("p" + std::to_string(k) + ".ERD")).string(), h);
    const std::string p = (folder() / "long.prj").string();
    core::uZip(work.string(), "Project", "", p);
    fs::remove_all(work);
    return p;
  }();
  return path;
}

void BM_UnpackProject(benchmark::State& state) {
  const std::string& packed = archive();
  const std::string destination = (folder() / "open").string();
  for (auto _ : state) benchmark::DoNotOptimize(core::uUnZip(packed, "", destination));
}
BENCHMARK(BM_UnpackProject)->Unit(benchmark::kMillisecond);

// The floor: the same entries inflated into memory, nothing written.
void BM_InflateEntriesOnly(benchmark::State& state) {
  const std::string& packed = archive();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    int error = 0;
    zip_t* za = zip_open(packed.c_str(), ZIP_RDONLY, &error);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
      zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
      while (zip_fread(f, buffer.data(), buffer.size()) > 0) {
      }
      zip_fclose(f);
    }
    zip_discard(za);
  }
}
BENCHMARK(BM_InflateEntriesOnly)->Unit(benchmark::kMillisecond);

void BM_ReadUserData(benchmark::State& state) {
  const std::string file = (folder() / "User.dat").string();
  core::typProject project;
  project.ProfileCount = 1000;
  project.Profiles.resize(1001);
  for (int i = 1; i <= 1000; ++i) {
    project.Profiles[i].FileName = "測定" + std::to_string(i) + ".ERD";
    project.Profiles[i].Info.RouteName = "国道１号, 上り";
    project.Profiles[i].Info.Comment = "雨天\n再測定";
    project.Profiles[i].Info.MeasureDate = 45000;
  }
  core::typCalcCond conditions;
  core::funWriteUserData(file, project, conditions);
  for (auto _ : state) {
    core::typProject read;
    benchmark::DoNotOptimize(core::funReadUserData(file, read, conditions));
  }
}
BENCHMARK(BM_ReadUserData)->Unit(benchmark::kMillisecond);

}  // namespace
