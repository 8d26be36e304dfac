/*
 * Implements GDI-style drawing calls on registered device contexts. Every shape runs through
 * drawOnDevice, which supplies the painter, the picture box and an optional clip rectangle, and
 * user coordinates become device pixels before drawing. resolve lays each call's optional pen
 * style, width, colours and hatch over the picture's own attributes. makePen and the fill helpers
 * follow GDI's pixel rules, and segments are clipped here because page files keep no clip.
 * DeviceMapping copies a picture's scale once. SeriesLine and SeriesBoxes collect the many lines
 * or boxes of one series and emit them in finish(): each pixel column of a line becomes one
 * vertical stroke, and neighbouring box columns are merged into rectangles.
 */
#include "graph/shapes.h"

#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/logs.h"
#include "graph/device_context.h"

#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>

namespace graph {
namespace {

const char* const kModule = "DRAWwithAPI";

// The attributes of one call: the given ones over the picture box's own.
struct Attributes {
  int penStyle = 0;
  int penWidth = 1;
  int lineColor = 0;
  int fillColor = 0;
  std::optional<int> hatch;
};

Attributes resolve(const PictureBox& picture, OptionalLong penStyle, OptionalLong penWidth, OptionalLong lineColor,
                   OptionalLong fillColor, OptionalLong hatchStyle) {
  Attributes a;
  a.penStyle = picture.DrawStyle();
  a.penWidth = picture.DrawWidth();
  a.lineColor = picture.ForeColor();
  a.fillColor = picture.FillColor();
  // Out-of-range values are ignored, not rejected. A pen style outside 0..6 keeps the picture's
  // DrawStyle, and a hatch outside 0..5 leaves no hatch. Width and colours are used as given.
  if (penStyle && *penStyle >= 0 && *penStyle <= 6) a.penStyle = *penStyle;
  if (penWidth) a.penWidth = *penWidth;
  if (lineColor) a.lineColor = *lineColor;
  if (fillColor) a.fillColor = *fillColor;
  if (hatchStyle && *hatchStyle >= 0 && *hatchStyle <= 5) a.hatch = *hatchStyle;
  return a;
}

// A pen as GDI makes it: width 0 is one pixel; styled lines exist only one pixel wide.
QPen makePen(int style, int width, int color) {
  // A width of 0 or less becomes 1. Pens wider than one pixel get round caps and joins; one-pixel
  // pens get square caps and miter joins.
  const int w = std::max(1, width);
  QPen pen(toQColor(color));
  pen.setWidth(w);
  pen.setCapStyle(w > 1 ? Qt::RoundCap : Qt::SquareCap);
  pen.setJoinStyle(w > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  // A styled pen (1..4) wider than one pixel falls to case 0 and draws solid; for example, style 2
  // at width 3 gives SolidLine. Style 5 gives NoPen at any width, and 6 or any other value draws
  // solid.
  switch (w > 1 && style >= 1 && style <= 4 ? 0 : style) {
    case 1:
      pen.setStyle(Qt::DashLine);
      break;
    case 2:
      pen.setStyle(Qt::DotLine);
      break;
    case 3:
      pen.setStyle(Qt::DashDotLine);
      break;
    case 4:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    case 5:
      pen.setStyle(Qt::NoPen);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
      break;
  }
  return pen;
}

// A segment in device pixels, cut at the clip rectangle here as well, since page files keep no clip.
void segment(QPainter& painter, QPoint a, QPoint b, const std::optional<QRect>& clip) {
  double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
  // A zero result from mlClipLine means nothing of the segment remains. The ends are rounded only
  // after clipping, since clipping can move them to fractional points on the clip edge.
  if (clip && !core::mlClipLine(clip->left(), clip->top(), clip->right(), clip->bottom(), x1, y1, x2, y2)) return;
  painter.drawLine(QPointF(std::round(x1), std::round(y1)), QPointF(std::round(x2), std::round(y2)));
}

bool onPageFile(const QPainter& painter) {
  // Page files are recognised by their SVG paint engine.
  return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
}

// One pixel in the line colour, as SetPixel paints it where a line's two ends meet. In a page file
// the square is centred on the point, where a line through the point lies, so that it stays under
// the line at any scale.
void paintPixel(QPainter& painter, QPoint p, int colour, const std::optional<QRect>& clip) {
  if (clip && !clip->contains(p)) return;
  if (onPageFile(painter))
    painter.fillRect(QRectF(p.x() - 0.5, p.y() - 0.5, 1, 1), toQColor(colour));
  else
    painter.fillRect(QRect(p, QSize(1, 1)), toQColor(colour));
}

void outline(QPainter& painter, QPoint p0, QPoint p1, const std::optional<QRect>& clip) {
  // The rectangle is drawn as four separate segments, so each edge is cut at the clip by the same
  // rule as any line.
  const QPoint c1(p1.x(), p0.y()), c3(p0.x(), p1.y());
  segment(painter, p0, c1, clip);
  segment(painter, c1, p1, clip);
  segment(painter, p1, c3, clip);
  segment(painter, c3, p0, clip);
}

// The pixels GDI's Rectangle paints between two corners: right and bottom edges excluded.
QRect rectanglePixels(QPoint p0, QPoint p1) {
  // For example, corners (6,5) and (2,3) give l 2, r 6, t 3, b 5: a rectangle from (2,3) to (5,4),
  // 4 by 2 pixels. Equal x or equal y values give an invalid, empty rectangle.
  const int l = std::min(p0.x(), p1.x()), r = std::max(p0.x(), p1.x());
  const int t = std::min(p0.y(), p1.y()), b = std::max(p0.y(), p1.y());
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void solidFill(QPainter& painter, QPoint p0, QPoint p1, int color, const std::optional<QRect>& clip) {
  QRect area = rectanglePixels(p0, p1);
  if (clip) area = area.intersected(*clip);
  // An empty area, or one wholly outside the clip, paints nothing.
  if (area.isValid()) painter.fillRect(area, toQColor(color));
}

// Hatch lines eight pixels apart, aligned to the device origin as a GDI hatch brush; only the lines
// are painted, so what lies beneath shows between them.
void hatchFill(QPainter& painter, QPoint p0, QPoint p1, int style, int color, const std::optional<QRect>& clip) {
  QRect area = rectanglePixels(p0, p1);
  if (clip) area = area.intersected(*clip);
  if (!area.isValid()) return;
  painter.save();
  QPen pen(toQColor(color));
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  const int l = area.left(), r = area.right(), t = area.top(), b = area.bottom();
  // For example, value 13 and phase 0 give 13 - 5 = 8, which is below 13, so 16. Value -3 gives
  // -8, so 0. The double modulo keeps the remainder non-negative for negative values.
  const auto firstAtOrAbove = [](int value, int phase) {  // smallest v >= value with v = phase (mod 8)
    int v = value - ((value - phase) % 8 + 8) % 8;
    return v < value ? v + 8 : v;
  };
  // Style 0 is horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 both horizontal
  // and vertical, and 5 both diagonals.
  const bool horizontal = style == 0 || style == 4;
  const bool vertical = style == 1 || style == 4;
  const bool forward = style == 2 || style == 5;   // "\": x - y constant
  const bool backward = style == 3 || style == 5;  // "/": x + y constant
  if (horizontal)
    for (int y = firstAtOrAbove(t, 0); y <= b; y += 8) painter.drawLine(QPoint(l, y), QPoint(r, y));
  if (vertical)
    for (int x = firstAtOrAbove(l, 0); x <= r; x += 8) painter.drawLine(QPoint(x, t), QPoint(x, b));
  if (forward)
    for (int c = firstAtOrAbove(l - b, 0); c <= r - t; c += 8) {  // x = y + c
      const int y1 = std::max(t, l - c), y2 = std::min(b, r - c);
      if (y1 <= y2) painter.drawLine(QPoint(y1 + c, y1), QPoint(y2 + c, y2));
    }
  if (backward)
    for (int c = firstAtOrAbove(l + t, 7); c <= r + b; c += 8) {  // x = c - y
      const int y1 = std::max(t, c - r), y2 = std::min(b, c - l);
      if (y1 <= y2) painter.drawLine(QPoint(c - y1, y1), QPoint(c - y2, y2));
    }
  painter.restore();
}

}  // namespace

void drawAPIcmn(int shape, bool solid, int hDC, int n, const std::vector<double>& x, const std::vector<double>& y,
                OptionalLong penStyle, OptionalLong penWidth, OptionalLong lineColor, OptionalLong fillColor,
                OptionalLong hatchStyle) {
  try {
    // x and y are 1-based: index 0 is unused, and the callers pass a leading 0.
    if (n < 1) return;
    drawOnDevice(hDC, [&](QPainter& painter, PictureBox& picture, const std::optional<QRect>& clip) {
      std::vector<QPoint> points;
      if (shape == kShapeCircle) {
        const double W = picture.pixelWidth(), H = picture.pixelHeight();
        // The circle takes x[1], y[1] as its centre and x[2] - x[1] as its radius. The radius is
        // scaled by the x axis only, so the box is square in pixels. For example, ScaleLeft 0,
        // ScaleWidth 100 and 200 pixels give centre x 50 → 100 and radius 10 → 20, a box from 80
        // to 120.
        const double cx = (x[1] - picture.ScaleLeft()) * W / picture.ScaleWidth();
        const double cy = (y[1] - picture.ScaleTop()) * H / picture.ScaleHeight();
        const double r = (x[2] - x[1]) * W / picture.ScaleWidth();
        points = {QPoint(core::toLong(cx - r), core::toLong(cy - r)),
                  QPoint(core::toLong(cx + r), core::toLong(cy + r))};
      } else {
        for (int i = 1; i <= n; ++i)
          points.push_back(userToDevice(picture, x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]));
      }
      const Attributes a = resolve(picture, penStyle, penWidth, lineColor, fillColor, hatchStyle);
      // A clip call hands the rectangle's pixel area to setDeviceClip and draws nothing.
      if (shape == kShapeClip) {
        if (points.size() < 2) return;
        setDeviceClip(hDC, rectanglePixels(points[0], points[1]));
        return;
      }
      if (points.size() < 2) return;
      painter.setPen(makePen(a.penStyle, a.penWidth, a.lineColor));
      switch (shape) {
        case kShapeLine:
          // A zero-length line paints one pixel in the line colour instead of a degenerate
          // segment.
          if (points[0] == points[1]) {
            paintPixel(painter, points[0], a.lineColor, clip);
          } else {
            segment(painter, points[0], points[1], clip);
          }
          break;
        case kShapeRectangle:
          // A solid fill wins over a hatch. The fill goes first, so the outline lies on top of it.
          if (solid)
            solidFill(painter, points[0], points[1], a.fillColor, clip);
          else if (a.hatch)
            hatchFill(painter, points[0], points[1], *a.hatch, a.fillColor, clip);
          outline(painter, points[0], points[1], clip);
          break;
        case kShapeCircle: {
          const QRect box(points[0], points[1]);
          painter.setBrush(solid ? QBrush(toQColor(a.fillColor)) : QBrush(Qt::NoBrush));
          // QRect(points[0], points[1]) is one pixel wider and taller than the corner distance, so
          // subtracting 1 makes the ellipse run exactly from corner to corner. For example, a box
          // from 80 to 120 is 41 pixels wide, and the ellipse gets width 40.
          painter.drawEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
          break;
        }
        default:
          break;
      }
    });
  } catch (const std::exception&) {
    // Errors are logged under the routine's name and not rethrown, so one bad shape does not stop
    // a plot.
    core::ErrLogWrite(kModule, "drawAPIcmn");
  }
}

void drawAPIcmn2(int shape, bool solid, int hDC, int n, const std::vector<double>& x, const std::vector<double>& y,
                 OptionalLong penStyle, OptionalLong penWidth, OptionalLong lineColor, OptionalLong fillColor,
                 OptionalLong hatchStyle) {
  try {
    // Only rectangles are handled here. Unlike drawAPIcmn, the pen is set after the fill, since
    // the fill helpers do not use it.
    if (n < 1 || shape != kShapeRectangle) return;
    drawOnDevice(hDC, [&](QPainter& painter, PictureBox& picture, const std::optional<QRect>& clip) {
      if (n < 2) return;
      const QPoint p0 = userToDevice(picture, x[1], y[1]);
      const QPoint p1 = userToDevice(picture, x[2], y[2]);
      const Attributes a = resolve(picture, penStyle, penWidth, lineColor, fillColor, hatchStyle);
      if (solid)
        solidFill(painter, p0, p1, a.fillColor, clip);
      else if (a.hatch)
        hatchFill(painter, p0, p1, *a.hatch, a.fillColor, clip);
      painter.setPen(makePen(a.penStyle, a.penWidth, a.lineColor));
      outline(painter, p0, p1, clip);
    });
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawAPIcmn2");
  }
}

void drawAPIcmn4(int shape, bool solid, int hDC, int n, const std::vector<typDrawPoint>& first,
                 const std::vector<typDrawPoint>& second, OptionalLong penStyle, OptionalLong penWidth,
                 OptionalLong lineColor, OptionalLong fillColor, OptionalLong hatchStyle) {
  try {
    if (n < 1 || shape != kShapeRectangle) return;
    // Vectors shorter than n are rejected through core::raise before drawOnDevice is reached.
    if (first.size() < static_cast<size_t>(n) || second.size() < static_cast<size_t>(n))
      core::raise(core::ErrorNumber::SubscriptOutOfRange);
    drawOnDevice(hDC, [&](QPainter& painter, PictureBox& picture, const std::optional<QRect>& clip) {
      std::vector<QPoint> points;
      // These vectors are 0-based, unlike the x and y of drawAPIcmn.
      for (int i = 0; i < n; ++i) {
        points.push_back(userToDevice(picture, first[static_cast<size_t>(i)].x, first[static_cast<size_t>(i)].y));
        points.push_back(userToDevice(picture, second[static_cast<size_t>(i)].x, second[static_cast<size_t>(i)].y));
      }
      const Attributes a = resolve(picture, penStyle, penWidth, lineColor, fillColor, hatchStyle);
      const QPen pen = makePen(a.penStyle, a.penWidth, a.lineColor);
      for (size_t i = 0; i < points.size(); i += 2) {
        if (solid)
          solidFill(painter, points[i], points[i + 1], a.fillColor, clip);
        else if (a.hatch)
          hatchFill(painter, points[i], points[i + 1], *a.hatch, a.fillColor, clip);
        painter.setPen(pen);
        outline(painter, points[i], points[i + 1], clip);
      }
      painter.setPen(pen);
      // After all fills, every outline is drawn again, so a later rectangle's fill or hatch cannot
      // leave an earlier rectangle's outline covered.
      for (size_t i = 0; i < points.size(); i += 2) outline(painter, points[i], points[i + 1], clip);
    });
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawAPIcmn4");
  }
}

void drLine(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle, OptionalLong penWidth,
            OptionalLong lineColor) {
  // The leading 0 fills the unused index 0 of the 1-based coordinate vectors.
  drawAPIcmn(kShapeLine, false, hDC, 2, {0, x1, x2}, {0, y1, y2}, penStyle, penWidth, lineColor);
}

void drBox(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle, OptionalLong penWidth,
           OptionalLong lineColor) {
  drawAPIcmn2(kShapeRectangle, false, hDC, 2, {0, x1, x2}, {0, y1, y2}, penStyle, penWidth, lineColor);
}

void flBox(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle, OptionalLong penWidth,
           OptionalLong lineColor, OptionalLong fillColor) {
  drawAPIcmn2(kShapeRectangle, true, hDC, 2, {0, x1, x2}, {0, y1, y2}, penStyle, penWidth, lineColor, fillColor);
}

void drCircle(int hDC, double cx, double cy, double r, OptionalLong penStyle, OptionalLong penWidth,
              OptionalLong lineColor) {
  // The circle is passed as its centre and the point r to its right, which drawAPIcmn reads back
  // as the radius.
  drawAPIcmn(kShapeCircle, false, hDC, 2, {0, cx, cx + r}, {0, cy, cy}, penStyle, penWidth, lineColor);
}

void clipBox(int hDC, double x1, double y1, double x2, double y2) {
  drawAPIcmn(kShapeClip, false, hDC, 2, {0, x1, x2}, {0, y1, y2});
}

void drBoxHatch(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle, OptionalLong penWidth,
                OptionalLong lineColor, OptionalLong fillColor, OptionalLong hatchStyle) {
  // A single hatched box goes through the many-box path with n = 1.
  flBoxes2(hDC, 1, {{x1, y1}}, {{x2, y2}}, penStyle, penWidth, lineColor, fillColor, hatchStyle);
}

void flBoxes2(int hDC, int n, const std::vector<typDrawPoint>& first, const std::vector<typDrawPoint>& second,
              OptionalLong penStyle, OptionalLong penWidth, OptionalLong lineColor, OptionalLong fillColor,
              OptionalLong hatchStyle) {
  drawAPIcmn4(kShapeRectangle, false, hDC, n, first, second, penStyle, penWidth, lineColor, fillColor, hatchStyle);
}

}  // namespace graph

namespace graph {

// The scale is copied once, at construction. valid stays false unless hDC has a table entry with a
// picture.
DeviceMapping::DeviceMapping(int hDC) {
  const int index = getHDCnumber(hDC);
  if (index < 1) return;
  const PictureBox* picture = gDCTable[static_cast<size_t>(index)].PictureBox.data();
  if (!picture) return;
  valid = true;
  left = picture->ScaleLeft();
  top = picture->ScaleTop();
  width = picture->ScaleWidth();
  height = picture->ScaleHeight();
  pixelWidth = picture->pixelWidth();
  pixelHeight = picture->pixelHeight();
}

// This is the same mapping as the circle's centre. Failures of core::checked or core::toLong
// surface as exceptions, which pixelOf catches. For example, left 0, width 100 and 400 pixels map
// x 25 to 100. On the y axis, top 100, height -100 and 300 pixels map y 25 to 225.
int DeviceMapping::x(double userX) const { return core::toLong(core::checked((userX - left) * pixelWidth / width)); }
int DeviceMapping::y(double userY) const { return core::toLong(core::checked((userY - top) * pixelHeight / height)); }

SeriesLine::SeriesLine(int hDC, OptionalLong penStyle, OptionalLong penWidth, OptionalLong lineColor)
    : hDC_(hDC), mapping_(hDC) {
  // Without a valid mapping, the remaining members keep their defaults.
  if (!mapping_.valid) return;
  const typDCEntry& entry = gDCTable[static_cast<size_t>(getHDCnumber(hDC))];
  const PictureBox* picture = entry.PictureBox.data();
  pageFile_ = entry.DCKind == kDCMetaFile;
  const Attributes a = resolve(*picture, penStyle, penWidth, lineColor, {}, {});
  penStyle_ = a.penStyle;
  penWidth_ = a.penWidth;
  lineColor_ = a.lineColor;
  // Styled pens exist only one pixel wide; wider ones draw solid (see makePen).
  reduce_ = !(std::max(1, penWidth_) == 1 && penStyle_ >= 1 && penStyle_ <= 4);
  // Style 5 draws nothing, so lineTo and moveTo record nothing while active_ is false.
  active_ = penStyle_ != 5;
}

SeriesLine::~SeriesLine() {
  try {
    // Errors from finish are caught and logged here, so the destructor never throws. They are
    // logged under the same name drLine's errors use.
    finish();
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawAPIcmn");
  }
}

// A user x (alongX) or y as the device pixel userToDevice gives it; false when there is none,
// logged as drLine logs it unless quiet.
bool SeriesLine::pixelOf(double value, bool alongX, int& pixel, bool quiet) const {
  try {
    pixel = alongX ? mapping_.x(value) : mapping_.y(value);
    return true;
  } catch (const std::exception&) {
    if (!quiet) core::ErrLogWrite(kModule, "drawAPIcmn");
    return false;
  }
}

// Column probes are quiet: a point that cannot be mapped only stops the search for a same-column
// run, and nothing is logged.
bool SeriesLine::deviceColumn(double x, int& column) const { return pixelOf(x, true, column, true); }

void SeriesLine::addSegment(QPoint a, QPoint b) {
  // A zero-length segment becomes a single pixel, since a line between equal points would paint
  // nothing reliably.
  if (a == b)
    pixels_.push_back(a);  // drLine paints the one pixel
  else
    segments_.emplace_back(a, b);
}

void SeriesLine::openColumn(QPoint p, double y) {
  column_ = true;
  last_ = p;
  lowY_ = highY_ = lastY_ = y;
  // following_ counts the points after the first that fall in the same pixel column. The first
  // point's y seeds the low, high and last values.
  following_ = 0;
}

// Ends the column of the last point: one stroke over the pixels its segments covered, and the
// line goes on from its last point. Only these three values are mapped: the mapping keeps the
// order of the values, so the lowest and highest value give the outermost pixels.
void SeriesLine::closeColumn() {
  if (!column_) return;
  column_ = false;
  // A column with a single point adds nothing; last_ already holds that point.
  if (following_ == 0) return;
  int low = 0, high = 0, last = 0;
  if (!pixelOf(lowY_, false, low) || !pixelOf(highY_, false, high) || !pixelOf(lastY_, false, last)) {
    current_ = false;
    return;
  }
  // A vertical stroke from the lowest to the highest pixel covers every segment inside the column.
  // The line then continues from the last point's pixel. For example, y pixels 10, 30, 5 and 18 in
  // column 40 give a stroke from (40,5) to (40,30), and the next segment starts at (40,18).
  addSegment(QPoint(last_.x(), low), QPoint(last_.x(), high));
  last_.setY(last);
}

void SeriesLine::breakLine() {
  closeColumn();
  current_ = false;
}

void SeriesLine::moveTo(double x, double y) {
  if (!active_) return;
  QPoint p;
  // A point that cannot be mapped breaks the line, so no segment is drawn from it.
  if (!pixelOf(x, true, p.rx()) || !pixelOf(y, false, p.ry())) return breakLine();
  closeColumn();
  current_ = true;
  if (reduce_)
    openColumn(p, y);
  else
    last_ = p;
}

void SeriesLine::lineTo(double x, double y) {
  if (!active_) return;
  int px = 0;
  if (!pixelOf(x, true, px)) return breakLine();
  // A point in the open column only updates the y statistics; its y is not mapped to a pixel yet.
  if (column_ && px == last_.x()) {
    if (!std::isfinite(y)) {  // raises and logs as the mapping of y would
      int ignored = 0;
      pixelOf(y, false, ignored);
      return breakLine();
    }
    ++following_;
    lowY_ = std::min(lowY_, y);
    highY_ = std::max(highY_, y);
    lastY_ = y;
    return;
  }
  QPoint p(px, 0);
  if (!pixelOf(y, false, p.ry())) return breakLine();
  closeColumn();
  // A segment is added only when the line is current, that is, after a successful moveTo or
  // lineTo.
  if (current_) addSegment(last_, p);
  current_ = true;
  // With reduce_ false, no column is ever opened, so every point adds its own segment.
  if (reduce_)
    openColumn(p, y);
  else
    last_ = p;
}

void SeriesLine::finish() {
  closeColumn();
  if (active_ && (!segments_.empty() || !pixels_.empty())) {
    drawOnDevice(hDC_, [&](QPainter& painter, PictureBox&, const std::optional<QRect>& clip) {
      painter.setPen(makePen(penStyle_, penWidth_, lineColor_));
      const auto inside = [&](const QLine& l) { return !clip || (clip->contains(l.p1()) && clip->contains(l.p2())); };
      // Without reduction, every segment is drawn one by one through segment(). With a clip,
      // segments wholly inside it are kept for the batch below, and segments crossing the clip go
      // through segment() now.
      if (!reduce_ || clip) {
        // Dashes start afresh on every segment, as on drLine's; a segment crossing the clip's edge
        // is cut there.
        std::vector<QLine> kept;
        for (const QLine& l : segments_)
          if (reduce_ && inside(l))
            kept.push_back(l);
          else
            segment(painter, l.p1(), l.p2(), clip);
        // After the swap, segments_ holds only the segments still to be drawn in one call.
        segments_.swap(kept);
      }
      if (pageFile_) {
        // A page file keeps the segments as one path, each segment a part of its own with the
        // pen's caps, so that the path covers what the segments cover at any scale.
        QPainterPath path;
        for (const QLine& l : segments_) {
          path.moveTo(l.p1());
          path.lineTo(l.p2());
        }
        if (!path.isEmpty()) painter.drawPath(path);
      } else if (!segments_.empty()) {
        // On a picture each segment paints the pixels drLine paints for it, in one call.
        painter.drawLines(segments_.data(), static_cast<int>(segments_.size()));
      }
      if (pageFile_) {
        // The single pixels in one call, so the page file holds them as one group.
        std::vector<QRectF> dots;
        // As in paintPixel, each page-file dot is centred on its point.
        for (const QPoint& p : pixels_)
          if (!clip || clip->contains(p)) dots.emplace_back(p.x() - 0.5, p.y() - 0.5, 1, 1);
        if (!dots.empty()) {
          painter.save();
          painter.setPen(Qt::NoPen);
          painter.setBrush(toQColor(lineColor_));
          painter.drawRects(dots.data(), static_cast<int>(dots.size()));
          painter.restore();
        }
      } else {
        for (const QPoint& p : pixels_) paintPixel(painter, p, lineColor_, clip);
      }
    });
  }
  // Clearing the buffers lets the destructor call finish again without drawing anything twice.
  segments_.clear();
  pixels_.clear();
  current_ = false;
  column_ = false;
}

SeriesBoxes::SeriesBoxes(int hDC, OptionalLong penWidth, int colour)
    : hDC_(hDC), penWidth_(penWidth), colour_(colour), mapping_(hDC) {
  if (!mapping_.valid) return;
  const PictureBox* picture = gDCTable[static_cast<size_t>(getHDCnumber(hDC))].PictureBox.data();
  // Merging is used only with a one-pixel pen. Wider pens draw each box at once with flBox.
  merge_ = std::max(1, penWidth.value_or(picture->DrawWidth())) == 1;
}

SeriesBoxes::~SeriesBoxes() {
  try {
    finish();
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawAPIcmn2");
  }
}

void SeriesBoxes::box(double x1, double y1, double x2, double y2) {
  if (!merge_) {
    // Each box is drawn with pen style 0, in the same colour for outline and fill.
    flBox(hDC_, x1, y1, x2, y2, 0, penWidth_, colour_, colour_);
    return;
  }
  try {
    // Each box becomes one span per pixel column, with both ends included. For example, x 10..12
    // and y pixels 50..80 add three entries, for columns 10, 11 and 12, each spanning [50,80].
    const int ax = mapping_.x(x1), ay = mapping_.y(y1), bx = mapping_.x(x2), by = mapping_.y(y2);
    const Span span{std::min(ay, by), std::max(ay, by)};
    for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x) columns_.emplace_back(x, span);
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawAPIcmn2");
  }
}

void SeriesBoxes::finish() {
  if (columns_.empty()) return;
  // Sorting by column and then by top lets the merge below handle each column's spans in order.
  std::sort(columns_.begin(), columns_.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.top < b.second.top;
  });
  // The spans of a column joined where they overlap or touch (one span for boxes on one base line).
  std::vector<std::pair<int, Span>> merged;
  for (const auto& [x, span] : columns_) {
    // Spans that touch are joined as well as overlapping ones. For example, [50,60] and [61,70] in
    // one column become [50,70].
    if (!merged.empty() && merged.back().first == x && span.top <= merged.back().second.bottom + 1)
      merged.back().second.bottom = std::max(merged.back().second.bottom, span.bottom);
    else
      merged.emplace_back(x, span);
  }
  columns_.clear();
  drawOnDevice(hDC_, [&](QPainter& painter, PictureBox&, const std::optional<QRect>& clip) {
    const QColor colour = toQColor(colour_);
    const bool pageFile = onPageFile(painter);
    for (size_t i = 0; i < merged.size();) {
      size_t j = i + 1;
      // Neighbouring columns with identical spans become one rectangle. For example, columns 10,
      // 11 and 12, each spanning [50,70], give the rectangle (10,50)-(12,70).
      while (j < merged.size() && merged[j].first == merged[j - 1].first + 1 &&
             merged[j].second.top == merged[i].second.top && merged[j].second.bottom == merged[i].second.bottom)
        ++j;
      QRect area(QPoint(merged[i].first, merged[i].second.top), QPoint(merged[j - 1].first, merged[i].second.bottom));
      if (clip) area = area.intersected(*clip);
      // An empty area, or one wholly outside the clip, is skipped.
      if (!area.isValid()) {
      } else if (pageFile) {
        // In a page file the box's outline lies on the pixel centres of its edges: half a pixel out.
        painter.fillRect(QRectF(area).translated(-0.5, -0.5), colour);
      } else {
        painter.fillRect(area, colour);
      }
      i = j;
    }
  });
}

}  // namespace graph
