#pragma once
// The pre-repair road-surface sheet "補修前路面図": one A3 landscape page (millimetres, y upward)
// with the four header texts, three empty framed blocks for entries by hand, the 10 m IRI and
// profile panels, nine octave band panels with their band-wise reduction, and two distance axes in
// KP kilometres. It is drawn into the page file of the current print mode.
#include "core/project_records.h"

#include <vector>

namespace graph {
class PictureBox;
}
namespace mainwindow {
class frmTop;
}

namespace reports {

// Draws the sheet for the profiles selected on the form's band-wise reduction page, but those at
// the project positions `leftOut`. The report
// picture is given the page's size and scale; the pointer, the progress panel, the page file and
// the print mode are put back on every way out. With no profile selected the sheet carries its
// header and frames only. A run-time error ends the build with a critical box naming the routine.
void Print_印刷パターン_v01(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project, const std::vector<int>& leftOut = {});

}  // namespace reports
