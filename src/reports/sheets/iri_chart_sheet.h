#pragma once
// The IRI chart sheet "IRI図": every profile selected on the IRI page charted over one KP axis in its
// page colour, its 10 m continuous IRI as a line over its IRI every 10 m as bars side by side.
#include "core/project_records.h"

#include <vector>

namespace graph {
class PictureBox;
}
namespace mainwindow {
class frmTop;
}

namespace reports {

// Draws the sheet into the page file of the current print mode, but for the profiles at the project
// positions `leftOut`. The pointer, the progress panel, the
// page file and the print mode are put back on every way out; a run-time error ends the build with a
// critical box naming the routine. With no profile selected the sheet holds its frame and header.
void Print_印刷パターン_v02(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project, const std::vector<int>& leftOut = {});

}  // namespace reports
