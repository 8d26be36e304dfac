// links: profiles core
// The profile tools on a long profile (1,000,000 points, step 0.25 m): each should cost a few
// passes over the elevations, whatever the base or the stretch asked for.
#include "profiles/profile_tool_computations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 1000000;

core::typERDHeader longProfile(int direction) {
  core::typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = h.NumSamplesHeader = kPoints;
  h.StorageCode = 5;
  h.Step = 0.25;
  h.StartKP = direction == 0 ? 10.0 : 260.0;
  h.KPDirection = direction;
  h.Elevations.resize(kPoints + 1);
  for (int i = 1; i <= kPoints; ++i)
    h.Elevations[static_cast<size_t>(i)] = 3 * std::sin(i * 0.001) + 0.2 * std::sin(i * 0.37);
  return h;
}

void BM_Reversal(benchmark::State& state) {
  const core::typERDHeader source = longProfile(0);
  for (auto _ : state) {
    core::typERDHeader h = source;
    profiles::reverseProfile(h);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
}
BENCHMARK(BM_Reversal)->Unit(benchmark::kMillisecond);

// The reference point near the end: the walk covers the whole profile.
void BM_HeightShiftAtKP(benchmark::State& state) {
  const core::typERDHeader source = longProfile(0);
  for (auto _ : state) {
    core::typERDHeader h = source;
    const int i = profiles::heightShiftReference(h, profiles::ShiftMode::KP, 259.9);
    profiles::shiftHeights(h, i, 0.0);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
}
BENCHMARK(BM_HeightShiftAtKP)->Unit(benchmark::kMillisecond);

// A base of state.range(0) survey points over the whole target, and a falling target.
void BM_Merge(benchmark::State& state) {
  const core::typERDHeader source = longProfile(1);
  const int nB = static_cast<int>(state.range(0));
  std::vector<profiles::MergePoint> points(static_cast<size_t>(nB) + 1);
  for (int i = 1; i <= nB; ++i) points[static_cast<size_t>(i)] = {9.0 + 252.0 * (i - 1) / (nB - 1), 0.5 * i};
  profiles::MergeBase base;
  double same = 0;
  profiles::prepareBase(points, base, same);
  for (auto _ : state) {
    core::typERDHeader h = source;
    profiles::mergeProfile(h, base);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
}
BENCHMARK(BM_Merge)->Arg(2)->Arg(1000)->Arg(kPoints)->Unit(benchmark::kMillisecond);

// The whole profile with a profile's length folded on at both ends.
void BM_CutOutWithFold(benchmark::State& state) {
  const core::typERDHeader source = longProfile(0);
  for (auto _ : state) {
    core::typERDHeader h = source;
    profiles::CutRange range;
    profiles::findCutRange(h, 10.0 - 250.0, 260.0 + 250.0, range);
    profiles::cutOutProfile(h, range, profiles::FillMode::Fold);
    benchmark::DoNotOptimize(h.Elevations.data());
  }
}
BENCHMARK(BM_CutOutWithFold)->Unit(benchmark::kMillisecond);

}  // namespace
