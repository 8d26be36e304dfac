/*
 * Helpers shared by the result pages' stacked graphs. A page resets its panes, puts the stack at
 * the top, and sizes the panel for the number of graphs it will draw. It then places each pane in
 * turn, carrying a running top coordinate. profileGraphSeries fills a series header from a
 * profile, and showPointer sends the pointer read-out to the status bar through a small adapter.
 */
#include "pages/graph_stack.h"

#include "core/checked_math.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/status_panels.h"
#include "mainwindow/main_window.h"
#include "mainwindow/twips.h"
#include "pages/driver_support.h"

#include <cmath>

namespace pages {
namespace {

// The main window's status bar as the graph routines write to it.
class StatusBarPanels : public graph::StatusPanels {
 public:
  // Holds a reference to the window, so the object is used only during the showPointer call that
  // creates it.
  explicit StatusBarPanels(mainwindow::frmTop& top) : top_(top) {}
  void setPanelText(int panel, const std::string& text) override {
    top_.setStatusPanel(panel, QString::fromStdString(text));
  }
  std::string panelText(int panel) const override { return top_.statusPanel(panel).toStdString(); }

 private:
  mainwindow::frmTop& top_;
};

}  // namespace

void resetPanes(mainwindow::ControlArray<mainwindow::GraphPicture>& panes, int count) {
  // Pane 0 always exists, so loading starts at index 1; clearing and hiding then covers every
  // pane, 0 included.
  for (int i = 1; i < count; ++i) panes.load(i);
  for (int i = 0; i < count; ++i) {
    if (mainwindow::GraphPicture* pane = panes[i]) {
      mainwindow::clearPicture(pane);
      pane->hide();
    }
  }
}

void scrollStackToTop(mainwindow::frmTop& top, int stack) {
  QFrame* panel = top.picPanel[stack];
  mainwindow::moveTo(panel, 0, 0);
  top.VScroll[stack]->setValue(0);
}

void sizeStackPanel(mainwindow::frmTop& top, int stack, double paneHeight, int graphs) {
  QFrame* panel = top.picPanel[stack];
  QFrame* base = top.picBase[stack];
  mainwindow::ScrollBar* scroll = top.VScroll[stack];
  // Example: panes 3000 twips high, 2 graphs → (3000 + 100) × 2 + 100 = 6300 twips.
  mainwindow::setHeight(panel, (paneHeight + 100) * graphs + 100);
  mainwindow::setTop(scroll, 0);
  mainwindow::setLeft(scroll, mainwindow::widthOf(base) - mainwindow::widthOf(scroll) - 70);
  mainwindow::setHeight(scroll, mainwindow::heightOf(base) - 80);
  // Half the overhang plus 100, rounded half to even; with a 5000-twip base, (6300 − 5000 + 100) /
  // 2 = 700. When the panel fits, the maximum is 0 or below and the bar is hidden.
  const int maximum = roundHalfEven((mainwindow::heightOf(panel) - mainwindow::heightOf(base) + 100) / 2);
  scroll->setMax(maximum);
  scroll->setVisible(maximum > 0);
}

void placePane(mainwindow::GraphPicture* pane, double paneHeight, double& nextTop) {
  mainwindow::setTop(pane, nextTop);
  pane->show();
  // Rounded so that each following pane starts on a whole twip.
  nextTop = std::nearbyint(nextTop + paneHeight + 100);
}

graph::typGraphSeries profileGraphSeries(const core::typProfile& profile, int colour,
                                         const std::array<bool, 6>& statFlags, bool anyStatistics) {
  graph::typGraphSeries s;
  s.LineColor = colour;
  s.StatColor = colour;
  s.StartKP = core::uUnset2Zero(profile.ERDHeader.StartKP);
  s.KPDirection = profile.ERDHeader.KPDirection;
  s.IRIValue = profile.Analysis.IRI10m.Valid ? profile.Analysis.IRIWhole : core::kUnset;  // empty line until computed
  s.StatFlags = statFlags;
  s.ShowStat = anyStatistics;
  s.XMin = 0;
  // Example: 101 points at InvPitch 4 → 100 × 0.25 = 25 m.
  s.XMax = (profile.Analysis.PointCount - 1) * core::checkedDiv(1.0, profile.Analysis.InvPitch);
  return s;
}

void showPointer(mainwindow::frmTop& top, double x, double y, const graph::typGraphFrame& frame) {
  try {
    double dataX = 0, dataY = 0;
    StatusBarPanels status(top);
    // Only the status text matters here; the data coordinates are discarded.
    graph::DispMousePosition(x, y, frame, dataX, dataY, &status);
  } catch (const std::exception&) {
    // A frame without a plot area shows nothing.
  }
}

}  // namespace pages
