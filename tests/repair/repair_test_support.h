#pragma once
// Small profiles and waves for the repair-study tests.
#include "analysis/profile_loading.h"
#include "core/erd_file.h"
#include "core/profile_records.h"
#include "core/text_routines.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace repair_test {

// Values indexed from 1, as the routines take them.
inline std::vector<double> oneBased(std::initializer_list<double> values) {
  std::vector<double> v{0.0};
  v.insert(v.end(), values);
  return v;
}

// Values 1..n of a series, for comparing with a list.
inline std::vector<double> dataOf(const core::typSeries& series) {
  return series.Values.empty() ? std::vector<double>{}
                               : std::vector<double>(series.Values.begin() + 1, series.Values.end());
}

// Elevations written to an ERD file and read back: the file keeps eight decimals.
inline void expectSameElevations(const std::vector<double>& read, const std::vector<double>& written) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 1; i < read.size(); ++i) ASSERT_NEAR(read[i], written[i], 5e-9) << i;
}

// A profile of the elevations (1..n, mm) at the pitch (m), written as an ERD file and loaded as
// the program loads one, so its analysis record (FFT lengths, band masks) is the program's own.
inline core::typProfile loadedProfile(const std::string& fileName, const std::vector<double>& elevations,
                                      double pitch) {
  testing_support::TempFolder folder;
  core::typERDHeader header;
  header.NumChannels = 1;
  header.NumSamples = static_cast<int>(elevations.size()) - 1;
  header.StorageCode = 5;
  header.Step = pitch;
  header.Title = fileName;
  header.ShortName[1] = "Elev";
  header.Elevations = elevations;
  header.StartKP = core::kUnset;
  header.RangeStart = core::kUnset;
  header.RangeEnd = core::kUnset;
  const std::string path = folder.file(fileName);
  core::typProfile profile;
  EXPECT_TRUE(core::WriteERD(path, header));
  EXPECT_TRUE(analysis::LoadProfileData(path, profile));
  profile.FullPath = path;
  profile.FileName = fileName;
  return profile;
}

}  // namespace repair_test
