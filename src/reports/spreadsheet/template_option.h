#pragma once
// User report templates: a macro-enabled workbook whose "Option" sheet says where the data go
// (A rows), which values the user supplies (B rows) and which columns to produce (C rows). The
// reader runs the template's "select_Option" macro, reads the sheet into the records below and
// builds the parameter grid; the template output reads them.
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}
namespace platform {
class Grid;
}

namespace reports {

// One row of the option sheet: the texts of columns 1 to 8 as read (blanks kept).
struct typExlOptionRow {
  std::string Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8;
};

// One parameter (B row), blanks trimmed.
struct typExlCell {
  std::string Label;  // column 5, the grid's row header
  std::string Key;    // column 6, the name the output refers to it by
  std::string Kind;   // column 8: contains "入力" (typed) or "選択" (a profile)
};

struct typExlSetting {
  std::string SheetName = "データ";  // A001
  int SheetNameRow = 0;              // the option sheet's row that named it, 0 for the default
  int StartCol = 1;                  // A002, at least 1
  int StartRow = 1;                  // A002, at least 1
  int ParamCount = 0;
  std::vector<typExlCell> Params;  // 1..ParamCount (element 0 unused)
  int OutputCount = 0;
  std::vector<typExlOptionRow> Outputs;  // 1..OutputCount (element 0 unused), C rows whole
};

extern std::string gExlTemplatePath;             // the template last read, as the file it resolved to
extern std::vector<typExlOptionRow> gExlOption;  // 1..gExlOptionCount (element 0 unused)
extern int gExlOptionCount;
extern typExlSetting gExlSetting;

// The column number of spreadsheet column letters: A = 1, Z = 26, AA = 27, XFD = 16384; "" gives 0.
// Each character adds its code (upper case) less the code of "A" plus one at base 26. A result beyond
// the 32-bit range raises Overflow.
int ExcelCol2No(const std::string& letters);

// The rows of the sheet (row 2 first, columns 1..8 each) up to the first whose column 4 is blank,
// at most 999.
std::vector<typExlOptionRow> optionRowsFromSheet(const std::vector<std::vector<std::string>>& cells);

// The settings, parameters and output columns that the rows (element 0 unused) declare. A start cell
// whose numbers do not fit is reported in `problem` and leaves the defaults.
typExlSetting parseExlOption(const std::vector<typExlOptionRow>& rows, int count, std::string* problem = nullptr);

// The parameter grid: one row per parameter, its label as row header, column 1 an edit cell for a
// kind with "入力", else a drop-down list of the profile names for a kind with "選択"; both empty.
void buildParameterGrid(platform::Grid& grid, const typExlSetting& setting,
                        const std::vector<std::string>& profileNames);

// The report page's "出力対象のエクセルファイルの指定" command.
void cmxReadExlFile_Click(mainwindow::frmTop& top);

}  // namespace reports
