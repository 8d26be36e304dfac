#pragma once
// The start-up of the program (Main) and the working-data reset it shares with the project
// commands (InitData).
#include <functional>
#include <memory>
#include <string>

namespace mainwindow {

class frmTop;

// Resets the working data to a new, empty project: no project file, not modified, every profile
// record cleared and erased, the octave graph scales automatic, no current profile, the
// calculation conditions from the defaults, the print options and the pages' graph frames reset.
void InitData();

// The start-up: lets a write past a file-size limit fail rather than end the program, then, in the
// documented order, refuses a second instance, reads the command line
// (arguments joined by blanks), fixes the settings file names and the program folder, resolves
// the special folders, builds and resets the work folders, resets the working data and, when the
// defaults file exists, reads the settings, starts the debug log, shows the splash window and
// opens the main window, which it returns. Without the defaults file it shows its message and
// returns no window. `install` runs on the new window before it loads, so that the page
// subsystems can install their routines.
std::unique_ptr<frmTop> Main(const std::string& commandLine, const std::string& programFolder,
                             const std::function<void(frmTop&)>& install = {});

}  // namespace mainwindow
