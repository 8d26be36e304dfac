#pragma once
// The profiles a report shows and the results it needs of them: each profile's octave bands and its
// 10 m continuous IRI. A profile too short for either is left out of the report and named with what
// it lacks; the results of the others are brought up to date.
#include "core/profile_records.h"
#include "core/profile_writes.h"

#include <optional>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace reports {

// What a profile is too short for, in the terms of core::tooShortReason: what cannot be done, the
// computation, the length it needs and the profile's own length (m).
struct ReportShortfall {
  std::string action;
  std::string noun;
  double need = 0.0;
  double length = 0.0;
};

// Why the reports cannot show the profile: too short for the octave split (the FFT's mirror padding
// needs a sample beside each end) or for one continuous IRI value over the evaluation length typed on
// the IRI page. Nothing when it can be shown; an evaluation length that is no number is left to the
// IRI computation to refuse.
std::optional<ReportShortfall> reportShortfall(mainwindow::frmTop& top, const core::typProfile& profile);

// The profiles of `numbers` (project positions) the reports can show, in order; each other one is
// named in `leftOut` with its reason.
std::vector<int> reportableProfiles(mainwindow::frmTop& top, const std::vector<int>& numbers,
                                    core::ProfileWrites& leftOut);

// Brings the octave bands and the continuous IRI of the profiles at `numbers` up to date, computing
// only what is not valid; nothing to compute is a success. False when a computation refused its
// input (it said why).
bool updateReportResults(mainwindow::frmTop& top, const std::vector<int>& numbers);

// Drops from the selected positions 1..count (project positions) those in `leftOut`.
void dropLeftOut(int& count, std::vector<int>& positions, const std::vector<int>& leftOut);

}  // namespace reports
