#pragma once
// The tables and names of the Filter, octave and band-wise reduction exports, built apart from
// the files so that their layouts can be checked line by line.
#include "export/export_command.h"
#include "mainwindow/controls.h"

#include <array>
#include <string>
#include <vector>

class QLineEdit;

namespace exporting {

// Filter result table: "Distance(..), Elevetion(mm)" and m rows of distance and filter value.
std::vector<std::string> filterCsvLines(const core::typERDHeader& header, const std::vector<double>& values, int m);
// TITLE of a filter result file: the title text with every occurrence of the reference title
// (exact case) replaced by the profile's own TITLE.
std::string filterErdTitle(const std::string& titleText, const std::string& referenceTitle,
                           const std::string& profileTitle);

// Octave table of one profile: n rows of distance, bands 1..9 (empty where not ticked), the sum of
// the ticked bands and the long-wave and short-wave sums over the settings' band lists.
std::vector<std::string> octaveCsvLines(const core::typERDHeader& header, const core::typProfileAnalysis& analysis,
                                        int n, const std::array<bool, 10>& ticked);

// The reduction lines of the nine boxes: a trimmed numeric text gives band k its line.
struct ReductionLines {
  int count = 0;
  std::array<bool, 10> has{};
  std::array<double, 10> value{};
};
ReductionLines readReductionLines(const mainwindow::ControlArray<QLineEdit>& boxes);

std::string bandReductionCsvHeader(const std::string& distanceHeader, const ReductionLines& lines);
std::vector<std::string> bandReductionCsvLines(const core::typERDHeader& header,
                                               const core::typProfileAnalysis& analysis, int n,
                                               const ReductionLines& lines);
// CSV file name of one profile: the default name, or the template with the profile name put in
// and "$(OctaveNum)$" and the word "Octave" (any case) taken out.
std::string bandReductionCsvName(const ExportRun& run, const std::string& profileName);

}  // namespace exporting
