/*
 * Helpers shared by the spreadsheet report commands: picking a report folder the program may write
 * to, finding a shipped template, deciding whether a workbook's macros may run, making unused
 * time-stamped output names, and offering to open the result. Folder choice depends on the
 * permission checks of writableByUser. workbookForMacros compares canonical paths with the
 * program's template folder before it asks anything. reportFolder warns and returns an empty
 * string when it cannot create its folder.
 */
#include "reports/spreadsheet/report_support.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "mainwindow/main_window.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"
#include "profiles/profile_lists.h"

#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace reports {
namespace fs = std::filesystem;

bool writableByUser(const std::string& path) {
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  if (ec) return false;
  const fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Both tests must pass. Mode bits with no write bit at all count as read-only even where
  // access() would allow the write, as it may for an administrator. access() decides for this user
  // when some bit is set.
  return (perms & anyWrite) != fs::perms::none && ::access(path.c_str(), W_OK) == 0;
}

void setStage(mainwindow::frmTop& top, const std::string& text) {
  if (QLabel* label = top.lblProgress[0]) label->setText(QString::fromStdString(text));
  platform::doEvents();
}

std::string reportFolder(const std::string& name) {
  std::error_code ec;
  const fs::path inProgram = fs::path(core::gAppPath) / name;
  // An existing report folder is judged by its own permissions; a missing one by the program
  // folder's, since it would be created there.
  const bool programWritable =
      fs::is_directory(inProgram, ec) ? writableByUser(inProgram.string()) : writableByUser(core::gAppPath);
  const fs::path folder = programWritable ? inProgram : fs::path(core::gMyDocumentsPath) / "Veltrane" / name;
  // The error from creating the folder is not read here; the is_directory test below decides.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    platform::msgBox("フォルダーを作成できません。\n\nフォルダー名：" + folder.string(), platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return {};
  }
  return folder.string();
}

std::string reportTemplatePath(const std::string& name) {
  std::error_code ec;
  const std::string folder = reportFolder("Exel雛形データ");
  // An error while testing the file makes is_regular_file false, so the program folder's copy is
  // used.
  if (!folder.empty() && fs::is_regular_file(fs::path(folder) / name, ec)) return (fs::path(folder) / name).string();
  return (fs::path(core::gAppPath) / "Exel雛形データ" / name).string();
}

std::string trustedTemplateFolder() { return (fs::path(core::gAppPath) / "Exel雛形データ").string(); }

std::optional<std::string> workbookForMacros(const std::string& path) {
  std::error_code ec;
  const fs::path file = fs::canonical(core::nativePath(path), ec);
  const std::string judged = ec ? path : file.string();
  // When the file cannot be resolved, ec stays set and the folder is not resolved. A failure on
  // either path skips the trusted test, so the user is asked.
  const fs::path folder = ec ? fs::path() : fs::canonical(trustedTemplateFolder(), ec);
  if (!ec) {
    // mismatch compares whole path components. /app/T/a.xlsm is inside /app/T, but /app/Tx/a.xlsm
    // is not, and neither is /app/T itself, because the file must have at least one more
    // component.
    const auto [inFolder, inFile] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (inFolder == folder.end() && inFile != file.end()) return judged;
  }
  const std::string question =
      "次のエクセルファイルを開くと、ファイルに含まれるマクロ（プログラム）が実行されます。\n"
      "マクロはこのコンピューター上で、あなたができることを何でも行えます。\n"
      "信頼できる作成者から受け取ったファイルである場合にだけ「はい」を選んでください。\n\n"
      "ファイル名：" +
      path + "\n\nこのファイルのマクロを実行しますか？";
  if (platform::msgBox(question, platform::Buttons::YesNo, platform::Icon::Exclamation, "セキュリティの確認", 2) !=
      platform::Answer::Yes)
    return std::nullopt;
  return judged;
}

std::string stampedOutputPath(const std::string& folder, const std::string& stem, const std::string& extension) {
  const std::string base = stem + "_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS");
  std::error_code ec;
  fs::path path = fs::path(folder) / (base + extension);
  // If base.xlsx exists, base_2.xlsx and then base_3.xlsx are tried. An error while testing counts
  // as "not there".
  for (int k = 2; fs::exists(path, ec); ++k) path = fs::path(folder) / (base + "_" + std::to_string(k) + extension);
  return path.string();
}

void offerToOpen(const std::string& path) {
  const std::string question =
      "エクセルのエクスポート処理が終わりました。\n\n出力先：" + path + "\n\n作成したエクセルを起動しますか？";
  // shellOpen runs only after Yes, and the warning appears only when it then fails.
  if (platform::msgBox(question, platform::Buttons::YesNo, platform::Icon::Question, "確認") == platform::Answer::Yes &&
      !platform::shellOpen(path))
    platform::msgBox("作成したエクセルを開くプログラムが見つかりません。\n\nファイル名：" + path, platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
}

int profileByName(mainwindow::frmTop& top, const std::string& name) {
  const core::typProject& project = profiles::loadedProject(top);
  // Profiles count from 1. The loop is bounded by ProfileCount and by the vector's size, so a
  // larger count cannot index past the end. The first profile whose file name without extension
  // matches wins.
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k)
    if (core::flGetFileNameNonExt(project.Profiles[static_cast<size_t>(k)].FileName) == name) return k;
  return 0;
}

}  // namespace reports
