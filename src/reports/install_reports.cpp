/*
 * Wires the report page to its code. It installs the main window's report routines as lambdas and
 * connects the preview's buttons and mouse signals to the preview object. It then installs the
 * report commands and the print-options command.
 */
#include "reports/install_reports.h"

#include "graph/picture_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "reports/printing/print_option_dialog.h"
#include "reports/printing/report_commands.h"
#include "reports/printing/report_preview.h"
#include "reports/printing/report_tab.h"

namespace reports {

void cmd印刷設定ファイルの指定_Click(mainwindow::frmTop& top) {
  // The dialog is a child of the main window and exec() blocks until it closes; its result is not
  // read here.
  frmPrinOption dialog(&top);
  dialog.exec();
}

void installReports(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  // The lambdas below keep this pointer, not a copy of the preview.
  ReportPreview* preview = &reportPreview(top);
  mainwindow::ListPage& page = *top.page9;
  // The preview works in pixels of its picture.
  page.picPreView->setScaleMode(graph::PictureBox::kPixels);

  top.routines.Init_帳票 = [window] { Init_帳票(*window); };
  top.routines.PreView_Fit = [preview](QWidget* picture) {
    // qobject_cast yields null when the widget is not a PictureBox.
    preview->PreView_Fit(qobject_cast<graph::PictureBox*>(picture));
  };
  top.routines.PreView_Release = [preview] { preview->PreView_Release(); };

  // With the preview as receiver, Qt drops these connections if the preview is destroyed.
  QObject::connect(page.cmdAuto, &QPushButton::clicked, preview, &ReportPreview::cmdAuto_Click);
  QObject::connect(page.cmdTetaTest, &QPushButton::clicked, preview, &ReportPreview::cmdTetaTest_Click);
  QObject::connect(page.picPreView, &graph::PictureBox::MouseDown, preview, &ReportPreview::picPreView_MouseDown);
  QObject::connect(page.picPreView, &graph::PictureBox::MouseMove, preview, &ReportPreview::picPreView_MouseMove);
  QObject::connect(page.picPreView, &graph::PictureBox::MouseUp, preview, &ReportPreview::picPreView_MouseUp);
  installReportCommands(top);
  // The main window is the context object, so this connection ends with the window.
  QObject::connect(page.cmd印刷設定ファイルの指定, &QPushButton::clicked, window,
                   [window] { cmd印刷設定ファイルの指定_Click(*window); });
}

}  // namespace reports
