#include "core/geometry.h"

#include "core/checked_math.h"
#include "core/logs.h"

#include <cmath>
#include <utility>

namespace core {
namespace {

// Square root of p^2 + q^2 by three rounds of the cubically converging iteration that never forms
// the squares (p >= q >= 0).
double pythagoras(double p, double q) {
  if (p < q) std::swap(p, q);
  if (q > 0) {
    for (int i = 0; i < 3; ++i) {
      const double r = (q / p) * (q / p);
      const double s = r / (4 + r);
      p = p + 2 * p * s;
      q = q * s;
    }
  }
  return p;
}

// y1 + (y2 - y1) * (e - x1) / (x2 - x1): the other coordinate where the segment meets the edge e.
// When a difference overflows (ends near the limits of a Double) it is taken on halved values.
double crossing(double x1, double y1, double x2, double y2, double e) {
  const double value = y1 + (y2 - y1) * (e - x1) / (x2 - x1);
  if (std::isfinite(value)) return value;
  const double t = (e / 2 - x1 / 2) / (x2 / 2 - x1 / 2);
  return y1 * (1 - t) + y2 * t;
}

}  // namespace

double mlDistPointToPoint(double x1, double y1, double x2, double y2) {
  try {
    // A difference beyond the largest Double is a distance beyond it too: Overflow, logged below.
    return checked(pythagoras(checked(std::abs(x2 - x1)), checked(std::abs(y2 - y1))));
  } catch (const std::exception&) {
    ErrLogWrite("mathLib", "mlDistPointToPoint");
    return 0.0;
  }
}

int mlOutCode(double xmin, double xmax, double ymin, double ymax, double x, double y) {
  int code = 0;
  if (x < xmin) code = 1;
  if (x > xmax) code = 2;
  if (y < ymin) code += 4;
  if (y > ymax) code += 8;
  return code;
}

int mlClipLine(double xmin, double ymin, double xmax, double ymax, double& x1, double& y1, double& x2, double& y2) {
  int c1 = mlOutCode(xmin, xmax, ymin, ymax, x1, y1);
  int c2 = mlOutCode(xmin, xmax, ymin, ymax, x2, y2);
  // Each pass puts one end on an edge; four passes per end are the most a segment can need.
  for (int pass = 0; pass < 16; ++pass) {
    if (c1 == 0 && c2 == 0) return 1;
    if ((c1 & c2) != 0) return 0;
    const bool first = c1 != 0;
    const int c = first ? c1 : c2;
    double x, y;
    if (x1 == x2) {
      x = x1;
      y = (c & 4) ? ymin : ymax;
    } else if (c & 1) {
      x = xmin;
      y = crossing(x1, y1, x2, y2, xmin);
    } else if (c & 2) {
      x = xmax;
      y = crossing(x1, y1, x2, y2, xmax);
    } else if (c & 4) {
      x = crossing(y1, x1, y2, x2, ymin);
      y = ymin;
    } else {
      x = crossing(y1, x1, y2, x2, ymax);
      y = ymax;
    }
    if (first) {
      x1 = x;
      y1 = y;
      c1 = mlOutCode(xmin, xmax, ymin, ymax, x1, y1);
    } else {
      x2 = x;
      y2 = y;
      c2 = mlOutCode(xmin, xmax, ymin, ymax, x2, y2);
    }
  }
  return 0;
}

bool mlPointInRect(double x, double y, double x1, double y1, double x2, double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool mlRectOverlap(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2) {
  return mlPointInRect(bx1, by1, ax1, ay1, ax2, ay2) || mlPointInRect(bx2, by1, ax1, ay1, ax2, ay2) ||
         mlPointInRect(bx2, by2, ax1, ay1, ax2, ay2) || mlPointInRect(bx1, by2, ax1, ay1, ax2, ay2) ||
         mlPointInRect(ax1, ay1, bx1, by1, bx2, by2) || mlPointInRect(ax2, ay1, bx1, by1, bx2, by2) ||
         mlPointInRect(ax2, ay2, bx1, by1, bx2, by2) || mlPointInRect(ax1, ay2, bx1, by1, bx2, by2);
}

double Log10(double x) { return checkedLog(x) / std::log(10.0); }

}  // namespace core
