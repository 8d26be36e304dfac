// The option sheet of a report template and the interface file written from it, on any cells. The
// sheet's blocks hold only rows of their kind, the start cell is at least A1, and column letters
// give a number or Overflow. Every interface line has the declared number of fields and no line
// break; a field is its cell's trimmed text, with commas and line breaks replaced where it had any.
#include "core/fake_grid.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_output.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzzing::expect;
using fuzzing::splitAt;

char upperFirst(const std::string& code) {
  const char c = code.empty() ? '\0' : code[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::scratch();
  // Lines are sheet rows, tabs part the cells; byte 1 stands for a line feed inside a cell.
  const std::string text = platform::fromCp932(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::vector<std::string>> cells;
  for (const std::string& line : splitAt(text, '\n')) {
    std::vector<std::string> row = splitAt(line, '\t');
    for (std::string& cell : row)
      for (char& c : cell)
        if (c == '\x01') c = '\n';
    cells.push_back(std::move(row));
  }

  const std::vector<reports::typExlOptionRow> rows = reports::optionRowsFromSheet(cells);
  const int count = static_cast<int>(rows.size()) - 1;
  expect(count >= 0 && count <= 999, "at most 999 rows");
  for (int i = 1; i <= count; ++i) expect(!core::Trim(rows[static_cast<size_t>(i)].Col4).empty(), "rows have codes");
  std::string problem;
  const reports::typExlSetting s = reports::parseExlOption(rows, count, &problem);
  expect(s.StartCol >= 1 && s.StartRow >= 1, "the start cell is at least A1");
  expect(s.ParamCount == static_cast<int>(s.Params.size()) - 1, "the parameter count");
  expect(s.OutputCount == static_cast<int>(s.Outputs.size()) - 1, "the output count");
  for (int k = 1; k <= s.OutputCount; ++k) expect(upperFirst(s.Outputs[static_cast<size_t>(k)].Col4) == 'C', "C rows");
  for (const std::vector<std::string>& row : cells)
    for (const std::string& cell : row) {
      try {
        (void)reports::ExcelCol2No(cell);
      } catch (const core::RunTimeError& e) {
        expect(e.number() == core::ErrorNumber::Overflow, "letters too many for a number overflow");
      }
    }

  // The interface file of a grid whose headers and first rows are the output rows' texts.
  reports::gExlSetting = s;
  const int columns = s.OutputCount;
  const int rowsInUse = 4;
  testing_support::FakeGrid grid(columns, rowsInUse);
  for (int k = 1; k <= columns; ++k) {
    const reports::typExlOptionRow& r = s.Outputs[static_cast<size_t>(k)];
    const std::string* texts[] = {&r.Col7, &r.Col6, &r.Col5, &r.Col8};
    for (int row = 1; row <= rowsInUse; ++row) grid.setText(k, row, *texts[row - 1]);
  }
  std::vector<std::string> lines;
  std::vector<std::string> replaced;
  try {
    lines = reports::interfaceFileLines(grid, rowsInUse, &replaced);
  } catch (const core::RunTimeError&) {
    expect(!reports::plainInterfaceField(s.SheetName), "only a sheet name with a comma or line break is refused");
    return 0;
  }
  expect(lines.size() == static_cast<size_t>(rowsInUse) + 1, "a header line and one line per row");
  expect(splitAt(lines[0], ',').size() == 5, "five fields in the header line");
  size_t changed = 0;
  for (int row = 1; row <= rowsInUse; ++row) {
    const std::string& line = lines[static_cast<size_t>(row)];
    expect(line.find_first_of("\r\n") == std::string::npos, "no line break inside a line");
    const std::vector<std::string> fields = splitAt(line, ',');
    expect(fields.size() == static_cast<size_t>(columns > 0 ? columns : 1), "as many fields as columns");
    for (int k = 1; k <= columns; ++k) {
      const std::string cell = core::Trim(grid.text(k, row));
      if (reports::plainInterfaceField(cell))
        expect(fields[static_cast<size_t>(k - 1)] == cell, "a plain cell is its field");
      else
        ++changed;
    }
  }
  expect(replaced.size() == changed, "every changed cell is named");
  return 0;
}
