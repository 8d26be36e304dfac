#include "reports/spreadsheet/template_report_output.h"

#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/grid_routines.h"
#include "core/logs.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/table_grid.h"
#include "platform/text_file.h"
#include "platform/working_directory.h"
#include "profiles/profile_lists.h"
#include "reports/script/cell_expression.h"
#include "reports/sheets/report_profiles.h"
#include "reports/spreadsheet/report_support.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_data.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTableWidget>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <vector>

namespace reports {
namespace fs = std::filesystem;
namespace {

constexpr double kUnset = -99999.0;

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// A cell text made a field of the interface file: each comma full-width, each line break (CR LF, CR
// or LF) a blank.
std::string plainedField(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      out += "，";
    } else if (c == '\r' || c == '\n') {
      out += ' ';
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Switches the grid's redrawing back on however the fill ends.
class RedrawOff {
 public:
  explicit RedrawOff(platform::Grid& grid) : grid_(grid) { grid_.setRedraw(false); }
  ~RedrawOff() {
    grid_.setRedraw(true);
    grid_.repaint();
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  platform::Grid& grid_;
};

// The typed values and the chosen profiles of the parameter grid; the first parameter of a name wins.
void fillParameterTables(mainwindow::frmTop& top) {
  ScriptContext& c = gScriptContext;
  c.inputValues.clear();
  c.profileChoices.clear();
  platform::TableGrid params(top.page8->ssExelParam);
  const std::vector<std::string> names = profiles::listTexts(top.page1->lstProfile);
  for (int k = 1; k <= gExlSetting.ParamCount && k < static_cast<int>(gExlSetting.Params.size()); ++k) {
    const typExlCell& p = gExlSetting.Params[static_cast<size_t>(k)];
    const std::string value = params.text(1, k);
    if (p.Kind.find("選択") != std::string::npos) {
      const auto found = std::find_if(names.begin(), names.end(),
                                      [&value](const std::string& n) { return core::uStrEqual(n, value); });
      if (found != names.end() && !c.profileChoices.count(p.Key))
        c.profileChoices[p.Key] = static_cast<int>(found - names.begin()) + 1;
    } else if (p.Kind.find("入力") != std::string::npos && !c.inputValues.count(p.Key)) {
      c.inputValues[p.Key] = value;
    }
  }
}

// A data cell: empty for the unset value, else the number with eight decimals (text reads 0).
std::string dataCellText(const std::string& value) {
  const double number = core::uCDbl(value);
  return number == kUnset ? std::string() : core::FormatNumber(number, "0.00000000");
}

// Fills the grid column by column; returns false when a script error stopped the fill.
bool fillGrid(mainwindow::frmTop& top, platform::Grid& grid, int& rowsInUse) {
  const int columns = gExlSetting.OutputCount;
  const int n = gExlProfiles[1].RowCount;
  ScriptContext& c = gScriptContext;
  // Headers see no current row: row-dependent functions give the unset value there.
  c.currentRow = 0;
  c.sectionCounter = 0;
  // No error of an earlier run is taken for one of this run.
  gScriptErrorCode.clear();
  for (int k = 1; k <= columns; ++k) {
    const std::string& script = gExlSetting.Outputs[static_cast<size_t>(k)].Col7;
    grid.setText(k, 1, core::Trim(script).empty() ? std::string() : funScriptExecute(script, true).toText());
    // A heading that failed stops the report as a failed data row does.
    if (!gScriptErrorCode.empty()) return false;
  }
  c.firstRowPosition = gExlProfiles[1].Positions[1];
  c.lastRowPosition = gExlProfiles[1].Positions[static_cast<size_t>(n)];
  setStage(top, "エクセルへエクスポート中");
  const bool reversed = top.page8->chk転地逆転->isChecked();
  rowsInUse = 1;
  for (int k = 1; k <= columns; ++k) {
    top.subProgressValue(static_cast<double>(k) / columns * 100.0);
    const std::string& script = gExlSetting.Outputs[static_cast<size_t>(k)].Col6;
    const bool empty = core::Trim(script).empty();
    int next = 2;
    c.sectionCounter = 1;
    c.writeFlag = false;
    c.stopFlag = false;
    for (int i = 1; i <= n; ++i) {
      c.currentRow = reversed ? n - i + 1 : i;
      const std::string value = empty ? std::string() : dataCellText(funScriptExecute(script, true).toText());
      if (!gScriptErrorCode.empty()) return false;
      if (c.stopFlag) break;
      if (c.writeFlag) {
        grid.setText(k, next, value);
        rowsInUse = std::max(rowsInUse, next);
        ++next;
      }
      ++c.sectionCounter;
    }
  }
  return true;
}

void writeInterfaceFile(const std::string& path, const platform::Grid& grid, int rowsInUse,
                        std::vector<std::string>& replaced) {
  bool ok = true;
  const std::string bytes = platform::joinCp932Lines(interfaceFileLines(grid, rowsInUse, &replaced), ok);
  if (!ok)
    core::raise(core::ErrorNumber::ApplicationDefined,
                "インターフェースファイルに書けない文字が含まれています。ファイル名：" + path);
  if (const platform::WriteResult written = platform::writeWholeFileAtomic(path, bytes); !written)
    core::raise(core::ErrorNumber::PathFileAccessError,
                core::writeErrorDescription("インターフェースファイル", path, core::writeErrorReason(written.error)));
}

// Leaves out of the report each chosen profile too short for it, as if its parameter chose none, and
// names it in `leftOut`; brings the results of the others up to date. False when every chosen
// profile was left out or a computation refused its input (it said why).
bool prepareChosenProfiles(mainwindow::frmTop& top, core::ProfileWrites& leftOut) {
  std::map<std::string, int>& choices = gScriptContext.profileChoices;
  std::vector<int> chosen;
  for (const auto& [key, k] : choices)
    if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
  std::sort(chosen.begin(), chosen.end());
  const std::vector<int> shown = reportableProfiles(top, chosen, leftOut);
  std::erase_if(choices, [&shown](const auto& choice) {
    return std::find(shown.begin(), shown.end(), choice.second) == shown.end();
  });
  if (!chosen.empty() && shown.empty()) return false;
  return updateReportResults(top, shown);
}

std::string createReport(mainwindow::frmTop& top, std::string& output, core::ProfileWrites& leftOut) {
  if (gExlOptionCount == 0) {
    warn("出力対象のエクセルファイルが指定されていません。");
    return {};
  }
  // The sheet name heads the interface file: a comma or a line break in it would shift the fields.
  if (!plainInterfaceField(gExlSetting.SheetName)) {
    warn("データシート名「" + gExlSetting.SheetName +
         "」にカンマまたは改行が含まれているため、インターフェースファイルに書けません。\n\n"
         "エクセルファイルの Option シート、セル E" +
         std::to_string(gExlSetting.SheetNameRow) + " を確認してください。\n\nファイル名：" + gExlTemplatePath);
    return {};
  }
  fillParameterTables(top);
  if (!prepareChosenProfiles(top, leftOut)) return {};
  gScriptContext.outputReversed = [&top] { return top.page8->chk転地逆転->isChecked(); };
  gScriptContext.profileListItem = [&top](int k) {
    const QListWidgetItem* item = top.page1->lstProfile->item(k - 1);
    return item ? item->text().toStdString() : std::string();
  };
  if (!SetupExelData(top)) return {};

  const std::string folder = reportFolder("Exel帳票出力");
  if (folder.empty()) return {};
  const std::string extension = core::UCase(core::flGetExtension(gExlTemplatePath));
  output = stampedOutputPath(folder, core::flGetFileNameNonExt(gExlTemplatePath), "." + extension);
  if (!core::uFileCopy_A(gExlTemplatePath, output)) {
    // The copy has named a file it could not read or write, with the reason; a template no longer
    // there is named here.
    if (!core::flSearchPath(gExlTemplatePath))
      warn("エクセルファイルをコピーできませんでした。\n\nコピー元：" + gExlTemplatePath + "\nコピー先：" + output);
    output.clear();
    return {};
  }
  std::error_code ec;
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);

  platform::TableGrid grid(top.page8->ssExelData);
  int rowsInUse = 1;
  bool completed = false;
  {
    mainwindow::LongWork work(top, top.SSTab1, "エクセル印刷用ファイルへ出力中です", "しばらくお待ちください。", true);
    platform::doEvents();
    core::SS_ClearSheet(grid);
    RedrawOff redraw(grid);
    grid.setMaxRows(gExlProfiles[1].RowCount + 1);
    grid.setMaxCols(gExlSetting.OutputCount);
    completed = fillGrid(top, grid, rowsInUse);
    grid.setMaxRows(rowsInUse);
    setStage(top, "エクセルファイルの終了処理中です");
  }
  platform::doEvents();
  if (!completed) {
    // A run stopped by a script error leaves neither a copy nor an interface file to be mistaken
    // for a finished report; the grid shows how far it got.
    removeFile(output);
    output.clear();
    warn("エクセルで指定された文法にエラーが見つかりました。");
    return {};
  }
  std::vector<std::string> replaced;
  writeInterfaceFile(interfaceFilePath(output), grid, rowsInUse, replaced);
  const std::string done = output;
  output.clear();
  if (!replaced.empty()) {
    std::string cells;
    for (size_t k = 0; k < replaced.size() && k < 10; ++k) cells += "\n" + replaced[k];
    if (replaced.size() > 10) cells += "\nほか " + std::to_string(replaced.size() - 10) + " セル";
    warn("インターフェースファイルの区切りと重なるため、次のセルのカンマ（,）を全角の「，」に、改行を空白に"
         "置き換えて出力しました。\n" +
         cells);
  }
  return done;
}

}  // namespace

bool plainInterfaceField(const std::string& text) { return text.find_first_of(",\r\n") == std::string::npos; }

std::vector<std::string> interfaceFileLines(const platform::Grid& grid, int rowsInUse,
                                            std::vector<std::string>* replaced) {
  if (!plainInterfaceField(gExlSetting.SheetName))
    core::raise(core::ErrorNumber::ApplicationDefined, "シート名にカンマまたは改行が含まれています。");
  const int columns = gExlSetting.OutputCount;
  std::vector<std::string> lines;
  lines.push_back(gExlSetting.SheetName + "," + std::to_string(gExlSetting.StartCol) + "," +
                  std::to_string(gExlSetting.StartRow) + "," + std::to_string(columns) + "," +
                  std::to_string(rowsInUse));
  for (int r = 1; r <= rowsInUse; ++r) {
    std::string line;
    for (int k = 1; k <= columns; ++k) {
      if (k > 1) line += ",";
      std::string field = core::Trim(grid.text(k, r));
      if (!plainInterfaceField(field)) {
        field = core::Trim(plainedField(field));
        if (replaced) replaced->push_back("出力列 " + std::to_string(k) + "・" + std::to_string(r) + " 行目");
      }
      line += field;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string interfaceFilePath(const std::string& outputCopy) {
  const fs::path copy(outputCopy);
  return (copy.parent_path() / (copy.stem().string() + "_INTERFACE.dat")).string();
}

void cmxExlsCreate_Click(mainwindow::frmTop& top) {
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  platform::WorkingDirectoryGuard workingDirectory;
  std::string output;  // the copy being made; removed when the command fails
  core::ProfileWrites leftOut;
  std::string done;
  try {
    done = createReport(top, output, leftOut);
  } catch (const std::exception&) {
    if (!output.empty()) {
      removeFile(interfaceFilePath(output));
      removeFile(output);
    }
    core::ShowErrorBox("cmxExlCreate");
  }
  leftOut.showEnd({}, core::kNotComputedHeading);
  if (!done.empty()) offerToOpen(done);
}

}  // namespace reports
