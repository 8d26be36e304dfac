// links: analysis core
// The signal path on a 20 km profile at 0.1 m (200,001 samples): FFT band filters, the octave
// decomposition, the three-wavelength split, the PSD with each window and padding, the smoothing,
// the moving average and the slope filter, then the whole path for one profile, IRI included.
#include "analysis/continuous_iri.h"
#include "analysis/fft_filter.h"
#include "analysis/moving_average.h"
#include "analysis/octave_decomposition.h"
#include "analysis/profile_loading.h"
#include "analysis/psd.h"
#include "analysis/psd_smoothing.h"
#include "analysis/section_iri.h"
#include "analysis/slope_filter.h"
#include "analysis/three_wavelength.h"
#include "bench_profiles.h"
#include "core/erd_file.h"
#include "core/profile_records.h"
#include "core/text_routines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The vector-based routines below take this count and pitch directly, while the record-based ones
// read PointCount and InvPitch from the profile's analysis record.
constexpr int kPoints = bench::kProfilePoints;
constexpr double kPitch = bench::kProfilePitch;

// Holds the analysis record of the synthetic profile; values() hands the elevation samples to
// routines that take a plain vector instead of a record.
struct Profile {
  core::typProfileAnalysis record;
  const std::vector<double>& values() const { return record.Profile.Values; }
};

// Built on the first call and shared read-only by every benchmark, so generating the profile never
// falls inside a timing; benchmarks that write into a record copy it first.
const Profile& profile() {
  static const Profile p{bench::syntheticProfile().Analysis};
  return p;
}

void BM_FftFilter(benchmark::State& state) {
  const core::typProfileAnalysis& a = profile().record;
  // DenseRange(0, 3) gives four runs, one per filter mode, each with the same 51.2 and 3.2
  // boundaries.
  const int mode = static_cast<int>(state.range(0));
  core::typSeries result, complement;
  int counter = 0;
  for (auto _ : state) {
    // result and complement are reused across iterations; SkipWithError ends the run at the next
    // loop check and reports the error instead of timings.
    if (!analysis::Cal_FFTフィルタ_単体処理(counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, 1 / a.InvPitch, mode,
                                            51.2, 3.2, a.Profile, result, complement)) {
      state.SkipWithError("filter failed");
    }
    // Keeps the compiler from dropping the filter's writes as unused.
    benchmark::DoNotOptimize(result.Values.data());
  }
}
BENCHMARK(BM_FftFilter)->ArgName("mode")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_OctaveDecomposition(benchmark::State& state) {
  const core::typProfileAnalysis& a = profile().record;
  core::typBandSeries bands;
  int counter = 0;
  for (auto _ : state) {
    if (!analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                 a.Profile, bands)) {
      state.SkipWithError("decomposition failed");
    }
    // Band 9 stands for the whole output; touching one band's data keeps the call from being
    // discarded.
    benchmark::DoNotOptimize(bands[9].Values.data());
  }
}
BENCHMARK(BM_OctaveDecomposition)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThreeWavelength(benchmark::State& state) {
  const core::typProfileAnalysis& a = profile().record;
  core::typSeries s, m, l;
  for (auto _ : state) {
    // Unlike the filters this split uses 6.4 as its short boundary, and it reads the sample vector
    // rather than the series record.
    if (!analysis::Cal_補修形状3波分解_SUB(51.2, 6.4, a.PointCount, a.FFTLength, a.FFTLength2, 1 / a.InvPitch,
                                           a.Profile.Values, s, m, l)) {
      state.SkipWithError("split failed");
    }
    benchmark::DoNotOptimize(m.Values.data());
  }
}
BENCHMARK(BM_ThreeWavelength)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Psd(benchmark::State& state) {
  const Profile& p = profile();
  std::vector<double> psd;
  for (auto _ : state) {
    analysis::Cal_PSD_単体処理(kPoints, p.values(), kPitch, static_cast<int>(state.range(0)),
                               static_cast<int>(state.range(1)), psd);
    benchmark::DoNotOptimize(psd.data());
  }
}
// ArgsProduct yields six runs: each of the three windows without and with padding, for example
// window 2 with padding 1.
BENCHMARK(BM_Psd)->ArgNames({"window", "padding"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The window's first use at a length: N cosines (later PSDs of that length reuse it).
void BM_HannWindow(benchmark::State& state) {
  std::vector<double> w;
  for (auto _ : state) {
    // Rebuilt on every iteration at the padded length, so this measures the first-use cost that
    // later PSDs of that length avoid.
    analysis::Cal_窓関数(core::uNextPow2(kPoints), 0, w);
    benchmark::DoNotOptimize(w.data());
  }
}
BENCHMARK(BM_HannWindow)->Unit(benchmark::kMillisecond);

void BM_PsdSmoothing(benchmark::State& state) {
  const Profile& p = profile();
  int count = 0;
  std::vector<core::typComplex> points;
  for (auto _ : state) {
    // count and points are outputs overwritten on each call.
    analysis::Cal_PSD平滑化(kPoints, p.values(), kPitch, 1, 1, 3, count, points);
    benchmark::DoNotOptimize(points.data());
  }
}
BENCHMARK(BM_PsdSmoothing)->Unit(benchmark::kMillisecond);

void BM_MovingAverage(benchmark::State& state) {
  const Profile& p = profile();
  std::vector<double> difference, mean;
  const int window = static_cast<int>(state.range(0));
  for (auto _ : state) {
    analysis::sub移動平均計算用_観音開き作成(window, kPoints, p.values(), difference, mean);
    benchmark::DoNotOptimize(mean.data());
  }
}
// Two widths, 32 and 512, show how the cost grows with the averaging window.
BENCHMARK(BM_MovingAverage)->ArgName("window")->Arg(32)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_SlopeFilter(benchmark::State& state) {
  // A fresh record with only pitch, count and profile filled, so the shared record stays
  // untouched; the profile copy is made once, outside the timing.
  core::typProfileAnalysis a;
  a.InvPitch = 1 / kPitch;
  a.PointCount = kPoints;
  a.Profile.Values = profile().values();
  for (auto _ : state) {
    analysis::SlopeFilter(a, 1, 50.0);
    benchmark::DoNotOptimize(a.SlopeWork.Values.data());
  }
}
BENCHMARK(BM_SlopeFilter)->Unit(benchmark::kMillisecond);

// One profile through the whole path: the four FFT filters, the octave decomposition with the
// long-wave and short-wave sums, the three-wavelength split, the PSD with each window, and the
// IRI: the continuous 10 m IRI of the profile and its bands with the fixed-section tables.
void BM_WholeSignalPath(benchmark::State& state) {
  // A copy, because the bands, the sums and the IRI results are written into this record on every
  // iteration.
  core::typProfileAnalysis a = profile().record;
  core::typSeries result, complement, s, m, l;
  std::vector<double> psd;
  const core::typIRIParam param = bench::referenceQuarterCar();
  const double pitch = 1 / a.InvPitch;
  core::typSectionTable table;
  int counter = 0;
  for (auto _ : state) {
    bool ok = true;
    for (int mode = 0; mode <= 3; ++mode) {
      ok &= analysis::Cal_FFTフィルタ_単体処理(counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, pitch, mode, 51.2,
                                               3.2, a.Profile, result, complement);
    }
    ok &= analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                  a.Profile, a.OctaveBands);
    // The sums are reset on every iteration; without this the += below would keep adding onto the
    // previous iteration's totals.
    a.LongWaveSum.Values.assign(static_cast<size_t>(a.PointCount) + 1, 0.0);
    a.ShortWaveSum.Values.assign(static_cast<size_t>(a.PointCount) + 1, 0.0);
    for (int i = 1; i <= a.PointCount; ++i) {
      // Bands 1 to 4 make the long-wave sum and bands 5 to 9 the short-wave sum.
      for (int b = 1; b <= 4; ++b) a.LongWaveSum.Values[i] += a.OctaveBands[b].Values[i];
      for (int b = 5; b <= 9; ++b) a.ShortWaveSum.Values[i] += a.OctaveBands[b].Values[i];
    }
    ok &= analysis::Cal_補修形状3波分解_SUB(51.2, 6.4, a.PointCount, a.FFTLength, a.FFTLength2, pitch, a.Profile.Values,
                                            s, m, l);
    // ok gathers every step with &=, so one failure marks the run, although the PSD and IRI below
    // still run in that iteration.
    if (!ok) state.SkipWithError("signal path failed");
    // Each window overwrites psd; only the last result survives the loop.
    for (int window = 0; window <= 2; ++window)
      analysis::Cal_PSD_単体処理(kPoints, a.Profile.Values, pitch, window, 1, psd);
    // Runs before the fixed-section call, which reads the record's 10 m IRI series, its count and
    // the response series.
    analysis::CalcIRI10mContinuous(a, param, true);
    analysis::Cal_IRI固定区間(12.0, pitch, 0, param.EvalLength, a.IRI10mCount, a.IRI10m.Values, a.IRIResponse.Count,
                              a.IRIResponse.ProfileResponse.Values, table);
    // Both final outputs are kept alive so the PSD and section work is not optimised away.
    benchmark::DoNotOptimize(psd.data());
    benchmark::DoNotOptimize(table.Points.data());
  }
}
BENCHMARK(BM_WholeSignalPath)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
