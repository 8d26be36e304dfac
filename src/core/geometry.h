#pragma once
// Plane geometry and the base-10 logarithm of the drawing code: an overflow-safe distance, line
// clipping, rectangle overlap and point-in-rectangle tests. Coordinates are in the caller's units.

namespace core {

// Distance between two points without forming the squares (no overflow for huge coordinates).
// An error is logged (module "mathLib") and gives 0.
double mlDistPointToPoint(double x1, double y1, double x2, double y2);

// Out-code of a point against a clip rectangle: 1 left of xmin, 2 right of xmax, plus 4 below ymin,
// 8 above ymax; 0 inside or on an edge.
int mlOutCode(double xmin, double xmax, double ymin, double ymax, double x, double y);

// Cohen-Sutherland clipping of the segment to xmin..xmax by ymin..ymax (xmin <= xmax,
// ymin <= ymax). 1 when part of it is inside (the coordinates then hold that part), 0 when none is;
// a rejected segment may have one end moved already.
int mlClipLine(double xmin, double ymin, double xmax, double ymax, double& x1, double& y1, double& x2, double& y2);

// True when the point lies inside the rectangle or on its edge; corners in any order.
bool mlPointInRect(double x, double y, double x1, double y1, double x2, double y2);

// True when a corner of either rectangle lies in the other (touching counts; a cross does not).
bool mlRectOverlap(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2);

// ln(x) / ln(10); x <= 0 raises an invalid procedure call.
double Log10(double x);

}  // namespace core
