#pragma once
// Connects the repair-study pages' routines and handlers to the main window.
namespace mainwindow {
class frmTop;
}

namespace repair {

void installRepairStudyPages(mainwindow::frmTop& top);

}  // namespace repair
