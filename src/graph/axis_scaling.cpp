/*
 * Computes axis tick lists and number labels for the graphs. autoScaleAxis picks a round step (1,
 * 2, 2.5 or 5 times a power of ten) for the requested divisions and walks from a multiple of it at
 * or below the minimum to one at or above the maximum. GetAxisTicks orders each axis's range,
 * applies any fixed bounds or step from the scale record, asks autoScaleAxis for the automatic
 * values and then rebuilds the ticks so the axis starts at its minimum and ends on its maximum.
 * The formatting routines choose decimals from a value's exponent or from an axis span.
 */
#include "graph/axis_scaling.h"

#include "core/checked_math.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace graph {
namespace {

// The value a typAxisScale field holds when it is automatic.
constexpr double kUnset = -99999.0;

// Multiples of the step are the values a walk from 0 reaches by repeated addition (or subtraction),
// so ordinary bounds carry the rounding of those sums. Beyond this many steps the multiple is
// taken by multiplication instead, so a narrow range far from zero costs no more than any other.
constexpr double kMostStepsSummed = 1e6;

double multiple(double k, double step) {
  // Past the limit a single product is used; below it the sum is built step by step, so k = 3 and
  // step 0.1 give 0.1 + 0.1 + 0.1 rather than 3 * 0.1.
  if (std::abs(k) > kMostStepsSummed) return k * step;
  double v = 0;
  const double n = std::abs(k);
  for (double i = 0; i < n; ++i) v += step;
  return k < 0 ? -v : v;
}

// The largest multiple of the step below `limit`.
double largestMultipleBelow(double limit, double step) {
  // floor can land a step off through the rounding of limit / step; the two loops below correct
  // that by at most four steps each way.
  double k = std::floor(limit / step);
  double v = multiple(k, step);
  // Steps down while the multiple is not strictly below the limit.
  for (int guard = 0; guard < 4 && v >= limit; ++guard) v = multiple(--k, step);
  for (int guard = 0; guard < 4; ++guard) {
    const double next = multiple(k + 1, step);
    // Stops when the next multiple is not below the limit or does not change the value, as when
    // the step is below the value's resolution.
    if (!(next < limit) || next == v) break;
    v = next;
    ++k;
  }
  return v;
}

// The smallest multiple of the step above `limit`.
double smallestMultipleAbove(double limit, double step) { return -largestMultipleBelow(-limit, step); }

std::string fixedText(int flag, double value) {
  // Empty text means automatic: the axis is not fixed or the field holds the sentinel; otherwise
  // scientific text that axisTicks reads back with uCDbl.
  if (flag == 0 || value == kUnset) return {};
  return core::FormatNumber(value, "0.0000000000E+00");
}

// One axis of GetAxisTicks, from its range (already widened and ordered) and its fixed texts.
void axisTicks(double min, double max, int divisions, std::string fixedMin, std::string fixedMax,
               const std::string& fixedStep, int& count, std::vector<double>& ticks) {
  if (!fixedMin.empty()) min = core::uCDbl(fixedMin);
  if (!fixedMax.empty()) max = core::uCDbl(fixedMax);
  // An empty range is widened by one unit.
  if (min == max) max = min + 1;
  if (min > max) {
    std::swap(min, max);
    // The fixed texts swap with the bounds so each stays with its end.
    std::swap(fixedMin, fixedMax);
  }
  int n = 0;
  std::vector<double> a;
  autoScaleAxis(min, max, divisions, n, a);
  // Fewer than two automatic ticks leave no step to take unless a fixed step is given.
  if (n < 2 && fixedStep.empty()) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  // An automatic bound moves out to the first or last round tick; a fixed one stays as given.
  min = fixedMin.empty() ? a[1] : core::uCDbl(fixedMin);
  max = fixedMax.empty() ? a[static_cast<size_t>(n)] : core::uCDbl(fixedMax);
  const double step = fixedStep.empty() ? a[2] - a[1] : core::uCDbl(fixedStep);
  if (min == max) max = min + 1;
  if (min > max) std::swap(min, max);

  // Bounds the walk at twice Kiriage of the number of steps the range holds, and at least 2, so a
  // step that never reaches the maximum cannot loop without end.
  const int most = std::max(2, 2 * core::Kiriage(core::checkedDiv(max - min, step)));
  // A tick within a hundred-thousandth of the range from the maximum counts as reaching it.
  const double tolerance = std::abs((max - min) / 100000);
  // The walk from a negative start reaches zero only within the rounding of its sums; a tick left at
  // -1e-17 would be labelled "-0".
  const double zero = std::abs(step) / 10000;
  ticks.assign(2, 0.0);
  ticks[1] = min;
  count = 1;
  double current = min;
  for (int i = 0; i < most; ++i) {
    current += step;
    if (current <= max) {
      ticks.push_back(std::abs(current) < zero ? 0.0 : current);
      ++count;
      if (std::abs(current - max) <= tolerance) break;
    } else {
      // An overshoot beyond the tolerance is replaced by the maximum, so the last tick is the
      // bound; e.g. min 0, max 9, step 2 give 0, 2, 4, 6, 8, 9.
      ticks.push_back(std::abs(current - max) <= tolerance ? current : max);
      ++count;
      break;
    }
  }
}

}  // namespace

void autoScaleAxis(double min, double max, int divisions, int& count, std::vector<double>& ticks) {
  const double lo = std::min(min, max);
  const double hi = std::max(min, max);
  // The raw step is the span per division; e.g. 0..7 in 5 divisions gives 1.4.
  const double raw = core::checkedDiv(hi - lo, divisions);

  double step = 5e36;
  bool found = false;
  // The first candidate from 1e-36 upward that is at least the raw step is taken, so 1.4 gives 2;
  // if none is, the step stays 5e36.
  for (int e = -36; e <= 36 && !found; ++e)
    for (const double m : {1.0, 2.0, 2.5, 5.0})
      if (std::abs(std::pow(10.0, e) * m) >= raw) {
        step = std::abs(std::pow(10.0, e) * m);
        found = true;
        break;
      }
  // A ten-thousandth of the step absorbs rounding when a bound already lies on a multiple.
  const double tolerance = step / 10000;

  // The shift by the tolerance lets a bound on a multiple stay itself: lo = 0 with step 2 gives 0,
  // not -2, and hi = 7 gives an upper of 8.
  const double lower = largestMultipleBelow(lo + tolerance, step);
  const double upper = smallestMultipleAbove(hi - tolerance, step);

  ticks.assign(2, 0.0);
  ticks[1] = lower;
  count = 1;
  double current = lower;
  // Walks until the tick reaches upper within the tolerance; for 0..7 in 5 divisions the ticks are
  // 0, 2, 4, 6, 8.
  while (!(std::abs(current - upper) <= tolerance || current > upper)) {
    const double next = current + step;
    if (next == current) break;  // the step is below the resolution of the values
    current = std::abs(next) < tolerance ? 0.0 : next;
    ticks.push_back(current);
    ++count;
  }
}

void autoScaleLogAxis(double min, double max, int& count, std::vector<double>& ticks) {
  const double lo = std::min(min, max);
  const double hi = std::max(min, max);
  int lower = -36;
  // lower becomes the last exponent whose power is below the minimum; if none is, it stays -36.
  for (int e = -36; e <= 36 && std::pow(10.0, e) < lo; ++e) lower = e;
  int upper = 36;
  // upper is the first exponent whose power is at least the maximum; e.g. 3..250 gives exponents 0
  // to 3 and four ticks 1, 10, 100, 1000.
  for (int e = -36; e <= 36; ++e)
    if (std::pow(10.0, e) >= hi) {
      upper = e;
      break;
    }
  count = upper - lower + 1;
  ticks.assign(static_cast<size_t>(std::max(count, 0)) + 1, 0.0);
  for (int i = 0; i < count; ++i) ticks[static_cast<size_t>(i) + 1] = std::pow(10.0, lower + i);
}

void GetAxisTicks(double xMin, double xMax, double yMin, double yMax, double xDivisions, double yDivisions,
                  const typAxisScale& scale, int& xCount, std::vector<double>& xTicks, int& yCount,
                  std::vector<double>& yTicks) {
  const std::string fixedXMin = fixedText(scale.FixX, scale.XMin);
  const std::string fixedXMax = fixedText(scale.FixX, scale.XMax);
  const std::string fixedXStep = fixedText(scale.FixX, scale.XStep);
  const std::string fixedYMin = fixedText(scale.FixY, scale.YMin);
  const std::string fixedYMax = fixedText(scale.FixY, scale.YMax);
  const std::string fixedYStep = fixedText(scale.FixY, scale.YStep);

  // Each axis is widened and ordered here and again after its fixed texts are applied.
  if (xMin == xMax) xMax = xMin + 1;
  if (xMin > xMax) std::swap(xMin, xMax);
  if (yMin == yMax) yMax = yMin + 1;
  if (yMin > yMax) std::swap(yMin, yMax);

  axisTicks(xMin, xMax, core::toLong(xDivisions), fixedXMin, fixedXMax, fixedXStep, xCount, xTicks);
  axisTicks(yMin, yMax, core::toLong(yDivisions), fixedYMin, fixedYMax, fixedYStep, yCount, yTicks);
}

std::string FormatByMagnitude(double value) {
  // Values this close to zero print as 0.0 instead of in scientific form.
  if (std::abs(value) < 1e-32) return "0.0";
  const std::string scientific = core::FormatNumber(value, "0.0000000000E+00");
  // The exponent is read from the last three characters of the scientific text, such as "-02" or
  // "+03".
  const int exponent = core::uCLng(scientific.substr(scientific.size() - 3));
  const char* pattern = "0.000E+00";
  // Exponents -2 to 4 get fixed decimals, e.g. 123.4 (exponent 2) prints as "123.40"; other
  // exponents keep "0.000E+00".
  switch (exponent) {
    case -2:
      pattern = "0.0000";
      break;
    case -1:
      pattern = "0.00000";
      break;
    case 0:
      pattern = "0.0000";
      break;
    case 1:
      pattern = "0.000";
      break;
    case 2:
      pattern = "0.00";
      break;
    case 3:
      pattern = "0.0";
      break;
    case 4:
      pattern = "0";
      break;
    default:
      break;
  }
  return core::FormatNumber(value, pattern);
}

std::string axisEndLabel(double value, double span) {
  const double magnitude = std::abs(span);
  // Decimals are 2 minus the span's exponent, held to 0..10: a span of 1.6 gives 2 and a span of
  // 20000 gives 0; a zero span gives 0.
  const int decimals = magnitude > 0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(magnitude))), 0, 10) : 0;
  std::string text = core::FormatNumber(value, decimals == 0 ? std::string("0") : "0." + std::string(static_cast<size_t>(decimals), '0'));
  if (decimals > 0) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // Rounding a small negative value can leave "-0".
  return text == "-0" ? "0" : text;
}

}  // namespace graph
