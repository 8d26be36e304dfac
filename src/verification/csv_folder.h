#pragma once
// The folder, file names and files of the pages' CSV exports.
#include "platform/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace verification {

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
// lines.
void showSavedMessage(const std::string& form, const std::string& folder, const std::string& note = {});

// The file name (without extension) of one table of an export: the template with its first
// "$(PROFILENAME)$" removed and its first "$(出力種別)$" replaced by the kind name, letter case
// ignored; a template without the kind token gets "_" and the kind appended, so that no table of
// the export replaces another. A blank template gives defaultPrefix, the kind, "_" and the time.
std::string csvExportFileName(const std::string& fileTemplate, const std::string& kindName,
                              const std::string& defaultPrefix);

// True when the file name is a plain name; otherwise warns and gives false.
bool csvFileNameAccepted(const std::string& fileName);

// Writes the lines as one CP932 text file with CR LF line ends, replacing a file of that name
// whole; raises a run-time error when a text cannot be written in CP932 or the file cannot be.
void writeCsvFile(const std::string& path, const std::vector<std::string>& lines);
// The same for a whole UTF-8 text whose lines already end in CR LF.
void writeCsvText(const std::string& path, std::string_view text);

// A CSV file written while its text is produced, so a long table needs no copy of its own:
// pieces of UTF-8 text made of whole lines ending in CR LF go out in CP932 to a temporary file,
// which finish() puts in place of the target. A writer left without finish() (an error raised
// on the way) removes its temporary file, leaving the target untouched. Raises run-time errors
// as writeCsvFile does.
class CsvTextWriter {
 public:
  explicit CsvTextWriter(const std::string& path);
  void write(std::string_view text);
  void finish();

 private:
  std::string path_;
  platform::AtomicFileWriter file_;
};

}  // namespace verification
