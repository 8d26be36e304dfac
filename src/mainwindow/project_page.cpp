/*
 * Fills the Project page with a column of seven command buttons in caption order, button i at top
 * 240 + 600·i twips.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {

ProjectPage::ProjectPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 0) {
  const char* captions[] = {"新規作成", "開く", "上書保存", "別名保存", "リネーム", "コピー", "削除"};
  for (int i = 0; i < 7; ++i)
    member(cmdProject, i, makeButton(this, {}, QString::fromUtf8(captions[i]), {240, 240 + i * 600.0, 2400, 495}));
}

}  // namespace mainwindow
