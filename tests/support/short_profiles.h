#pragma once
// What a user keeps in one list: two long roads beside a short calibration run and profiles of a
// few samples, written as one-channel ERD files (0.25 m pitch, elevations in mm).
#include "core/erd_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

// The files, in the order they are registered: two 400 m roads (1601 samples), a 10 m run (41
// samples) and profiles of 1, 2 and 3 samples. Their profile names are their file names without
// ".erd"; the rows of a page list follow this order.
inline const std::vector<std::string>& shortProfileSetNames() {
  static const std::vector<std::string> names{"road1", "road2", "ten", "one", "two", "three"};
  return names;
}
enum ShortProfileRow { kRoad1 = 0, kRoad2, kTen, kOne, kTwo, kThree };

inline std::vector<std::string> writeShortProfileSet(const std::string& folder) {
  const int counts[] = {1601, 1601, 41, 1, 2, 3};
  std::vector<std::string> paths;
  for (size_t k = 0; k < shortProfileSetNames().size(); ++k) {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.StorageCode = 5;
    h.Step = 0.25;
    h.Title = shortProfileSetNames()[k];
    h.ShortName[1] = "Elev";
    h.StartKP = 0.0;
    h.Elevations.assign(1, 0.0);
    for (int i = 0; i < counts[k]; ++i) {
      const double x = i * 0.25;
      h.Elevations.push_back(6 * std::sin(x / 37.0 * 6.283 + static_cast<double>(k)) +
                             1.5 * std::sin(x / 4.1 * 6.283) + 0.4 * std::sin(i * i * 0.37));
    }
    h.NumSamples = counts[k];
    paths.push_back(folder + "/" + shortProfileSetNames()[k] + ".erd");
    EXPECT_TRUE(core::WriteERD(paths.back(), h));
  }
  return paths;
}

}  // namespace testing_support
