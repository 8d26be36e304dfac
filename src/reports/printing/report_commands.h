#pragma once
// The commands of the printed report page: the report kind, the preview that builds the sheet of the
// kind into its numbered page file and shows it, printing that page on the system printer, and the
// hidden test print of the decomposition sheet.
#include <string>

namespace mainwindow {
class frmTop;
}

namespace reports {

// The numbered page file of a report kind: "Veltrane\Veltrane-01.emf" under the pictures folder (its
// page file on disk has the ".svg" extension).
std::string numberedPageFile(int kind);

void cboPrintOut_Click(mainwindow::frmTop& top);
void cmdPrintPreView_Click(mainwindow::frmTop& top);
void cmdPrintOut_Click(mainwindow::frmTop& top);
void cmdPrintTest_Click(mainwindow::frmTop& top);
void cmdTestPrintInfo_Click(mainwindow::frmTop& top);
void Command1_Click(mainwindow::frmTop& top);

// Connects the commands to the report page.
void installReportCommands(mainwindow::frmTop& top);

}  // namespace reports
