/*
 * Defines the shared dialog outcome and export layout, both starting at 1.
 */
#include "mainwindow/dialog_results.h"

namespace mainwindow {

int gDialogCancel = 1;
int gExportLayout = 1;

}  // namespace mainwindow
