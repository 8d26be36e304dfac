/*
 * Wires the Filter and PSD pages' buttons, list selections, option radio groups and check boxes to
 * their page handlers. Each connection uses the main window as its context object, so it ends with
 * the window. Each lambda captures the window's address and passes the window on by reference.
 */
#include "pages/driver_handlers.h"

#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/filter_driver.h"
#include "pages/psd_iri_drivers.h"

#include <QListWidget>

namespace pages {

void installDriverHandlers(mainwindow::frmTop& top) {
  // Each lambda copies this pointer, so a handler keeps only the window's address and nothing of
  // this call.
  mainwindow::frmTop* window = &top;
  mainwindow::FilterPage& filter = *top.page2;
  QObject::connect(filter.cmdGo_フィルター処理, &QPushButton::clicked, &top,
                   [window] { cmdGo_フィルター処理_Click(*window); });
  QObject::connect(filter.lstFilter, &QListWidget::itemSelectionChanged, &top, [window] { lstFilter_Click(*window); });
  // Each radio button of the group copies its own index i into its lambda, so the handler learns
  // which option was clicked.
  for (int i : filter.optフィルター計算種別.indexes())
    QObject::connect(filter.optフィルター計算種別[i], &QRadioButton::clicked, &top,
                     [window, i] { optフィルター計算種別_Click(*window, i); });
  QObject::connect(filter.chk_FFT収束演算, &QCheckBox::clicked, &top, [window] { chk_FFT収束演算_Click(*window); });

  mainwindow::PsdPage& psd = *top.page5;
  QObject::connect(psd.lstPSD, &QListWidget::itemSelectionChanged, &top, [window] { lstPSD_Click(*window); });
  for (int i : psd.optPsdWindow.indexes())
    QObject::connect(psd.optPsdWindow[i], &QRadioButton::clicked, &top,
                     [window, i] { optPsdWindow_Click(*window, i); });
  for (int i : psd.optPsd不足処理.indexes())
    QObject::connect(psd.optPsd不足処理[i], &QRadioButton::clicked, &top,
                     [window, i] { optPsd不足処理_Click(*window, i); });
  QObject::connect(psd.chkPSD比, &QCheckBox::clicked, &top, [window] { chkPSD比_Click(*window); });
  QObject::connect(psd.chkPSD色分け表示, &QCheckBox::clicked, &top, [window] { chkPSD色分け表示_Click(*window); });
  QObject::connect(psd.chk平滑化, &QCheckBox::clicked, &top, [window] { chk平滑化_Click(*window); });
}

}  // namespace pages
