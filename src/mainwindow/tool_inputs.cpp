/*
 * Defines the tool input lists and builds and empties screening records: screeningInputOf copies a
 * profile's header and analysis fields into a new record, and releaseScreeningArrays gives back
 * the memory of every array the record holds.
 */
#include "mainwindow/tool_inputs.h"

namespace mainwindow {

typToolProfileList gToolProfiles;
std::vector<typScreeningInput> gScreeningInput;
int gScreeningCount = 0;

namespace {
// Swapping with an empty vector frees the storage, which clear alone would keep.
void release(core::typSeries& s) { std::vector<double>().swap(s.Values); }
}  // namespace

typScreeningInput screeningInputOf(const core::typProfile& p) {
  typScreeningInput input;
  input.Name = p.FileName;
  input.Pitch = p.ERDHeader.Step;
  input.PointCount = p.Analysis.PointCount;
  input.FftLength = p.Analysis.FFTLength;
  input.FftLength2 = p.Analysis.FFTLength2;
  input.StartKP = p.ERDHeader.StartKP;
  input.KPDirection = p.ERDHeader.KPDirection;
  input.Profile = p.Analysis.Profile;
  input.BandGains = p.Analysis.BandGains;
  return input;
}

void releaseScreeningArrays(typScreeningInput& input) {
  for (core::typSeries* s : {&input.Profile, &input.LongWave, &input.MiddleWave, &input.ShortWave, &input.ReducedShort,
                             &input.PlanMiddle})
    release(*s);
  for (auto& gain : input.BandGains) gain = {};
  for (auto& band : input.ShortBands) release(band);
  for (auto& band : input.ReducedBands) release(band);
}

}  // namespace mainwindow
