#pragma once
// Power spectral density of one elevation series: brought to a power-of-two length N by
// point-symmetric padding or zero filling, windowed (none, Hann, Hamming), transformed and scaled
// into a density per FFT line.
#include <vector>

namespace analysis {

enum PsdWindow : int { kNoWindow = 0, kHannWindow = 1, kHammingWindow = 2 };

// w(1..N) with x = 6.28318530717958·(i-1)/(N-1): kind 0 Hann 0.5 - 0.5·cos x, any other kind
// Hamming 0.54 - 0.46·cos x. N = 1 raises DivisionByZero.
void Cal_窓関数(int N, int kind, std::vector<double>& w);

// Pads y(1..n) to N samples: unchanged when n = N, otherwise the point-symmetric fold with the
// larger half ⌈(N-n)/2⌉ in front, cut to N samples; offset = the samples placed before y(1).
// Traps its errors: logs them with "basPasMain" / "subPSD計算用_観音開き作成" (warning box) and
// returns false.
bool subPSD計算用_観音開き作成(int n, int N, const std::vector<double>& y, int& offset, std::vector<double>& padded);

// psd(1..N), N = uNextPow2(n): psd(i) = ((|X(i)|²) / ((1/dx)·N)) / U · 3.14159265358979 with U the
// window's mean power. paddingFlag 0 fills with zeros at the end (the window still spans N
// samples); any other value pads point-symmetrically. Window codes other than 0..2, dx = 0 and
// arithmetic faults raise to the caller, psd then unchanged. With gSwDebug writes "PSD.csv".
void Cal_PSD_単体処理(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag,
                      std::vector<double>& psd);

// The mean density of lines 2..N (the zero-frequency line left out, the mirrored lines counted).
double GetPSDAverage(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag);

}  // namespace analysis
