#pragma once
// Profiles for the comparison tests: records built from values, and road-like series.
#include "core/profile_records.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <random>
#include <vector>

namespace testing_support {

// A profile record holding values (data from index 0) as its elevations and working series.
inline core::typProfile makeProfile(const std::vector<double>& values, double pitch, double startKP = 0.0,
                                    int direction = 0) {
  core::typProfile p;
  const int n = static_cast<int>(values.size());
  std::vector<double> indexed(values.size() + 1, 0.0);
  std::copy(values.begin(), values.end(), indexed.begin() + 1);
  p.ERDHeader.NumChannels = 1;
  p.ERDHeader.NumSamples = n;
  p.ERDHeader.NumSamplesHeader = n;
  p.ERDHeader.StorageCode = 5;
  p.ERDHeader.Step = pitch;
  p.ERDHeader.Metric = true;
  p.ERDHeader.Title = "test";
  p.ERDHeader.Elevations = indexed;
  p.ERDHeader.StartKP = startKP;
  p.ERDHeader.KPDirection = direction;
  p.Analysis.InvPitch = 1.0 / pitch;
  p.Analysis.PointCount = n;
  p.Analysis.Profile.Values = indexed;
  return p;
}

// A road-like elevation series (mm): a slowly wandering level with roughness on top.
inline std::vector<double> roadLike(int n, unsigned seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> out(static_cast<size_t>(n));
  double level = 0.0;
  for (double& v : out) v = (level = 0.995 * level + normal(random)) + 0.3 * normal(random);
  return out;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> fileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
