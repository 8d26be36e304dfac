/*
 * Band-filters a profile through the FFT. scaledPaddedSpectrum pads the samples to N2 and takes
 * their spectrum divided by N2. filterModeMask turns the mode and cut-offs into a 0/1 mask over
 * the N2 lines, and maskedInverse transforms the masked spectrum back and cuts out the profile's
 * stretch. Cal_FFTフィルタ_単体処理 runs this twice from one spectrum, with the mask and then its inverse,
 * to get the filtered series and its complement.
 */
#include "analysis/fft_filter.h"

#include "analysis/debug_dump.h"
#include "analysis/fft.h"
#include "analysis/mirror_padding.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <algorithm>
#include <string>
#include <utility>

namespace analysis {

using core::typComplex;

namespace {

// The wavelength line m of a transform spanning `span` metres is tested at: 1 / (m / span).
double lineWavelength(double m, double span) { return core::checkedDiv(1.0, core::checkedDiv(m, span)); }

}  // namespace

void MakeFftBandMask(int N, double dx, double shortEdge, double longEdge, std::vector<std::uint8_t>& mask) {
  if (N < 0) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  mask.assign(static_cast<size_t>(N) + 1, 0);
  const double span = N * dx;  // N·dx, metres
  const int half = N / 2;
  int e = 0;
  // The first loop fills elements 1..N/2+1, testing element e at N·dx/e; for N = 8 and dx = 0.5,
  // elements 1..5 are tested at 4, 2, 1.33, 1 and 0.8 m.
  for (int j = 1; j <= half + 1; ++j) {
    ++e;
    const double wavelength = lineWavelength(j, span);
    mask[e] = shortEdge <= wavelength && wavelength < longEdge ? 1 : 0;
  }
  // Lines N/2 .. 2 again, in mirror order: the same wavelengths give the same elements.
  for (int j = half; j >= 2; --j) mask[++e] = mask[j];
}

double fftFilterSamplesNeeded(int mode, double dx, double longCutoff, double shortCutoff) {
  const double edge = mode == kLowPass ? shortCutoff : longCutoff;
  // N2 is at least 4, and a power of two P from n = P / 4 + 1 samples on.
  double N2 = 4;
  while (lineWavelength(1, N2 * dx) < edge) N2 *= 2;
  // The loop stops at the first N2 whose span N2·dx reaches the edge: with dx = 0.25 and a long
  // cut-off of 10 m it stops at N2 = 64 (span 16 m) and returns 17, the fewest samples whose
  // doubled count, 34, leads to 64 rather than 32.
  return std::max(N2 / 4 + 1, static_cast<double>(kLeastPaddedSamples));
}

void InvertFftBandMask(int N, std::vector<std::uint8_t>& mask) {
  if (N < 1) return;
  if (mask.size() < static_cast<size_t>(N) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  for (int i = 1; i <= N; ++i) mask[i] = mask[i] == 0 ? 1 : 0;
}

namespace {

const char* modeName(int mode) {
  switch (mode) {
    case kHiPass:
      return "HiPass";
    case kLowPass:
      return "LowPass";
    case kBandPass:
      return "BandPass";
    case kBandCut:
      return "BandCut";
  }
  core::raise(core::ErrorNumber::InvalidProcedureCall);
}

std::string cutoffPart(double longCutoff, double shortCutoff, const char* name) {
  return "LongCutFil=" + core::FormatNumber(longCutoff, "0.000") +
         "  ShrtCutFil=" + core::FormatNumber(shortCutoff, "0.000") + " ( " + name + " )";
}

}  // namespace

void filterModeMask(int mode, int N, double dx, double longCutoff, double shortCutoff,
                    std::vector<std::uint8_t>& mask) {
  modeName(mode);  // modes 0..3 only
  const double shortEdge = mode == kHiPass ? 0.0 : shortCutoff;
  const double longEdge = mode == kLowPass ? 1e30 : longCutoff;  // 1e30: an open long edge
  MakeFftBandMask(N, dx, shortEdge, longEdge, mask);
  if (mode == kBandCut) InvertFftBandMask(N, mask);
}

void maskedInverse(int n, int N2, int offset, const std::vector<typComplex>& scaledSpectrum,
                   const std::vector<std::uint8_t>& mask, std::vector<typComplex>& work, core::typSeries& out) {
  // The two calls from Cal_FFTフィルタ_単体処理 reuse work; every element 1..N2 is overwritten here, so
  // values left from the previous call play no part.
  work.resize(static_cast<size_t>(N2) + 1);
  for (int i = 1; i <= N2; ++i) {
    const double gain = mask[i];
    work[i].Re = gain * scaledSpectrum[i].Re;
    work[i].Im = gain * scaledSpectrum[i].Im;
  }
  // No scaling is needed here because the spectrum was already divided by N2, so an all-ones mask
  // gives back the padded samples.
  FFT(N2, work, +1);
  out.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) out.Values[i] = core::checked(work[offset + i].Re);
  core::setSeriesStatistics(n, out);
}

int scaledPaddedSpectrum(int n, int N1, int N2, const std::vector<double>& y, std::vector<typComplex>& spectrum) {
  int offset = 0;
  std::vector<double> padded;
  if (!subFFT計算用_観音開き作成(n, N1, N2, y, offset, padded) || padded.size() < static_cast<size_t>(N2) + 1 ||
      offset + n > N2) {
    core::raise(core::ErrorNumber::SubscriptOutOfRange);  // nothing to transform (the padding showed why)
  }
  spectrum.assign(static_cast<size_t>(N2) + 1, typComplex{});
  for (int i = 1; i <= N2; ++i) spectrum[i].Re = padded[i];
  // The padded samples are released before the transform, since only the complex copy is used from
  // here on.
  padded = {};
  FFT(N2, spectrum, -1);
  // Dividing each line by N2 cancels the factor N2 that a forward and an inverse transform
  // multiply in, so the inverse of the unmasked spectrum is the padded profile itself.
  for (int i = 1; i <= N2; ++i) {
    spectrum[i].Re = spectrum[i].Re / N2;
    spectrum[i].Im = spectrum[i].Im / N2;
  }
  return offset;
}

bool Cal_FFTフィルタ_単体処理(int& dumpCounter, int iteration, int n, int N1, int N2, double dx, int mode,
                              double longCutoff, double shortCutoff, const std::vector<double>& profileValues,
                              core::typSeries& result, core::typSeries& complement) {
  try {
    // The mode is checked first, so an invalid mode fails before any dump is written or
    // dumpCounter moves.
    const char* name = modeName(mode);
    const bool dumps = debugDumpsOn();
    if (n < 0 || profileValues.size() < static_cast<size_t>(n) + 1) {
      core::raise(core::ErrorNumber::SubscriptOutOfRange);
    }

    if (dumps) {
      ++dumpCounter;
      writeProfileDump(core::FormatNumber(dumpCounter, "000") +
                           "_FFTフィルタ_収束回数=" + core::FormatNumber(iteration, "00") + "_Profile.csv",
                       n, profileValues);
    }

    std::vector<typComplex> spectrum;
    const int offset = scaledPaddedSpectrum(n, N1, N2, profileValues, spectrum);

    std::vector<std::uint8_t> mask;
    filterModeMask(mode, N2, dx, longCutoff, shortCutoff, mask);

    if (dumps) {
      ++dumpCounter;
      DumpWriter dump(core::FormatNumber(dumpCounter, "000") + "_FFTフィルタ用Filter " +
                      cutoffPart(longCutoff, shortCutoff, name) + ".dat");
      dump.reserve(static_cast<size_t>(N2));
      for (int i = 1; i <= N2; ++i) {
        const int m = i <= N2 / 2 + 1 ? i : N2 - i + 2;
        const double f = m / (N2 * dx);
        std::string text = i == N2 / 2 + 1 ? std::string("***** ******* *******  ")
                                           : core::FormatNumber(m, "00000") + " " + core::FormatNumber(f, "0.00000") +
                                                 " " + core::FormatNumber(1 / f, "0.00000") + "  ";
        dump.line(text + std::to_string(mask[i]));
      }
      dump.write();
    }

    std::vector<typComplex> work;
    core::typSeries filtered;
    maskedInverse(n, N2, offset, spectrum, mask, work, filtered);
    // Inverting the mask in place gives the complement. The two 0/1 masks add up to all ones, so
    // by linearity the filtered and removed series sum to the profile up to rounding, which the
    // dump's last column shows.
    InvertFftBandMask(N2, mask);
    core::typSeries removed;
    maskedInverse(n, N2, offset, spectrum, mask, work, removed);

    if (dumps) {
      ++dumpCounter;
      DumpWriter dump(core::FormatNumber(dumpCounter, "000") + "_FFTフィルタ結果 " +
                      cutoffPart(longCutoff, shortCutoff, name) + ".csv");
      dump.reserve(static_cast<size_t>(n) + 1);
      dump.line(std::string("No, Dist, Profile, Filter[FFT](") + name + "), Filter[FFT]_Other, (Prof-FFT1-FFT2)");
      constexpr const char* kFine = "0.000000000000000";
      for (int i = 1; i <= n; ++i) {
        const double p = profileValues[i];
        const double r = filtered.Values[i];
        const double c = removed.Values[i];
        dump.line(std::to_string(i) + "," + core::FormatNumber(i * dx, "0.000") + "," + core::FormatNumber(p, kFine) +
                  "," + core::FormatNumber(r, kFine) + "," + core::FormatNumber(c, kFine) + "," +
                  core::FormatNumber(p - r - c, kFine));
      }
      dump.write();
    }

    // The outputs are written only here, after every step has succeeded, so an error leaves result
    // and complement as they were.
    result.Values = std::move(filtered.Values);
    result.Stat = filtered.Stat;
    result.MinValue = filtered.MinValue;
    result.MaxValue = filtered.MaxValue;
    complement.Values = std::move(removed.Values);
    complement.Stat = removed.Stat;
    complement.MinValue = removed.MinValue;
    complement.MaxValue = removed.MaxValue;
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_FFTフィルタ_単体処理");
    return false;
  }
}

bool Cal_FFTフィルタ_単体処理(int& dumpCounter, int iteration, int n, int N1, int N2, double dx, int mode,
                              double longCutoff, double shortCutoff, const core::typSeries& profile,
                              core::typSeries& result, core::typSeries& complement) {
  return Cal_FFTフィルタ_単体処理(dumpCounter, iteration, n, N1, N2, dx, mode, longCutoff, shortCutoff, profile.Values,
                                  result, complement);
}

}  // namespace analysis
