/*
 * Builds the export file name of one table from a user template, and checks a name, warning in a
 * message box when it is not a plain name.
 */
#include "verification/csv_file_names.h"

#include "core/date_time.h"
#include "core/plain_names.h"
#include "core/text_routines.h"
#include "platform/message_box.h"

namespace verification {

std::string csvExportFileName(const std::string& fileTemplate, const std::string& kindName,
                              const std::string& defaultPrefix) {
  if (core::Trim(fileTemplate).empty())
    return defaultPrefix + kindName + "_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS");
  const std::string name = core::uReplaceI(fileTemplate, "$(PROFILENAME)$", "");
  const std::string withKind = core::uReplaceI(name, "$(出力種別)$", kindName);
  // An unchanged text means the template held no kind token: "A" with kind "一致度" gives "A_一致度",
  // and so does "A_$(出力種別)$".
  return withKind == name ? name + "_" + kindName : withKind;
}

bool csvFileNameAccepted(const std::string& fileName) {
  if (core::isPlainFileName(fileName)) return true;
  platform::msgBox("出力ファイル名が不正です。\nファイル名：" + fileName + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "エラー");
  return false;
}

}  // namespace verification
