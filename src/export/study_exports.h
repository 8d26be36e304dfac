#pragma once
// The exports of the repair-study pages: for every selected profile a profile table and an IRI
// table as CSV files, after the page's computations have brought the results up to date.

namespace exporting {

struct ExportRun;

void exportShortWave(ExportRun& run);   // 5: S wave, S', the reduced bands and their IRI
void exportThreeWave(ExportRun& run);   // 6: L, M and S waves and their IRI
void exportMWave(ExportRun& run);       // 7: M, M', M'' with their bands and IRI
void exportIdealShape(ExportRun& run);  // 8: the profile beside its ideal shape, with their IRI

}  // namespace exporting
