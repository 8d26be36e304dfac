#pragma once
// The report preview of the main window: the page file the preview command left, played fitted
// into the preview picture, zoomed with a left drag, panned with a right drag and reset by the
// auto-scale command. The picture works in pixels; the page is drawn again at every move.
#include <QObject>

#include <array>
#include <memory>
#include <string>

class QSvgRenderer;

namespace graph {
class PictureBox;
}
namespace mainwindow {
class frmTop;
}

namespace reports {

class ReportPreview : public QObject {
  Q_OBJECT
 public:
  explicit ReportPreview(mainwindow::frmTop& top);

  // The state the window holds, all zero until the first load.
  std::shared_ptr<QSvgRenderer> PreviewEmf;  // the page shown; none before the first load
  std::array<int, 4> PreviewRect{};          // left, top, right, bottom in pixels of the picture
  int PreviewPanX = 0;                       // pan of the page centre, pixels at zoom 1
  int PreviewPanY = 0;
  int PreviewPageWidth = 0;  // the page's natural size; only the ratio matters
  int PreviewPageHeight = 0;
  double PreviewFit = 0;   // makes the whole page fit the picture at zoom 1
  double PreviewZoom = 0;  // the user's zoom; 0 before the first load (nothing drawn)
  bool PreviewPanning = false;
  bool PreviewZooming = false;
  int PreviewLastX = 0;
  int PreviewLastY = 0;

  // Loads the page file (a name ending in ".emf" stands for its ".svg" page file) and shows it at
  // zoom 1 with no pan; a file that cannot be read leaves no page, and drawing shows nothing.
  void PreView_Load(const std::string& pageFile);
  void PreView_Fit(graph::PictureBox* picture);
  void PreView_Draw(graph::PictureBox* picture);
  void PreView_Release();

  void cmdAuto_Click();
  void picPreView_MouseDown(int button, int shift, double x, double y);
  void picPreView_MouseMove(int button, int shift, double x, double y);
  void picPreView_MouseUp(int button, int shift, double x, double y);
  // The hidden command: the page file "Veltrane.emf" in the program folder, shown fitted.
  void cmdTetaTest_Click();

 private:
  void setPointer(bool zoom);
  mainwindow::frmTop& top_;
  bool pointerSet_ = false;
};

// The preview of the window, created with the window's report routines.
ReportPreview& reportPreview(mainwindow::frmTop& top);

}  // namespace reports
