#pragma once
// Puts the report routines on the main window: the report page's preparation, the preview with its
// mouse gestures and auto-scale command, and the print-options command.
namespace mainwindow {
class frmTop;
}

namespace reports {

void installReports(mainwindow::frmTop& top);

// The print-options command of the report page: the print-options dialog, modally.
void cmd印刷設定ファイルの指定_Click(mainwindow::frmTop& top);

}  // namespace reports
