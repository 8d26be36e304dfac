// links: planning repair pages profiles mainwindow graph analysis core platform_qt
// The construction quantities of a 20 km profile at 0.1 m (200,001 points) under three layers:
// the surface before repair against a smoother ideal shape.
#include "bench_profiles.h"
#include "planning/construction_quantity.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ConstructionQuantities(benchmark::State& state) {
  const core::typERDHeader header = bench::syntheticHeader(10.0);
  const int n = header.NumSamples;
  mainwindow::typToolProfile before, ideal;
  before.Header = header;
  before.Header.Step = header.Step / 1000.0;
  ideal.Header = before.Header;
  for (int i = 1; i <= n; ++i) ideal.Header.Elevations[i] = 0.5 * header.Elevations[i];
  std::vector<planning::typQuantityLayer> layers(4);
  layers[1] = {"表層", 50, 10.0, 30.0};
  layers[2] = {"基層", 100, 15.0, 12.0};
  layers[3] = {"路盤", 150, 20.0, 25.0};
  std::vector<planning::typQuantityCalc> result;
  for (auto _ : state) {
    planning::Cal_施工数量算出(before, ideal, layers, 3, result);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_ConstructionQuantities)->Unit(benchmark::kMillisecond);

}  // namespace
