#pragma once
// The shared outcome of the small modal dialogs and the export layout they choose.
namespace mainwindow {

extern int gDialogCancel;  // 1: cancelled or nothing to apply, 0: apply; set to 1 when a dialog opens
extern int gExportLayout;  // 1: one file per profile, 2: one combined CSV table

}  // namespace mainwindow
