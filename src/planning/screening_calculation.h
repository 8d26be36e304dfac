#pragma once
// The screening of one profile, kept in its screening record: the split into L, M and S waves, the
// octave split of the S wave and the band-wise reduction of those bands. Beside it the rules of the
// screening window that need no window: the reduced profile of the fourth graph, the KP
// information of the plan page and the sums the plan grid keeps between its columns.
#include "core/statistics.h"
#include "mainwindow/tool_inputs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace planning {

// Why the profile cannot be screened, in words the user can act on (what cannot be done, the
// length it needs and the profile's own); empty when it can be.
std::string ScreeningTooShortReason(const mainwindow::typScreeningInput& R);

// Splits R.Profile at the long-side and short-side boundaries (m) into R.LongWave, R.MiddleWave and
// R.ShortWave, copies the M wave whole into R.PlanMiddle, splits the S wave into octave bands
// (R.ShortBands) and reduces them with the line texts lines[1..9] into R.ReducedBands and their
// sum R.ReducedShort. False when a step failed (it showed why): the record's results are then
// incomplete and must not be drawn.
[[nodiscard]] bool ComputeScreening(mainwindow::typScreeningInput& R, double longSide, double shortSide,
                                    const std::array<std::string, 10>& lines);

// The reduced profile: R.LongWave + R.PlanMiddle + R.ReducedShort sample by sample, values 1..n
// (element 0 zero), with its statistics.
void ReducedProfile(const mainwindow::typScreeningInput& R, std::vector<double>& values, core::typStat& stat);

// "KP情報：" start "～" end " DX=" pitch, each "0.0000": start and end in kilometres (a profile without
// a start KP starts at 0), the pitch in metres, negative when the KP falls along the profile.
std::string KPInfoText(const mainwindow::typScreeningInput& R);

// A cell the plan grid writes after the user changed one.
struct PlanCellWrite {
  int column = 0;
  std::string text;
};

// What the plan grid writes when the user changed a cell of `column`: column 4 becomes column 2 +
// column 3 after an edit of column 3, column 3 becomes column 4 − column 2 after an edit of column 4
// ("0.0"); other columns write nothing. Texts that are not numbers count as 0.
std::optional<PlanCellWrite> PlanGridChange(int column, const std::string& column2Text, const std::string& changedText);

// A plan-grid number as the grid shows it ("0.0").
std::string PlanGridText(double value);

}  // namespace planning
