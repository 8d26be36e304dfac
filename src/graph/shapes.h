#pragma once
// Lines, rectangles, hatched boxes, circles and clip rectangles on a registered device context,
// in the user coordinates of its picture box. An attribute not given comes from the picture box
// (DrawStyle, DrawWidth, ForeColor, FillColor). Pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 invisible, 6 solid inside the frame; hatch styles: 0 horizontal, 1 vertical,
// 2 forward diagonal, 3 backward diagonal (rising to the right), 4 cross, 5 diagonal cross.
// Nothing is drawn on a handle that is not registered; other errors are logged ("DRAWwithAPI").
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
