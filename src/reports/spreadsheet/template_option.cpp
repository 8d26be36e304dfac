#include "reports/spreadsheet/template_option.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/cp932.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/table_grid.h"
#include "platform/working_directory.h"
#include "profiles/profile_lists.h"
#include "reports/spreadsheet/excel_connection.h"
#include "reports/spreadsheet/report_support.h"

#include <QTableWidget>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

namespace reports {

std::string gExlTemplatePath;
std::vector<typExlOptionRow> gExlOption;
int gExlOptionCount = 0;
typExlSetting gExlSetting;

namespace {

constexpr int kMaxOptionRows = 999;
constexpr int kGrowth = 500;

// The code of one character in the system code page, as the old runtime's Asc gave it: one byte, or
// a double-byte code as a signed 16-bit number.
int systemCodeOf(const std::string& character) {
  if (character.size() == 1) return static_cast<unsigned char>(character[0]);
  const std::optional<std::string> bytes = platform::tryToCp932(character);
  if (!bytes || bytes->empty()) return '?';
  if (bytes->size() == 1) return static_cast<unsigned char>((*bytes)[0]);
  const auto code = static_cast<std::uint16_t>((static_cast<unsigned char>((*bytes)[0]) << 8) |
                                               static_cast<unsigned char>((*bytes)[1]));
  return static_cast<std::int16_t>(code);
}

// The characters of a UTF-8 text, each as its own text.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// Upper case of one character: ASCII and full-width Latin letters.
std::string upperCharacter(const std::string& c) {
  if (c.size() == 1 && c[0] >= 'a' && c[0] <= 'z') return std::string(1, static_cast<char>(c[0] - 'a' + 'A'));
  // Full-width a..z are U+FF41..FF5A (EF BD 81..9A); their capitals U+FF21..FF3A (EF BC A1..BA).
  if (c.size() == 3 && static_cast<unsigned char>(c[0]) == 0xEF && static_cast<unsigned char>(c[1]) == 0xBD) {
    const auto third = static_cast<unsigned char>(c[2]);
    if (third >= 0x81 && third <= 0x9A) return std::string{'\xEF', '\xBC', static_cast<char>(third - 0x81 + 0xA1)};
  }
  return c;
}

char upperFirst(const std::string& code) {
  if (code.empty()) return '\0';
  const char c = code[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an A002 start cell such as "B5" into the setting; false when its numbers do not fit.
bool parseStartCell(const std::string& cell, typExlSetting& setting) {
  const std::string text = core::Trim(cell);
  std::string letters;
  int col = setting.StartCol;
  int row = setting.StartRow;
  size_t i = 0;
  while (i < text.size()) {
    if (isDigit(text[i])) {
      if (letters.empty()) {
        ++i;  // a digit before any letter is passed over
        continue;
      }
      try {
        const int value = core::uCLng(text.substr(i));
        row = value <= 0 ? 1 : value;
      } catch (const std::exception&) {
        return false;
      }
      break;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    letters += text.substr(i, length);
    i += length;
    try {
      const int number = ExcelCol2No(letters);
      col = number <= 0 ? 1 : number;
    } catch (const std::exception&) {
      return false;
    }
  }
  setting.StartCol = col;
  setting.StartRow = row;
  return true;
}

}  // namespace

int ExcelCol2No(const std::string& letters) {
  long long n = 0;
  const int a = 'A';
  for (const std::string& c : characters(letters)) {
    n = n * 26 + (systemCodeOf(upperCharacter(c)) - a + 1);
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
      core::raise(core::ErrorNumber::Overflow);
  }
  return static_cast<int>(n);
}

std::vector<typExlOptionRow> optionRowsFromSheet(const std::vector<std::vector<std::string>>& cells) {
  std::vector<typExlOptionRow> rows(1);
  rows.reserve(kGrowth);
  for (const std::vector<std::string>& line : cells) {
    if (static_cast<int>(rows.size()) > kMaxOptionRows) break;
    auto col = [&line](size_t k) { return k <= line.size() ? line[k - 1] : std::string(); };
    if (core::Trim(col(4)).empty()) break;
    rows.push_back({col(1), col(2), col(3), col(4), col(5), col(6), col(7), col(8)});
  }
  return rows;
}

typExlSetting parseExlOption(const std::vector<typExlOptionRow>& rows, int count, std::string* problem) {
  typExlSetting s;
  s.Params.assign(1, {});
  s.Outputs.assign(1, {});
  const int last = std::min(count, static_cast<int>(rows.size()) - 1);
  // Each kind is one block of consecutive rows: its first row begins it, another kind ends it.
  auto eachOfBlock = [&rows, last](char kind, auto&& use) {
    bool begun = false;
    for (int i = 1; i <= last; ++i) {
      const typExlOptionRow& r = rows[static_cast<size_t>(i)];
      if (upperFirst(r.Col4) != kind) {
        if (begun) return;
        continue;
      }
      begun = true;
      use(r, i);
    }
  };
  eachOfBlock('A', [&s, problem](const typExlOptionRow& r, int i) {
    const std::string code = upperAscii(r.Col4);
    if (code == "A001") {
      s.SheetName = core::Trim(r.Col5);
      s.SheetNameRow = i + 1;  // the rows are read from the sheet's row 2
    } else if (code == "A002") {
      typExlSetting trial = s;
      if (parseStartCell(r.Col5, trial)) {
        s.StartCol = trial.StartCol;
        s.StartRow = trial.StartRow;
      } else if (problem) {
        *problem = core::Trim(r.Col5);
      }
    }
  });
  eachOfBlock('B', [&s](const typExlOptionRow& r, int) {
    s.Params.push_back({core::Trim(r.Col5), core::Trim(r.Col6), core::Trim(r.Col8)});
    ++s.ParamCount;
  });
  eachOfBlock('C', [&s](const typExlOptionRow& r, int) {
    s.Outputs.push_back(r);
    ++s.OutputCount;
  });
  return s;
}

void buildParameterGrid(platform::Grid& grid, const typExlSetting& setting, const std::vector<std::string>& names) {
  if (grid.maxCols() < 1) grid.setMaxCols(1);
  grid.setText(1, 0, "指定値");
  grid.setMaxRows(setting.ParamCount);
  for (int i = 1; i <= setting.ParamCount; ++i) {
    const typExlCell& p = setting.Params[static_cast<size_t>(i)];
    grid.setText(0, i, p.Label);
    if (p.Kind.find("入力") != std::string::npos) {
      grid.setCellType(1, i, platform::GridCellType::Edit);
      grid.setText(1, i, "");
    } else if (p.Kind.find("選択") != std::string::npos) {
      grid.setCellType(1, i, platform::GridCellType::ComboBox);
      grid.setComboItems(1, i, names);
      grid.setText(1, i, "");
    }
  }
}

namespace {

// The template chosen in the file dialog ("" when cancelled).
std::string chooseTemplate() {
  std::string folder = core::Read前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ");
  if (folder.empty() || !core::flSearchPath(folder)) folder = core::gAppPath;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Open;
  request.initialFolder = folder;
  request.filter = "プロジェクトファイル (*.xlsm)|*.xlsm|すべてのファイル (*.*)|*.*";
  request.filterIndex = 1;
  const platform::FileDialogResult chosen = platform::fileDialog(request);
  if (chosen.cancelled()) return {};
  return chosen.paths.front();
}

// Reads the option sheet of the template into the records and builds the parameter grid.
void readTemplate(mainwindow::frmTop& top, const std::string& path) {
  std::vector<typExlOptionRow> rows;
  {
    mainwindow::LongWork work(top, top.SSTab1, "エクセルファイルの接続中です", "しばらくお待ちください。", true);
    platform::doEvents();
    ExcelConnection& c = excelConnection(top);
    if (!ExcelOpen(c, path, "Option", false, Macros::Allowed)) return;
    setStage(top, "パラメータを取得中です");
    if (!ExcelRunMacro(c, "select_Option")) return;
    const auto cells = ExcelReadTexts(c, 2, 1, kMaxOptionRows + 1, 8);
    if (!cells) return;
    rows = optionRowsFromSheet(*cells);
    setStage(top, "エクセルファイルの終了処理中です");
    // The template is closed unsaved: an "Option" sheet added on opening never reaches the file.
    if (!ExcelClose(c, path, false)) return;
  }
  platform::doEvents();

  // The records change only after a whole read, so that they always describe one template.
  std::string problem;
  const int count = static_cast<int>(rows.size()) - 1;
  typExlSetting setting = parseExlOption(rows, count, &problem);
  gExlTemplatePath = path;
  gExlOption = std::move(rows);
  gExlOptionCount = count;
  gExlSetting = std::move(setting);
  if (!problem.empty())
    platform::msgBox("開始セルの指定「" + problem + "」が大きすぎるため、既定の開始セルを使います。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");

  QTableWidget* table = top.page8->ssExelParam;
  platform::TableGrid grid(table);
  table->setVisible(true);
  buildParameterGrid(grid, gExlSetting, profiles::listTexts(top.page1->lstProfile));
}

}  // namespace

void cmxReadExlFile_Click(mainwindow::frmTop& top) {
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  platform::WorkingDirectoryGuard workingDirectory;
  std::string path;
  reportingFailures("cmxExlsTest", [&path] { path = chooseTemplate(); });
  if (path.empty()) return;
  reportingFailures("cmxReadExlFile_Click", [&top, &path] {
    // Reading the template runs its macro "select_Option": a template from elsewhere than the
    // program's own folder is named to the user first, and No ends the command with nothing changed.
    // The engine reads, and the report later copies, the file judged, not whatever the path names then.
    const std::optional<std::string> judged = workbookForMacros(path);
    if (!judged) return;
    core::Write前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ", core::flGetPathName(path));
    readTemplate(top, *judged);
  });
}

}  // namespace reports
