#pragma once
// Inputs the benchmarks share: a synthetic 20 km road profile at 0.1 m (200,001 samples) loaded as
// the program loads one, and the reference quarter car.
#include "analysis/profile_loading.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/profile_records.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

inline constexpr int kProfilePoints = 200001;
inline constexpr double kProfilePitch = 0.1;  // m; the routines take dx back as 1 / InvPitch

// The synthetic road as an ERD header; another seed gives other noise on the same road.
inline core::typERDHeader syntheticHeader(double startKp = -99999.0, unsigned seed = 2024u) {
  core::typERDHeader header;
  header.NumChannels = 1;
  header.NumSamples = kProfilePoints;
  header.StorageCode = 5;
  header.Step = kProfilePitch;
  header.Title = "bench";
  header.ShortName[1] = "Elev";
  header.StartKP = startKp;
  header.RangeStart = -99999.0;
  header.RangeEnd = -99999.0;
  header.Elevations.assign(kProfilePoints + 1, 0.0);
  unsigned state = seed;
  for (int i = 1; i <= kProfilePoints; ++i) {
    const double x = (i - 1) * kProfilePitch;
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    header.Elevations[i] = 15 * std::sin(x / 40.0) + 4 * std::sin(x / 7.3 + 1) + 1.5 * std::cos(x / 1.9) +
                           0.5 * std::sin(x / 0.37) + 0.4 * noise;
  }
  return header;
}

// The profile written as an ERD file and read back, so its analysis record (FFT lengths, octave
// masks) is the program's own; the header's start KP and repair-plan range are as given.
inline core::typProfile syntheticProfile(double startKp = -99999.0) {
  const core::typERDHeader header = syntheticHeader(startKp);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_profile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "profile.erd").string();
  core::typProfile loaded;
  if (!core::WriteERD(file, header) || !analysis::LoadProfileData(file, loaded)) std::abort();
  std::filesystem::remove_all(folder);
  loaded.FileName = "profile.erd";
  return loaded;
}

// The reference quarter car (ARS) with a 10 m evaluation length.
inline core::typIRIParam referenceQuarterCar() {
  core::typIRIParam param;
  param.Speed = 80;
  param.KsMs = 63.3;
  param.CsMs = 6.0;
  param.MuMs = 0.15;
  param.KtMs = 653;
  param.InitFilter = 5.0;
  param.PowerWeighting = 0;
  param.EvalLength = 10.0;
  return param;
}

}  // namespace bench
