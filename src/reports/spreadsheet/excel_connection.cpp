/*
 * Keeps one spreadsheet connection per main window and drives it through OfficeSession jobs.
 * ExcelOpen checks the file and starts a session. Clears and column writes are only queued in
 * pending, and they are sent with the next job that needs a reply: open, macro, read or close. Any
 * failed exchange ends the connection at once and shows a message built by officeFailureText.
 * After that, xlApp is null and further writes are ignored until the file is opened again.
 * installExcelConnection hands the running test and the close to the window's routines.
 */
#include "reports/spreadsheet/excel_connection.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "mainwindow/main_window.h"
#include "platform/message_box.h"
#include "reports/spreadsheet/report_support.h"

#include <QObject>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace reports {
namespace fs = std::filesystem;
namespace {

// The object name by which excelConnection finds the holder among the window's children.
const char* const kHolderName = "reportsExcelConnection";

class ConnectionHolder : public QObject {
 public:
  explicit ConnectionHolder(QObject* parent) : QObject(parent) { setObjectName(kHolderName); }
  ExcelConnection connection;
};

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

std::string fileLine(const std::string& path) { return "\n\nファイル名：" + path; }

// Drops the connection without saving: the runner closes the workbook and quits its office.
void endConnection(ExcelConnection& c) {
  c.xlCloseAllowed = true;
  // Queued steps are dropped, not sent, when the connection ends.
  c.pending.clearSteps();
  if (c.xlApp) c.xlApp->end();
  c.xlApp.reset();
  c.xlBook.clear();
  c.xlSheet.clear();
}

// Sends the gathered steps followed by `job`; on failure shows the message and ends the connection.
// A failure while closing is announced with its error number, as every failure of the closing is.
std::optional<OfficeResult> exchange(ExcelConnection& c, const OfficeJob& job, const std::string& subject,
                                     bool closing = false) {
  // Pending steps go first, so queued clears and writes reach the sheet before the job that asked
  // for a reply.
  OfficeJob all;
  all.append(c.pending);
  all.append(job);
  c.pending.clearSteps();
  OfficeResult result = c.xlApp->run(all);
  if (result.ok()) return result;
  // Copied before endConnection clears xlBook, because the message needs the path.
  const std::string path = c.xlBook;
  endConnection(c);
  if (closing)
    platform::msgBox("終了処理中にエラーNo." + std::to_string(officeErrorNumber(result)) +
                         " のエラーが発生しましたので確認下さい。\n\n" + officeFailureText(result, path, subject),
                     platform::Buttons::OK, platform::Icon::None, core::kAppTitle);
  else
    warn(officeFailureText(result, path, subject));
  return std::nullopt;
}

// Another office holding the file leaves its lock file beside it (Excel: "~$" and the name).
bool lockedByAnotherProgram(const fs::path& file) {
  const std::string name = file.filename().string();
  const fs::path folder = file.parent_path();
  std::error_code ec;
  // Both lock-name forms are checked. An error while checking counts as no lock file.
  return fs::exists(folder / (".~lock." + name + "#"), ec) || fs::exists(folder / ("~$" + name), ec);
}

}  // namespace

ExcelConnection& excelConnection(mainwindow::frmTop& top) {
  // The holder is created on the first call as a child of the window and found by name after that,
  // so each window has one connection.
  auto* holder = static_cast<ConnectionHolder*>(top.findChild<QObject*>(kHolderName, Qt::FindDirectChildrenOnly));
  if (!holder) holder = new ConnectionHolder(&top);
  return holder->connection;
}

bool ExcelOpen(ExcelConnection& c, const std::string& path, const std::string& sheetName, bool forWriting,
               Macros macros) {
  if (c.xlApp) {
    // If the same path is already open, the existing connection is reused without reopening; any
    // other file is refused while one is open.
    if (c.xlBook == path) return true;
    warn("別のエクセルファイルを処理中です。" + fileLine(c.xlBook));
    return false;
  }
  c.xlCloseAllowed = false;
  const fs::path file = core::nativePath(path);
  std::error_code ec;
  // Catches an empty path, a missing file and a path that names a folder.
  if (path.empty() || !fs::is_regular_file(file, ec)) {
    warn("指定されたエクセルファイルが見つかりません。" + fileLine(path));
    return false;
  }
  if (::access(file.c_str(), R_OK) != 0) {
    warn("エクセルファイルを読み込めません。" + fileLine(path));
    return false;
  }
  // A bare file name has an empty parent, so the current folder is tested instead.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // For writing, both the file and its folder must be writable.
  if (forWriting && (!writableByUser(file.string()) || !writableByUser(folder.string()))) {
    warn("エクセルファイルに書き込めません（読み取り専用です）。" + fileLine(path));
    return false;
  }
  if (lockedByAnotherProgram(file)) {
    warn("エクセルファイルは他のプログラムで使用中です。" + fileLine(path));
    return false;
  }
  // The session and names are set before the exchange; if the open fails, exchange ends them
  // again.
  c.xlApp = std::make_unique<OfficeSession>();
  c.xlBook = path;
  c.xlSheet = sheetName;
  OfficeJob job;
  job.open(file.string(), macros);
  job.sheet(sheetName);
  return exchange(c, job, sheetName).has_value();
}

bool ExcelRunMacro(ExcelConnection& c, const std::string& name) {
  if (!c.xlApp) return false;
  OfficeJob job;
  job.macro(name);
  return exchange(c, job, name).has_value();
}

void ExcelClearRange(ExcelConnection& c, int firstRow, int firstCol, int lastRow, int lastCol) {
  // Only queued, so nothing reaches the sheet until the next exchange. Without a connection the
  // call does nothing.
  if (c.xlApp) c.pending.clear(firstRow, firstCol, lastRow, lastCol);
}

void ExcelWriteColumn(ExcelConnection& c, int row, int col, std::span<const double> values) {
  if (c.xlApp && !values.empty()) c.pending.writeColumn(row, col, values);
}

std::optional<std::vector<std::vector<std::string>>> ExcelReadTexts(ExcelConnection& c, int firstRow, int firstCol,
                                                                    int lastRow, int lastCol) {
  if (!c.xlApp) return std::nullopt;
  OfficeJob job;
  job.read(firstRow, firstCol, lastRow, lastCol);
  const std::optional<OfficeResult> result = exchange(c, job, c.xlSheet);
  // Only the first read block is used, since this job holds a single read.
  if (!result || result->reads.empty()) return std::nullopt;
  std::vector<std::vector<std::string>> texts;
  for (const auto& row : result->reads.front()) {
    std::vector<std::string> line;
    line.reserve(row.size());
    // Text cells are taken as they are; number cells are formatted by generalNumberText.
    for (const OfficeCell& cell : row) line.push_back(cell.isText ? cell.text : generalNumberText(cell.number));
    texts.push_back(std::move(line));
  }
  return texts;
}

bool ExcelClose(ExcelConnection& c, const std::string& path, bool save) {
  if (!c.xlApp) return true;
  if (c.xlApp->busy()) {
    // Asked while a job runs (the window is closing): the runner and its office are ended and the
    // running command reports it.
    c.xlApp->end();
    return false;
  }
  OfficeJob job;
  if (save) {
    int format = excelFileFormat(path);
    // For an unknown extension the user is warned, and the save still goes ahead as format 51.
    if (format == 0) {
      platform::msgBox("ファイルの保存形式を確認して下さい。", platform::Buttons::OK, platform::Icon::None,
                       core::kAppTitle);
      format = 51;
    }
    job.save(core::nativePath(path), format);
  }
  c.xlCloseAllowed = true;
  job.close();
  // Marked as closing, so a failure is announced with its error number.
  const bool ok = exchange(c, job, c.xlSheet, true).has_value();
  // The connection is ended on success too; after a failure, exchange has already ended it and
  // this call finds it empty.
  endConnection(c);
  return ok;
}

int excelFileFormat(const std::string& path) {
  std::string ext = core::flGetExtension(path);
  // The extension is lowercased, so "Book.XLSM" gives 52; any extension not listed gives 0.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (ext == "csv") return 6;
  if (ext == "xls") return 56;
  if (ext == "xlsx") return 51;
  if (ext == "xlsm") return 52;
  return 0;
}

std::string generalNumberText(double value) {
  // Any zero, including -0.0, gives "0".
  if (value == 0.0) return "0";
  char buffer[40];
  // Uses up to 15 significant digits with trailing zeros dropped: 0.1 gives "0.1", and 1e20 gives
  // "1E+20".
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

std::string officeFailureText(const OfficeResult& r, const std::string& path, const std::string& subject) {
  const std::string& code = r.code;
  const std::string detail = r.message.empty() ? std::string() : "\n\n" + r.message;
  // These codes mean the spreadsheet program cannot be used at all, so the message names the
  // packages to install.
  if (code == "no_runner" || code == "no_uno" || code == "no_office")
    return "表計算ソフト（LibreOffice Calc）を使えません。\n次のパッケージをインストールしてください：\n"
           "libreoffice-calc-nogui, python3-uno" +
           detail;
  if (code == "office_start") return "表計算ソフトを起動できませんでした。" + detail;
  if (code == "missing") return "指定されたエクセルファイルが見つかりません。" + fileLine(path);
  if (code == "not_readable") return "エクセルファイルを読み込めません。" + fileLine(path);
  if (code == "not_workbook") return "エクセルファイルとして開けませんでした。" + fileLine(path);
  if (code == "sheet_case")
    return "シート名「" + subject + "」はシート「" + r.message +
           "」と大文字・小文字だけが異なります。\n同じブックに両方のシートを置くことはできません。" + fileLine(path);
  if (code == "sheet_name") return "シート「" + subject + "」を追加できません。" + detail + fileLine(path);
  if (code == "macro_missing") return "マクロ「" + subject + "」がエクセルファイルにありません。" + fileLine(path);
  if (code == "macro_refused")
    return "マクロ「" + subject + "」は実行を許可されていないため実行しませんでした。" + fileLine(path);
  if (code == "macro_failed")
    return "マクロ「" + subject + "」の実行中にエラーが発生しました。" + detail + fileLine(path);
  if (code == "range") return "書き込む範囲がシートの大きさを超えています。" + detail + fileLine(path);
  if (code == "save_failed") return "エクセルファイルを保存できませんでした。" + detail + fileLine(path);
  if (code == "ended") return "表計算ソフトの処理を中止しました。" + fileLine(path);
  if (code == "timeout")
    return "表計算ソフトが " + r.message + " 秒以内に応答しなかったため、処理を中止しました。" + fileLine(path);
  // An unlisted code is shown as it is, inside the general message.
  return "表計算ソフトの処理中にエラーが発生しました。(" + code + ")" + detail + fileLine(path);
}

int officeErrorNumber(const OfficeResult& result) {
  // save_failed gives 1004; the runner, timeout, end and no-runner codes give 462; any other code
  // gives 440.
  if (result.code == "save_failed") return 1004;
  if (result.code == "runner_failed" || result.code == "timeout" || result.code == "ended" ||
      result.code == "no_runner")
    return 462;
  return 440;
}

void installExcelConnection(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  // The lambdas keep only the window's address and look the connection up again on each call.
  top.routines.excelRunning = [window] { return excelConnection(*window).xlApp != nullptr; };
  top.routines.ExcelClose = [window](const std::string& file, bool save) {
    // ExcelClose's result is not passed back to the routine's caller.
    ExcelClose(excelConnection(*window), file, save);
  };
}

}  // namespace reports
