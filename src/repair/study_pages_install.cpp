#include "repair/study_pages_install.h"

#include "graph/picture_box.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "repair/short_wave_page.h"
#include "repair/study_conditions.h"
#include "repair/three_wave_page.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace repair {

void installRepairStudyPages(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  mainwindow::PageRoutines& r = top.routines;
  r.ReDraw_3波長分解 = [window] { ReDraw_3波長分解(*window); };
  r.ReDraw_短波長 = [window] { ReDraw_短波長(*window); };
  r.repairWavesStale = [window] { InvalidateWorkingTargets(*window); };

  mainwindow::ThreeWavePage& three = *top.page10;
  QObject::connect(three.cmdGo_3波長分解, &QPushButton::clicked, window, [window] { cmdGo_3波長分解_Click(*window); });
  QObject::connect(three.lst3波長分解, &QListWidget::itemSelectionChanged, window,
                   [window] { lst3波長分解_Click(*window); });
  for (int i : three.lbl_3波長分解_初期値.indexes())
    mainwindow::onLabelClick(three.lbl_3波長分解_初期値[i], [window, i] { lbl_3波長分解_初期値_Click(*window, i); });

  mainwindow::SWavePage& shortWave = *top.page12;
  QObject::connect(shortWave.cmdGo_短波長, &QPushButton::clicked, window, [window] { cmdGo_短波長_Click(*window); });
  QObject::connect(shortWave.lst短波長, &QListWidget::itemSelectionChanged, window,
                   [window] { lst短波長_Click(*window); });
  for (int i : shortWave.lbl_短波長初期値.indexes())
    mainwindow::onLabelClick(shortWave.lbl_短波長初期値[i], [window, i] { lbl_短波長初期値_Click(*window, i); });
  auto connectPane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int, int, double x, double y) { pic短波長_MouseMove(*window, index, x, y); });
  };
  for (int i : shortWave.pic短波長.indexes()) connectPane(i, shortWave.pic短波長[i]);
  shortWave.pic短波長.addOnLoad(connectPane);
}

}  // namespace repair
