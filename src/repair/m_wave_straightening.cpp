/*
 * Straightens the M wave from top to top, lists its tops and valleys, and turns a KP range into
 * point indices. judgedPoints compares each point with its neighbours. Cal_補修形状_M波の直線化 then
 * carries the height of the last top, and a count from it, forward through the points, and the
 * height of the next top, and a count to it, backward, so each point between two tops can be
 * placed on the line joining them. rangeIndices limits the line or the lists to the repair-plan
 * range, and also backs set補修計画範囲情報. Arrays run from 1 with element 0 unused, and debug dumps
 * write the per-point records and the lists.
 */
#include "repair/m_wave_straightening.h"

#include "analysis/debug_dump.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <cmath>
#include <string>
#include <utility>

namespace repair {

namespace {

using core::kUnset;

// Serves as an infinite bound, so every KP compares the same way against an open side.
constexpr double kFar = 1e30;            // stands for a range side that is open
constexpr double kEqualHeight = 1e-9;    // neighbours closer than this are level
constexpr double kNoDifference = 1e-16;  // tops closer than this are of equal height
constexpr const char* kHeightFormat = "0.0000000000";

// The straightening's record of one point. Judgements are '=', '+', '-' or 0 where the
// neighbour does not exist.
struct typMWavePoint {
  char Down = 0;              // against the previous point
  char Up = 0;                // against the next point
  double TopHeight = kUnset;  // the point's height when it is a top
  int CountDown = -1;         // points since the last top before it; -1 when there is none
  int CountUp = -1;           // points to the next top after it; -1 when there is none
  double StartHeight = kUnset;
  double EndHeight = kUnset;
  double Difference = kUnset;
};

// Differences within kEqualHeight count as '=', so tiny noise does not make a top: 1.0 against
// 0.9999999995 gives '=', while 1.0 against 0.998 gives '+'.
char judge(double value, double neighbour) {
  const double diff = value - neighbour;
  if (std::abs(diff) < kEqualHeight) return '=';
  return diff > 0 ? '+' : '-';
}

// Vectors run from 1 with element 0 unused, so n points need n + 1 elements. A short vector or an
// n below 1 raises the subscript error before any indexing.
void checkInput(int n, const std::vector<double>& values) {
  if (n < 1 || values.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
}

// Judgements of every point against both neighbours (points 1..n).
std::vector<typMWavePoint> judgedPoints(int n, const std::vector<double>& v) {
  // Point 1 gets no Down and point n gets no Up, so neither end can ever be a peak or a valley.
  std::vector<typMWavePoint> w(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) w[i].Down = judge(v[i], v[i - 1]);
    if (i < n) w[i].Up = judge(v[i], v[i + 1]);
  }
  return w;
}

// A point level with either neighbour has '=' on that side, so a plateau never yields a top.
bool isPeak(const typMWavePoint& p) { return p.Down == '+' && p.Up == '+'; }
bool isValley(const typMWavePoint& p) { return p.Down == '-' && p.Up == '-'; }

// kpDirection 0 means the KP grows along the profile. Unset bounds become open, and the two bounds
// are swapped when needed so that from comes first along the profile. Each result is the index
// just before the first point whose KP reaches the bound, or n when no point reaches it.
void rangeIndices(int n, int kpDirection, double startKp, double pitch, double from, double to, int& iStart,
                  int& iEnd) {
  const bool increasing = kpDirection == 0;
  if (from == kUnset) from = increasing ? -kFar : kFar;
  if (to == kUnset) to = increasing ? kFar : -kFar;
  if (increasing ? from > to : from < to) std::swap(from, to);
  // The pitch is in metres and the KP in km, so the per-point KP step is pitch / 1000, negated
  // when the KP decreases; E is the KP of point n.
  const double d = increasing ? pitch / 1000 : -pitch / 1000;
  const double E = startKp + (n - 1) * d;
  // Bounds at or beyond the profile's start or end become open on that side.
  if (increasing) {
    if (from <= startKp) from = -kFar;
    if (to <= startKp) to = -kFar;
    if (E <= from) from = kFar;
    if (E <= to) to = kFar;
  } else {
    if (from >= startKp) from = kFar;
    if (to >= startKp) to = kFar;
    if (E >= from) from = -kFar;
    if (E >= to) to = -kFar;
  }
  const auto reached = [increasing](double bound, double kp) { return increasing ? bound <= kp : bound >= kp; };
  // The KP is accumulated point by point, as the positions of the points are counted.
  iStart = n;
  iEnd = n;
  bool startFound = false, endFound = false;
  double kp = startKp;
  // kp is advanced before the test, so at step i it is the KP of point i + 1, and the recorded
  // index is the point before the bound. Example: startKp 0, pitch 250 m, from 0.5 km. Step 1
  // gives kp 0.25, not reached; step 2 gives 0.5, reached, so iStart is 2, the point just before
  // point 3 at 0.5 km.
  for (int i = 1; i <= n - 1 && !(startFound && endFound); ++i) {
    kp += d;
    if (!startFound && reached(from, kp)) {
      iStart = i;
      startFound = true;
    }
    if (!endFound && reached(to, kp)) {
      iEnd = i;
      endFound = true;
    }
  }
}

// A count of -1 marks no top on that side and prints as an empty cell.
std::string countText(int count) { return count == -1 ? std::string() : std::to_string(count); }

// Writes one CSV row per point: both judgements, the top height, both counts, the start and end
// heights, their difference and the result value.
void writeStraighteningDump(int n, const std::vector<typMWavePoint>& w, const std::vector<double>& result) {
  analysis::DumpWriter dump("補修形状_M波の直線化.csv");
  dump.reserve(static_cast<std::size_t>(n) + 1);
  dump.line("M波, 判定(↓), 判定(↑), M波頂部, カウント(↓), カウント(↑), 始点高さ, 終点高さ, 高低差, 直線化（M'波）");
  const auto judgement = [](char c) { return c == 0 ? std::string() : std::string(1, c); };
  for (int i = 1; i <= n; ++i) {
    const typMWavePoint& p = w[i];
    dump.line(std::to_string(i) + ", " + judgement(p.Down) + "," + judgement(p.Up) + "," +
              core::uFormatD(p.TopHeight, kHeightFormat) + "," + countText(p.CountDown) + "," + countText(p.CountUp) +
              "," + core::uFormatD(p.StartHeight, kHeightFormat) + "," + core::uFormatD(p.EndHeight, kHeightFormat) +
              "," + core::uFormatD(p.Difference, kHeightFormat) + "," + core::uFormatD(result[i], kHeightFormat));
  }
  dump.write();
}

// Entry must have Index and Height. Rows run from 1 to count, skipping the placeholder at element
// 0.
template <class Entry>
void writeListDump(const std::string& fileName, int count, const std::vector<Entry>& entries) {
  analysis::DumpWriter dump(fileName);
  dump.line("No, Index, M波値");
  for (int k = 1; k <= count; ++k) {
    dump.line(std::to_string(k) + ", " + std::to_string(entries[k].Index) + "," +
              core::uFormatD(entries[k].Height, kHeightFormat));
  }
  dump.write();
}

// The straight line through (a, ya) and (b, yb) at point i.
double lineAt(int a, double ya, int b, double yb, int i) { return ya + (i - a) * (yb - ya) / (b - a); }

}  // namespace

// Any std::exception from rangeIndices shows the error box with this function's name and gives
// false.
bool set補修計画範囲情報(int n, int kpDirection, double startKp, double pitch, double fromKp, double toKp, int& iStart,
                         int& iEnd) {
  try {
    rangeIndices(n, kpDirection, startKp, pitch, fromKp, toKp, iStart, iEnd);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("set補修計画範囲情報");
    return false;
  }
}

bool Cal_補修形状_M波の直線化(int n, const std::vector<double>& m, core::typSeries& out, int rangeSwitch,
                              int kpDirection, double startKp, double pitch, double fromKp, double toKp) {
  try {
    // Validated before judging, so judgedPoints never reads past the end of m.
    checkInput(n, m);
    std::vector<typMWavePoint> w = judgedPoints(n, m);
    // Forward pass: a peak records its height and restarts the count at 0, and any other point
    // takes the previous point's start height and its count plus one. Point 1 is skipped and keeps
    // -1 and the unset height, so points before the first top carry no start.
    for (int i = 1; i <= n; ++i) {
      typMWavePoint& p = w[i];
      if (isPeak(p)) p.TopHeight = m[i];
      if (i == 1) continue;
      if (p.TopHeight != kUnset) {
        p.CountDown = 0;
        p.StartHeight = p.TopHeight;
      } else {
        p.CountDown = w[i - 1].CountDown == -1 ? -1 : w[i - 1].CountDown + 1;
        p.StartHeight = w[i - 1].StartHeight;
      }
    }
    // The backward pass runs after the forward one because it needs every TopHeight already set.
    // Point n keeps -1 and no end height, so points after the last top carry no end.
    for (int i = n - 1; i >= 1; --i) {
      typMWavePoint& p = w[i];
      if (p.TopHeight != kUnset) {
        p.CountUp = 0;
        p.EndHeight = p.TopHeight;
      } else {
        p.CountUp = w[i + 1].CountUp == -1 ? -1 : w[i + 1].CountUp + 1;
        p.EndHeight = w[i + 1].EndHeight;
      }
    }
    std::vector<double> line(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
      typMWavePoint& p = w[i];
      // The difference stays unset when either side has no top. At a top the start and end heights
      // are the same, so the difference is 0 and the line passes through the top.
      p.Difference = p.StartHeight == kUnset || p.EndHeight == kUnset ? kUnset : p.EndHeight - p.StartHeight;
      if (std::abs(p.Difference) < kNoDifference) {
        line[i] = p.StartHeight;  // a top, or a stretch between tops of equal height
      } else if (p.Difference == kUnset) {
        line[i] = m[i];  // before the first or after the last top
      } else {
        // Interpolates between the two tops by point count. Example: a top of height 2.0 three
        // points back (CountDown 3) and one of 4.0 one point on (CountUp 1) give 2.0 + 3 × 2.0 / 4
        // = 3.5.
        line[i] = p.StartHeight + p.CountDown * p.Difference / (p.CountDown + p.CountUp);
      }
    }

    // Range mode starts from a copy of M, so points outside the straightened stretches keep M. f
    // is searched up to n and may lie past iEnd, but whenever l is found, f is a top inside the
    // range no later than l.
    if (rangeSwitch != 0) {
      const bool startGiven = fromKp != kUnset;
      const bool endGiven = toKp != kUnset;
      int iStart = 1, iEnd = n;
      rangeIndices(n, kpDirection, startKp, pitch, fromKp, toKp, iStart, iEnd);
      std::vector<double> t(m.begin(), m.begin() + n + 1);
      int f = 0, l = 0;  // the first top after iStart and the last top strictly inside the range
      for (int j = iStart + 1; j <= n && f == 0; ++j) {
        if (w[j].TopHeight != kUnset) f = j;
      }
      for (int j = iEnd - 1; j > iStart && l == 0; --j) {
        if (w[j].TopHeight != kUnset) l = j;
      }
      if (iStart == iEnd) {
        // An empty range: no repair line.
      } else if (l == 0) {
        // No top inside the range: with both ends given the line joins them, otherwise M stays.
        if (startGiven && endGiven) {
          for (int i = iStart; i <= iEnd; ++i) t[i] = lineAt(iStart, m[iStart], iEnd, m[iEnd], i);
        }
      } else {
        // A given start joins the M value at iStart in a straight line to top f. An open start
        // takes M' from point 1 instead, and M' equals M up to the first top.
        if (startGiven) {
          for (int i = iStart; i <= f; ++i) t[i] = lineAt(iStart, m[iStart], f, m[f], i);
        } else {
          for (int i = 1; i <= f; ++i) t[i] = line[i];
        }
        for (int i = f + 1; i <= l - 1; ++i) t[i] = line[i];
        if (endGiven) {
          // A given end joins top l in a straight line to the M value at iEnd. An open end takes
          // M' through to point n.
          for (int i = l; i <= iEnd; ++i) t[i] = lineAt(l, m[l], iEnd, m[iEnd], i);
        } else {
          for (int i = l; i <= n; ++i) t[i] = line[i];
        }
      }
      // Element 0 was copied from m[0] and is reset to 0.
      t[0] = 0.0;
      line = std::move(t);
    }

    out.Values = std::move(line);
    core::setSeriesStatistics(n, out);
    if (analysis::debugDumpsOn()) writeStraighteningDump(n, w, out.Values);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_補修形状_M波の直線化");
    return false;
  }
}

bool Cal_補修形状_M波の山谷情報(int n, const std::vector<double>& wave, int kpDirection, double startKp, double pitch,
                                int rangeSwitch, double fromKp, double toKp, core::typRepairAux& aux) {
  try {
    // The lists are emptied first, so a failure below leaves aux holding only the placeholder
    // entries and zero counts.
    aux.PointCount = 0;
    aux.Points.assign(1, {});
    aux.ValleyCount = 0;
    aux.Valleys.assign(1, {});
    checkInput(n, wave);
    const std::vector<typMWavePoint> w = judgedPoints(n, wave);
    std::vector<core::typPeakPoint> peaks(1);
    std::vector<core::typValleyPoint> valleys(1);
    for (int i = 1; i <= n; ++i) {
      if (isPeak(w[i])) {
        peaks.push_back({i, wave[i], 0, 0});
      } else if (isValley(w[i]) && peaks.size() > 1) {
        valleys.push_back({i, wave[i], 0.0, kUnset});
      }
    }
    // Only the final valley is checked against the final top, and it is dropped when it comes
    // later.
    if (peaks.size() > 1 && valleys.size() > 1 && valleys.back().Index > peaks.back().Index) valleys.pop_back();

    if (rangeSwitch != 0) {
      int iStart = 1, iEnd = n;
      rangeIndices(n, kpDirection, startKp, pitch, fromKp, toKp, iStart, iEnd);
      if (iStart == iEnd) {
        peaks.resize(1);
        valleys.resize(1);
      } else {
        // The new top list is framed by the range's own start and end points, so it always holds
        // at least two entries besides the placeholder.
        std::vector<core::typPeakPoint> inRange(1);
        inRange.push_back({iStart, wave[iStart], 0, 0});
        for (std::size_t k = 1; k < peaks.size(); ++k) {
          if (peaks[k].Index > iStart && peaks[k].Index < iEnd) inRange.push_back(peaks[k]);
        }
        inRange.push_back({iEnd, wave[iEnd], 0, 0});
        // Valleys strictly between the second and the last-but-one entry of the new list.
        const int from = inRange[2].Index;
        const int to = inRange[inRange.size() - 2].Index;
        std::vector<core::typValleyPoint> kept(1);
        for (std::size_t k = 1; k < valleys.size(); ++k) {
          if (valleys[k].Index > from && valleys[k].Index < to) kept.push_back(valleys[k]);
        }
        peaks = std::move(inRange);
        valleys = std::move(kept);
      }
    }

    // The counts leave out the placeholder at element 0.
    aux.PointCount = static_cast<int>(peaks.size()) - 1;
    aux.Points = std::move(peaks);
    aux.ValleyCount = static_cast<int>(valleys.size()) - 1;
    aux.Valleys = std::move(valleys);
    if (analysis::debugDumpsOn()) {
      writeListDump("補修形状_M波の直線化_山情報.csv", aux.PointCount, aux.Points);
      writeListDump("補修形状_M波の直線化_谷情報.csv", aux.ValleyCount, aux.Valleys);
    }
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_補修形状_M波の山谷情報");
    return false;
  }
}

}  // namespace repair
