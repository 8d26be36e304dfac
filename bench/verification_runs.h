#pragma once
// The inputs of the accuracy-verification benchmarks: ten 20 km runs over one road (200,001
// samples at 0.1 m) and the conditions that compare them whole over +-2,000 lags.
#include "core/calc_conditions.h"
#include "core/profile_records.h"
#include "verification/comparison.h"

#include <random>
#include <vector>

namespace bench {

inline constexpr int kVerificationRuns = 10;
inline constexpr int kVerificationSamples = 200'001;
inline constexpr double kVerificationPitch = 0.1;

// Ten runs over one road, each shifted by a few samples and with its own measurement noise.
inline std::vector<core::typProfile> runsOfOneRoad() {
  std::mt19937_64 random(17);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> road(kVerificationSamples + 200);
  double level = 0.0;
  for (double& v : road) v = (level = 0.995 * level + normal(random)) + 0.3 * normal(random);
  std::vector<core::typProfile> runs(kVerificationRuns + 1);
  for (int k = 1; k <= kVerificationRuns; ++k) {
    core::typProfile& p = runs[static_cast<size_t>(k)];
    std::vector<double> values(kVerificationSamples + 1, 0.0);
    for (int i = 1; i <= kVerificationSamples; ++i)
      values[static_cast<size_t>(i)] = road[static_cast<size_t>(i + 3 * k)] + 0.2 * normal(random);
    p.ERDHeader.NumSamples = kVerificationSamples;
    p.ERDHeader.Step = kVerificationPitch;
    p.ERDHeader.Elevations = values;
    p.Analysis.PointCount = kVerificationSamples;
    p.Analysis.InvPitch = 1.0 / kVerificationPitch;
    p.Analysis.Profile.Values = std::move(values);
  }
  return runs;
}

// The runs, compared whole, aligned at their first sample, over a typed maximum shift of 2,000.
struct WholeRunsCompared {
  std::vector<core::typProfile> runs = runsOfOneRoad();
  verification::ComparisonConditions conditions;
  std::vector<const core::typProfile*> profiles{nullptr};  // 1..n, into `runs`

  WholeRunsCompared() {
    conditions.MaxShiftMode = 1;
    conditions.MaxShift = 2'000;
    conditions.ProfileCount = kVerificationRuns;
    conditions.CommonCount = kVerificationSamples;
    conditions.FirstSamples.assign(kVerificationRuns + 1, 1);
    for (int k = 1; k <= kVerificationRuns; ++k) profiles.push_back(&runs[static_cast<size_t>(k)]);
  }
  WholeRunsCompared(const WholeRunsCompared&) = delete;
  WholeRunsCompared& operator=(const WholeRunsCompared&) = delete;

  verification::ComparisonResults run(bool filter) const {
    return verification::runComparison(profiles, conditions, filter, true, core::gDefIRI);
  }
};

}  // namespace bench
