/*
 * Wires the main window's repair-study pages. The routines set in top.routines let other code
 * redraw a page or clear stale study results. Signal connections route each page's buttons, lists,
 * labels, grids and graph panes to their handlers. Every lambda captures the window pointer and is
 * connected with the window as its context, so no connection outlives the window. The picture
 * arrays get their connect function through addOnLoad as well, so panes loaded later receive the
 * same handlers as those present now.
 */
#include "repair/study_pages_install.h"

#include "core/grid_routines.h"
#include "graph/picture_box.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/qt/table_grid.h"
#include "repair/ideal_shape_page.h"
#include "repair/m_wave_page.h"
#include "repair/short_wave_page.h"
#include "repair/study_conditions.h"
#include "repair/study_target_commands.h"
#include "repair/three_wave_page.h"
#include "repair/wave_registration.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace repair {

void installRepairStudyPages(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  mainwindow::PageRoutines& r = top.routines;
  r.ReDraw_3波長分解 = [window] { ReDraw_3波長分解(*window); };
  r.ReDraw_短波長 = [window] { ReDraw_短波長(*window); };
  // repairWavesStale clears only the working study target and its copy; repairIriStale clears the
  // study IRI of every profile in loadedProject.
  r.repairWavesStale = [window] { InvalidateWorkingTargets(*window); };
  r.repairIriStale = [window] { InvalidateStudyIri(*window, window->loadedProject); };
  r.ReDraw_中波長 = [window] { ReDraw_中波長(*window); };
  r.ReDraw_理想形状 = [window] { ReDraw_理想形状(*window); };
  // These two take the index of the control in its array.
  r.cmd調整波長_Click = [window](int index) { cmd調整波長_Click(*window, index); };
  r.optM波表示順序_Click = [window](int index) { optM波表示順序_Click(*window, index); };

  mainwindow::ThreeWavePage& three = *top.page10;
  QObject::connect(three.cmdGo_3波長分解, &QPushButton::clicked, window, [window] { cmdGo_3波長分解_Click(*window); });
  QObject::connect(three.lst3波長分解, &QListWidget::itemSelectionChanged, window,
                   [window] { lst3波長分解_Click(*window); });
  for (int i : three.lbl_3波長分解_初期値.indexes())
    mainwindow::onLabelClick(three.lbl_3波長分解_初期値[i], [window, i] { lbl_3波長分解_初期値_Click(*window, i); });

  QObject::connect(three.cmdProfile登録_3波分解, &QPushButton::clicked, window,
                   [window] { cmdProfile登録_3波分解_Click(*window); });

  mainwindow::MWavePage& middle = *top.page11;
  QObject::connect(middle.cmdGo_中波長, &QPushButton::clicked, window, [window] { cmdGo_中波長_Click(*window); });
  QObject::connect(middle.lst中波長, &QListWidget::itemSelectionChanged, window,
                   [window] { lst中波長_Click(*window); });
  QObject::connect(middle.lst検討対象, &QListWidget::itemSelectionChanged, window,
                   [window] { lst検討対象_Click(*window); });
  // Returning false leaves the key to the list's usual handling after the handler has run.
  mainwindow::onKeyDown(middle.lst検討対象, [window](int key, int shift) {
    lst検討対象_KeyDown(*window, key, shift);
    return false;
  });
  // The two M-wave choice lists belong to the window, not to the page.
  for (int i = 0; i <= 1; ++i) {
    mainwindow::onKeyDown(top.lst_M波選択[i], [window, i](int key, int shift) {
      lst_M波選択_KeyDown(*window, i, key, shift);
      return false;
    });
  }
  for (int i : middle.cmd形状調整.indexes())
    QObject::connect(middle.cmd形状調整[i], &QPushButton::clicked, window,
                     [window, i] { cmd形状調整_Click(*window, i); });
  for (int i : middle.ss調整波長.indexes()) {
    QTableWidget* grid = middle.ss調整波長[i];
    // Any cell edit, in any of the grids, runs the same change handler.
    QObject::connect(grid, &QTableWidget::cellChanged, window, [window] { ss調整波長_Change(*window); });
    mainwindow::onKeyDown(grid, [grid](int key, int shift) {
      // Only key 46 is passed to SS_NumericKeyPress and reported as handled; every other key is
      // passed on.
      if (key != 46) return false;  // an open cell editor takes its own keys
      platform::TableGrid cells(grid);
      core::SS_NumericKeyPress(cells, key, shift);
      return true;
    });
  }
  // The pointer's graph position is passed on for a move, and the position is dropped for a press.
  auto connectMiddlePane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int, int, double x, double y) { pic中波長_MouseMove(*window, index, x, y); });
    QObject::connect(picture, &graph::PictureBox::MouseDown, window,
                     [window, index](int, int, double, double) { pic中波長_MouseDown(*window, index); });
  };
  for (int i : middle.pic中波長.indexes()) connectMiddlePane(i, middle.pic中波長[i]);
  // Panes added to the array later get the same two handlers.
  middle.pic中波長.addOnLoad(connectMiddlePane);

  mainwindow::IdealShapePage& ideal = *top.page13;
  QObject::connect(ideal.cmdGo_理想形状, &QPushButton::clicked, window, [window] { cmdGo_理想形状_Click(*window); });
  QObject::connect(ideal.lst理想形状, &QListWidget::itemSelectionChanged, window,
                   [window] { lst理想形状_Click(*window); });
  for (int i : ideal.Opt理想形状.indexes()) {
    // toggled fires for the button turned off as well as the one turned on; checking `on` runs the
    // handler once per choice.
    QObject::connect(ideal.Opt理想形状[i], &QRadioButton::toggled, window, [window](bool on) {
      if (on) Opt理想形状_Click(*window);
    });
  }
  QObject::connect(ideal.cmdProfile登録_理想形状, &QPushButton::clicked, window,
                   [window] { cmdProfile登録_理想形状_Click(*window); });
  QObject::connect(ideal.cmd施工数量算出, &QPushButton::clicked, window, [window] { cmd施工数量算出_Click(*window); });
  auto connectIdealPane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int, int, double x, double y) { pic理想形状_MouseMove(*window, index, x, y); });
  };
  for (int i : ideal.pic理想形状.indexes()) connectIdealPane(i, ideal.pic理想形状[i]);
  // The ideal-shape panes take only pointer moves; presses are not connected.
  ideal.pic理想形状.addOnLoad(connectIdealPane);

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
  // As on the ideal-shape page, only pointer moves are connected here.
  for (int i : shortWave.pic短波長.indexes()) connectPane(i, shortWave.pic短波長[i]);
  shortWave.pic短波長.addOnLoad(connectPane);
}

}  // namespace repair
