#pragma once
// The profiles a user template chooses, laid out on common data rows: one row per sampling step
// over the union of their position ranges, each row holding every chosen profile's elevation,
// wave sums, octave bands and 10 m continuous IRI, plus the 10 m, 100 m and 200 m section tables.
// Positions are in the display unit: KP in km, or the distance from each profile's start in m or km.
#include "core/project_records.h"

#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace reports {

// The values of one data row; -99999 while unset.
struct typExlRowValues {
  double ALL = -99999.0;
  double LONG = -99999.0;
  double SHORT = -99999.0;
  double OCT[10] = {-99999.0, -99999.0, -99999.0, -99999.0, -99999.0,
                    -99999.0, -99999.0, -99999.0, -99999.0, -99999.0};  // bands 1..9
  double IRI10 = -99999.0;
};

struct typExlSection {
  double Start = 0.0;       // position in the display unit
  double Value = -99999.0;  // the section's IRI
};

struct typExlProfile {
  std::string ParamName;  // the template parameter that chose the profile
  int ProfileNo = 0;      // 1-based position in the project's profile list
  int RowCount = 0;
  std::vector<double> Positions;      // 1..RowCount
  std::vector<typExlRowValues> Rows;  // 1..RowCount
  int Section10Count = 0;
  std::vector<typExlSection> Section10;  // 1..count
  int Section100Count = 0;
  std::vector<typExlSection> Section100;
  int Section200Count = 0;
  std::vector<typExlSection> Section200;
  double StartKP = 0.0;
  double Pitch = 0.0;
  int KPDirection = 0;
};

extern std::vector<typExlProfile> gExlProfiles;  // 1..gExlProfileCount (element 0 unused)
extern int gExlProfileCount;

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
