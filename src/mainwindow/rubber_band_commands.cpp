// Rubber-band picking on the Profile graph: the "RubberBand" command starts it, the graph's pointer
// events feed it, Esc cancels it; prompts and the pointer position go to the window's status bar.
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_tools.h"
#include "mainwindow/pages.h"

#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "graph/rubber_band.h"
#include "graph/status_panels.h"

namespace mainwindow {
namespace {

constexpr int kPickRectangle = 23;
constexpr int kMoved = 16;
constexpr int kReleased = 14;

// The window's status bar as the drawing layer writes it. Owned by the window; when the window
// goes, a picking on it ends and the picking state forgets it.
class WindowStatusPanels : public QObject, public graph::StatusPanels {
 public:
  explicit WindowStatusPanels(frmTop& top) : QObject(&top), top_(top) {
    setObjectName(QStringLiteral("rubberBandStatusPanels"));
  }
  ~WindowStatusPanels() override {
    if (graph::gRubberStatusBar != this) return;
    graph::gRubberStatusBar = nullptr;
    graph::gRubberPicture = nullptr;
    graph::gRubberMode = 0;
  }
  void setPanelText(int panel, const std::string& text) override {
    top_.setStatusPanel(panel, QString::fromStdString(text));
  }
  std::string panelText(int panel) const override { return top_.statusPanel(panel).toStdString(); }

 private:
  frmTop& top_;
};

}  // namespace

void cmtRubberTest_Click(frmTop& top) {
  graph::gRubberStatusBar = top.findChild<WindowStatusPanels*>(QStringLiteral("rubberBandStatusPanels"));
  graph::gRubberPicture = top.page1->picProfile;
  graph::gRubberFrame = &graph::gFrameProfile;
  graph::RubberBand_SetPrompt(1, "始点を指定してください");
  graph::gRubberMode = kPickRectangle;
  graph::RubberBand_Start();
}

void installRubberBand(frmTop& top) {
  new WindowStatusPanels(top);
  QObject::connect(top.page1->cmtRubberTest, &QPushButton::clicked, &top, [&top] { cmtRubberTest_Click(top); });
  GraphPicture* picture = top.page1->picProfile;
  QObject::connect(picture, &graph::PictureBox::MouseMove, &top, [](int, int, double x, double y) {
    if (graph::gRubberMode == 0) return;
    graph::gRubberEvent = {kMoved, x, y};
    graph::RubberBand_SetPrompt(2,
                                "X=" + core::FormatNumber(x, "##0.0000") + "  Y=" + core::FormatNumber(y, "##0.0000"));
    graph::RubberBand_Start();
  });
  QObject::connect(picture, &graph::PictureBox::MouseUp, &top, [](int, int, double x, double y) {
    if (graph::gRubberMode == 0) return;
    graph::gRubberEvent = {kReleased, x, y};
    graph::RubberBand_Start();
  });
  // Esc ends the picking and is consumed whether picking or not; other keys go on to the routine
  // installed before.
  auto previous = top.routines.Form_KeyPress;
  top.routines.Form_KeyPress = [previous](int& keyAscii) {
    if (keyAscii == 27) {
      if (graph::gRubberMode != 0) graph::RubberBand_End();
      keyAscii = 0;
      return;
    }
    if (previous) previous(keyAscii);
  };
}

}  // namespace mainwindow
