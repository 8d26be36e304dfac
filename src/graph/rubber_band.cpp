/*
 * Keeps the state of a rubber-band pick in globals and drives it from RubberBand_Start, which the
 * caller calls with each pointer event written to gRubberEvent. In phase 0 a cross-hair follows
 * the pointer. The first release fixes corner 1. Later moves redraw the box to the pointer (phase
 * 2), and the second release calls RubberBand_Finish. The figures are never drawn on the image:
 * updateOverlay rebuilds the picture's overlay painter from gRubberCross and gRubberBox after each
 * change. RubberBand_Finish clears everything through RubberBand_End, draws the red outline,
 * converts the corners to data and calls the registered pick handler.
 */
#include "graph/rubber_band.h"

#include "graph/graph_frame.h"
#include "graph/picture_box.h"
#include "platform/event_loop.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <vector>

namespace graph {

int gRubberMode = 0;
PictureBox* gRubberPicture = nullptr;
const typGraphFrame* gRubberFrame = nullptr;
StatusPanels* gRubberStatusBar = nullptr;
typRubberEvent gRubberEvent;
int gRubberPhase = 0;
typRubberCorner gRubberPoints[3];
typRubberOverlay gRubberCross;
typRubberOverlay gRubberBox;
typRubberPick gRubberPicked;

namespace {

constexpr int kPickRectangle = 23;
constexpr int kMoved = 16;
constexpr int kReleased = 14;

// The handler is a function-local static, so it exists before any caller sets it, whatever the
// order of static initialisation.
std::function<void(const typRubberPick&)>& pickHandler() {
  static std::function<void(const typRubberPick&)> handler;
  return handler;
}

// Resetting to a default overlay sets Shown to 0, which appendFigures treats as hidden.
void hide(typRubberOverlay& overlay) { overlay = typRubberOverlay{}; }

// The segments an overlay shows, in user units.
void appendFigures(const typRubberOverlay& overlay, bool isBox, std::vector<QLineF>& lines) {
  if (overlay.Shown == 0) return;
  if (!isBox) {
    for (int i = 1; i <= 2; ++i)
      lines.emplace_back(overlay.Points[i].x1, overlay.Points[i].y1, overlay.Points[i].x2, overlay.Points[i].y2);
    return;
  }
  // The box uses only x1 and y1 of records 1 and 2 as its two corners. The four edges and both
  // diagonals give six segments.
  const double x1 = overlay.Points[1].x1, y1 = overlay.Points[1].y1;
  const double x2 = overlay.Points[2].x1, y2 = overlay.Points[2].y1;
  lines.emplace_back(x1, y1, x2, y1);
  lines.emplace_back(x2, y1, x2, y2);
  lines.emplace_back(x2, y2, x1, y2);
  lines.emplace_back(x1, y2, x1, y1);
  lines.emplace_back(x1, y1, x2, y2);
  lines.emplace_back(x1, y2, x2, y1);
}

// Lays the shown figures over the picture. They are painted in the inverse of what lies under
// them where the paint engine can, so they stay visible on any background, as the old XOR pen did.
void updateOverlay() {
  PictureBox* picture = gRubberPicture;
  if (!picture) return;
  std::vector<QLineF> lines;
  appendFigures(gRubberCross, false, lines);
  appendFigures(gRubberBox, true, lines);
  if (lines.empty()) {
    picture->setOverlayPainter({});
    return;
  }
  // The segments are captured by value in user units and converted to pixels only when painted, so
  // they follow the picture's scale as it stands at each paint.
  picture->setOverlayPainter([picture, lines](QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // RasterOp_NotDestination inverts the pixels under the pen, and the white pen only supplies
    // coverage. Engines without raster operations get a black dashed line instead.
    if (painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
      painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.setPen(QPen(Qt::white, 1));
    } else {
      painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    }
    for (const QLineF& line : lines)
      painter.drawLine(QLineF(picture->toPixelX(line.x1()), picture->toPixelY(line.y1()), picture->toPixelX(line.x2()),
                              picture->toPixelY(line.y2())));
    painter.restore();
  });
}

// The picked rectangle as a red outline on the drawing itself; a single point when the corners coincide.
void drawRedOutline(PictureBox& picture, double x1, double y1, double x2, double y2) {
  // The corners are rounded to whole pixels, so corners that differ by less than a pixel count as
  // one point.
  const QPoint a(static_cast<int>(std::lround(picture.toPixelX(x1))),
                 static_cast<int>(std::lround(picture.toPixelY(y1))));
  const QPoint b(static_cast<int>(std::lround(picture.toPixelX(x2))),
                 static_cast<int>(std::lround(picture.toPixelY(y2))));
  // Taking Image() ends the drawing painter, so this painter can open on the pixmap. Unlike the
  // overlays, the outline becomes part of the drawing.
  QPainter painter(&picture.Image());
  // The outline uses the picture's DrawWidth, with a minimum of 1.
  painter.setPen(QPen(QColor(255, 0, 0), std::max(1, picture.DrawWidth())));
  if (a == b)
    painter.drawPoint(a);
  else  // a one-pixel pen outlines the rectangle on both corner pixels
    painter.drawRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  painter.end();
  picture.Refresh();
}

// The corners in data coordinates through the picture's graph frame.
void toData(typRubberPick& pick) {
  // DataValid stays false with no frame, with a frame of zero width or height, or when either
  // conversion throws. The exception is swallowed, so the pick is still reported.
  pick.DataValid = false;
  if (!gRubberFrame || gRubberFrame->ScaleWidth == 0 || gRubberFrame->ScaleHeight == 0) return;
  try {
    DispMousePosition(pick.x1, pick.y1, *gRubberFrame, pick.DataX1, pick.DataY1, nullptr);
    DispMousePosition(pick.x2, pick.y2, *gRubberFrame, pick.DataX2, pick.DataY2, nullptr);
    pick.DataValid = true;
  } catch (const std::exception&) {
  }
}

}  // namespace

void RubberBand_SetPrompt(int panel, const std::string& text) {
  if (gRubberStatusBar) gRubberStatusBar->setPanelText(panel, text);
}

void setRubberBandPickHandler(std::function<void(const typRubberPick&)> handler) { pickHandler() = std::move(handler); }

void RubberBand_CrossHair(double x, double y, int show) {
  // The cross-hair is hidden first, so any show value other than 1 only removes it. Each line
  // spans the full scale extent, whichever way the axis runs.
  hide(gRubberCross);
  if (show == 1 && gRubberPicture) {
    const PictureBox& p = *gRubberPicture;
    gRubberCross.Points[1] = {x, p.ScaleTop(), x, p.ScaleTop() + p.ScaleHeight()};
    gRubberCross.Points[2] = {p.ScaleLeft(), y, p.ScaleLeft() + p.ScaleWidth(), y};
    gRubberCross.Count = 2;
    gRubberCross.Shown = -1;
  }
  updateOverlay();
}

void RubberBand_DrawBox(double x1, double y1, double x2, double y2, int show) {
  // As with the cross-hair, any show value other than 1 leaves the box hidden.
  hide(gRubberBox);
  if (show == 1) {
    gRubberBox.Points[1] = {x1, y1, 0, 0};
    gRubberBox.Points[2] = {x2, y2, 0, 0};
    gRubberBox.Count = 2;
    gRubberBox.Shown = -1;
  }
  updateOverlay();
}

void RubberBand_Start() {
  if (gRubberMode != kPickRectangle) return;
  const double x = gRubberEvent.x, y = gRubberEvent.y;
  // A move before the first corner moves the cross-hair. Once a corner is fixed, each move sets
  // phase 2 and stretches the box to the pointer.
  if (gRubberEvent.Kind == kMoved) {
    if (gRubberPhase == 0) {
      RubberBand_CrossHair(x, y, 1);
    } else {
      gRubberPhase = 2;
      gRubberPoints[2] = {x, y};
      RubberBand_DrawBox(gRubberPoints[1].x, gRubberPoints[1].y, x, y, 1);
    }
  } else if (gRubberEvent.Kind == kReleased) {
    // The first release removes the cross-hair, fixes corner 1, resets corner 2 and sets the
    // panel-1 prompt.
    if (gRubberPhase == 0) {
      RubberBand_CrossHair(x, y, 0);
      gRubberPhase = 1;
      gRubberPoints[1] = {x, y};
      gRubberPoints[2] = {0, 0};
      RubberBand_SetPrompt(1, "対角点を指定してください");
    } else {
      gRubberPhase = 2;
      gRubberPoints[2] = {x, y};
      // The second release hides the box (show 0) before finishing, so only the red outline
      // remains afterwards.
      RubberBand_DrawBox(gRubberPoints[1].x, gRubberPoints[1].y, x, y, 0);
      RubberBand_Finish();
    }
  }
}

void RubberBand_Finish() {
  // The mode is zeroed before the check, so even a call outside a pick leaves it at 0.
  const int mode = gRubberMode;
  gRubberMode = 0;
  if (mode != kPickRectangle) return;
  // The corners are copied because RubberBand_End resets gRubberPoints.
  const typRubberCorner first = gRubberPoints[1];
  const typRubberCorner second = gRubberPoints[2];
  RubberBand_End();
  // The event loop gets a turn after the overlays are removed and before the outline is drawn on
  // the image.
  platform::doEvents();
  if (gRubberPicture) drawRedOutline(*gRubberPicture, first.x, first.y, second.x, second.y);
  // Valid is set to true here. toData then fills the data corners or leaves DataValid false.
  gRubberPicked = {true, first.x, first.y, second.x, second.y};
  toData(gRubberPicked);
  // The handler is called only when one has been registered.
  if (pickHandler()) pickHandler()(gRubberPicked);
}

void RubberBand_End() {
  hide(gRubberCross);
  hide(gRubberBox);
  updateOverlay();
  gRubberMode = 0;
  // The picking cursor is removed, and the event kind and phase return to 0, so the next pick
  // starts with the cross-hair.
  if (gRubberPicture) gRubberPicture->unsetCursor();
  gRubberEvent.Kind = 0;
  gRubberPhase = 0;
  gRubberPoints[1] = {};
  gRubberPoints[2] = {};
  RubberBand_SetPrompt(1, "");
  RubberBand_SetPrompt(2, "");
}

}  // namespace graph
