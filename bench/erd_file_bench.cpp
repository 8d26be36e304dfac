// links: core
// Reading a 1,000,000-sample ERD file, against its two floors: reading its bytes alone, and reading
// them and parsing the same numbers with std::from_chars and nothing else. The reader's parse costs
// well beyond the read; what it should be measured against is the from_chars parse. The file is
// written before any timing starts, and each case reads it once untimed, so every timed read finds
// it in the page cache.
#include "erd_number_floor.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSamples = 1000000;

// The file, written once per process by the writer into the temporary folder.
const std::string& sampleFile() {
  static const std::string path = [] {
    const std::string p =
        (std::filesystem::temp_directory_path() / ("erd_bench_" + std::to_string(::getpid()) + ".erd")).string();
    core::typERDHeader h;
    h.NumChannels = 1;
    h.NumSamples = kSamples;
    h.Step = 0.25;
    h.Title = "bench";
    h.StartKP = 1.0;
    h.RangeStart = h.RangeEnd = -99999.0;
    h.Elevations.resize(kSamples + 1);
    for (int i = 1; i <= kSamples; ++i) h.Elevations[i] = 25.0 * std::sin(i * 0.001) + std::sin(i * 0.37);
    core::WriteERD(p, h);
    std::atexit([] { std::filesystem::remove(sampleFile()); });
    return p;
  }();
  return path;
}

void BM_ReadBytes(benchmark::State& state) {
  std::string bytes;
  platform::readWholeFile(sampleFile(), bytes);
  for (auto _ : state) {
    platform::readWholeFile(sampleFile(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The bytes read and every number after the "END" line parsed with std::from_chars, summed.
void BM_ReadAndFromChars(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    platform::readWholeFile(sampleFile(), bytes);
    double sum = 0;
    const int count = bench::addErdNumbers(bytes, sum);
    benchmark::DoNotOptimize(sum);
    if (count != kSamples) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_ReadERD(benchmark::State& state) {
  core::typERDHeader h;
  core::ReadERD(sampleFile(), h);
  for (auto _ : state) {
    core::ReadERD(sampleFile(), h);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(sampleFile())));
  state.counters["samples"] = h.NumSamples;
}

// The same number of samples as a two-channel file (left and right elevation on each line).
const std::string& twoChannelFile() {
  static const std::string path = [] {
    const std::string p = sampleFile() + ".two.erd";
    std::string bytes =
        "ERDFILEV2.00\r\n      2,1000000,1000000,      1,      5, 0.250000    ,     -1,\r\n"
        "TITLE   bench\r\nSHORTNAMLElev.  RElev.  \r\nUNITSNAMmm      mm      \r\nEND\r\n";
    core::typERDHeader h;
    core::ReadERD(sampleFile(), h);
    for (int i = 1; i <= h.NumSamples; ++i) {
      const std::string v = core::FormatNumber(h.Elevations[i], "0.00000000");
      bytes += v + " " + v + " \r\n";
    }
    if (!platform::writeWholeFileAtomic(p, bytes)) throw std::runtime_error("cannot write " + p);
    std::atexit([] { std::filesystem::remove(twoChannelFile()); });
    return p;
  }();
  return path;
}

void BM_ReadERDTwoChannels(benchmark::State& state) {
  core::typERDHeader h;
  core::ReadERD(twoChannelFile(), h);
  for (auto _ : state) {
    core::ReadERD(twoChannelFile(), h);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(twoChannelFile())));
  state.counters["samples"] = h.NumSamples;
}

void BM_WriteERD(benchmark::State& state) {
  core::typERDHeader h;
  core::ReadERD(sampleFile(), h);
  const std::string out = sampleFile() + ".out";
  for (auto _ : state) core::WriteERD(out, h);
  std::filesystem::remove(out);
  state.SetItemsProcessed(state.iterations() * h.NumSamples);
}

}  // namespace

BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadERD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadERDTwoChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteERD)->Unit(benchmark::kMillisecond)->Iterations(3);
