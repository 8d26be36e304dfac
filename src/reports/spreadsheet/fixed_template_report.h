#pragma once
// The report page's quick workbook report: one profile's positions, elevations, 10 m continuous IRI
// and nine octave bands written into the data sheet "データ" of a time-stamped copy of the fixed
// template "帳表(補修前後).xlsm", which the user may then open with the desktop's program for it.
#include "core/profile_records.h"

#include <array>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace reports {

inline constexpr const char* kFixedTemplateName = "帳表(補修前後).xlsm";
inline constexpr int kFixedClearLastRow = 4000;  // the data area A3:AH4000 is cleared first
inline constexpr int kFixedClearLastCol = 34;

// The columns of the data sheet, each written from row 3 down (the IRI from row iriRow).
struct FixedReportData {
  std::vector<double> positions;              // column A: KP in km, or metres from the first sample
  std::vector<double> elevations;             // column E, mm
  int iriRow = 3;                             // 3 + the nearest whole number to 5 m / pitch (halves to even)
  std::vector<double> iri;                    // column B, the 10 m continuous IRI
  std::array<std::vector<double>, 10> bands;  // 1..9: column 8 + 3 (k - 1), real parts; 0 unused
};

// Why the profile cannot be reported ("" when it can): no valid pitch, no octave bands or no 10 m
// continuous IRI computed, or more rows than a sheet holds.
std::string fixedReportProblem(const core::typProfile& profile);

// The data of a profile that fixedReportProblem accepts; `kpDisplay` 0 writes KP positions, any
// other value distances from the first sample.
FixedReportData fixedReportData(const core::typProfile& profile, int kpDisplay);

// The command "エクセルへエクスポート（TEST)".
void cmxExlsTest_Click(mainwindow::frmTop& top);
// A click in the report page's profile list enables the command.
void lstXls_Click(mainwindow::frmTop& top);

// Connects the report page's spreadsheet commands and the connection's unload routine.
void installSpreadsheetReports(mainwindow::frmTop& top);

}  // namespace reports
