#pragma once
// The profiles a user template chooses, laid out on common data rows: one row per sampling step
// over the union of their position ranges, each row holding every chosen profile's elevation,
// wave sums, octave bands and 10 m continuous IRI, plus the 10 m, 100 m and 200 m section tables.
// Positions are in the display unit: KP in km, or the distance from each profile's start in m or km.
#include "core/project_records.h"
#include "mainwindow/spreadsheet_data.h"

namespace mainwindow {
class frmTop;
}

namespace reports {

// The records and the one table of prepared profiles, shared with the debug grid window.
using mainwindow::gExlProfileCount;
using mainwindow::gExlProfiles;
using mainwindow::typExlProfile;
using mainwindow::typExlRowValues;
using mainwindow::typExlSection;

// How positions are shown: the display mode of the window's position options.
struct ExlPositionMode {
  bool kpDisplay = true;    // KP in km; otherwise distance from each profile's start
  bool kilometres = false;  // distance display in km
};

// Lays out the profiles the template's "選択" parameters chose (through the profile-choice table)
// on common rows. Returns false after its warning when no profile is chosen, when the chosen
// profiles do not share one pitch or when the user refuses a report of over 30000 rows.
bool buildExlProfiles(const core::typProject& project, const ExlPositionMode& mode);

// The report page's preparation of the report data: the position options of the window, then the
// tables; an unexpected failure is shown with the routine's name and gives false.
bool SetupExelData(mainwindow::frmTop& top);

}  // namespace reports
