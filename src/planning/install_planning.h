#pragma once
// Puts the planning windows on the main window: the screening window behind the Tools menu.
namespace mainwindow {
class frmTop;
}

namespace planning {

void installPlanning(mainwindow::frmTop& top);

}  // namespace planning
