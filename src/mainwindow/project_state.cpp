#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {

void frmTop::resetProjectRecords() {}

void frmTop::resetCurrentProfile() {}

void frmTop::commitProfileHeader() {}

void frmTop::set計算条件表示() {}

}  // namespace mainwindow
