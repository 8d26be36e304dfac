#pragma once
// The profiles laid out on common data rows for the spreadsheet reports: per chosen profile its
// row values and its 10 m, 100 m and 200 m fixed-section tables. Built by the template report's
// preparation (reports::buildExlProfiles), read by the report functions and the debug grid window.
#include <array>
#include <string>
#include <vector>

namespace mainwindow {

// One data row of one profile; every value -99999.0 until filled.
struct typExlRowValues {
  double ALL = -99999.0;    // elevation (mm) of the working profile series
  double LONG = -99999.0;   // long-wave sum
  double SHORT = -99999.0;  // short-wave sum
  std::array<double, 10> OCT{-99999.0, -99999.0, -99999.0, -99999.0, -99999.0,
                             -99999.0, -99999.0, -99999.0, -99999.0, -99999.0};  // bands 1..9; 0 unused
  double IRI10 = -99999.0;  // continuous 10 m IRI at the centre row of its window
};

// One fixed section: its start position (display unit) and its IRI (-99999.0 unset).
struct typExlSection {
  double Start = 0.0;
  double Value = -99999.0;
};

struct typExlProfile {
  std::string ParamName;              // the template parameter that chose the profile
  int ProfileNo = 0;                  // 1-based position in the project's profile list
  int RowCount = 0;                   // N, the same for every entry
  std::vector<double> Positions;      // rows 1..N (element 0 unused); the same in every entry
  std::vector<typExlRowValues> Rows;  // rows 1..N (element 0 unused)
  int Section10Count = 0;
  std::vector<typExlSection> Section10;  // 1..count
  int Section100Count = 0;
  std::vector<typExlSection> Section100;  // 1..count
  int Section200Count = 0;
  std::vector<typExlSection> Section200;  // 1..count
  double StartKP = 0.0;                   // an unset start KP is stored as 0
  double Pitch = 0.0;                     // sampling step (m)
  int KPDirection = 0;                    // 0 increasing; 0 in the distance display
};

extern int gExlProfileCount;                     // 0 when nothing is prepared
extern std::vector<typExlProfile> gExlProfiles;  // entries 1..gExlProfileCount (element 0 unused)

}  // namespace mainwindow
