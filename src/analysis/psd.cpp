#include "analysis/psd.h"

#include "analysis/debug_dump.h"
#include "analysis/fft.h"
#include "analysis/mirror_padding.h"
#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace analysis {

using core::typComplex;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

}  // namespace

void Cal_窓関数(int N, int kind, std::vector<double>& w) {
  if (N < 0) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  std::vector<double> weights(static_cast<size_t>(N) + 1, 0.0);
  for (int i = 1; i <= N; ++i) {
    const double x = core::checkedDiv(kTwoPi * (i - 1), N - 1);
    weights[i] = kind == 0 ? 0.5 - 0.5 * std::cos(x) : 0.54 - 0.46 * std::cos(x);
  }
  w = std::move(weights);
}

bool subPSD計算用_観音開き作成(int n, int N, const std::vector<double>& y, int& offset, std::vector<double>& padded) {
  try {
    offset = 0;
    foldToLength(n, N, y, offset, padded);
    return true;
  } catch (const std::exception&) {
    core::ErrLogWrite("basPasMain", "subPSD計算用_観音開き作成");
    return false;
  }
}

namespace {

// The window of each code for the last length used with it, with its mean power U = Σw²/N: PSDs
// of profiles of one length (the PSD driver, the error rates, the smoothing) share it instead of
// recomputing N cosines. One cache serves every thread; a PSD holds its window while it runs.
struct WindowTable {
  int N = 0;
  std::vector<double> w;
  double U = 0.0;
};

std::shared_ptr<const WindowTable> psdWindow(int N, int windowCode) {
  static std::mutex lock;
  static std::array<std::shared_ptr<const WindowTable>, 3> caches;
  if (windowCode < kNoWindow || windowCode > kHammingWindow) {
    core::raise(core::ErrorNumber::SubscriptOutOfRange);  // no window to apply
  }
  std::shared_ptr<const WindowTable>& cached = caches[static_cast<size_t>(windowCode)];
  {
    const std::lock_guard<std::mutex> guard(lock);
    if (cached && cached->N == N) return cached;
  }
  auto window = std::make_shared<WindowTable>();
  if (windowCode == kNoWindow) {
    window->w.assign(static_cast<size_t>(N) + 1, 1.0);
    window->w[0] = 0.0;
  } else {
    Cal_窓関数(N, windowCode == kHannWindow ? 0 : 1, window->w);
  }
  window->U = core::xlSUMPRODUCT(N, window->w, window->w) / N;
  window->N = N;
  const std::lock_guard<std::mutex> guard(lock);
  cached = window;
  return window;
}

}  // namespace

void Cal_PSD_単体処理(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag,
                      std::vector<double>& psd) {
  const int N = core::uNextPow2(n);
  const std::shared_ptr<const WindowTable> window = psdWindow(N, windowCode);
  const std::vector<double>& w = window->w;
  const double U = window->U;

  const bool padding = paddingFlag != 0;
  std::vector<double> padded;
  if (padding) {
    int offset = 0;
    // A series that cannot be padded leaves nothing to window (the padding logged why).
    if (!subPSD計算用_観音開き作成(n, N, y, offset, padded) || padded.size() < static_cast<size_t>(N) + 1) {
      core::raise(core::ErrorNumber::SubscriptOutOfRange);
    }
  } else if (n < 0 || y.size() < static_cast<size_t>(n) + 1) {
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }

  // Windowed samples; in the zero-fill case the window still spans N samples and its tail meets zeros.
  const std::vector<double>& samples = padding ? padded : y;
  const int taken = padding ? N : n;
  std::vector<typComplex> X(static_cast<size_t>(N) + 1);
  for (int i = 1; i <= taken; ++i) X[i].Re = w[i] * samples[i];
  FFT(N, X, -1);

  const double scale = core::checkedDiv(1.0, dx) * N;  // (1/dx)·N
  if (scale == 0.0) core::raise(core::ErrorNumber::DivisionByZero);
  const bool dumps = core::gSwDebug;
  std::vector<double> moduli;
  if (dumps) moduli.assign(static_cast<size_t>(N) + 1, 0.0);
  std::vector<double> density(static_cast<size_t>(N) + 1, 0.0);
  for (int i = 1; i <= N; ++i) {
    const double A = CAbs(X[i]);
    if (dumps) moduli[i] = A;
    density[i] = ((A * A) / scale) / U * kPi;
  }
  for (int i = 1; i <= N; ++i) core::checked(density[i]);  // an overflow raises, as each step would

  if (dumps) {
    const double df = core::checkedDiv(1.0, N * dx);
    DumpWriter dump("PSD.csv");
    dump.reserve(static_cast<size_t>(N) / 2 + 2);
    dump.line("No, Profile, 窓関数, Profile*窓関数, ABS(FFT), PSD値, f(Hz)");
    constexpr const char* kExp = "0.0000000000E+00";
    for (int i = 1; i <= N / 2 + 1; ++i) {
      // The input sample; beyond a zero-filled series it is the zero fill.
      const double input = i <= taken ? samples[i] : 0.0;
      const double windowed = i <= taken ? w[i] * samples[i] : 0.0;
      dump.line(std::to_string(i) + "," + core::FormatNumber(input, "0.00000") + "," + core::FormatNumber(w[i], kExp) +
                "," + core::FormatNumber(windowed, kExp) + "," + core::FormatNumber(moduli[i], kExp) + "," +
                core::FormatNumber(density[i], kExp) + "," + core::FormatNumber((i - 1) * df, "0.000000000"));
    }
    dump.write();
  }
  psd = std::move(density);
}

double GetPSDAverage(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag) {
  std::vector<double> psd;
  Cal_PSD_単体処理(n, y, dx, windowCode, paddingFlag, psd);
  const int N = static_cast<int>(psd.size()) - 1;
  double sum = 0.0;
  for (int i = 2; i <= N; ++i) sum += psd[i];
  return core::checked(core::checkedDiv(sum, N - 1));
}

}  // namespace analysis
