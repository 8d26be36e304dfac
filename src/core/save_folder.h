#pragma once
// The folder an export writes into: the save dialog used as a folder chooser, the check that the
// folder can be written, and the completion message that names it.
#include <string>

namespace core {

// Asks for a folder with the save dialog used as a folder chooser (its file name is ignored),
// starting in the folder remembered under `key` of the last-used values "CommonDialogPath", or in
// the user's documents folder (the program folder when there is none) when that one no longer
// exists. A folder that cannot be written is refused with a warning before anything is written.
// The chosen folder is remembered; "" when the dialog is cancelled, gives no folder or is refused.
std::string chooseSaveFolder(const std::string& key);
// The folder such a dialog starts in: the one remembered under `key`, or the documents folder (the
// program folder when there is none) when that one no longer exists.
std::string initialSaveFolder(const std::string& key);
// The same for the CSV exports ("CSVファイル保存").
std::string chooseCsvFolder();

// True when a file can be created in the folder (a probe file is made and removed again).
bool folderWritable(const std::string& folder);

// The completion message of an export: "<form>形式で以下のフォルダに保存しました。 " with the folder,
// information icon, title "データ保存"; form is "ERD" or "CSV". A note, when given, follows on its own
// lines. savedMessage gives its text.
std::string savedMessage(const std::string& form, const std::string& folder, const std::string& note = {});
void showSavedMessage(const std::string& form, const std::string& folder, const std::string& note = {});

}  // namespace core
