#pragma once
// The folder of a CSV export, chosen by the user and remembered for the next CSV export.
#include <string>

namespace verification {

// Asks for a folder with the save dialog used as a folder chooser (its file name is ignored),
// starting in the folder of the last CSV export (last-used values "CommonDialogPath" /
// "CSVファイル保存"), or in the program folder when that one no longer exists. The chosen folder
// is remembered; "" when the dialog is cancelled or gives no folder.
std::string chooseCsvFolder();

}  // namespace verification
