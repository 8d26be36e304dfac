#pragma once
// Installs the routines of every page subsystem on a new main window, as the program does at start.
namespace mainwindow {
class frmTop;
}

namespace application {

void installAllRoutines(mainwindow::frmTop& top);

}  // namespace application
