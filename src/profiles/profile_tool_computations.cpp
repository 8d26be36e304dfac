/*
 * These are the computations behind the profile tools: reversing, shifting heights, merging onto a
 * base and cutting out a KP range. ToolGeometry is derived from a header and gives each sample its
 * KP, so positions and KPs convert both ways. Elevations are 1-based with element 0 unused, and so
 * are the point vectors built here. The functions that rewrite a header also rewrite its StartKP,
 * NumSamples or Elevations so that the kept points keep their KPs.
 */
#include "profiles/profile_tool_computations.h"

#include "core/checked_math.h"
#include "core/text_routines.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace profiles {
namespace {

// Whether `value` lies within a thousandth of a whole number, which `whole` receives.
bool isWhole(double value, double& whole) {
  whole = std::nearbyint(value);
  // Example: 0.0025 * 1e9 gives 2500000.0000003, whole = 2500000 and the result is true.
  return std::fabs(value - whole) < 1e-3;
}

// The KP `micrometres` (when `wholeDistance`) or `kilometres` from `startKP`: added as whole
// micrometres while the sum stays an exact double, else as kilometres.
double kpAt(double startKP, bool wholeDistance, double micrometres, double kilometres) {
  // 9e15 lies just below 2^53 (about 9.007e15), so a sum of magnitudes under it stays exact.
  constexpr double kExactWhole = 9.0e15;  // whole numbers below 2^53 add exactly
  double start = 0.0;
  // Example: startKP 1.5 and 0.25 km become 1.5e9 and 2.5e8, whose exact sum divided by 1e9 gives
  // 1.75 without the drift of adding 0.25 directly.
  if (wholeDistance && isWhole(startKP * 1e9, start) && std::fabs(start) + std::fabs(micrometres) < kExactWhole)
    return (start + micrometres) / 1e9;
  return startKP + kilometres;
}

// Elevations 1..n must exist before a tool reads them.
void checkElevations(const core::typERDHeader& header) {
  // Indices 0..NumSamples must exist, so the size must be at least NumSamples + 1; long long keeps
  // that sum from overflowing at INT_MAX.
  if (header.NumSamples < 0 || static_cast<long long>(header.Elevations.size()) < header.NumSamples + 1LL)
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
}

}  // namespace

double kpAtDistance(double startKP, int sign, double kilometres) {
  double micrometres = 0.0;
  // The sign is applied after the whole-number test, so both branches of kpAt move in the same
  // direction.
  const bool whole = isWhole(kilometres * 1e9, micrometres);
  return kpAt(startKP, whole, micrometres * sign, kilometres * sign);
}

double ToolGeometry::kpOf(double points) const {
  double stepMicrometres = 0.0;
  // The whole step per point times the point count stays whole, so point k's KP is computed from
  // s0 in one sum rather than accumulated.
  const bool whole = isWhole(pitch * 1e9, stepMicrometres);
  return kpAt(s0, whole, points * stepMicrometres * sign, points * pitch * sign);
}

ToolGeometry toolGeometry(const core::typERDHeader& header) {
  ToolGeometry g;
  g.n = header.NumSamples;
  g.pitch = header.Step / 1000.0;
  g.s0 = core::uUnset2Zero(header.StartKP);
  // KPDirection 0 means KPs rise along the samples; any other value means they fall.
  g.sign = header.KPDirection == 0 ? 1 : -1;
  return g;
}

std::string kpRangeText(double a, double b) {
  // The smaller KP is written first, whichever argument holds it.
  return "KP " + core::uFormatTrimZero(std::min(a, b)) + " ～ " + core::uFormatTrimZero(std::max(a, b));
}

int firstPointReaching(const ToolGeometry& g, double kp) {
  if (g.n < 1) return 0;
  const auto reaches = [&g, kp](int i) {
    const double cur = g.kpOf(i - 1);
    return g.sign > 0 ? core::uGreaterEqual(cur, kp) : core::uLessEqual(cur, kp);
  };
  // The KPs of the points are monotonic along the profile: start from the estimate and move to the
  // first point that reaches kp.
  const double estimate = std::ceil((kp - g.s0) * g.sign / g.pitch) + 1.0;
  // An infinite or NaN estimate, such as a zero pitch gives, starts the walk at point 1.
  int i = std::isfinite(estimate) ? static_cast<int>(std::clamp(estimate, 1.0, static_cast<double>(g.n))) : 1;
  while (i > 1 && reaches(i - 1)) --i;
  while (i <= g.n && !reaches(i)) ++i;
  // 0 when no point reaches kp.
  return i <= g.n ? i : 0;
}

// ---- Start/end reversal

void reverseProfile(core::typERDHeader& header) {
  checkElevations(header);
  const ToolGeometry g = toolGeometry(header);
  // Only samples 1..n are reversed; element 0 stays in place.
  std::reverse(header.Elevations.begin() + 1, header.Elevations.begin() + 1 + g.n);
  header.KPDirection = header.KPDirection == 0 ? 1 : 0;
  // The new first sample was the old last one, so taking the old last KP as the start leaves every
  // sample at its KP.
  header.StartKP = g.lastKP();
}

// ---- Height shift

int heightShiftReference(const core::typERDHeader& header, ShiftMode mode, double kp) {
  const ToolGeometry g = toolGeometry(header);
  if (g.n < 1) return 0;
  if (mode == ShiftMode::Start) return 1;
  if (mode == ShiftMode::End) return g.n;
  const double end = g.lastKP();
  // This is plain comparison between s0 and the last KP, in the direction of the profile.
  const bool inside = g.sign > 0 ? end >= kp && kp >= g.s0 : end <= kp && kp <= g.s0;
  if (!inside) return 0;
  const int i = firstPointReaching(g, kp);
  // -1 separates a KP inside the range that no point reaches under the tolerant comparisons from
  // one outside the range, which returns 0.
  return i > 0 ? i : -1;
}

void shiftHeights(core::typERDHeader& header, int reference, double height) {
  checkElevations(header);
  const ToolGeometry g = toolGeometry(header);
  if (reference < 1 || reference > g.n) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  // Every sample moves by the same delta, so the reference sample ends exactly at height.
  const double delta = height - header.Elevations[static_cast<size_t>(reference)];
  for (int j = 1; j <= g.n; ++j) header.Elevations[static_cast<size_t>(j)] += delta;
  // StartKP is rewritten with g.s0, the uUnset2Zero form of the old value.
  header.StartKP = g.s0;
}

std::string heightShiftSuffix(ShiftMode mode, double kp, double height) {
  std::string where = mode == ShiftMode::Start ? "始点"
                      : mode == ShiftMode::End ? "終点"
                                               : "KP" + core::uFormatTrimZero(kp);
  return "_" + where + "H" + core::uFormatTrimZero(height) + "調整";
}

// ---- Merge onto a base

std::vector<MergePoint> profilePoints(const core::typERDHeader& header) {
  checkElevations(header);
  const ToolGeometry g = toolGeometry(header);
  // Element 0 is left default so that point i matches sample i, at KP kpOf(i - 1).
  std::vector<MergePoint> points(static_cast<size_t>(g.n) + 1);
  for (int i = 1; i <= g.n; ++i)
    points[static_cast<size_t>(i)] = {g.kpOf(i - 1), header.Elevations[static_cast<size_t>(i)]};
  return points;
}

BaseProblem prepareBase(std::vector<MergePoint> points, MergeBase& base, double& sameKP) {
  // Element 0 is dropped before sorting and a blank one reinserted after, so only points 1..count
  // are ordered; stable_sort keeps equal KPs in input order.
  if (!points.empty()) points.erase(points.begin());
  std::stable_sort(points.begin(), points.end(), [](const MergePoint& l, const MergePoint& r) { return l.x < r.x; });
  points.insert(points.begin(), MergePoint{});
  base.points = std::move(points);
  if (base.count() < 2) return BaseProblem::TooFewPoints;
  for (int i = 1; i < base.count(); ++i) {
    // Equal neighbouring KPs would make a segment's slope a division by zero, so the first such KP
    // is reported in sameKP.
    if (base.points[static_cast<size_t>(i)].x == base.points[static_cast<size_t>(i) + 1].x) {
      sameKP = base.points[static_cast<size_t>(i)].x;
      return BaseProblem::SameKP;
    }
  }
  return BaseProblem::None;
}

// Each target point gets the base line's height at its KP plus its own distance from the chord
// through its span's ends. Example: base (0,0) to (10,10) and target (2,5), (4,7), (6,5): the
// chord is y = 5, so the outputs are 2, 4 + 2 = 6, and 6.
std::vector<double> mergeRising(const std::vector<MergePoint>& T, const MergeBase& base) {
  const std::vector<MergePoint>& B = base.points;
  const int nT = static_cast<int>(T.size()) - 1;
  const int nB = base.count();
  std::vector<double> out(static_cast<size_t>(std::max(nT, 0)) + 1, 0.0);
  if (nT < 1) return out;
  if (nB < 2) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  const auto t = [&T](int i) -> const MergePoint& { return T[static_cast<size_t>(i)]; };
  const auto b = [&B](int i) -> const MergePoint& { return B[static_cast<size_t>(i)]; };

  // Lays target points p..q on segment i: both ends land on the segment, the points between keep
  // their distance from the chord through the two ends.
  const auto span = [&](int p, int q, int i) {
    const double slope = core::checkedDiv(b(i + 1).y - b(i).y, b(i + 1).x - b(i).x);
    const double intercept = b(i).y - slope * b(i).x;
    if (p == q) {
      out[static_cast<size_t>(p)] = slope * t(p).x + intercept;
      return;
    }
    const double d = core::checkedDiv(t(q).y - t(p).y, t(q).x - t(p).x);
    const double c = t(p).y - d * t(p).x;
    for (int j = p; j <= q; ++j)
      out[static_cast<size_t>(j)] = (t(j).y - (d * t(j).x + c)) + (slope * t(j).x + intercept);
  };
  // The first target point from `start` on at or beyond KP x; nT + 1 when there is none.
  const auto firstAtOrBeyond = [&](int start, double x) {
    int r = start;
    while (r <= nT && !(t(r).x >= x)) ++r;
    return r;
  };

  int p = 1;
  int q = 1;
  // A target starting before the base puts its points up to the first at or beyond the base's
  // first KP onto segment 1, extended backwards.
  const bool leadIn = t(1).x < b(1).x;
  if (leadIn) {
    q = std::min(firstAtOrBeyond(2, b(1).x), nT);
    span(p, q, 1);
    p = q;
  }
  // If the lead-in span already reached the last target point, the segment walk is skipped.
  if (q < nT || !leadIn) {
    for (int i = 1; i <= nB - 1; ++i) {
      // This skips segments that start beyond point p.
      if (!(t(p).x >= b(i).x)) continue;
      if (b(i + 1).x <= t(p).x) {
        // The segment ends at or before point p: a later segment holds it, or beyond the base's
        // end the last segment takes every remaining point.
        if (i < nB - 1) continue;
        span(p, nT, i);
        p = q = nT;
        break;
      }
      // Point q ends this span and starts the next one, which overwrites its value.
      q = std::min(firstAtOrBeyond(p + 1, b(i + 1).x), nT);
      span(p, q, i);
      p = q;
    }
  }
  // Points left after the walk ride the last segment, extended.
  if (q < nT) span(p, nT, nB - 1);
  return out;
}

void mergeProfile(core::typERDHeader& header, const MergeBase& base) {
  const ToolGeometry g = toolGeometry(header);
  std::vector<MergePoint> target = profilePoints(header);
  // mergeRising needs rising KPs, so a falling profile is reversed around the call and its output
  // reversed back.
  if (g.sign < 0) std::reverse(target.begin() + 1, target.end());
  std::vector<double> out = mergeRising(target, base);
  if (g.sign < 0) std::reverse(out.begin() + 1, out.end());
  std::copy(out.begin() + 1, out.end(), header.Elevations.begin() + 1);
  header.StartKP = g.s0;
}

CsvBaseResult parseBaseCsv(const std::vector<std::string>& lines, bool heading, double distanceFactor,
                           double heightFactor) {
  CsvBaseResult result;
  // The empty element 0 keeps the points 1-based, as prepareBase expects.
  result.points.resize(1);
  std::vector<std::string> fields;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (heading && k == 0) continue;
    if (core::Trim(lines[k]).empty()) continue;
    int count = 0;
    core::uToken(lines[k], ",", fields, count);
    const std::optional<double> x = count >= 2 ? core::parseNumber(fields[0]) : std::nullopt;
    const std::optional<double> y = count >= 2 ? core::parseNumber(fields[1]) : std::nullopt;
    if (!x || !y) {
      // badLine is the 1-based index in lines of the first line without two numbers; the points
      // read before it stay in result.
      result.badLine = static_cast<int>(k) + 1;
      return result;
    }
    result.points.push_back({*x * distanceFactor, *y * heightFactor});
  }
  return result;
}

// Any index other than 0 or 1 takes the last factor in both functions.
double distanceFactor(int unitIndex) { return unitIndex == 0 ? 1.0 : unitIndex == 1 ? 0.001 : 0.000001; }
double heightFactor(int unitIndex) { return unitIndex == 0 ? 1000000.0 : unitIndex == 1 ? 1000.0 : 1.0; }

// ---- Cut-out

CutSearch findCutRange(const core::typERDHeader& header, double kA, double kB, CutRange& range) {
  const ToolGeometry g = toolGeometry(header);
  const double e = g.lastKP();
  const bool rising = g.sign > 0;
  // After the swap kA comes first along the profile, for either direction.
  if (rising ? kA > kB : kA < kB) std::swap(kA, kB);
  const auto atOrBefore = [rising](double x, double y) {  // x lies at or before y along the profile
    return rising ? core::uLessEqual(x, y) : core::uGreaterEqual(x, y);
  };
  // The stretch must share a stretch with the profile; a stretch of one point (kA = kB), or a profile
  // of one sample, has none to share, so there meeting at a point is enough.
  const bool onePoint = atOrBefore(kB, kA) || g.n == 1;
  // Except for a single point, a stretch that only touches the profile at one end counts as
  // outside.
  if (onePoint ? !atOrBefore(kA, e) || !atOrBefore(g.s0, kB) : atOrBefore(e, kA) || atOrBefore(kB, g.s0))
    return CutSearch::Outside;

  bool notReached = false;
  // The point at or beyond kp when it lies on the profile, else minus the count of points missing
  // between kp and the profile's end `from`.
  const auto endPoint = [&](double kp, double from) {
    if (atOrBefore(g.s0, kp) && atOrBefore(kp, e)) {
      const int i = firstPointReaching(g, kp);
      if (i == 0) notReached = true;
      return i;
    }
    // This returns minus the count of points missing between kp and the profile's end. Example: s0
    // = 10, pitch 0.5 and kA = 9 give 2 pitches, negated and passed through core::toLong with a
    // 1e-9 nudge.
    return core::toLong(-std::fabs(from - kp) / g.pitch + 0.000000001);
  };
  range.kA = kA;
  range.kB = kB;
  range.i1 = endPoint(kA, g.s0);
  range.i2 = endPoint(kB, e);
  if (notReached) return CutSearch::NotReached;
  range.a = range.i1 >= 1 ? range.i1 : 1;
  range.b = range.i2 >= 1 ? range.i2 : g.n;
  range.lead = range.i1 < 0 ? -range.i1 : 0;
  // lead and trail count the points missing before the first and after the last sample; a and b
  // bound the samples that exist.
  range.trail = range.i2 < 0 ? -range.i2 : 0;
  return CutSearch::Found;
}

// This continues the profile past one end by point reflection. Example: samples 1, 2, 4, before =
// true, count 2: the pivot is 1, giving 1 - (2 - 1) = 0 and 1 - (4 - 1) = -2. When the samples run
// out, the pivot moves to the far end, the sign flips and the walk turns back.
std::vector<double> foldValues(const std::vector<double>& src, int n, int count, bool before) {
  std::vector<double> values;
  if (count <= 0 || n < 1) return values;
  values.reserve(static_cast<size_t>(count));
  const auto at = [&src](int i) { return src[static_cast<size_t>(i)]; };
  if (n == 1) {
    // A single sample has nothing to reflect, so it is repeated.
    values.assign(static_cast<size_t>(count), at(1));
    return values;
  }
  double pivot = before ? at(1) : at(n);
  double base = pivot;
  double s = -1.0;
  bool forward = true;
  for (;;) {
    for (int i = 1; i <= n - 1; ++i) {
      const double x = before == forward ? at(i + 1) : at(n - i);
      values.push_back((x - pivot) * s + base);
      if (static_cast<int>(values.size()) == count) return values;
    }
    pivot = before == forward ? at(n) : at(1);
    s = -s;
    forward = !forward;
    base = values.back();
  }
}

std::string cutOutProfile(core::typERDHeader& header, const CutRange& range, FillMode fill) {
  checkElevations(header);
  const ToolGeometry g = toolGeometry(header);
  const std::vector<double>& src = header.Elevations;
  const bool complete = range.lead == 0 && range.trail == 0;
  const int lead = complete || fill == FillMode::None ? 0 : range.lead;
  // Filling happens only when the range is incomplete and fill is not None; otherwise only samples
  // a..b remain.
  const int trail = complete || fill == FillMode::None ? 0 : range.trail;
  const long long kept = range.b - range.a + 1LL;
  const long long total = lead + kept + trail;
  // NumSamples is an int, so a filled length above INT_MAX is refused before allocating.
  if (total > INT_MAX) core::raise(core::ErrorNumber::Overflow);

  std::vector<double> values(static_cast<size_t>(total) + 1, 0.0);
  std::copy(src.begin() + range.a, src.begin() + range.b + 1, values.begin() + 1 + lead);
  std::string suffix;
  if (lead > 0 || trail > 0) {
    // The slots are already zero from the vector's construction.
    if (fill == FillMode::Zero) {
      suffix = "(ゼロ埋め)";
    } else if (fill == FillMode::EndValue) {
      std::fill(values.begin() + 1, values.begin() + 1 + lead, src[1]);
      std::fill(values.end() - trail, values.end(), src[static_cast<size_t>(g.n)]);
      suffix = "(始終値埋め)";
    } else {
      const std::vector<double> before = foldValues(src, g.n, lead, true);
      // foldValues lists values outward from sample 1, so they are stored in reverse and the
      // nearest one sits next to the first kept sample.
      for (int k = 0; k < lead; ++k) values[static_cast<size_t>(lead - k)] = before[static_cast<size_t>(k)];
      const std::vector<double> after = foldValues(src, g.n, trail, false);
      std::copy(after.begin(), after.end(), values.end() - trail);
      suffix = "(反転折返し)";
    }
  }
  // The KP of the new first point: the first kept point, moved back by the filled points.
  header.StartKP = g.kpOf((range.a - 1) - lead);
  header.Elevations = std::move(values);
  header.NumSamples = static_cast<int>(total);
  return suffix;
}

CutRequest kpRequest(double kA, double kB) {
  return {kA, kB, "_KP始点" + core::uFormatTrimZero(kA) + "_終点" + core::uFormatTrimZero(kB) + "切出し"};
}

CutRequest pointRequest(const ToolGeometry& g, bool fromEnd, double p, double c) {
  // Counts are floored, and p is 1-based from the chosen end.
  p = std::floor(p);
  c = std::floor(c);
  CutRequest r;
  if (!fromEnd) {
    r.kA = g.kpOf(p - 1);
    r.kB = g.kpOf(p + c - 2);
  } else {
    // Example: n = 10, p = 1 and c = 3 from the end give kB at point 10, kpOf(9), and kA at point
    // 8, kpOf(7).
    r.kB = g.kpOf(g.n - p);
    r.kA = g.kpOf(g.n - p - c + 1);
  }
  r.namePart = std::string("_") + (fromEnd ? "終点" : "始点") + core::uFormatTrimZero(p) + "_" +
               core::uFormatTrimZero(c) + "個切出し";
  return r;
}

CutRequest lengthRequest(const ToolGeometry& g, bool fromEnd, double p, double l, double factor,
                         const std::string& unitText) {
  const double d1 = p * factor;
  // The distances p and p + l are scaled by factor, then measured from s0 along the direction or
  // back from the last KP.
  const double d2 = (p + l) * factor;
  CutRequest r;
  if (!fromEnd) {
    r.kA = kpAtDistance(g.s0, g.sign, d1);
    r.kB = kpAtDistance(g.s0, g.sign, d2);
  } else {
    const double e = g.lastKP();
    r.kB = kpAtDistance(e, -g.sign, d1);
    r.kA = kpAtDistance(e, -g.sign, d2);
  }
  r.namePart = std::string("_") + (fromEnd ? "終点" : "始点") + core::uFormatTrimZero(p) + unitText + "_" +
               core::uFormatTrimZero(l) + unitText + "切出し";
  return r;
}

}  // namespace profiles
