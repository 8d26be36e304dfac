#pragma once
// Shared by the signal-path tests: a Debug folder with the dump switches set for one test, and
// small helpers to build 1-based series.
#include "core/app_globals.h"
#include "core/profile_records.h"
#include "core/settings.h"
#include "platform/text_file.h"
#include "support/test_folders.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace signal_test {

// Points gDebugPath (and gTempPath, for the error log) at fresh folders and sets DebugLevel and
// the SWDEBUG switch for the life of the object; restores the old values afterwards.
class DebugFolder {
 public:
  explicit DebugFolder(int debugLevel, bool swDebug = false)
      : oldDebugPath_(core::gDebugPath),
        oldTempPath_(core::gTempPath),
        oldLevel_(core::gGeneral.DebugLevel),
        oldSwitch_(core::gSwDebug) {
    std::filesystem::create_directories(folder_.file("Debug"));
    std::filesystem::create_directories(folder_.file("Temp"));
    core::gDebugPath = folder_.file("Debug");
    core::gTempPath = folder_.file("Temp");
    core::gGeneral.DebugLevel = debugLevel;
    core::gSwDebug = swDebug;
  }
  ~DebugFolder() {
    core::gDebugPath = oldDebugPath_;
    core::gTempPath = oldTempPath_;
    core::gGeneral.DebugLevel = oldLevel_;
    core::gSwDebug = oldSwitch_;
  }
  DebugFolder(const DebugFolder&) = delete;
  DebugFolder& operator=(const DebugFolder&) = delete;

  // Names of the files written into the Debug folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(core::gDebugPath)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The lines of one dump (CP932 with CR LF on disk), as UTF-8.
  std::vector<std::string> lines(const std::string& name) const {
    std::string bytes;
    platform::readWholeFile(core::gDebugPath + "/" + name, bytes);
    return platform::splitCp932Lines(bytes);
  }
  // The raw bytes of one dump.
  std::string bytes(const std::string& name) const {
    std::string bytes;
    platform::readWholeFile(core::gDebugPath + "/" + name, bytes);
    return bytes;
  }

 private:
  testing_support::TempFolder folder_;
  std::string oldDebugPath_;
  std::string oldTempPath_;
  int oldLevel_;
  bool oldSwitch_;
};

// A 1-based series: element 0 zero, then the values.
inline std::vector<double> series(std::initializer_list<double> values) {
  std::vector<double> out{0.0};
  out.insert(out.end(), values);
  return out;
}

// Elements 1..n of a 1-based series.
inline std::vector<double> valuesOf(const std::vector<double>& values) {
  return std::vector<double>(values.begin() + 1, values.end());
}

// A deterministic rough profile (mm): a few long waves, short waves and a ramp.
inline std::vector<double> roughProfile(int n, double dx) {
  std::vector<double> y(static_cast<size_t>(n) + 1, 0.0);
  unsigned state = 12345u;
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 1) * dx;
    state = state * 1103515245u + 12345u;
    const double noise = static_cast<double>((state >> 8) % 2001) / 1000.0 - 1.0;
    y[i] = 12.0 * std::sin(2 * M_PI * x / 80.0) + 5.0 * std::sin(2 * M_PI * x / 17.3 + 1.0) +
           2.0 * std::cos(2 * M_PI * x / 3.1) + 0.7 * std::sin(2 * M_PI * x / 0.9) + 0.3 * noise + 0.01 * x;
  }
  return y;
}

// Octave band masks over N2 lines built by the record's rule: element e stands for line
// m = e (e <= N2/2 + 1) or N2 + 2 - e, tested at f = m / (N2·dx); band k keeps
// A(k-1) < f <= B(k-1); mask 10 keeps every line up to 999 cycles per metre.
inline core::typBandGains octaveMasks(int N2, double dx) {
  const double A[10] = {0, 1 / 51.2, 1 / 25.6, 1 / 12.8, 1 / 6.4, 1 / 3.2, 1 / 1.6, 1 / 0.8, 1 / 0.4, 0};
  const double B[10] = {1 / 51.2, 1 / 25.6, 1 / 12.8, 1 / 6.4, 1 / 3.2, 1 / 1.6, 1 / 0.8, 1 / 0.4, 999, 999};
  core::typBandGains masks;
  for (int k = 1; k <= 10; ++k) {
    masks[k].Gain.assign(static_cast<size_t>(N2) + 1, 0);
    for (int e = 1; e <= N2; ++e) {
      const int m = e <= N2 / 2 + 1 ? e : N2 + 2 - e;
      const double f = m / (N2 * dx);
      masks[k].Gain[e] = A[k - 1] < f && f <= B[k - 1] ? 1 : 0;
    }
  }
  return masks;
}

}  // namespace signal_test
