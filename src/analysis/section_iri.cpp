#include "analysis/section_iri.h"

#include "analysis/continuous_iri.h"
#include "analysis/quarter_car_iri.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace analysis {

namespace {

using core::checkedDiv;
using core::ErrorNumber;
using core::typIRISection;

// The number of sections of the first table that start before the sample `boundaryIndex`.
int sectionsBefore(const std::vector<typIRISection>& first, int N, int boundaryIndex) {
  int J = 0;
  while (J < N && first[J + 1].FirstPoint < boundaryIndex) ++J;
  return J;
}

// The 100 m or 200 m table from the first table: the first `leading` sections as one leading group,
// then groups of `groupSize` consecutive full sections (m points each), whatever span they make at
// the pitch, and (when short sections are computed) the unfinished last group. Every group runs
// from its first section's start to its last one's end.
void buildGroups(const std::vector<typIRISection>& first, int N, int m, double KP0, int leading, int groupSize,
                 bool computeShort, std::vector<typIRISection>& groups) {
  if (N < 1) return;
  if (leading > 0) {
    int points = 0;
    double weighted = 0.0;
    for (int t = 1; t <= leading; ++t) {
      points += first[t].Count;
      weighted += std::fabs(first[t].Value) * first[t].Count;
    }
    groups[1] = {points, KP0, first[leading].ToPos, computeShort ? checkedDiv(weighted, points) : core::kUnset,
                 1,      true};
  }

  int g = 0, points = 0, position = 0;
  double weighted = 0.0;
  bool whole = true;  // every section of the group so far holds m points
  for (int j = leading + 1; j <= N; ++j) {
    ++g;
    if (g == 1) position = j;
    points += first[j].Count;
    weighted += std::fabs(first[j].Value) * first[j].Count;
    whole = whole && first[j].Count == m;
    if (g == groupSize && whole) {
      groups[position] = {
          points, first[position].FromPos, first[j].ToPos, checkedDiv(weighted, points), first[position].FirstPoint,
          false};
      g = 0;
      points = 0;
      weighted = 0.0;
      whole = true;
    }
  }
  if (computeShort && g > 0) {
    groups[position] = {
        points, first[position].FromPos, first[N].ToPos, checkedDiv(weighted, points), first[position].FirstPoint,
        true};
  }
}

}  // namespace

void Cal_IRI固定区間(double startKp, double pitch, int kpDirection, double L, int c, std::span<const double> continuous,
                     int responseCount, std::span<const double> response, core::typSectionTable& table) {
  table = core::typSectionTable{};
  const double KP0 = core::uUnset2Zero(startKp);
  const double sgn = kpDirection != 0 ? -1.0 : 1.0;
  const double step = sgn * pitch / 1000.0;  // km per sample
  const bool computeShort = core::g計算条件.IRI短区間 == 0;
  if (c < 0 || static_cast<std::size_t>(c) >= continuous.size()) core::raise(ErrorNumber::SubscriptOutOfRange);
  if (responseCount < 0 || static_cast<std::size_t>(responseCount) >= response.size()) {
    core::raise(ErrorNumber::SubscriptOutOfRange);
  }

  table.Points.assign(static_cast<std::size_t>(c) + 1, {});
  for (int i = 1; i <= c; ++i) {
    core::typIRIRow& row = table.Points[i];
    row.FromPos = i == 1 ? KP0 : table.Points[i - 1].ToPos;
    row.ToPos = row.FromPos + step;
    row.Value = continuous[i];
  }

  double K10 = 0.0, K100 = 0.0, K200 = 0.0;
  int s = 0, s100 = 0, s200 = 0;
  AlignKpToSection(KP0, pitch, 10.0, kpDirection, K10, s);
  AlignKpToSection(KP0, pitch, 100.0, kpDirection, K100, s100);
  AlignKpToSection(KP0, pitch, 200.0, kpDirection, K200, s200);
  const double points = std::floor(checkedDiv(L, pitch) + 0.5);
  if (points < 1.0) core::raise(ErrorNumber::DivisionByZero);  // sections of no points
  if (points > 1e9) core::raise(ErrorNumber::Overflow);
  const int m = static_cast<int>(points);

  // Counting: full sections start at s, s + m, ... up to c; the short sections at both ends.
  const int fullCount = s >= 1 && s <= c ? (c - s) / m + 1 : 0;
  const int lastStart = fullCount > 0 ? s + (fullCount - 1) * m : 0;
  const long long next = fullCount > 0 ? static_cast<long long>(lastStart) + m : s;  // after the full sections
  const int trailingStart = static_cast<int>(std::min<long long>(next, responseCount + 1LL));
  const int trailingTerms = responseCount - trailingStart + 1;  // response values left for it
  // A trailing run of m response values (a profile of k·m + 1 samples) is a full section, also
  // with sections of one point, where the last full section before it starts at the last continuous value.
  const bool trailingFull = trailingTerms >= m;
  const bool leading = computeShort && s > 1;
  const bool trailing = trailingTerms >= 1 && (trailingFull || (computeShort && lastStart < c));
  const int N = fullCount + (leading ? 1 : 0) + (trailing ? 1 : 0);

  typIRISection unset;
  unset.Value = core::kUnset;
  table.Sections10.assign(static_cast<std::size_t>(N) + 1, unset);
  table.Sections100.assign(static_cast<std::size_t>(N) + 1, unset);
  table.Sections200.assign(static_cast<std::size_t>(N) + 1, unset);
  for (auto* sections : {&table.Sections10, &table.Sections100, &table.Sections200}) (*sections)[0] = {};
  table.StartPos = KP0;
  table.Step = sgn * pitch;
  table.PointCount = c;
  table.SectionCount = N;

  int j = 0;
  double k = KP0;
  if (s > 1) {
    if (leading) {
      // The mean absolute response of its points, whatever PowerWeighting is.
      const int last = std::min(s - 1, responseCount);
      table.Sections10[++j] = {s - 1, KP0, K10, ReduceResponse(response, 1, last, 1), 1, true};
    }
    k = KP0 + (s - 1) * step;
  }
  for (long long e = s; e <= c; e += m) {
    typIRISection& section = table.Sections10[++j];
    section.Count = m;
    section.FromPos = k;
    section.Value = continuous[e];
    section.FirstPoint = static_cast<int>(e);
    section.IsShort = false;
    k = k + m * step;
    section.ToPos = k;
  }
  if (trailing) {
    // Divided by the response values actually summed, never reading past the last one. A full
    // section is reduced with the power weighting of the continuous values, as the other full ones.
    const int p = trailingFull ? PowerOf(core::g計算条件.IRI.PowerWeighting) : 1;
    table.Sections10[++j] = {trailingTerms,
                             k,
                             k + trailingTerms * step,
                             ReduceResponse(response, trailingStart, responseCount, p),
                             trailingStart,
                             !trailingFull};
  }

  // The leading groups hold the sections that start before the first whole 100 m (200 m) of KP; the
  // 200 m groups then start where a 100 m group starts, so that each holds two of them.
  const int leading100 = sectionsBefore(table.Sections10, N, s100);
  int leading200 = leading100;
  while (leading200 < N && table.Sections10[leading200 + 1].FirstPoint < s200) leading200 += 10;
  leading200 = std::min(leading200, N);
  buildGroups(table.Sections10, N, m, KP0, leading100, 10, computeShort, table.Sections100);
  buildGroups(table.Sections10, N, m, KP0, leading200, 20, computeShort, table.Sections200);
}

bool HasFullGroup(const std::vector<core::typIRISection>& groups) {
  return std::any_of(groups.begin() + (groups.empty() ? 0 : 1), groups.end(),
                     [](const core::typIRISection& g) { return g.Value != core::kUnset && !g.IsShort; });
}

}  // namespace analysis
