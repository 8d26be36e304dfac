#pragma once
// The project commands of the main window (new, open, save, save as, rename, copy, delete) and
// the project archive "*.prj": a ZIP archive of the work root's "Project" folder ("User.dat" and
// one ERD file per profile in "Project/Profile"). The change check compares the loaded project
// with its copy as last saved and decides when the save question is asked.
#include "core/project_records.h"

#include <string>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The project buttons cmdProject 0..6: 0 new, 1 open, 2 save, 3 save as, 4 rename, 5 copy,
// 6 delete; any other index does nothing. Each command first stores the header panel into the
// current profile. A save that fails says that the project was not saved, naming the profile or the
// project file and the system's reason; other errors are shown in a critical box ending in
// "cmdProject_Click". The working directory is restored on every way out.
void cmdProject_Click(mainwindow::frmTop& top, int index);

// The File menu: items 0, 1, 2, 3, 5, 6 and 8 run the commands 0..6; item 10 closes the window.
void mnuFileSub_Click(mainwindow::frmTop& top, int index);

// Unpacks the archive into the work root, replacing its "Project" folder only when every entry
// lies below "Project/" and unpacked whole. False for an empty name or a refused or failed unpack.
// The open command refuses a folder, a named pipe or a device before it reaches this.
bool ReadProjectData(mainwindow::frmTop& top, const std::string& file);

// Packs the work root's "Project" folder (without its "*.bin" files) into the archive, replacing
// it only when the new archive is complete. On success: the open project file becomes `file`, the
// "SAVE" box is shown when asked, the project is no longer modified, the title names it; true.
// A failed pack says that the project was not saved, naming the archive and the system's reason,
// and gives false; the old archive and the modified state stay.
bool SaveProjectData(mainwindow::frmTop& top, const std::string& file, bool showMessage);

// Asks for the archive's name in the last-used project folder and packs into it (with the "SAVE"
// box). False when the dialog is cancelled, the name cannot be a file name or packing failed.
bool SaveAsProjectData(mainwindow::frmTop& top);

// Writes the loaded project into the work folder ("User.dat" and every profile's ERD file from
// memory) and packs it into the open project file, or asks for one when there is none. True when
// saved; the saved copy (and gProjectData) then hold the loaded project's records.
bool SaveProject(mainwindow::frmTop& top, bool showMessage);

// True at the first difference: gModified set, another profile count, or for a profile at the
// same position another file name, header field (counts, storage code, step within 1e-9, title,
// units and names of channels 1 and 2, metric flags, IRI unit, elevations exactly, start KP
// within 1e-9, lane, KP direction) or measurement information. Letter case counts.
bool IsProjectChanged(const core::typProject& saved, const core::typProject& current);

// The records of a project without their computed results: what the change check compares and
// what the saved copy keeps.
core::typProject projectRecords(const core::typProject& project);

// Connects the project buttons and installs the File menu's routine.
void installProjectCommands(mainwindow::frmTop& top);

}  // namespace profiles
