#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QTabWidget>

namespace mainwindow {
namespace {

void run(const std::function<void()>& routine) {
  if (routine) routine();
}

}  // namespace

int frmTop::currentPage() const { return SSTab1->currentIndex(); }
void frmTop::setCurrentPage(int page) { SSTab1->setCurrentIndex(page); }
bool frmTop::pageVisible(int page) const { return SSTab1->isTabVisible(page); }
void frmTop::setPageVisible(int page, bool visible) { SSTab1->setTabVisible(page, visible); }

// The redraw routine of a page, whatever its flag says; pages without one draw nothing.
void frmTop::redrawPage(int page) {
  switch (page) {
    case 1: run(routines.ReDraw_Profile); break;
    case 2: run(routines.ReDraw_Filter); break;
    case 3: run(routines.ReDraw_プロファイル分解); break;
    case 4: run(routines.ReDraw_バンド別低減); break;
    case 5: run(routines.Redraw_PSD); break;
    case 6: run(routines.ReDraw_IRI); break;
    case 10: run(routines.ReDraw_3波長分解); break;
    case 11: run(routines.ReDraw_中波長); break;
    case 12: run(routines.ReDraw_短波長); break;
    case 13: run(routines.ReDraw_理想形状); break;
    default: break;
  }
}

void frmTop::SSTab1_Click(int previousTab) {
  const int page = currentPage();
  if (page == previousTab) return;
  if (previousTab == 1 && routines.chkDat_不正項目の色表示) routines.chkDat_不正項目の色表示(1);
  // A refused header box keeps the Profile page: the store has shown it again.
  if (previousTab == 1 && !commitProfileHeader()) return;
  chkDispGrp->setVisible(page != 7 && page != 8 && page != 9 && page != 14);
  // Only the shown page's controls can take the focus.
  for (int i = 0; i < SSTab1->count(); ++i) pnlTab[i]->setEnabled(i == page);
  switch (page) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
      if (needsRedraw(page)) redrawPage(page);
      break;
    case 5:
      if (needsRedraw(page)) redrawPage(page);
      run(routines.Draw_PSD凡例);
      break;
    case 8: run(routines.Init_帳票); break;
    default: break;
  }
}

void frmTop::SSTab_統計値_Click(int previousTab) {
  const int tab = page7->SSTab_統計値->currentIndex();
  if (tab == previousTab) return;
  for (int i : page7->pnl_統計値.indexes()) page7->pnl_統計値[i]->setEnabled(i == tab);
}

// The hidden gesture: the right mouse button with Ctrl and Shift held on the report page's panel
// shows the debug command and the report data grid.
void frmTop::pnlTab_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (index != 8 || button != Qt::RightButton) return;
  if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != (Qt::ControlModifier | Qt::ShiftModifier)) return;
  page8->cmdDebugSPREAD[0]->show();
  page8->ssExelData->show();
}

}  // namespace mainwindow
