#include "verification/csv_folder.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/file_dialog.h"

namespace verification {

std::string chooseCsvFolder() {
  constexpr const char* kSection = "CommonDialogPath";
  constexpr const char* kKey = "CSVファイル保存";
  std::string initial = core::Read前回値(kSection, kKey);
  if (!core::flSearchPath(initial)) initial = core::gAppPath;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.initialFolder = initial;
  request.fileName = "フォルダ名の取得に使用され、ファイル名は無視されます";
  request.filter = "データファイル (*.Dummy)|*.Dummy|";
  request.filterIndex = 1;
  request.overwritePrompt = true;
  const platform::FileDialogResult result = platform::fileDialog(request);
  if (result.cancelled()) return {};
  const std::string folder = core::flGetPathName(result.paths.front());
  if (core::Trim(folder).empty()) return {};
  core::Write前回値(kSection, kKey, folder);
  return folder;
}

}  // namespace verification
