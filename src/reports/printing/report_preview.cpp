/*
 * Shows a page file in the preview picture of page9 and lets the user zoom and pan it with the
 * mouse. A load reads the file into an SVG renderer and records its natural size, the fit scales
 * that size into the picture, and each draw places the page from fit, zoom and pan. Mouse down
 * picks panning or zooming, move applies the drag and redraws, and up ends it.
 */
#include "reports/printing/report_preview.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "graph/device_context.h"
#include "graph/picture_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace reports {
namespace {

// Whole pixels, halves to even.
int toWhole(double value) { return static_cast<int>(std::nearbyint(value)); }

// The pointer of a drag: a magnifier bearing a plus (panning) or a minus (zooming).
QCursor magnifier(bool plus) {
  QPixmap image(32, 32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(20, 20), QPointF(29, 29));
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(12, 12), 10, 10);
  painter.drawLine(QPointF(7, 12), QPointF(17, 12));
  if (plus) painter.drawLine(QPointF(12, 7), QPointF(12, 17));
  painter.end();
  return QCursor(image, 12, 12);
}

}  // namespace

ReportPreview::ReportPreview(mainwindow::frmTop& top) : QObject(&top), top_(top) {
  setObjectName(QStringLiteral("ReportPreview"));
}

// The constructor's object name lets findChild find the same preview on later calls, and the
// window, as its QObject parent, owns it.
ReportPreview& reportPreview(mainwindow::frmTop& top) {
  if (auto* existing = top.findChild<ReportPreview*>(QStringLiteral("ReportPreview"), Qt::FindDirectChildrenOnly))
    return *existing;
  return *new ReportPreview(top);
}

void ReportPreview::PreView_Load(const std::string& pageFile) {
  auto page = std::make_shared<QSvgRenderer>();
  const bool loaded =
      page->load(QString::fromStdString(core::nativePath(graph::pageFilePath(pageFile)))) && page->isValid();
  PreviewPanning = false;
  PreviewZooming = false;
  const QSizeF natural =
      loaded ? (page->viewBoxF().isValid() ? page->viewBoxF().size() : QSizeF(page->defaultSize())) : QSizeF();
  PreviewPageWidth = toWhole(natural.width());
  PreviewPageHeight = toWhole(natural.height());
  // The fit is left as it was; cmdTetaTest calls PreView_Fit after loading to size the page to the
  // picture.
  PreviewZoom = 0;
  PreviewEmf = loaded ? std::move(page) : nullptr;
  cmdAuto_Click();
}

void ReportPreview::PreView_Fit(graph::PictureBox* picture) {
  if (!picture) return;
  if (PreviewPageWidth < 1 || PreviewPageHeight < 1) {
    PreviewFit = 1.0;
  } else {
    const double fw = picture->ScaleWidth() / PreviewPageWidth;
    const double fh = picture->ScaleHeight() / PreviewPageHeight;
    // The smaller ratio wins so both sides fit: a picture 800 by 600 and a page 200 by 300 give 4
    // and 2, so a fit of 2 and a page drawn 400 by 600.
    PreviewFit = fh < fw ? fh : fw;
  }
  PreView_Draw(picture);
}

void ReportPreview::PreView_Draw(graph::PictureBox* picture) {
  if (!picture) return;
  const double cx = picture->ScaleWidth() * 0.5 + picture->ScaleLeft();
  const double cy = picture->ScaleHeight() * 0.5 + picture->ScaleTop();
  // With that fit, centre (400, 300), zoom 1 and no pan, the rectangle is (200, 0, 600, 600); zoom
  // 0.5 gives (300, 150, 500, 450).
  const double hw = PreviewPageWidth * 0.5 * PreviewFit;
  const double hh = PreviewPageHeight * 0.5 * PreviewFit;
  PreviewRect = {toWhole((PreviewPanX - hw) * PreviewZoom + cx), toWhole((PreviewPanY - hh) * PreviewZoom + cy),
                 toWhole((PreviewPanX + hw) * PreviewZoom + cx), toWhole((PreviewPanY + hh) * PreviewZoom + cy)};
  picture->Cls();
  // Zoom 0 or no loaded page leaves the picture only cleared.
  if (PreviewZoom > 0 && PreviewEmf) {
    QPainter painter(&picture->Image());
    const double left = picture->toPixelX(PreviewRect[0]), top = picture->toPixelY(PreviewRect[1]);
    PreviewEmf->render(
        &painter, QRectF(left, top, picture->toPixelX(PreviewRect[2]) - left, picture->toPixelY(PreviewRect[3]) - top));
  }
  picture->Refresh();
}

void ReportPreview::PreView_Release() { PreviewEmf.reset(); }

void ReportPreview::cmdAuto_Click() {
  PreviewZoom = 1;
  PreviewPanX = 0;
  PreviewPanY = 0;
  PreView_Draw(top_.page9->picPreView);
}

void ReportPreview::setPointer(bool zoom) {
  // Only the first call pushes an override cursor and later ones replace it, so the single restore
  // in picPreView_MouseUp pops it.
  if (pointerSet_)
    QApplication::changeOverrideCursor(magnifier(!zoom));
  else
    QApplication::setOverrideCursor(magnifier(!zoom));
  pointerSet_ = true;
}

void ReportPreview::picPreView_MouseDown(int button, int, double x, double y) {
  // The right button pans and the left zooms; any other button only records the position.
  if (button == 2) {
    PreviewPanning = true;
    PreviewZooming = false;
    setPointer(false);
  } else if (button == 1) {
    PreviewZooming = true;
    PreviewPanning = false;
    setPointer(true);
  }
  PreviewLastX = toWhole(x);
  PreviewLastY = toWhole(y);
}

void ReportPreview::picPreView_MouseMove(int button, int, double x, double y) {
  graph::PictureBox* picture = top_.page9->picPreView;
  if (button != 2) PreviewPanning = false;
  if (button != 1) PreviewZooming = false;
  if (PreviewPanning && PreviewZoom > 0) {
    // The pan is kept in units at zoom 1, so a drag of 10 pixels at zoom 2 moves it by 5.
    PreviewPanX = toWhole(PreviewPanX + (x - PreviewLastX) / PreviewZoom);
    PreviewPanY = toWhole(PreviewPanY + (y - PreviewLastY) / PreviewZoom);
    PreView_Draw(picture);
  } else if (PreviewZooming) {
    const double h = picture->ScaleHeight();
    // Dragging up by d multiplies the zoom by (h + d) / h: with h 600, last y 300 and y 240 it
    // becomes 1.1 times larger; dragging down shrinks it, and the floor keeps it above 0 so the
    // page is still drawn.
    if (h > 0) PreviewZoom = ((h - y) + PreviewLastY) * PreviewZoom / h;
    if (PreviewZoom < 0.001) PreviewZoom = 0.001;
    PreView_Draw(picture);
  }
  PreviewLastX = toWhole(x);
  PreviewLastY = toWhole(y);
}

void ReportPreview::picPreView_MouseUp(int, int, double, double) {
  PreviewPanning = false;
  PreviewZooming = false;
  if (pointerSet_) QApplication::restoreOverrideCursor();
  pointerSet_ = false;
}

void ReportPreview::cmdTetaTest_Click() {
  PreView_Load(core::flAddDirSep(core::gAppPath) + "Veltrane.emf");
  PreView_Fit(top_.page9->picPreView);
}

}  // namespace reports
