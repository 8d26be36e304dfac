#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"

#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace mainwindow {
namespace {

// A value converted to the 16-bit integer of a scroll bar (halves to even); out of range raises Overflow.
int toInteger16(double x) {
  if (!(x >= -32768.5 && x < 32767.5)) core::raise(core::ErrorNumber::Overflow);
  return static_cast<int>(std::nearbyint(x));
}

// The top of a control inside a tab control, measured from the tab control's own top (tab strip included).
double topInTabs(const QWidget* child, const QTabWidget* tabs) {
  const QWidget* page = child->parentWidget();
  return toTwips(page->mapTo(tabs, QPoint(0, 0)).y()) + topOf(child);
}

void centreVertically(QWidget* button, const QWidget* frame) {
  setTop(button, (heightOf(frame) - heightOf(button)) / 2);
}

}  // namespace

void frmTop::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  timResize->start(100);
}

// Minimising, restoring and maximising arm the timer as a resize does: a window whose size changed
// while it was minimised gets no resize event when it is restored, and the tick that the change
// armed found it minimised.
void frmTop::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && timResize) timResize->start(100);
}

double frmTop::windowWidthTwips() const { return toTwips(width()); }
double frmTop::windowHeightTwips() const { return toTwips(height()); }

void frmTop::timResize_Timer() {
  timResize->stop();
  const double width = windowWidthTwips();
  const double height = windowHeightTwips();
  if (std::abs(width - lastWidth_) < 100 && std::abs(height - lastHeight_) < 100) return;
  // The size is remembered only when it is laid out, so a window restored from the minimised state or
  // grown back above the minimum is laid out at its new size.
  if (windowState() & Qt::WindowMinimized) return;
  if (height < kMinimumLayoutHeight || width < kMinimumLayoutWidth) return;
  lastWidth_ = width;
  lastHeight_ = height;
  try {
    // The client area has no border of its own; the menu bar takes the place of the caption.
    const double border = 0;
    const double caption = std::nearbyint(menuBar()->isVisible() ? toTwips(menuBar()->height()) : 0);
    setWidth(SSTab1, width - 2 * leftOf(SSTab1) - 2 * border);
    setHeight(SSTab1, height - heightOf(StatusBar) - 2 * topOf(SSTab1) - caption - border);
    markAllPages();
    setLeft(chkDispGrp, width - widthOf(chkDispGrp) - 3 * border);
    for (int page = 0; page < SSTab1->count(); ++page) {
      QFrame* panel = pnlTab[page];
      setHeight(panel, heightOf(SSTab1) - topInTabs(panel, SSTab1) - 100);
      setWidth(panel, widthOf(SSTab1) - 160);
      layoutPage(page);
    }
    redrawPage(currentPage());
  } catch (const std::exception& error) {
    core::ShowErrorBox("frmTop⇒Form_Resize", core::errorDescription(error));
  }
}

// The stack's graph area right of its condition panel P, at the viewport's present height:
// viewport, scroll bar, content panel, graph widths and the command row above the graphs.
void frmTop::placeStack(int k, const QWidget* conditionPanel) {
  QFrame* base = picBase[k];
  ScrollBar* scroll = VScroll[k];
  QFrame* content = picPanel[k];
  const QWidget* page = pnlTab[stacks[k].page];
  const double margin = k <= 2 ? topOf(base) : topOf(picBase[1]);
  setLeft(base, rightOf(conditionPanel) + 50);
  setWidth(base, widthOf(page) - widthOf(conditionPanel) - 2 * margin);
  setTop(scroll, 0);
  setLeft(scroll, widthOf(base) - widthOf(scroll) - 70);
  setHeight(scroll, heightOf(base) - 80);
  scroll->setMax(toInteger16((heightOf(content) - heightOf(base) + 100) / 2));
  setGeometryTwips(content, 0, 0, widthOf(base) - widthOf(scroll) - 70, heightOf(content));
  ControlArray<GraphPicture>& pictures = *stacks[k].pictures;
  for (int i : pictures.indexes()) setWidth(pictures[i], widthOf(content) - 2 * leftOf(pictures[i]));
  auto commandRow = [&](QPushButton* button, QGroupBox* frame) {
    setLeft(button, leftOf(base));
    setLeft(frame, rightOf(button) + 50);
    setWidth(frame, widthOf(base) - widthOf(button) - 50);
  };
  if (k == 3) commandRow(cmd補修計画範囲確認[1], Frame_Comm[19]);
  if (k == 6) commandRow(cmd補修計画範囲確認[2], Frame_Comm[28]);
  if (k == 5) {
    QLabel* mode = lbl_Comm[16];
    setLeft(mode, leftOf(base));
    setLeft(page11->cmd形状調整[0], rightOf(mode) + 50);
    setLeft(page11->cmd形状調整[1], rightOf(page11->cmd形状調整[0]) + 50);
    setLeft(cmd補修計画範囲確認[0], rightOf(page11->cmd形状調整[1]) + 50);
    setLeft(Frame_Comm[27], rightOf(cmd補修計画範囲確認[0]) + 50);
    setWidth(Frame_Comm[27], widthOf(base) - (rightOf(cmd補修計画範囲確認[0]) - leftOf(mode)) - 50);
  }
}

void frmTop::layoutStack(int k) {
  const GraphStack& stack = stacks[k];
  QFrame* frame = stack.slideFrame;
  QFrame* page = pnlTab[stack.page];
  setHeight(frame, heightOf(page) - 2 * topOf(frame));
  centreVertically(cmdSrideer[stack.slideButton], frame);
  QFrame* base = picBase[k];
  setHeight(base, heightOf(page) - topOf(base) - 50);
  placeStack(k, frame);
  if (k == 5) {
    // The shape-adjustment panel in the same place, and its controls.
    QFrame* adjust = page11->picFrame_中波長[1];
    setHeight(adjust, heightOf(frame));
    setTop(cmdSrideer[9], topOf(cmdSrideer[7]));
    QTabWidget* tabs = page11->SSTab_調整波長;
    QPushButton* redraw = page11->cmd調整波長[0];
    setHeight(tabs, heightOf(adjust) - topOf(tabs) - 1.5 * heightOf(redraw));
    const double panelHeight = heightOf(tabs) - topInTabs(page11->pnl調整波長[0], tabs) - 100;
    for (int i : {0, 1}) setHeight(page11->pnl調整波長[i], panelHeight);
    const double gridHeight = panelHeight - 2 * topOf(page11->ss調整波長[0]);
    for (int i : {0, 1}) setHeight(page11->ss調整波長[i], gridHeight);
    for (int i : {0, 1}) setTop(page11->cmd調整波長[i], bottomOf(tabs) + 100);
  }
}

// The statistics page's result tables right of its condition panel (widths, and the heights of
// the result pages and their grids).
void frmTop::layoutStatisticsResults(double conditionRight) {
  QTabWidget* results = page7->SSTab_統計値結果;
  setLeft(results, conditionRight + 50);
  setWidth(results, widthOf(SSTab1) - leftOf(results) - 200);
  for (int j = 0; j < 8; ++j) {
    QFrame* panel = page7->pnl_統計値結果[j];
    QTableWidget* grid = page7->ss統計値[j];
    QTableWidget* sort = page7->ss統計_DebugSort[j];
    QTableWidget* data = page7->ss統計_DebugData[j];
    setWidth(panel, widthOf(results) - 150);
    setHeight(panel, heightOf(results) - 450);
    setWidth(grid, widthOf(panel) - 2 * leftOf(grid));
    if (!sort->isHidden())
      setHeight(grid, heightOf(panel) / 2 - 2 * topOf(grid));
    else
      setHeight(grid, heightOf(panel) - 2 * topOf(grid));
    setTop(sort, bottomOf(grid) + 100);
    setHeight(sort, heightOf(panel) / 2 - 150);
    setTop(data, topOf(sort));
    setHeight(data, heightOf(sort));
    setWidth(data, widthOf(grid) - leftOf(sort) - widthOf(sort) - 100);
  }
}

void frmTop::layoutPage(int page) {
  QFrame* P = pnlTab[page];
  switch (page) {
    case 1: {
      QGroupBox* graph = page1->Frame_Profile;
      QGroupBox* options = page1->Frame_表示オプション[0];
      QGroupBox* rubber = page1->Frame_表示オプション[1];
      GraphPicture* picture = page1->picProfile;
      setWidth(graph, widthOf(P) - 2 * leftOf(graph));
      setHeight(graph, heightOf(P) - heightOf(options) - topOf(graph));
      setWidth(picture, widthOf(graph) - 2 * leftOf(picture));
      setHeight(picture, heightOf(graph) - 1.5 * topOf(picture));
      setLeft(rubber, rightOf(graph) - widthOf(rubber));
      setTop(rubber, bottomOf(graph));
      setWidth(options, widthOf(graph) - widthOf(rubber) - 100);
      setTop(options, topOf(rubber));
      setLeft(page1->pnl統計値表示, widthOf(options) - widthOf(page1->pnl統計値表示) - 100);
      break;
    }
    case 2: {
      GraphPicture* picture = page2->picFilter;
      QGroupBox* legend = page2->Frame_Filter凡例;
      setWidth(picture, widthOf(P) - 2 * leftOf(picture));
      setHeight(picture, heightOf(P) - topOf(picture) - heightOf(legend) - 100);
      setWidth(legend, widthOf(picture));
      setTop(legend, bottomOf(picture) + 100);
      break;
    }
    case 3: layoutStack(0); break;
    case 4: layoutStack(1); break;
    case 5: {
      QFrame* frame = page5->picFrame_PSD;
      GraphPicture* picture = page5->picPSD;
      QGroupBox* bands = page5->Frame_PSD色分け;
      setHeight(frame, heightOf(P) - 2 * topOf(frame) + 50);
      centreVertically(cmdSrideer[2], frame);
      setLeft(picture, rightOf(frame) + 50);
      setHeight(picture, heightOf(P) - heightOf(bands) - topOf(picture));
      setWidth(picture, widthOf(P) - widthOf(frame) - 2 * topOf(frame));
      setWidth(bands, widthOf(picture));
      setTop(bands, bottomOf(picture));
      break;
    }
    case 6: layoutStack(2); break;
    case 7: {
      QFrame* frame = page7->picFrame_統計値;
      setHeight(frame, heightOf(P) - 2 * topOf(frame));
      centreVertically(cmdSrideer[4], frame);
      QTabWidget* results = page7->SSTab_統計値結果;
      setHeight(results, heightOf(SSTab1) - topOf(results) - 500);
      layoutStatisticsResults(rightOf(frame));
      break;
    }
    case 9: {
      GraphPicture* preview = page9->picPreView;
      QComboBox* kind = page9->cboPrintOut;
      const double w = widthOf(P) - 2 * leftOf(preview);
      const double h = heightOf(P) - heightOf(kind) - 3 * topOf(kind);
      const double r = 297.0 / 420.0;
      if (w * r < h) {
        setWidth(preview, w);
        setHeight(preview, w * r);
      } else {
        setHeight(preview, h);
        setWidth(preview, h / r);
      }
      if (routines.PreView_Fit) routines.PreView_Fit(preview);
      break;
    }
    case 10: layoutStack(4); break;
    case 11: layoutStack(5); break;
    case 12: layoutStack(3); break;
    case 13: layoutStack(6); break;
    case 14: {
      QFrame* frame = page14->picFrame_相互相関;
      QTableWidget* grid = page14->ss相互相関;
      setHeight(frame, heightOf(P) - 2 * topOf(frame) + 50);
      centreVertically(cmdSrideer[10], frame);
      setLeft(grid, rightOf(frame) + 50);
      setWidth(grid, widthOf(SSTab1) - leftOf(grid) - 200);
      // Within its page, whose tab strip may take more room than the rule allows for.
      setHeight(grid, std::min(heightOf(SSTab1) - topOf(grid) - 500, heightOf(P) - topOf(grid) - 60));
      break;
    }
    default: break;
  }
}

void frmTop::VScroll_Change(int index) {
  QFrame* content = picPanel[index];
  setGeometryTwips(content, 0, -2.0 * VScroll[index]->value(), widthOf(content), heightOf(content));
}

void frmTop::VScroll_Scroll(int index) { VScroll_Change(index); }

}  // namespace mainwindow
