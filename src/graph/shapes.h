#pragma once
// Lines, rectangles, hatched boxes, circles and clip rectangles on a registered device context,
// in the user coordinates of its picture box. An attribute not given comes from the picture box
// (DrawStyle, DrawWidth, ForeColor, FillColor). Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 invisible, 6 solid inside the frame; hatch styles: 0 horizontal, 1 vertical,
// 2 forward diagonal, 3 backward diagonal (rising to the right), 4 cross, 5 diagonal cross.
// Nothing is drawn on a handle that is not registered; other errors are logged ("DRAWwithAPI").
#include <QLine>
#include <QPoint>

#include <optional>
#include <vector>

namespace graph {

struct typDrawPoint {
  double x = 0;
  double y = 0;
};

using OptionalLong = std::optional<int>;

// Shape codes of the workers.
inline constexpr int kShapeLine = 1;
inline constexpr int kShapeRectangle = 2;
inline constexpr int kShapeCircle = 5;
inline constexpr int kShapeClip = 10;

void drLine(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle = {}, OptionalLong penWidth = {},
            OptionalLong lineColor = {});
void drBox(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle = {}, OptionalLong penWidth = {},
           OptionalLong lineColor = {});
// Filled with the fill colour, then outlined with the line colour.
void flBox(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle = {}, OptionalLong penWidth = {},
           OptionalLong lineColor = {}, OptionalLong fillColor = {});
// Circle of radius r in x units (a true circle in pixels whatever the y scale).
void drCircle(int hDC, double cx, double cy, double r, OptionalLong penStyle = {}, OptionalLong penWidth = {},
              OptionalLong lineColor = {});
// The device context's clip rectangle from now until it is released.
void clipBox(int hDC, double x1, double y1, double x2, double y2);
// Hatched in the fill colour (what lies beneath shows between the lines), then outlined.
void drBoxHatch(int hDC, double x1, double y1, double x2, double y2, OptionalLong penStyle = {},
                OptionalLong penWidth = {}, OptionalLong lineColor = {}, OptionalLong fillColor = {},
                OptionalLong hatchStyle = {});
// n rectangles (first[i], second[i], i = 0..n-1), each hatched and outlined, then all outlined again.
void flBoxes2(int hDC, int n, const std::vector<typDrawPoint>& first, const std::vector<typDrawPoint>& second,
              OptionalLong penStyle = {}, OptionalLong penWidth = {}, OptionalLong lineColor = {},
              OptionalLong fillColor = {}, OptionalLong hatchStyle = {});

// The mapping of user coordinates to device pixels of a registered device context's picture box,
// read once for a long drawing: the same arithmetic as userToDevice, which raises on a pixel
// beyond the Long range. Not valid for a handle that is not registered.
struct DeviceMapping {
  explicit DeviceMapping(int hDC);
  bool valid = false;
  double left = 0, top = 0, width = 1, height = 1, pixelWidth = 0, pixelHeight = 0;
  int x(double userX) const;
  int y(double userY) const;
};

// A line through many points on a registered device context, drawn with one pen in one call when
// it is finished or goes out of scope (so that what was collected before an error still shows).
// Points are in the user coordinates of the entry's picture box and go to the device's pixel grid
// as every shape's do. With a solid pen, the points that follow one another in one pixel column
// are drawn as one stroke from the lowest to the highest of them, joined to the columns before and
// after by their first and last point: the union of the segments, so the line paints the same
// pixels on the screen and covers the same area in a page file at any printed scale, with two
// segments per column however long the series. Dashed and dotted pens draw every segment as
// drLine does. A point that cannot be mapped is logged as drLine logs it, and the segments on
// either side of it are left out.
class SeriesLine {
 public:
  explicit SeriesLine(int hDC, OptionalLong penStyle = {}, OptionalLong penWidth = {}, OptionalLong lineColor = {});
  ~SeriesLine();
  SeriesLine(const SeriesLine&) = delete;
  SeriesLine& operator=(const SeriesLine&) = delete;

  // Starts a new piece of the line at (x, y).
  void moveTo(double x, double y);
  // The segment from the last point to (x, y); without a last point the line starts there.
  void lineTo(double x, double y);
  // Draws what was collected and starts afresh.
  void finish();
  // The pixel column a user x falls in, as the line maps its points; false when it has none.
  bool deviceColumn(double x, int& column) const;

 private:
  bool pixelOf(double value, bool alongX, int& pixel, bool quiet = false) const;
  void openColumn(QPoint p, double y);
  void closeColumn();
  void breakLine();
  void addSegment(QPoint a, QPoint b);

  int hDC_ = 0;
  bool active_ = false;  // registered, with a visible pen
  bool reduce_ = true;   // solid pens: each pixel column drawn as one stroke
  bool pageFile_ = false;
  int penStyle_ = 0, penWidth_ = 1, lineColor_ = 0;
  DeviceMapping mapping_;

  std::vector<QLine> segments_;  // what is drawn, segment by segment
  std::vector<QPoint> pixels_;   // single pixels where segments began and ended
  bool current_ = false;         // there is a last point to draw from
  QPoint last_;                  // that point (while a column is open: its first point)
  // The pixel column of the last point: the lowest, highest and last y in user units, mapped when
  // the column closes, and how many points followed its first.
  bool column_ = false;
  double lowY_ = 0, highY_ = 0, lastY_ = 0;
  int following_ = 0;
};

// Solid boxes of one colour, each filled and outlined in that colour as flBox draws it, collected
// and drawn when finished or out of scope. With a one-pixel pen a box paints every pixel from one
// corner to the other, so the boxes are drawn as the union they paint: per pixel column the spans
// they cover (one, when the boxes of a bar graph rise from the same base line), neighbouring
// columns of the same span as one rectangle. A wider pen draws each box with flBox.
class SeriesBoxes {
 public:
  SeriesBoxes(int hDC, OptionalLong penWidth, int colour);
  ~SeriesBoxes();
  SeriesBoxes(const SeriesBoxes&) = delete;
  SeriesBoxes& operator=(const SeriesBoxes&) = delete;

  // The box with opposite corners (x1, y1) and (x2, y2), in user coordinates.
  void box(double x1, double y1, double x2, double y2);
  // Draws what was collected and starts afresh.
  void finish();

 private:
  struct Span {
    int top = 0, bottom = 0;
  };
  int hDC_ = 0;
  OptionalLong penWidth_;
  int colour_ = 0;
  DeviceMapping mapping_;
  bool merge_ = false;                         // a one-pixel pen on a registered device context
  std::vector<std::pair<int, Span>> columns_;  // pixel column and the span a box covers there
};

// The workers: x and y hold points 1..n (element 0 unused).
void drawAPIcmn(int shape, bool solidFill, int hDC, int n, const std::vector<double>& x, const std::vector<double>& y,
                OptionalLong penStyle = {}, OptionalLong penWidth = {}, OptionalLong lineColor = {},
                OptionalLong fillColor = {}, OptionalLong hatchStyle = {});
void drawAPIcmn2(int shape, bool solidFill, int hDC, int n, const std::vector<double>& x, const std::vector<double>& y,
                 OptionalLong penStyle = {}, OptionalLong penWidth = {}, OptionalLong lineColor = {},
                 OptionalLong fillColor = {}, OptionalLong hatchStyle = {});
// first and second hold items 0..n-1.
void drawAPIcmn4(int shape, bool solidFill, int hDC, int n, const std::vector<typDrawPoint>& first,
                 const std::vector<typDrawPoint>& second, OptionalLong penStyle = {}, OptionalLong penWidth = {},
                 OptionalLong lineColor = {}, OptionalLong fillColor = {}, OptionalLong hatchStyle = {});

}  // namespace graph
