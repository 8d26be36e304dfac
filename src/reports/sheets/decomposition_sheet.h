#pragma once
// The profile decomposition sheet "プロファイル分割図": one panel per octave band with the band
// waves of the profiles selected on the band-wise reduction page, their reduced waves and the
// band's reduction line, a legend column with the band limits and an empty statistics table.
#include "core/project_records.h"

namespace graph {
class PictureBox;
}
namespace mainwindow {
class frmTop;
}

namespace reports {

// The limit label of a wavelength: "2.50(Hz) 0.4(m)".
std::string bandLimitLabel(double wavelength);

// Draws the sheet into the page file of the current print mode (the test print sends it to the
// printer). The pointer, the progress panel, the page file and the print mode are put back on every
// way out; a run-time error ends the build with a critical box naming the routine.
void Print_プロファイル分解(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project);

}  // namespace reports
