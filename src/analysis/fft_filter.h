#pragma once
// FFT band filters: the profile is padded to the transform length N2, transformed, the lines of
// a wavelength band kept with a 0/1 mask, transformed back and cut out again. The filtered
// profile and its complement (what the mask removed) add up to the profile.
#include "core/profile_records.h"

#include <cstdint>
#include <vector>

namespace analysis {

// Filter modes: 0 "HiPass" (wavelength < long cut-off), 1 "LowPass" (>= short cut-off),
// 2 "BandPass" (short <= wavelength < long), 3 "BandCut" (the band-pass mask inverted).
enum FftFilterMode : int { kHiPass = 0, kLowPass = 1, kBandPass = 2, kBandCut = 3 };

// Mask over the N FFT lines (elements 1..N; element 0 left 0): element e stands for line
// m = e (e <= N/2 + 1) or N + 2 - e above, tested at the wavelength N·dx / m, so the
// zero-frequency element 1 is tested at the first line above zero. 1 when short <= λ < long.
void MakeFftBandMask(int N, double dx, double shortEdge, double longEdge, std::vector<std::uint8_t>& mask);

// The fewest samples a profile at the pitch dx needs for the filter of the mode to be that filter.
// The zero-frequency line is tested at the transform's longest wavelength N2·dx (N2 = uNextPow2(2 n)):
// the mean is removed by a high-pass or band-pass and kept by a band-cut only when that wavelength
// reaches the long cut-off, and kept by a low-pass only when it reaches the short one; below, the mean
// (or every line) falls on the other side. Never fewer than the two samples the transform's folds take.
// A double: a cut-off beyond any profile needs more samples than an int holds.
double fftFilterSamplesNeeded(int mode, double dx, double longCutoff, double shortCutoff);

// Replaces each element 1..N by 1 when it is 0 and by 0 otherwise; nothing when N < 1.
void InvertFftBandMask(int N, std::vector<std::uint8_t>& mask);

// The spectrum of profile values 1..n padded to N2 by subFFT計算用_観音開き作成, every line divided
// by N2 (the only scaling: the transform does not scale). Returns the offset of the profile in the
// padded series. A profile that cannot be padded raises the subscript error after the padding's box.
int scaledPaddedSpectrum(int n, int N1, int N2, const std::vector<double>& y, std::vector<core::typComplex>& spectrum);

// The mask of a filter mode over N lines: the mode's edges (0 "HiPass": 0 .. long; 1 "LowPass":
// short .. 1e30; 2 "BandPass" and 3 "BandCut": short .. long), inverted for mode 3. Other modes
// raise InvalidProcedureCall.
void filterModeMask(int mode, int N, double dx, double longCutoff, double shortCutoff, std::vector<std::uint8_t>& mask);

// Transforms mask·scaledSpectrum back (in work, N2 + 1 elements) and cuts the profile's stretch
// out into out: Values 0..n (real parts), Stat, MinValue, MaxValue.
void maskedInverse(int n, int N2, int offset, const std::vector<core::typComplex>& scaledSpectrum,
                   const std::vector<std::uint8_t>& mask, std::vector<core::typComplex>& work, core::typSeries& out);

// Filters profile values 1..n (n, N1, N2 and dx from the analysis record; cut-offs in m) into
// result and complement (Values 0..n, Stat, MinValue, MaxValue; Valid untouched). With DebugLevel
// above zero writes three dumps, advancing dumpCounter by three. Traps every error: shows the
// critical box "<description>\nCal_FFTフィルタ_単体処理" and returns false with both outputs
// unchanged, so the caller does not mark a failed result valid. True when both were written.
[[nodiscard]] bool Cal_FFTフィルタ_単体処理(int& dumpCounter, int iteration, int n, int N1, int N2, double dx, int mode,
                                            double longCutoff, double shortCutoff, const core::typSeries& profile,
                                            core::typSeries& result, core::typSeries& complement);

// The same on a bare array of profile values (1..n).
[[nodiscard]] bool Cal_FFTフィルタ_単体処理(int& dumpCounter, int iteration, int n, int N1, int N2, double dx, int mode,
                                            double longCutoff, double shortCutoff,
                                            const std::vector<double>& profileValues, core::typSeries& result,
                                            core::typSeries& complement);

}  // namespace analysis
