#pragma once
// Extending a finite profile beyond both ends by folding its own samples outwards ("観音開き"),
// before it is transformed or averaged. Arrays hold their data in elements 1..count; element 0
// is allocated and left zero.
#include <string>
#include <vector>

namespace analysis {

// The fewest samples the padding to a power of two takes: a fold needs a sample beside the end
// sample to reflect, and from two samples on every fold to the next power of two fits.
constexpr int kLeastPaddedSamples = 2;

// Folding mode 0: mirror, the front holds y(h+1)..y(2) and the end y(n-1)..y(n-h).
// Any other mode: point-symmetric, the same samples reflected through y(1) and y(n).
// Fills out(1..count) with count = 2h + n: h front samples, y(1..n), h end samples. Needs
// 0 <= h <= n - 1 (h = 0 with n = 0 is allowed); otherwise raises the subscript error.
// With DebugLevel above zero writes the extension to the "Debug" folder under dumpFileName
// ("観音開きデータ.csv" when it is blank).
void sub観音開き作成(int mode, int h, int n, const std::vector<double>& y, int& count, std::vector<double>& out,
                     const std::string& dumpFileName);

// The point-symmetric fold of y(1..n) to `length` samples: the front gets ⌈(length-n)/2⌉ samples
// and the end ⌊(length-n)/2⌋ (the fold's last sample is cut when the difference is odd); with
// length = n, y itself. offset gets the number of samples placed before y(1), so
// y(i) = out(offset + i), before the fold is tried. Traps nothing: a fold wider than the profile
// raises the subscript error.
void foldToLength(int n, int length, const std::vector<double>& y, int& offset, std::vector<double>& out);

// Brings the n profile samples to the transform length N2: a point-symmetric fold up to the
// power of two N1 (the front getting the larger half), then a mirror fold up to N2.
// offset returns the number of samples placed before y(1), so y(i) = out(offset + i).
// Traps its errors with the critical box "<description>\nsubFFT計算用_観音開き作成" and then
// returns false, leaving offset and out as far as they got (n = 1 cannot be padded).
bool subFFT計算用_観音開き作成(int n, int N1, int N2, const std::vector<double>& y, int& offset,
                               std::vector<double>& out);

// True when subFFT計算用_観音開き作成 can bring n samples to N1 and then N2: each fold reaches no
// further than the samples it folds. A profile of one sample cannot be padded.
bool fftPaddingFits(int n, int N1, int N2);

}  // namespace analysis
