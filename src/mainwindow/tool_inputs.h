#pragma once
// The input lists the Tools menu hands to the profile tool windows and to the screening window:
// copies of the loaded project's profiles, so that a tool never changes the project's own records.
#include "core/erd_file.h"
#include "core/profile_records.h"

#include <string>
#include <vector>

namespace mainwindow {

// One profile offered to a tool: its file name with extension and a whole copy of its ERD header.
struct typToolProfile {
  std::string Name;
  core::typERDHeader Header;
};

struct typToolProfileList {
  int Count = 0;
  std::vector<typToolProfile> Items;  // 0..Count; element 0 stays empty
};

extern typToolProfileList gToolProfiles;

// One profile of the screening window: filled by the Tools menu (fields 1 to 9), computed by the
// screening window (the rest).
struct typScreeningInput {
  std::string Name;
  double Pitch = 0.0;
  int PointCount = 0;
  int FftLength = 0;
  int FftLength2 = 0;
  double StartKP = 0.0;  // -99999.0 when the profile has none
  int KPDirection = 0;
  core::typSeries Profile;
  core::typBandGains BandGains;
  core::typSeries LongWave;
  core::typSeries MiddleWave;
  core::typSeries ShortWave;
  core::typBandSeries ShortBands;
  core::typBandSeries ReducedBands;
  core::typSeries ReducedShort;
  core::typSeries PlanMiddle;
};

extern std::vector<typScreeningInput> gScreeningInput;  // 0..gScreeningCount; element 0 stays empty
extern int gScreeningCount;

// A screening record of the profile (fields 1 to 9: name, pitch, counts, KP, elevations and band
// masks); its results start empty.
typScreeningInput screeningInputOf(const core::typProfile& profile);

// Empties every array held in a screening record (series values and band arrays).
void releaseScreeningArrays(typScreeningInput& input);

}  // namespace mainwindow
