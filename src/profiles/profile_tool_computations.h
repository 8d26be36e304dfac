#pragma once
// The computations of the four profile tools (start/end reversal, height shift, merge onto a base,
// cut-out), on plain ERD header records and without any window, so that they can be checked digit
// by digit. Arrays keep the ERD indexing: data in 1..n, element 0 unused.
#include "core/erd_file.h"

#include <optional>
#include <string>
#include <vector>

namespace profiles {

// The KP `kilometres` from `startKP` in the direction `sign` (1 up, -1 down). A start and a distance
// that are whole micrometres are added as whole micrometres, so that round KPs give round KPs (20 km
// less 19.6 km is 0.4 km, not 0.3999999999999986); anything else is added as it is.
double kpAtDistance(double startKP, int sign, double kilometres);

// The positions of one profile as the tools use them.
struct ToolGeometry {
  int n = 0;           // samples read
  double pitch = 0.0;  // km per point (step / 1000)
  double s0 = 0.0;     // start KP, 0 when unset
  int sign = 1;        // 1 when the KP grows along the profile (direction 0), -1 otherwise
  // The KP `points` steps along the profile from its start: start + points × pitch, never a sum of
  // steps; for a start and a step of whole micrometres, the KP nearest the exact decimal value.
  double kpOf(double points) const;
  double lastKP() const { return kpOf(n - 1); }
};
ToolGeometry toolGeometry(const core::typERDHeader& header);

// "KP <lower> ～ <higher>" of two KPs in either order, as the tools name a stretch to the user.
std::string kpRangeText(double a, double b);

// The first point i (1..n) whose KP (kpOf(i - 1)) is at or beyond kp along the profile: KP >= kp
// for sign 1, KP <= kp for sign -1, differences below 1e-9 counting as equal; 0 when none is.
int firstPointReaching(const ToolGeometry& g, double kp);

// ---- Start/end reversal
inline constexpr const char* kReversalSuffix = "_反転";
// Reverses the elevations and toggles the KP direction; the new start KP is the source's last KP.
void reverseProfile(core::typERDHeader& header);

// ---- Height shift
enum class ShiftMode { Start = 0, End = 1, KP = 2 };
// The reference point of the shift: 1..n; 0 when kp lies outside the profile (it is left out and
// named) or the profile has no sample; -1 when kp lies inside but no point reaches it.
int heightShiftReference(const core::typERDHeader& header, ShiftMode mode, double kp);
// Shifts every elevation so that point `reference` gets `height`; the start KP becomes s0.
void shiftHeights(core::typERDHeader& header, int reference, double height);
// "_始点H0調整", "_終点H-12.5調整", "_KP1.234H10調整".
std::string heightShiftSuffix(ShiftMode mode, double kp, double height);

// ---- Merge onto a base
struct MergePoint {
  double x = 0.0;  // KP, km
  double y = 0.0;  // elevation, mm
};
// The points of a profile in stored order: x = the KP of point i (kpOf(i - 1)), y = elevation i.
std::vector<MergePoint> profilePoints(const core::typERDHeader& header);

// A base ready for merging: points 1..nB in rising KP order.
struct MergeBase {
  std::vector<MergePoint> points;  // element 0 unused
  int count() const { return static_cast<int>(points.size()) - 1; }
};
enum class BaseProblem { None, TooFewPoints, SameKP };
// Puts the base points in rising KP order (points of equal KP keep their order) and checks that
// they give at least one segment with a defined slope; `sameKP` receives the KP shared by two points.
BaseProblem prepareBase(std::vector<MergePoint> points, MergeBase& base, double& sameKP);

// Merges target points 1..nT, in rising KP order, with the base: the result follows the base's
// straight segments and keeps the target's undulation about chords between the same break points.
// Each span of target points is laid on the base segment that holds its first point.
std::vector<double> mergeRising(const std::vector<MergePoint>& target, const MergeBase& base);

// Merges the profile with the base in place: the elevations are replaced, the start KP becomes s0
// and the direction is kept (a profile with falling KP is merged in rising order and mapped back).
void mergeProfile(core::typERDHeader& header, const MergeBase& base);

// The base points of a CSV file's lines: field 1 the KP, field 2 the elevation, times the unit
// factors; the first line is skipped when `heading` is set and blank lines are ignored.
struct CsvBaseResult {
  std::vector<MergePoint> points;  // element 0 unused
  int badLine = 0;                 // 1-based line number of a line whose KP or elevation is not a number
};
CsvBaseResult parseBaseCsv(const std::vector<std::string>& lines, bool heading, double distanceFactor,
                           double heightFactor);

// Unit factors of the CSV units "km", "m", "mm" (index 0 to 2): to kilometres and to millimetres.
double distanceFactor(int unitIndex);
double heightFactor(int unitIndex);

// ---- Cut-out
enum class FillMode { None = 0, Zero = 1, EndValue = 2, Fold = 3 };

// The stretch of one profile between kA and kB (after putting them in the profile's KP order).
struct CutRange {
  double kA = 0.0, kB = 0.0;  // the ends in the profile's order
  int i1 = 0, i2 = 0;         // point of each end, or minus the count of missing points
  int a = 0, b = 0;           // first and last kept point
  int lead = 0, trail = 0;    // missing points before and after
};
// A stretch that shares no stretch with the profile is Outside; a stretch of one point, or a
// profile of one sample, needs only to meet the other at a point.
enum class CutSearch { Found, Outside, NotReached };
CutSearch findCutRange(const core::typERDHeader& header, double kA, double kB, CutRange& range);

// Cuts the stretch out of the header in place. When something is missing on either side the fill
// mode adds the missing points (None leaves them out). The start KP becomes the KP of the new
// profile's first point. Returns the fill suffix of the new name ("" when nothing was filled).
std::string cutOutProfile(core::typERDHeader& header, const CutRange& range, FillMode fill);

// `count` values continuing the profile beyond its start (before = true) or its end by folding it
// back on itself, in order away from the profile (value 1 is the nearest). A one-point profile
// repeats its value.
std::vector<double> foldValues(const std::vector<double>& src, int n, int count, bool before);

// Requested range and name part of the data state.
struct CutRequest {
  double kA = 0.0, kB = 0.0;
  std::string namePart;
};
CutRequest kpRequest(double kA, double kB);
// Counted in points ("個"): p points from the reference end (1 the first point at that end), c points.
CutRequest pointRequest(const ToolGeometry& g, bool fromEnd, double p, double c);
// A length from the reference end: P to P + L in the unit (factor to km, unit text for the name).
CutRequest lengthRequest(const ToolGeometry& g, bool fromEnd, double p, double l, double factor,
                         const std::string& unitText);

}  // namespace profiles
