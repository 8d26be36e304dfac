#pragma once
// Entering the report page: the project's profiles with their ERD and position data in the
// profile-information grid, and the window's position display options mirrored on the page.
namespace mainwindow {
class frmTop;
}

namespace reports {

void Init_帳票(mainwindow::frmTop& top);

}  // namespace reports
