// links: core
// Throughput of the routines every file reader and writer calls once per line or value.
#include "core/text_routines.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// An ERD elevation line: one value in "0.00000000".
void BM_FormatNumberFixed(benchmark::State& state) {
  double value = -12.3456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::FormatNumber(value, "0.00000000"));
    value += 0.001;
  }
}
BENCHMARK(BM_FormatNumberFixed);

// The same text appended to a line without temporary strings, as the long export tables do.
void BM_AppendFormatFixed(benchmark::State& state) {
  double value = -12.3456789;
  std::string line;
  for (auto _ : state) {
    line.clear();
    for (int i = 0; i < 16; ++i) core::AppendFormatFixed(line, value + i * 0.37, 8);
    benchmark::DoNotOptimize(line.data());
    value = value > 100 ? -12.3456789 : value + 0.001;
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_AppendFormatFixed);

void BM_FormatNumberExponent(benchmark::State& state) {
  double value = 1.234e-5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::FormatNumber(value, "0.0000000000E+00"));
    value *= 1.001;
  }
}
BENCHMARK(BM_FormatNumberExponent);

void BM_uCDbl(benchmark::State& state) {
  const std::string text = " -12.34567890 ";
  for (auto _ : state) benchmark::DoNotOptimize(core::uCDbl(text));
}
BENCHMARK(BM_uCDbl);

// A CSV line of 20 fields, one quoted.
void BM_uToken(benchmark::State& state) {
  std::string line = "\"測定,区間\"";
  for (int i = 0; i < 19; ++i) line += "," + std::to_string(i * 1.25);
  std::vector<std::string> fields;
  int count = 0;
  for (auto _ : state) {
    core::uToken(line, ",", fields, count);
    benchmark::DoNotOptimize(fields.data());
  }
}
BENCHMARK(BM_uToken);

}  // namespace
