#pragma once
// The accuracy-verification comparison without its window: the conditions read from the page,
// the alignment of the compared profiles on a common stretch, the pairwise cross-correlation with
// each profile's IRI value and mean PSD, and the value of a pair for each of the six value kinds.
#include "core/calc_conditions.h"
#include "core/profile_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace verification {

// The six value kinds of the page, in the order of their option buttons and of the export files.
inline constexpr int kValueKindCount = 6;
enum ValueKind : int { kCorrelation = 0, kMatchDegree = 1, kShift = 2, kSDRatio = 3, kIRIRate = 4, kPSDRate = 5 };
// "相互相関値", "一致度", "ずらし量", "標準偏差比", "IRI誤差率", "PSD誤差率".
const std::string& valueKindName(int kind);

enum Alignment : int { kAlignFirst = 0, kAlignMiddle = 1, kAlignKP = 2 };

// The conditions of one comparison, as the page's options, box and list give them.
struct ComparisonConditions {
  int MaxShiftMode = 1;  // 1 = "データ数指定" (typed), 0 = "MAX/2"
  int ValueKind = kMatchDegree;
  int IRIFilter = 1;  // 1 = compare the IRI-filter responses, 0 = the profiles themselves
  int TableForm = 0;  // 1 = "単一表", 0 = "クロス表"
  int MaxShift = 0;   // the typed maximum shift (mode 1 only)
  int IRIDisplay = 0;
  int PSDDisplay = 0;
  int AlignmentMode = kAlignFirst;
  int CommonCount = 0;              // m: samples of every compared stretch
  int ProfileCount = 0;             // n
  std::vector<std::string> Names;   // 1..n, in the comparison list's order
  std::vector<int> ProfileIndexes;  // 1..n, in the project's profile array
  std::vector<int> FirstSamples;    // 1..n: first sample of each stretch (of the reversed copy for
                                    // a falling KP under "KP" alignment)
  double CommonStartKP = 0.0;       // km, "KP" alignment only
  double CommonEndKP = 0.0;         // km, "KP" alignment only
  // The selected profiles too short to be compared, left out of Names with the reason.
  struct LeftOutProfile {
    std::string Name;
    std::string Reason;
  };
  std::vector<LeftOutProfile> LeftOut;
};

// What the alignment needs of one profile.
struct AlignmentInput {
  int Count = 0;         // samples
  double Pitch = 0.0;    // m
  double StartKP = 0.0;  // km; the unset value counts as 0
  int KPDirection = 0;   // 0: the KP grows along the profile
};

// Fills CommonCount, FirstSamples and (for "KP") the common KP range from the profiles 1..n.
// Every stretch lies inside its profile: a start rounded below sample 1 is moved to 1, and the
// common count is cut to the shortest run left after the starts. CommonCount 0 means no common
// part. The pitches are taken as equal (the caller checks them).
void alignProfiles(int alignment, const std::vector<AlignmentInput>& profiles, ComparisonConditions& conditions);

// The maximum shift of the comparison: the typed one, or half the common count rounded to even.
int maxShiftOf(const ComparisonConditions& conditions);

// The fewest samples a stretch at `pitch` needs for a pair to be compared: its compared series (the
// IRI-filter response when `filter` is set) must hold two values more than the shift, which is
// `shift` when typed (any shift from 1 when it is below 1) and half the stretch under "MAX/2".
int leastComparedSamples(int maxShiftMode, int shift, bool filter, double pitch);

// Why a pair has no result.
enum class PairProblem { None, Constant, TooShort };

// The results of one run. Pair (base i, partner j), i < j, is element (j, i).
struct ComparisonResults {
  int n = 0;
  std::vector<core::typXCorrResult> pairs;  // (0..n) x (0..n)
  std::vector<PairProblem> problems;        // likewise
  std::vector<std::optional<double>> iri;   // 0..n: IRI value of each aligned stretch (none when too short)
  std::vector<std::optional<double>> psd;   // 0..n: mean PSD likewise

  void reset(int profileCount);
  core::typXCorrResult& at(int j, int i) { return pairs[index(j, i)]; }
  const core::typXCorrResult& at(int j, int i) const { return pairs[index(j, i)]; }
  PairProblem& problemAt(int j, int i) { return problems[index(j, i)]; }
  PairProblem problemAt(int j, int i) const { return problems[index(j, i)]; }

 private:
  size_t index(int j, int i) const { return static_cast<size_t>(j) * static_cast<size_t>(n + 1) + i; }
};

// Builds the compared series of each profile (its aligned stretch, or that stretch's IRI-filter
// response when `filter` is set; under "KP" a falling profile's response is computed in its own
// direction and then turned), computes each one's mean PSD and the IRI value of its aligned
// stretch of elevations in the profile's own order (with or without the filter) and, when
// `withPairs` is set, cross-correlates every pair (1,2), (1,3), ..., (n-1,n), calling
// progress(percent) after each. A constant series, fewer than two values or a shift that leaves
// fewer than two overlapping values gives the pair no result (Computed 0) and a problem.
// profiles(1..n) are the compared profiles in the conditions' order. Arithmetic faults of the
// routines raise core::RunTimeError.
ComparisonResults runComparison(const std::vector<const core::typProfile*>& profiles,
                                const ComparisonConditions& conditions, bool filter, bool withPairs,
                                const core::typIRIParam& param, const std::function<void(double)>& progress = {});

// The value of pair (base i, partner j) for a value kind; none when the pair has no result, or for
// an error rate when a value is missing or the base value is 0.
std::optional<double> pairValue(const ComparisonResults& results, int kind, int i, int j);

// A pair value as the tables write it: "0.00000", or the shift as a whole number; "" for none.
std::string valueText(int kind, const std::optional<double>& value);
// A value in "0.00000"; "" for none.
std::string fixedText(const std::optional<double>& value);

// The mean of the values that exist; none when there is no value.
std::optional<double> meanOf(const std::vector<std::optional<double>>& values);

// One line per pair or profile without a value for the kind (and for the shown IRI and PSD
// columns), naming the profiles and the reason; empty when every value exists.
std::vector<std::string> missingValueNotes(const ComparisonResults& results, const std::vector<std::string>& names,
                                           int kind, bool iriShown, bool psdShown);

}  // namespace verification
