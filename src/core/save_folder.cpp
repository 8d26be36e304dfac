/*
 * Lets an export choose a target folder by borrowing the save dialog. The dialog starts in the
 * folder last remembered under the same key, and only the folder part of the chosen path is kept.
 * That folder must pass a probe write before it is accepted and stored with Write前回値, so a refused
 * folder is never offered again. The completion message then names the folder that was written.
 */
#include "core/save_folder.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <filesystem>
#include <fstream>

namespace core {

bool folderWritable(const std::string& folder) {
  // out is declared after probe, so the stream closes the probe file before probe itself is
  // destroyed.
  const platform::SaveTemporary probe(std::filesystem::path(nativePath(folder)) / "w");
  std::ofstream out(probe.path(), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out);
}

std::string initialSaveFolder(const std::string& key) {
  const std::string remembered = Read前回値("CommonDialogPath", key);
  // An empty remembered value (nothing stored yet) or a folder that no longer exists falls through
  // to the fallbacks.
  if (flSearchPath(remembered)) return remembered;
  // The program folder of an installed program cannot be written: start in the documents folder.
  return DirCheck(gMyDocumentsPath) ? gMyDocumentsPath : gAppPath;
}

std::string chooseSaveFolder(const std::string& key) {
  constexpr const char* kSection = "CommonDialogPath";
  const std::string initial = initialSaveFolder(key);
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.initialFolder = initial;
  // This text is only what the dialog shows in its name box; the name the user confirms is
  // discarded at the flGetPathName step below.
  request.fileName = "フォルダ名の取得に使用され、ファイル名は無視されます";
  request.filter = "データファイル (*.Dummy)|*.Dummy|";
  request.filterIndex = 1;
  request.overwritePrompt = true;
  const platform::FileDialogResult result = platform::fileDialog(request);
  if (result.cancelled()) return {};
  const std::string folder = flGetPathName(result.paths.front());
  // A folder part that is blank after trimming counts as no choice, the same as cancelling.
  if (Trim(folder).empty()) return {};
  if (!folderWritable(folder)) {
    platform::msgBox("このフォルダにはファイルを書き込めません。\n\nフォルダ：" + folder + "\n\n別のフォルダを指定してください。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    return {};
  }
  // The folder is remembered only after the write test, so the next dialog starts in a folder that
  // was writable.
  Write前回値(kSection, key, folder);
  return folder;
}

std::string chooseCsvFolder() { return chooseSaveFolder("CSVファイル保存"); }

std::string savedMessage(const std::string& form, const std::string& folder, const std::string& note) {
  // The note is added after a blank line only when it is not empty.
  return form + "形式で以下のフォルダに保存しました。 \n\n保存先：" + folder + (note.empty() ? "" : "\n\n" + note);
}

void showSavedMessage(const std::string& form, const std::string& folder, const std::string& note) {
  platform::msgBox(savedMessage(form, folder, note), platform::Buttons::OK, platform::Icon::Information, "データ保存");
}

}  // namespace core
