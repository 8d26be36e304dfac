#pragma once
// Profiles and parameter records for the IRI tests.
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/profile_records.h"
#include "core/settings.h"
#include "support/test_folders.h"

#include <cmath>
#include <random>
#include <vector>

namespace iri_test {

// The reference quarter car, ARS, 10 m evaluation length.
inline core::typIRIParam referenceParams(int powerWeighting = 0, double evaluationLength = 10.0) {
  core::typIRIParam p;
  p.Speed = 80;
  p.KsMs = 63.3;
  p.CsMs = 6.0;
  p.MuMs = 0.15;
  p.KtMs = 653;
  p.InitFilter = 5.0;
  p.PowerWeighting = powerWeighting;
  p.EvalLength = evaluationLength;
  return p;
}

// A road-like profile 1..n (mm): integrated noise plus two waves.
inline std::vector<double> roadProfile(int n, double pitch, unsigned seed = 1) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(0.0, 0.3);
  std::vector<double> y(n + 1, 0.0);
  double level = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 1) * pitch;
    level = 0.998 * level + normal(random);
    y[i] = level + 2.0 * std::sin(x / 2.3 * 6.28318) + 5.0 * std::sin(x / 15.8 * 6.28318);
  }
  return y;
}

// An analysis record holding the profile; with bands, nine band waves that add up to it and the
// long-wave (bands 1..4) and short-wave (bands 5..9) sums.
inline core::typProfileAnalysis analysisOf(const std::vector<double>& profile, double pitch, bool withBands) {
  core::typProfileAnalysis a;
  a.InvPitch = 1.0 / pitch;
  a.PointCount = static_cast<int>(profile.size()) - 1;
  a.Profile.Values = profile;
  if (withBands) {
    const int n = a.PointCount;
    for (int b = 1; b <= 9; ++b) a.OctaveBands[b].Values.assign(n + 1, 0.0);
    a.LongWaveSum.Values.assign(n + 1, 0.0);
    a.ShortWaveSum.Values.assign(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
      double rest = profile[i];
      for (int b = 1; b <= 9; ++b) {
        const double part = b < 9 ? rest * 0.5 + 0.1 * std::sin(i * b * 0.37) : rest;
        a.OctaveBands[b].Values[i] = part;
        rest -= part;
        (b <= 4 ? a.LongWaveSum : a.ShortWaveSum).Values[i] += part;
      }
    }
  }
  return a;
}

// Turns the diagnostic dumps on into a fresh folder for one test.
class DumpsOn {
 public:
  DumpsOn() : savedLevel_(core::gGeneral.DebugLevel), savedPath_(core::gDebugPath) {
    core::gGeneral.DebugLevel = 1;
    core::gDebugPath = folder_.path();
  }
  ~DumpsOn() {
    core::gGeneral.DebugLevel = savedLevel_;
    core::gDebugPath = savedPath_;
  }
  std::string file(const std::string& name) const { return testing_support::readFile(folder_.file(name)); }

 private:
  testing_support::TempFolder folder_;
  int savedLevel_;
  std::string savedPath_;
};

}  // namespace iri_test
