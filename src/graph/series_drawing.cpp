#include "graph/series_drawing.h"

#include "core/geometry.h"
#include "graph/shapes.h"

#include <algorithm>
#include <cmath>

namespace graph {
namespace {

// The series' segments cut at the placement's rectangle, joined into one SeriesLine.
class SeriesDrawing {
 public:
  SeriesDrawing(int dc, const typGraphSeries& one, const SeriesPlacement& place)
      : p_(place), one_(one), line_(dc, 0, one.LineWidth, one.LineColor) {}

  void draw() {
    const int last = one_.lastPoint();
    if (last < 2) return;
    double x1 = position(1), y1 = one_.pointY(1);
    bool inside1 = inside(x1, y1);
    bool joined = false;  // the line ends at point j - 1, uncut
    int plainUntil = 1;   // points up to here go one by one (a run found there could not be skipped)
    for (int j = 2; j <= last;) {
      if (joined && inside1 && j > plainUntil) {
        int failedAt = 0;
        const int k = sameColumnRun(j - 1, last, failedAt);
        if (k > j - 1) {
          x1 = position(k);
          y1 = one_.pointY(k);
          j = k + 1;
          continue;
        }
        plainUntil = failedAt;
      }
      const double x2 = position(j), y2 = one_.pointY(j);
      const bool inside2 = inside(x2, y2);
      if (inside1 && inside2) {
        if (!joined) line_.moveTo(mapX(x1), mapY(y1));
        line_.lineTo(mapX(x2), mapY(y2));
        joined = true;
      } else {
        double a = x1, b = y1, c = x2, d = y2;
        joined = core::mlClipLine(p_.clipX1, p_.clipY1, p_.clipX2, p_.clipY2, a, b, c, d) != 0;
        if (joined) {
          line_.moveTo(mapX(a), mapY(b));
          line_.lineTo(mapX(c), mapY(d));
          joined = inside2;
        }
      }
      x1 = x2;
      y1 = y2;
      inside1 = inside2;
      ++j;
    }
  }

 private:
  // Point i's x along the axis.
  double position(int i) const { return p_.origin + p_.direction * one_.pointX(i) / p_.divisor; }
  double mapX(double x) const { return p_.atX + (x - p_.fromX) * p_.scaleX; }
  double mapY(double y) const { return p_.atY + (y - p_.fromY) * p_.scaleY; }
  // Inside the rectangle, as the clipping routine's out-code 0 decides it.
  bool inside(double x, double y) const { return !(x < p_.clipX1 || x > p_.clipX2 || y < p_.clipY1 || y > p_.clipY2); }
  bool column(int i, int& px) const { return line_.deviceColumn(mapX(position(i)), px); }

  // Long series put many points into one pixel column. From point s (inside, where the line
  // ends), finds the last point k of the same column and draws only the lowest, the highest and
  // the last of s + 1 .. k: the line reduces every column to these anyway. The columns are found
  // by halving, which holds because x runs one way; the points in between are checked for that and
  // for lying inside the axis rectangle, else nothing is skipped (k = s) and failedAt tells how far
  // the points go one by one. Returns k.
  int sameColumnRun(int s, int last, int& failedAt) {
    failedAt = s;
    int c = 0, probe = 0;
    if (!column(s, c)) return s;
    int lo = s, hi = last + 1, step = 1;
    while (s + step <= last) {
      if (!column(s + step, probe)) return s;
      if (probe != c) {
        hi = s + step;
        break;
      }
      lo = s + step;
      step *= 2;
    }
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      if (!column(mid, probe)) return s;
      (probe == c ? lo : hi) = mid;
    }
    const int k = lo;
    if (k == s) return s;
    if (!inside(position(k), one_.pointY(k))) {
      failedAt = k;
      return s;
    }
    // Points read from evenly spaced values run one way by their making; others are checked.
    const bool evenlySpaced = one_.Values != nullptr;
    int low = s + 1, high = s + 1, way = 0;
    double lowY = one_.pointY(low), highY = lowY;
    for (int i = s + 1; i <= k; ++i) {
      const double y = one_.pointY(i);
      if (!(y >= p_.clipY1 && y <= p_.clipY2)) {
        failedAt = i;
        return s;
      }
      if (!evenlySpaced) {
        const double dx = one_.pointX(i) - one_.pointX(i - 1);
        const int thisWay = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        if (std::isnan(dx) || (way != 0 && thisWay != 0 && thisWay != way)) {
          failedAt = i;
          return s;
        }
        if (thisWay != 0) way = thisWay;
      }
      if (y < lowY) {
        lowY = y;
        low = i;
      }
      if (y > highY) {
        highY = y;
        high = i;
      }
    }
    int picked[3] = {low, high, k};
    std::sort(picked, picked + 3);
    for (int n = 0; n < 3; ++n)
      if (n == 0 || picked[n] != picked[n - 1]) line_.lineTo(mapX(position(picked[n])), mapY(one_.pointY(picked[n])));
    return k;
  }

  const SeriesPlacement& p_;
  const typGraphSeries& one_;
  SeriesLine line_;
};

}  // namespace

void drawSeriesLine(int hDC, const typGraphSeries& series, const SeriesPlacement& placement) {
  SeriesDrawing(hDC, series, placement).draw();
}

}  // namespace graph
