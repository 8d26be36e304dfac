/*
 * Picks and checks the folder of a CSV export, names and vets its files, and writes them.
 * chooseSaveFolder starts from initialSaveFolder, takes the folder of the dialog's path, probes it
 * with folderWritable, and only then remembers it. writeCsvFile joins the lines with CR LF and
 * hands the text to CsvTextWriter, which converts each piece to CP932 and commits the file in
 * finish. Conversion and write faults are raised as run-time errors, not returned.
 */
#include "verification/csv_folder.h"
#include "verification/page_messages.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/run_time_error.h"
#include "core/file_paths.h"
#include "core/plain_names.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <filesystem>
#include <fstream>

namespace verification {

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

bool folderWritable(const std::string& folder) {
  const platform::SaveTemporary probe(std::filesystem::path(core::nativePath(folder)) / "w");
  std::ofstream out(probe.path(), std::ios::binary | std::ios::trunc);
  // The result depends only on whether the probe file could be opened for writing; no bytes are
  // written to it.
  return static_cast<bool>(out);
}

std::string initialSaveFolder(const std::string& key) {
  const std::string remembered = core::Read前回値("CommonDialogPath", key);
  // A remembered folder is used only while flSearchPath still finds it.
  if (core::flSearchPath(remembered)) return remembered;
  // The program folder of an installed program cannot be written: start in the documents folder.
  return core::DirCheck(core::gMyDocumentsPath) ? core::gMyDocumentsPath : core::gAppPath;
}

std::string chooseSaveFolder(const std::string& key) {
  constexpr const char* kSection = "CommonDialogPath";
  const std::string initial = initialSaveFolder(key);
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.initialFolder = initial;
  // The dialog serves only to pick a folder, so its file name and its dummy filter are fixed
  // texts.
  request.fileName = "フォルダ名の取得に使用され、ファイル名は無視されます";
  request.filter = "データファイル (*.Dummy)|*.Dummy|";
  request.filterIndex = 1;
  request.overwritePrompt = true;
  const platform::FileDialogResult result = platform::fileDialog(request);
  if (result.cancelled()) return {};
  // Only the folder part of the first chosen path is kept.
  const std::string folder = core::flGetPathName(result.paths.front());
  if (core::Trim(folder).empty()) return {};
  if (!folderWritable(folder)) {
    warn("このフォルダにはファイルを書き込めません。\n\nフォルダ：" + folder + "\n\n別のフォルダを指定してください。");
    return {};
  }
  // The folder is remembered only after the write probe, so a refused folder does not become the
  // starting folder here.
  core::Write前回値(kSection, key, folder);
  return folder;
}

std::string chooseCsvFolder() { return chooseSaveFolder("CSVファイル保存"); }

void showSavedMessage(const std::string& form, const std::string& folder, const std::string& note) {
  platform::msgBox(
      form + "形式で以下のフォルダに保存しました。 \n\n保存先：" + folder + (note.empty() ? "" : "\n\n" + note),
      platform::Buttons::OK, platform::Icon::Information, "データ保存");
}

std::string csvExportFileName(const std::string& fileTemplate, const std::string& kindName,
                              const std::string& defaultPrefix) {
  if (core::Trim(fileTemplate).empty())
    return defaultPrefix + kindName + "_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS");
  const std::string name = core::uReplaceI(fileTemplate, "$(PROFILENAME)$", "");
  const std::string withKind = core::uReplaceI(name, "$(出力種別)$", kindName);
  return withKind == name ? name + "_" + kindName : withKind;
}

bool csvFileNameAccepted(const std::string& fileName) {
  if (core::isPlainFileName(fileName)) return true;
  platform::msgBox("出力ファイル名が不正です。\nファイル名：" + fileName + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "エラー");
  return false;
}

void writeCsvFile(const std::string& path, const std::vector<std::string>& lines) {
  size_t size = 0;
  // Each line adds two bytes for CR LF, so the reserve covers the whole text and the appends do
  // not reallocate.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).append("\r\n");
  writeCsvText(path, text);
}

void writeCsvText(const std::string& path, std::string_view text) {
  CsvTextWriter file(path);
  file.write(text);
  file.finish();
}

CsvTextWriter::CsvTextWriter(const std::string& path) : path_(path), file_(path) {}

void CsvTextWriter::write(std::string_view text) {
  bool ok = true;
  const platform::Cp932Text bytes = platform::toCp932Text(text, ok);
  // A character with no CP932 form raises, naming the target path, before any of this piece is
  // written.
  if (!ok) core::raise(core::ErrorNumber::ApplicationDefined, "CP932で書けない文字があります。: " + path_);
  if (!file_.write(bytes.converted) || !file_.write(bytes.rest)) core::raiseWriteError(path_, file_.error());
}

void CsvTextWriter::finish() {
  // A failed commit is raised with the writer's error, as a failed write is.
  if (!file_.commit()) core::raiseWriteError(path_, file_.error());
}

}  // namespace verification
