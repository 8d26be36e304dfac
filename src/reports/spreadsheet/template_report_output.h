#pragma once
// The user-template report: the template last read is copied under a time-stamped name, its output
// columns are filled row by row from their scripts into the data grid, and the grid goes to the
// interface file beside the copy, which the copy's own macros read.
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}
namespace platform {
class Grid;
}

namespace reports {

// True when the text can be a field of the interface file: no comma and no line break, which would
// shift every later field for the template's macros.
bool plainInterfaceField(const std::string& text);

// The lines of the interface file: the sheet, start cell, column and row counts, then the grid's
// rows 1..rows in use with the trimmed cell texts of columns 1..columns, fields joined by "," without
// quotes. In a cell text a comma becomes the full-width "，" and a line break a blank; `replaced`
// receives the cells so changed ("出力列 2・1 行目"). A sheet name that is not plain raises (the
// command refuses it first).
std::vector<std::string> interfaceFileLines(const platform::Grid& grid, int rowsInUse,
                                            std::vector<std::string>* replaced = nullptr);

// The interface file beside an output copy: the copy's name without extension + "_INTERFACE.dat".
std::string interfaceFilePath(const std::string& outputCopy);

// The report page's "エクセルファイルを作成する" command.
void cmxExlsCreate_Click(mainwindow::frmTop& top);

}  // namespace reports
