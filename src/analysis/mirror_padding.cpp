#include "analysis/mirror_padding.h"

#include "analysis/debug_dump.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cstdint>

namespace analysis {
namespace {

// A fold of h samples on each side of n samples stays inside y(1..n): it needs h <= n - 1.
bool foldFits(int h, int n) { return h >= 0 && n >= 0 && (h == 0 || h <= n - 1); }

// The samples the point-symmetric fold of n samples to `length` puts before y(1): the larger half
// of the difference.
int frontOfFold(int n, int length) {
  const int d = length - n;
  const int half = core::toLong(d / 2.0);
  return std::max(half, d - half);
}

// The samples the mirror fold from N1 to N2 puts on each side.
int mirrorWidth(int N1, int N2) { return core::toLong((static_cast<double>(N2) - N1) / 2.0); }

}  // namespace

void sub観音開き作成(int mode, int h, int n, const std::vector<double>& y, int& count, std::vector<double>& out,
                     const std::string& dumpFileName) {
  // The folded indices h+1..2 and n-1..n-h must lie inside 1..n.
  if (!foldFits(h, n) || (n > 0 && y.size() < static_cast<size_t>(n) + 1)) {
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }
  const std::int64_t total = 2 * static_cast<std::int64_t>(h) + n;
  if (total > INT32_MAX) core::raise(core::ErrorNumber::Overflow);
  count = static_cast<int>(total);
  out.assign(static_cast<size_t>(count) + 1, 0.0);

  int k = 0;
  if (mode == 0) {
    for (int i = 1; i <= h; ++i) out[++k] = y[h + 2 - i];
    for (int i = 1; i <= n; ++i) out[++k] = y[i];
    for (int i = 1; i <= h; ++i) out[++k] = y[n - i];
  } else {
    const double front = n > 0 ? 2 * y[1] : 0.0;
    const double end = n > 0 ? 2 * y[n] : 0.0;
    for (int i = 1; i <= h; ++i) out[++k] = core::checked(front - y[h + 2 - i]);
    for (int i = 1; i <= n; ++i) out[++k] = y[i];
    for (int i = 1; i <= h; ++i) out[++k] = core::checked(end - y[n - i]);
  }

  if (debugDumpsOn()) {
    const bool blank = dumpFileName.find_first_not_of(' ') == std::string::npos;
    DumpWriter dump(blank ? "観音開きデータ.csv" : dumpFileName);
    dump.line("No, 観音開個数折り返し個数 = " + std::to_string(h));
    for (int i = 1; i <= count; ++i)
      dump.line(std::to_string(i) + "," + core::FormatNumber(out[i], "0.000000000000000"));
    dump.write();
  }
}

void foldToLength(int n, int length, const std::vector<double>& y, int& offset, std::vector<double>& out) {
  if (length == n) {
    offset = 0;
    if (n < 0 || y.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    out.assign(y.begin(), y.begin() + n + 1);
    out[0] = 0.0;
    return;
  }
  const int front = frontOfFold(n, length);  // the front takes the larger half
  offset = front;                            // set before the fold, which may fail
  int count = 0;
  sub観音開き作成(1, front, n, y, count, out, "");
  out.resize(static_cast<size_t>(length) + 1);  // drops the last front - end samples
}

bool subFFT計算用_観音開き作成(int n, int N1, int N2, const std::vector<double>& y, int& offset,
                               std::vector<double>& out) {
  try {
    offset = 0;
    std::vector<double> work;
    const std::vector<double>* source = &y;  // n = N1: the profile itself is folded to N2
    if (N1 != n) {
      foldToLength(n, N1, y, offset, work);
      source = &work;
    }
    const int c = mirrorWidth(N1, N2);
    offset += c;
    int outCount = 0;
    sub観音開き作成(0, c, N1, *source, outCount, out, "");
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("subFFT計算用_観音開き作成");
    return false;
  }
}

bool fftPaddingFits(int n, int N1, int N2) {
  if (N1 != n && (N1 < n || !foldFits(frontOfFold(n, N1), n))) return false;
  return N2 >= N1 && foldFits(mirrorWidth(N1, N2), N1);
}

}  // namespace analysis
