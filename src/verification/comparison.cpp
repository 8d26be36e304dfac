#include "verification/comparison.h"

#include "analysis/cross_correlation.h"
#include "analysis/iri_filter.h"
#include "analysis/psd.h"
#include "analysis/quarter_car_iri.h"
#include "core/checked_math.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace verification {

namespace {

// The compared series of one profile, values 1..count, and the IRI value of its stretch of
// elevations.
struct ComparedSeries {
  std::vector<double> values;
  int count = 0;
  bool constant = false;
  std::optional<double> iri;
};

// Samples first..first+m-1 of values(1..count).
std::vector<double> stretchOf(const std::vector<double>& values, int count, int first, int m) {
  if (first < 1 || first + m - 1 > count || static_cast<int>(values.size()) <= count)
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  std::vector<double> out(static_cast<size_t>(m) + 1, 0.0);
  std::copy(values.begin() + first, values.begin() + first + m, out.begin() + 1);
  return out;
}

// A value of a series that has one; none for fewer than two values or when the routine fails.
template <class Compute>
std::optional<double> valueOfSeries(int count, Compute compute) {
  if (count < 2) return std::nullopt;
  try {
    const double v = compute();
    if (std::isfinite(v)) return v;
  } catch (const core::RunTimeError&) {
  }
  return std::nullopt;
}

bool isConstant(const ComparedSeries& s) {
  if (s.count < 1) return false;
  const auto begin = s.values.begin() + 1;
  const auto [low, high] = std::minmax_element(begin, begin + s.count);
  return *low == *high;
}

ComparedSeries comparedSeries(const core::typProfile& profile, const ComparisonConditions& c, int k, bool filter,
                              const core::typIRIParam& param) {
  const core::typERDHeader& header = profile.ERDHeader;
  const int m = c.CommonCount;
  int first = c.FirstSamples[static_cast<size_t>(k)];
  // Under "KP" a falling profile's first sample counts on its copy turned toward increasing KP. The
  // quarter car still runs over the stretch in the direction of measurement, as on the IRI page;
  // only the compared series is turned afterwards.
  const bool turned = c.AlignmentMode == kAlignKP && header.KPDirection != 0;
  if (turned) first = header.NumSamples + 2 - first - m;
  std::vector<double> elevations = stretchOf(header.Elevations, header.NumSamples, first, m);
  ComparedSeries s;
  // The IRI is always that of the compared stretch of the profile itself, in its own order, never
  // of a response; taken before the stretch becomes the series, which then holds its only copy.
  s.iri = valueOfSeries(m, [&] { return analysis::Cal_IRI_FilterValue(m, elevations, header.Step, param); });
  if (!filter) {
    s.values = std::move(elevations);
    s.count = m;
  } else {
    core::typProfileAnalysis work;
    work.InvPitch = profile.Analysis.InvPitch;
    work.PointCount = m;
    work.Profile.Values = c.AlignmentMode == kAlignKP
                              ? std::move(elevations)
                              : stretchOf(profile.Analysis.Profile.Values, profile.Analysis.PointCount, first, m);
    try {
      analysis::Cal_IRI_Filter(work, param);
      s.values = std::move(work.IRIFilter.Values);
      s.count = work.IRIFilterCount;
    } catch (const core::RunTimeError&) {
      s.values.assign(1, 0.0);  // a stretch too short for a response compares nothing
      s.count = 0;
    }
  }
  // Value t of a turned response spans the same two samples of the turned stretch as value t of a
  // rising profile's response does of its own.
  if (turned) std::reverse(s.values.begin() + 1, s.values.begin() + 1 + s.count);
  s.constant = isConstant(s);
  return s;
}

// The compared values less their mean: the window would spread the mean's energy into the lines
// beside the zero line, and the mean PSD would follow the height datum of the profile.
std::vector<double> withoutMean(const ComparedSeries& s) {
  std::vector<double> out = s.values;
  if (s.count < 1) return out;
  const double mean = core::xlAVERAGE(s.count, s.values);
  for (int i = 1; i <= s.count; ++i) out[static_cast<size_t>(i)] -= mean;
  return out;
}

std::optional<double> rate(const std::optional<double>& base, const std::optional<double>& partner) {
  if (!base || !partner || *base == 0.0) return std::nullopt;
  const double v = (*partner - *base) / *base;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

const std::string& valueKindName(int kind) {
  static const std::array<std::string, kValueKindCount> names{"相互相関値", "一致度",    "ずらし量",
                                                              "標準偏差比", "IRI誤差率", "PSD誤差率"};
  return names.at(static_cast<size_t>(kind));
}

void alignProfiles(int alignment, const std::vector<AlignmentInput>& profiles, ComparisonConditions& c) {
  const int n = static_cast<int>(profiles.size()) - 1;
  c.FirstSamples.assign(static_cast<size_t>(std::max(n, 0)) + 1, 0);
  c.CommonCount = 0;
  if (n < 1) return;
  int m = 0;
  if (alignment == kAlignKP) {
    auto lowerEnd = [](const AlignmentInput& p) {
      const double start = core::uUnset2Zero(p.StartKP);
      return p.KPDirection == 0 ? start : start - (p.Count - 1) * p.Pitch / 1000;
    };
    auto upperEnd = [](const AlignmentInput& p) {
      const double start = core::uUnset2Zero(p.StartKP);
      return p.KPDirection == 0 ? start + (p.Count - 1) * p.Pitch / 1000 : start;
    };
    double commonStart = lowerEnd(profiles[1]), commonEnd = upperEnd(profiles[1]);
    for (int k = 2; k <= n; ++k) {
      commonStart = std::max(commonStart, lowerEnd(profiles[static_cast<size_t>(k)]));
      commonEnd = std::min(commonEnd, upperEnd(profiles[static_cast<size_t>(k)]));
    }
    c.CommonStartKP = commonStart;
    c.CommonEndKP = commonEnd;
    const double pitchKm = profiles[1].Pitch / 1000;
    if (commonEnd > commonStart) m = core::toLong((commonEnd - commonStart) / pitchKm + 1);
    for (int k = 1; k <= n && m > 0; ++k) {
      const AlignmentInput& p = profiles[static_cast<size_t>(k)];
      const int first = std::max(1, core::toLong((commonStart - lowerEnd(p)) / (p.Pitch / 1000) + 1));
      c.FirstSamples[static_cast<size_t>(k)] = first;
      m = std::min(m, p.Count - first + 1);  // rounding never carries a stretch past the profile's end
    }
  } else {
    m = profiles[1].Count;
    for (int k = 2; k <= n; ++k) m = std::min(m, profiles[static_cast<size_t>(k)].Count);
    for (int k = 1; k <= n; ++k) {
      const int count = profiles[static_cast<size_t>(k)].Count;
      const int offset = alignment == kAlignMiddle && count != m ? core::toLong((count - m) / 2.0) : 0;
      c.FirstSamples[static_cast<size_t>(k)] = offset + 1;
    }
  }
  c.CommonCount = std::max(m, 0);
}

int maxShiftOf(const ComparisonConditions& c) {
  return c.MaxShiftMode == 1 ? c.MaxShift : core::toLong(c.CommonCount / 2.0);
}

int leastComparedSamples(int maxShiftMode, int shift, bool filter, double pitch) {
  // The quarter car takes its base length of samples from the front of the response.
  const int base = filter ? std::max(analysis::uRoundHalf(core::checkedDiv(analysis::kIRIBaseLength, pitch)), 1) : 0;
  if (maxShiftMode == 1)
    return static_cast<int>(std::min<long long>(std::max(shift, 1) + 2LL + base, std::numeric_limits<int>::max()));
  for (int m = 2;; ++m) {
    const int S = core::toLong(m / 2.0);
    if (S >= 1 && S <= m - base - 2) return m;
  }
}

void ComparisonResults::reset(int profileCount) {
  n = profileCount;
  const size_t size = static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1);
  pairs.assign(size, core::typXCorrResult{});
  problems.assign(size, PairProblem::None);
  iri.assign(static_cast<size_t>(n) + 1, std::nullopt);
  psd.assign(static_cast<size_t>(n) + 1, std::nullopt);
}

ComparisonResults runComparison(const std::vector<const core::typProfile*>& profiles, const ComparisonConditions& c,
                                bool filter, bool withPairs, const core::typIRIParam& param,
                                const std::function<void(double)>& progress) {
  const int n = c.ProfileCount;
  ComparisonResults r;
  r.reset(n);
  std::vector<ComparedSeries> series(static_cast<size_t>(n) + 1);
  // The profiles' series and values side by side, and below their spectra and the pairs.
  core::parallelFor(n, [&](int k0) {
    const int k = k0 + 1;
    const core::typProfile& profile = *profiles[static_cast<size_t>(k)];
    ComparedSeries& s = series[static_cast<size_t>(k)];
    s = comparedSeries(profile, c, k, filter, param);
    r.iri[static_cast<size_t>(k)] = s.iri;
    const double pitch = profile.ERDHeader.Step;
    r.psd[static_cast<size_t>(k)] =
        valueOfSeries(s.count, [&] { return analysis::GetPSDAverage(s.count, withoutMean(s), pitch, 1, 1); });
  });
  if (!withPairs) return r;

  const int S = maxShiftOf(c);
  auto computable = [S](const ComparedSeries& s) { return !s.constant && s.count >= 2 && S >= 1 && S <= s.count - 2; };
  // Series of one length are prepared once for all their pairs (their spectra while they fit in
  // memory); the others are compared pair by pair over the shorter length.
  std::vector<analysis::XCorrSeries> prepared(static_cast<size_t>(n) + 1);
  int sameLength = -1, eligible = 0;
  for (int k = 1; k <= n; ++k) {
    const ComparedSeries& s = series[static_cast<size_t>(k)];
    if (!computable(s)) continue;
    ++eligible;
    sameLength = sameLength == -1 || sameLength == s.count ? s.count : 0;
  }
  if (eligible >= 2 && sameLength > 0) {
    constexpr std::size_t kSpectrumBudget = std::size_t{256} << 20;
    const bool withSpectra = eligible * analysis::XCorrSpectrumBytes(sameLength, S) <= kSpectrumBudget;
    core::parallelFor(n, [&](int k0) {
      const ComparedSeries& s = series[static_cast<size_t>(k0) + 1];
      if (computable(s))
        prepared[static_cast<size_t>(k0) + 1] = analysis::PrepareXCorrSeries(s.count, s.values, S, withSpectra);
    });
  }

  std::vector<std::pair<int, int>> pairs;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) pairs.emplace_back(i, j);
  const double total = n * (n - 1) / 2.0;
  core::parallelForInOrder(
      static_cast<int>(pairs.size()),
      [&](int k) {
        const auto [i, j] = pairs[static_cast<size_t>(k)];
        const ComparedSeries& a = series[static_cast<size_t>(i)];
        const ComparedSeries& b = series[static_cast<size_t>(j)];
        const int N = std::min(a.count, b.count);
        if (a.constant || b.constant) {
          r.problemAt(j, i) = PairProblem::Constant;
        } else if (N < 2 || S < 1 || S > N - 2) {
          r.problemAt(j, i) = PairProblem::TooShort;
        } else {
          core::typXCorrResult& result = r.at(j, i);
          double ratio = 0.0;
          const analysis::XCorrSeries& pa = prepared[static_cast<size_t>(i)];
          const analysis::XCorrSeries& pb = prepared[static_cast<size_t>(j)];
          if (pa.n == N && pb.n == N) {
            analysis::Cal_相互相関_Prepared(pa, pb, result, ratio);
          } else {
            analysis::Cal_相互相関(N, a.values, b.values, S, result, ratio);
          }
          result.SDRatio = ratio;
          result.Computed = 1;
        }
      },
      [&](int k) {
        if (progress) progress((k + 1) / total * 100);
        return true;
      });
  return r;
}

std::optional<double> pairValue(const ComparisonResults& r, int kind, int i, int j) {
  if (kind == kIRIRate) return rate(r.iri[static_cast<size_t>(i)], r.iri[static_cast<size_t>(j)]);
  if (kind == kPSDRate) return rate(r.psd[static_cast<size_t>(i)], r.psd[static_cast<size_t>(j)]);
  const core::typXCorrResult& result = r.at(j, i);
  if (result.Computed == 0) return std::nullopt;
  double v = 0.0;
  switch (kind) {
    case kCorrelation:
      v = result.Correlation.Value;
      break;
    case kMatchDegree:
      v = result.MatchDegree.Value;
      break;
    case kShift:
      v = result.Correlation.Lag;
      break;
    default:
      v = result.SDRatio;
      break;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::string fixedText(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) return {};
  return core::FormatFixed(*value, 5);
}

std::string valueText(int kind, const std::optional<double>& value) {
  if (kind != kShift) return fixedText(value);
  if (!value) return {};
  return std::to_string(core::toLong(*value));
}

std::optional<double> meanOf(const std::vector<std::optional<double>>& values) {
  double sum = 0.0;
  int count = 0;
  for (const std::optional<double>& v : values) {
    if (!v) continue;
    sum += *v;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / count;
}

std::vector<std::string> missingValueNotes(const ComparisonResults& r, const std::vector<std::string>& names, int kind,
                                           bool iriShown, bool psdShown) {
  std::vector<std::string> notes;
  auto name = [&](int k) { return names[static_cast<size_t>(k)]; };
  for (int i = 1; i <= r.n; ++i) {
    if (iriShown && !r.iri[static_cast<size_t>(i)]) notes.push_back(name(i) + "：IRI値を計算できません");
    if (psdShown && !r.psd[static_cast<size_t>(i)]) notes.push_back(name(i) + "：PSD値を計算できません");
  }
  for (int i = 1; i <= r.n; ++i) {
    for (int j = i + 1; j <= r.n; ++j) {
      if (pairValue(r, kind, i, j)) continue;
      std::string reason;
      if (kind == kIRIRate || kind == kPSDRate) {
        const auto& base = kind == kIRIRate ? r.iri : r.psd;
        const std::string label = kind == kIRIRate ? "IRI値" : "PSD値";
        const std::optional<double>& value = base[static_cast<size_t>(i)];
        reason = value && *value == 0.0 ? std::string("基準の").append(label).append("が0です") : label + "を計算できません";
      } else {
        reason = r.problemAt(j, i) == PairProblem::Constant ? "値が一定です" : "重なるデータ数が不足しています";
      }
      notes.push_back(name(i) + " - " + name(j) + "：" + reason);
    }
  }
  return notes;
}

}  // namespace verification
