#pragma once
// Files dropped from the desktop on the page lists (all but the report list) and on the Profile
// page's graph: ERD files are registered at once, a single text or CSV file starts the import.
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The drop handler every drop target forwards to. `paths` is the dropped file list in its order;
// isFileList is false for a drop that carries no file list, which changes nothing. The folder of
// the last path is remembered under "CommonDialogPath" / "ERDファイル追加"; the existing ".ERD"
// files are registered (asking before a replacement); when there are none, one dropped CSV or TXT
// file is handed to the deferred import.
void lstProfile_OLEDragDrop(mainwindow::frmTop& top, const std::vector<std::string>& paths, bool isFileList = true);

// Makes the twelve page lists and the Profile graph accept dropped files, and connects the
// deferred import to the main window's timImport.
void installProfileTransfers(mainwindow::frmTop& top);

}  // namespace profiles
