#pragma once
// The accuracy-verification page: its comparison list with the move buttons, the condition options
// and their check, the comparison run with its result table, the CSV export of the six value
// tables and the registration of the compared profiles shifted by their lag.
#include "verification/comparison.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace verification {

// What a comparison result depends on of one compared profile; a result whose profiles no longer
// match is dropped.
struct ProfileFingerprint {
  std::string Name;
  int NumSamples = 0;
  double Step = 0.0;
  double StartKP = 0.0;
  int KPDirection = 0;
  int PointCount = 0;
  double InvPitch = 0.0;
  std::size_t ElevationsHash = 0;
  std::size_t WorkingHash = 0;
  bool operator==(const ProfileFingerprint&) const = default;
};

// The results of the last displayed comparison run, kept for the table, the export and the shift
// registration, with the conditions and the profiles they were computed from.
struct VerificationState {
  // Pair results (element (j, i) for base i and partner j) with each profile's IRI value and mean
  // PSD; the quiet run of the export replaces them and the export puts them back.
  ComparisonResults m相互相関結果;
  bool HasResults = false;
  ComparisonConditions Conditions;               // of the displayed run
  core::typIRIParam IRIParam;                    // the IRI parameters of that run
  std::vector<ProfileFingerprint> Fingerprints;  // 1..n
  std::set<std::string> ShiftCopies;             // names (lower case) of copies the shift command registered
  bool Busy = false;                             // a comparison or an export is running
};

// The state of the window's page (created on first use).
VerificationState& verificationState(mainwindow::frmTop& top);

// Option rules of the condition options (Index of the clicked button).
void opt_相互相関_Click(mainwindow::frmTop& top, int index);

// Reads and checks the conditions and the selection; false after the warning of a refusal.
bool get相互相関条件(mainwindow::frmTop& top, ComparisonConditions& conditions);

// The run command. While the window's saveRerun flag is set it runs quietly for the export: with
// the conditions of the displayed run, without IRI filter and without pairs, the table and the
// commands left alone; its errors then reach the caller.
void cmdGO相互相関_Click(mainwindow::frmTop& top);

// The comparison list's click and its move buttons (Index 0 up, 1 down).
void lst相互相関_Click(mainwindow::frmTop& top);
void cmd上下移動_相互相関Disp_Click(mainwindow::frmTop& top, int index);

// Writes the six value tables of the displayed results as CSV files into a chosen folder.
void cmdSave相互相関_Click(mainwindow::frmTop& top);

// Registers a copy of every compared profile moved along the road by its lag against profile 1.
void cmd精度検証ずらし量登録_Click(mainwindow::frmTop& top);

// Drops the kept results: the table emptied, the export and shift commands disabled.
void clearComparisonResults(mainwindow::frmTop& top);

// Shows the kept results again in the table form and with the value columns now chosen.
void showComparisonTable(mainwindow::frmTop& top);

// Drops the kept results when a compared profile is gone, renamed or changed; true when they still
// hold.
bool checkComparisonResults(mainwindow::frmTop& top);

// Installs the page's handlers on the window.
void installVerificationPage(mainwindow::frmTop& top);

}  // namespace verification
