#pragma once
// The main window's one spreadsheet connection: a workbook opened in the out-of-process engine,
// the worksheet the report commands work on, and the rule that nobody else may close the workbook
// while it is held (the engine refuses every close, a macro's included, until ExcelClose). Cell
// clears and writes are gathered and sent as blocks with the next exchange. Every failure shows its
// message, ends the connection without saving and is reported to the caller, which stops.
#include "reports/spreadsheet/office_session.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace reports {

struct ExcelConnection {
  std::unique_ptr<OfficeSession> xlApp;  // empty exactly when no connection is held
  std::string xlBook;                    // the workbook's path
  std::string xlSheet;                   // the held worksheet's name
  bool xlCloseAllowed = true;            // false from ExcelOpen until ExcelClose begins
  OfficeJob pending;                     // gathered clears and writes
  std::string xlOutputPath;              // the last workbook the fixed-template report wrote
};

// The connection of the window (created on first use).
ExcelConnection& excelConnection(mainwindow::frmTop& top);

// Opens the workbook and makes the sheet of that exact name the held one, adding it when missing
// (a name that differs from an existing one only in letter case is refused). `forWriting`: the
// workbook will be saved over, so a read-only file or folder is refused at once. `macros`: whether
// the workbook's macros may run (see workbookForMacros). False, after its message, when no
// connection could be opened; also when another workbook is held.
bool ExcelOpen(ExcelConnection& c, const std::string& path, const std::string& sheetName, bool forWriting,
               Macros macros = Macros::Refused);

// Runs a macro of the held workbook by name, no arguments. False after the message when it is
// missing or fails; the connection is then ended without saving.
bool ExcelRunMacro(ExcelConnection& c, const std::string& name);

// Clears contents and formats of the block of the held sheet (sent with the next exchange).
void ExcelClearRange(ExcelConnection& c, int firstRow, int firstCol, int lastRow, int lastCol);

// Writes numbers into a column of the held sheet from (row, col) down (sent with the next exchange).
void ExcelWriteColumn(ExcelConnection& c, int row, int col, std::span<const double> values);

// The texts of the block, rows of columns: a text cell as it is, a number in its shortest general
// form, an empty cell as "". Nothing after the message when the engine failed (connection ended).
std::optional<std::vector<std::vector<std::string>>> ExcelReadTexts(ExcelConnection& c, int firstRow, int firstCol,
                                                                    int lastRow, int lastCol);

// Ends the connection; with `save` the workbook is first saved under the path in the format its
// extension names (csv, xls, xlsx, xlsm; any other after a warning as xlsx). Nothing happens when no
// connection is held. True when everything asked for succeeded; otherwise after the message
// "終了処理中にエラーNo. … のエラーが発生しましたので確認下さい。" with the reason and the file.
bool ExcelClose(ExcelConnection& c, const std::string& path, bool save);

// The engine's file-format code for a path's extension (letter case ignored): 6 csv, 56 xls, 51 xlsx,
// 52 xlsm; 0 for any other.
int excelFileFormat(const std::string& path);

// The text of a number as a cell shows it in its general format (up to 15 significant digits).
std::string generalNumberText(double value);

// The message for a failed job on the workbook at `path`.
std::string officeFailureText(const OfficeResult& result, const std::string& path, const std::string& subject);

// The error number a failed job stands for, as the spreadsheet program numbered its failures: 1004 a
// save the engine could not do, 462 an engine that is gone or does not answer, 440 any other.
int officeErrorNumber(const OfficeResult& result);

// Lets the main window's unload end a connection that is still held.
void installExcelConnection(mainwindow::frmTop& top);

}  // namespace reports
