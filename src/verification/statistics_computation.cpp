/*
 * Computes the numbers of the statistics page from views of each profile's series.
 * computeStatistics scans every profile for the overall position range and the whole-range start,
 * and builds the profile-side grids for 10, 100 and 200 m from that range. It then runs
 * profileStatistics and iriStatistics for each profile in parallel, each task writing only its own
 * 1-based slot. The IRI side turns each band's fixed-section table into cells by aggregation and
 * basis through bandCells and its Pool and Spanned helpers. buildIRIGrids runs only after every
 * profile is done, because its grids span all of them and it rewrites every cell's FirstSectionNo.
 */
#include "verification/statistics_computation.h"

#include "analysis/continuous_iri.h"
#include "analysis/section_iri.h"
#include "core/checked_math.h"
#include "core/parallel.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cmath>

namespace verification {

// Filled by the page at the start of each GO run and narrowed there to the profiles that get
// statistics.
typStatSettings g統計値設定;

namespace {

using core::typIRISection;
using core::typSectionStat;

// Slack, in km, with which a nominal boundary counts as reaching the end of a range in
// sectionGridOver, so a boundary that rounding puts a hair below `to` is not followed by an extra
// one.
constexpr double kTolerance = 1e-9;

// The statistics of records first..last of a list pooled, positions from the first and last record.
// The records are handed over in place (the span's element 0 is the one before `first`).
typSectionStat pooled(const std::vector<typIRISection>& list, int first, int last) {
  // Span element i is record first - 1 + i, so CalcBandStatistics sees records first..last as its
  // 1..k; first must be at least 1. Example: first 3 and last 5 give k = 3 and a span of four
  // records starting at list[2].
  const int k = last - first + 1;
  const std::span<const typIRISection> records(list.data() + first - 1, static_cast<size_t>(k) + 1);
  core::typStat stat;
  typSectionStat s;
  core::CalcBandStatistics(k, records, s.From, s.To, stat);
  s.Mean = stat.Mean;
  s.StdDev = stat.StdDev;
  s.Max = stat.Max;
  s.Min = stat.Min;
  // The max-min difference is derived from the pooled extremes and is never negative.
  s.Range = std::abs(stat.Max - stat.Min);
  return s;
}

// The statistics of a single section taken alone: its value is mean, maximum and minimum.
typSectionStat alone(const typIRISection& section) {
  typSectionStat s;
  // A single value has no spread: the standard deviation and the range keep the defaults of
  // typSectionStat.
  s.Mean = s.Max = s.Min = section.Value;
  s.From = section.FromPos;
  s.To = section.ToPos;
  return s;
}

bool isSet(const typIRISection& section) { return section.Value != core::kUnset; }
// Index of the last sample covered: FirstPoint 11 with Count 10 ends at 20.
int lastSample(const typIRISection& section) { return section.FirstPoint + section.Count - 1; }

void append(typStatCell& cell, const typSectionStat& section) {
  // Element 0 is a placeholder made on the first append so that Sections stays 1-based;
  // SectionCount is always size - 1, so it is 1 after the first append.
  if (cell.Sections.empty()) cell.Sections.emplace_back();
  cell.Sections.push_back(section);
  cell.SectionCount = static_cast<int>(cell.Sections.size()) - 1;
}

// Collects the work lists of one cell in a buffer shared by the cells of a profile (so long lists
// are not grown anew for every cell) and appends their pooled sections.
class Pool {
 public:
  // Resizing the shared buffer to its placeholder drops whatever an earlier Pool left in it. A
  // Pool must therefore be flushed before another one is made over the same buffer. The capacity
  // is kept for the next cell.
  Pool(typStatCell& cell, std::vector<typIRISection>& buffer) : cell_(cell), list_(buffer) { list_.resize(1); }
  void add(const typIRISection& record) { list_.push_back(record); }
  // Appends the pooled section of the list gathered since the last flush, when there is one.
  void flush() {
    // Anything beyond the placeholder means at least one record: records 1..size-1 are pooled as
    // one section, and an empty gathering appends nothing.
    if (list_.size() > 1) append(cell_, pooled(list_, 1, static_cast<int>(list_.size()) - 1));
    // The next gathering starts empty.
    list_.resize(1);
  }

 private:
  typStatCell& cell_;
  std::vector<typIRISection>& list_;
};

// The inner sections (1..innerCount) whose samples lie within an outer section, walked in order
// with a position that only moves forward as the outer sections do.
class Spanned {
 public:
  Spanned(const std::vector<typIRISection>& inner, int innerCount, bool setOnly)
      : inner_(inner), count_(innerCount), setOnly_(setOnly) {}
  template <typename F>
  void forEach(const typIRISection& outer, F&& f) {
    // The first loop skips, for good, the inner sections that start before this outer one. Inner
    // sections must be ordered by FirstPoint, and forEach must be called with outer sections in
    // increasing order; otherwise earlier inner sections are lost.
    const int first = outer.FirstPoint, last = lastSample(outer);
    while (next_ <= count_ && inner_[static_cast<size_t>(next_)].FirstPoint < first) ++next_;
    // next_ is not moved here, so a following outer section can still see these entries; the walk
    // stops at the first inner section that starts past the outer one's last sample.
    for (int i = next_; i <= count_ && inner_[static_cast<size_t>(i)].FirstPoint <= last; ++i) {
      const typIRISection& s = inner_[static_cast<size_t>(i)];
      if (setOnly_ && !isSet(s)) continue;
      // Only inner sections that also end within the outer one count: a section that starts inside
      // but runs past the end is left out.
      if (lastSample(s) <= last) f(i);
    }
  }

 private:
  const std::vector<typIRISection>& inner_;
  int count_;
  bool setOnly_;
  // Starts at 1 because the lists are 1-based.
  int next_ = 1;
};

// The sixteen cells of one band (Block(a).Row(r).Cell(b)) from the band's section tables.
// `points` and `work` are buffers the bands of a profile share.
void bandCells(const core::typSectionTable& t, int b, std::array<typStatBlock, 5>& blocks,
               std::vector<typIRISection>& points, std::vector<typIRISection>& work) {
  // Aggregation a and basis r pick the block and the row; the band b stays fixed for the whole
  // call.
  auto cell = [&](int a, int r) -> typStatCell& {
    return blocks[static_cast<size_t>(a)].Row[static_cast<size_t>(r)].Cell[static_cast<size_t>(b)];
  };
  // All three tables are walked with the same count N. Entries left unset in the 100 m and 200 m
  // tables are skipped through isSet; those of the 10 m table are not checked.
  const int N = t.SectionCount;
  const auto& s10 = t.Sections10;
  const auto& s100 = t.Sections100;
  const auto& s200 = t.Sections200;
  auto at = [](const std::vector<typIRISection>& list, int e) -> const typIRISection& {
    return list[static_cast<size_t>(e)];
  };

  // The continuous values as pooling records, each weighing one.
  const int c = t.PointCount;
  // Element 0 stays a placeholder, so value i sits at index i, as pooled expects.
  points.resize(static_cast<size_t>(c) + 1);
  for (int i = 1; i <= c; ++i) {
    const core::typIRIRow& row = t.Points[static_cast<size_t>(i)];
    points[static_cast<size_t>(i)] = {1, row.FromPos, row.ToPos, row.Value, i, false};
  }
  // The continuous values whose windows begin in a section (only those that exist).
  auto continuousOf = [&](typStatCell& target, const typIRISection& section) {
    // The section's sample range is clamped to the samples that exist. A section over samples
    // 95..104 with c = 100 pools 95..100, and a section lying wholly outside pools nothing.
    const int first = std::max(section.FirstPoint, 1), last = std::min(lastSample(section), c);
    if (first <= last) append(target, pooled(points, first, last));
  };
  // The 10 m sections within an outer section, pooled in place (they follow each other).
  auto tensOf = [&](typStatCell& target, Spanned& spanned, const typIRISection& outer) {
    int first = 0, last = 0;
    spanned.forEach(outer, [&](int i) {
      // Indices are 1-based, so first == 0 means no section has been seen yet. The sections from
      // the first seen to the last seen are pooled as one run of s10.
      if (first == 0) first = i;
      last = i;
    });
    if (first > 0) append(target, pooled(s10, first, last));
  };

  // Basis 1: the continuous values.
  if (c >= 1) append(cell(1, 1), pooled(points, 1, c));
  for (int e = 1; e <= N; ++e) {
    continuousOf(cell(2, 1), at(s10, e));
    if (isSet(at(s100, e))) continuousOf(cell(3, 1), at(s100, e));
    if (isSet(at(s200, e))) continuousOf(cell(4, 1), at(s200, e));
  }

  // Basis 2: the fixed sections of the evaluation length.
  if (N >= 1) append(cell(1, 2), pooled(s10, 1, N));
  // Each outer size has its own Spanned, because each one keeps its own forward position through
  // s10.
  Spanned in100(s10, N, false), in200(s10, N, false);
  for (int e = 1; e <= N; ++e) {
    append(cell(2, 2), alone(at(s10, e)));
    if (isSet(at(s100, e))) tensOf(cell(3, 2), in100, at(s100, e));
    if (isSet(at(s200, e))) tensOf(cell(4, 2), in200, at(s200, e));
  }

  // Basis 3: the fixed 100 m sections, the set ones only.
  {
    // Under basis 3 the 10 m row gets nothing, and under basis 4 neither do the 10 m and 100 m
    // rows, so their SectionCount stays 0.
    Pool whole(cell(1, 3), work);
    for (int e = 1; e <= N; ++e) {
      if (!isSet(at(s100, e))) continue;
      whole.add(at(s100, e));
      append(cell(3, 3), alone(at(s100, e)));
    }
    // The flush must come before by200 is made over the same work buffer, which empties it.
    whole.flush();
    Pool by200(cell(4, 3), work);
    // With setOnly, unset 100 m entries inside a 200 m section are not pooled.
    Spanned in200of100(s100, N, true);
    for (int e = 1; e <= N; ++e) {
      if (!isSet(at(s200, e))) continue;
      in200of100.forEach(at(s200, e), [&](int i) { by200.add(at(s100, i)); });
      // Gives one pooled section per set 200 m section, and none when no set 100 m section lies
      // wholly within it.
      by200.flush();
    }
  }

  // Basis 4: the fixed 200 m sections.
  {
    Pool whole(cell(1, 4), work);
    for (int e = 1; e <= N; ++e) {
      if (!isSet(at(s200, e))) continue;
      whole.add(at(s200, e));
      append(cell(4, 4), alone(at(s200, e)));
    }
    whole.flush();
  }
}

// The first grid section (1-based) holding the position; 0 when none does.
int gridSectionAt(const typSectionGrid& grid, double position) {
  const auto begin = grid.Sections.begin() + 1;
  const auto end = grid.Sections.begin() + 1 + grid.SectionCount;
  // Sections must be in increasing order. The search finds the first section whose ToPos reaches
  // the position, so a position on a shared boundary belongs to the lower section: with [0, 0.1]
  // and [0.1, 0.2], 0.1 gives 1.
  const auto it = std::lower_bound(begin, end, position, [](const GridSection& s, double x) { return s.ToPos < x; });
  // Returns 0 when no section reaches that far, or when the position falls in a gap before the
  // section found.
  if (it == end || it->FromPos > position) return 0;
  // Counted from the vector's start, so the number is 1-based.
  return static_cast<int>(it - grid.Sections.begin());
}

}  // namespace

// Any aggregation other than 2 and 3, including 1, gives 200.
double sectionLengthOf(int aggregation) { return aggregation == 2 ? 10.0 : aggregation == 3 ? 100.0 : 200.0; }

ProfileSectionGrid sectionGridOver(double from, double to, double pitch, double L) {
  double B0 = 0.0;
  int c = 0;
  analysis::AlignKpToSection(from, pitch, L, 0, B0, c);
  ProfileSectionGrid grid;
  const double step = L / 1000.0;
  // When AlignKpToSection reports c == 1, the grid starts at B0; otherwise it starts one section
  // length (step, in km) before B0.
  grid.S = c == 1 ? B0 : B0 - step;
  // Boundary k counts as reaching `to` within kTolerance; N is the smallest such k.
  auto reaches = [&](long long k) { return grid.S + static_cast<double>(k - 1) * step + kTolerance >= to; };
  long long k = 1;
  if (!reaches(1)) {
    // The search starts near the answer instead of walking up from 1, then corrects downward and
    // upward. Example: S = 0, to = 0.25 km and L = 100 m give step 0.1 and estimate 2. k starts at
    // 1 and climbs to 4 (0.3 km), so N = 4 boundaries and three sections.
    const double estimate = std::floor((to - grid.S) / step);
    // A quotient that cannot fit an int, or is NaN, raises Overflow instead of looping.
    if (!(estimate < 2e9)) core::raise(core::ErrorNumber::Overflow);
    k = std::max<long long>(1, static_cast<long long>(estimate) - 1);
    while (k > 1 && reaches(k - 1)) --k;
    while (!reaches(k)) ++k;
  }
  grid.N = static_cast<int>(k);
  return grid;
}

void get区間開始番号(int aggregation, int pointCount, int direction, double pitch, double startPos, int boundaryCount,
                     double firstBoundary, double sectionLength, double& cellStart, double& cellEnd,
                     int& cellFirstSectionNo) {
  // Length in km from the sample count: 101 samples at 0.25 m span 0.025 km.
  const double length = (pointCount - 1) * pitch / 1000.0;
  cellStart = startPos;
  cellEnd = direction == 0 ? startPos + length : startPos - length;
  if (aggregation == 1) {
    // The whole-profile aggregation has one section, numbered 1, or -1 against the KP direction.
    cellFirstSectionNo = direction == 0 ? 1 : -1;
    return;
  }
  const double step = sectionLength / 1000.0;
  if (direction == 0) {
    // Finds the section holding the start, Bk <= start < Bk + step, going up the KP. Example: S =
    // 0, step 0.1 km and start 0.25 give k = 3.
    for (int k = 1; k <= boundaryCount; ++k) {
      const double Bk = firstBoundary + (k - 1) * step;
      if (core::uGreaterEqual(startPos, Bk) && startPos < Bk + step) {
        cellFirstSectionNo = k;
        return;
      }
    }
  } else {
    // Against the KP direction, the section below boundary k holds the start when Bk - step <
    // start <= Bk, and its number is negative: start 0.25 gives -4. When no k matches,
    // cellFirstSectionNo keeps its previous value.
    for (int k = boundaryCount; k >= 1; --k) {
      const double Bk = firstBoundary + (k - 1) * step;
      if (core::uLessEqual(startPos, Bk) && startPos > Bk - step) {
        cellFirstSectionNo = -k;
        return;
      }
    }
  }
}

typStatBlock profileStatistics(const StatProfileInput& in, bool zeroStart,
                               const std::array<ProfileSectionGrid, 5>& grids) {
  typStatBlock block;
  // Zero-start display puts every profile at 0 and treats it as running with the KP.
  const double startKP = zeroStart ? 0.0 : core::uUnset2Zero(in.StartKP);
  const int d = zeroStart ? 0 : in.Direction;
  const int n = in.PointCount;
  for (int a = 1; a <= kAggregationCount; ++a) {
    // For a = 1 there is one segment of all n samples, starting at sample 1.
    int seglen = n, first = 1;
    double L = 0.0;
    if (a > 1) {
      L = sectionLengthOf(a);
      // Samples per section, rounded: 10 m at a 0.25 m pitch gives 40.
      const double samples = std::floor(core::checkedDiv(L, in.Pitch) + 0.5);
      if (!(samples < 2e9)) core::raise(core::ErrorNumber::Overflow);
      seglen = static_cast<int>(samples);
      double boundary = 0.0;
      // Only the `first` it returns is passed on to CalcSectionStatistics; boundary is discarded.
      analysis::AlignKpToSection(startKP, in.Pitch, L, d == 0 ? 0 : 1, boundary, first);
    }
    for (int b = 1; b <= kBandCount; ++b) {
      typStatCell& cell = block.Row[static_cast<size_t>(a)].Cell[static_cast<size_t>(b)];
      core::CalcSectionStatistics(n, in.Bands[static_cast<size_t>(b)], seglen, first, cell.SectionCount, cell.Sections);
      const ProfileSectionGrid& grid = grids[static_cast<size_t>(a)];
      // L is 0 for a = 1, but get区間開始番号 returns before using it.
      get区間開始番号(a, n, d, in.Pitch, startKP, grid.N, grid.S, L, cell.StartPos, cell.EndPos, cell.FirstSectionNo);
    }
  }
  return block;
}

typStatResult iriStatistics(const StatProfileInput& in, bool zeroStart, double evaluationLength) {
  typStatResult result;
  const int d = zeroStart ? 0 : in.Direction;
  result.StartPos = zeroStart ? 0.0 : core::uUnset2Zero(in.StartKP);
  // A negative step marks a profile running against the KP direction outside zero-start display.
  result.Step = d != 0 ? -in.Pitch : in.Pitch;
  if (in.IRICount < 1) return result;  // too short for one evaluation window: no IRI statistics
  core::typSectionTable table;
  // The section table and both buffers are reused across the twelve bands.
  std::vector<typIRISection> points, work;
  for (int b = 1; b <= kBandCount; ++b) {
    analysis::Cal_IRI固定区間(result.StartPos, in.Pitch, d, evaluationLength, in.IRICount,
                              in.IRI[static_cast<size_t>(b)], in.ResponseCount, in.Response[static_cast<size_t>(b)],
                              table);
    bandCells(table, b, result.Block, points, work);
    if (d == 0) continue;
    // Listed from the lowest position upwards, like an ascending profile.
    for (int a = 1; a <= kAggregationCount; ++a) {
      for (int r = 1; r <= kBasisCount; ++r) {
        typStatCell& cell =
            result.Block[static_cast<size_t>(a)].Row[static_cast<size_t>(r)].Cell[static_cast<size_t>(b)];
        // Only elements 1.. are reversed, which keeps the placeholder at 0.
        if (cell.SectionCount > 1) std::reverse(cell.Sections.begin() + 1, cell.Sections.end());
      }
    }
  }
  return result;
}

void buildIRIGrids(std::vector<typStatResult>& table, const std::array<int, kBasisCount + 1>& basis,
                   std::array<typSectionGrid, 5>& grids) {
  for (int a = 1; a <= kAggregationCount; ++a) {
    // The bounds start inverted, so lo > hi afterwards means no ticked basis has a section in any
    // profile.
    double lo = 1e30, hi = -1e30;
    for (size_t p = 1; p < table.size(); ++p) {
      for (int r = 1; r <= kBasisCount; ++r) {
        // A grayed basis (2) counts as ticked.
        if (basis[static_cast<size_t>(r)] == 0) continue;
        for (const typStatCell& cell : table[p].Block[static_cast<size_t>(a)].Row[static_cast<size_t>(r)].Cell) {
          for (int j = 1; j <= cell.SectionCount; ++j) {
            const typSectionStat& s = cell.Sections[static_cast<size_t>(j)];
            lo = std::min({lo, s.From, s.To});
            hi = std::max({hi, s.From, s.To});
          }
        }
      }
    }
    typSectionGrid& grid = grids[static_cast<size_t>(a)];
    // The grid is rebuilt from scratch, with element 0 as the placeholder.
    grid = typSectionGrid{};
    grid.Sections.assign(1, {});
    if (lo <= hi) {
      if (a == 1) {
        // The whole-profile aggregation gets a single section over the full range.
        grid.Sections.push_back({lo, hi});
      } else {
        const double L = sectionLengthOf(a);
        // The pitch of the first profile serves for all profiles.
        const double dx1 = std::fabs(table.size() > 1 ? table[1].Step : 0.0);
        const ProfileSectionGrid g = sectionGridOver(lo, hi, dx1, L);
        for (int k = 1; k <= g.N - 1; ++k) {
          // Sections k = 1..N-1 lie between boundaries k and k+1, with the first clipped to lo and
          // the last to hi. Example: lo 0.05, hi 0.25, L 100 m, S = 0 and N = 4 give [0.05, 0.1],
          // [0.1, 0.2] and [0.2, 0.25].
          const double from = k == 1 ? lo : g.S + (k - 1) * L / 1000.0;
          const double to = k + 1 == g.N ? hi : g.S + k * L / 1000.0;
          grid.Sections.push_back({from, to});
        }
      }
    }
    grid.SectionCount = static_cast<int>(grid.Sections.size()) - 1;

    for (size_t p = 1; p < table.size(); ++p) {
      for (int r = 1; r <= kBasisCount; ++r) {
        for (typStatCell& cell : table[p].Block[static_cast<size_t>(a)].Row[static_cast<size_t>(r)].Cell) {
          // Reset for every basis, ticked or not; cells without sections stay 0.
          cell.FirstSectionNo = 0;
          if (cell.SectionCount < 1) continue;
          const typSectionStat& first = cell.Sections[1];
          // The midpoint keeps a section from landing in its neighbour. Taken at its From, [0.1,
          // 0.2] would fall in grid section 1 by gridSectionAt's boundary rule; at 0.15 it falls
          // in section 2.
          cell.FirstSectionNo = gridSectionAt(grid, (first.From + first.To) / 2);
        }
      }
    }
  }
}

StatisticsResults computeStatistics(const std::vector<StatProfileInput>& profiles, bool zeroStart, bool profileSide,
                                    bool iriSide, const typStatSettings& settings, double evaluationLength) {
  StatisticsResults out;
  // profiles is 1-based, so count is its size minus the placeholder, and 0 for an empty vector.
  const size_t count = profiles.size() > 0 ? profiles.size() - 1 : 0;
  double from = 1e30, to = -1e30, whole = 1e30, pitch = 0.0;
  for (size_t p = 1; p <= count; ++p) {
    const StatProfileInput& in = profiles[p];
    const double kp = zeroStart ? 0.0 : core::uUnset2Zero(in.StartKP);
    // A descending profile lies below its start KP.
    const bool down = !zeroStart && in.Direction != 0;
    const double length = (in.PointCount - 1) * in.Pitch / 1000.0;
    from = std::min(from, down ? kp - length : kp);
    to = std::max(to, down ? kp : kp + length);
    // The last profile's pitch serves for the grids of all profiles.
    pitch = in.Pitch;
    // The whole-range row starts where the continuous IRI of the profile lowest on the road starts.
    const double iriLength = (std::max(in.IRICount, 1) - 1) * in.Pitch / 1000.0;
    // With IRICount 0 the IRI length is 0, and the row starts at the profile's own start.
    whole = std::min(whole, down ? kp - iriLength : kp);
  }
  // With no profiles, every result keeps its default, the grids included.
  if (count == 0) return out;
  out.WholeRangeStart = whole;
  for (int a = 2; a <= kAggregationCount; ++a)
    out.ProfileGrid[static_cast<size_t>(a)] = sectionGridOver(from, to, pitch, sectionLengthOf(a));

  // Each profile's statistics on its own, side by side.
  if (profileSide) {
    // The table is sized before the parallel loop so no task reallocates it; task p writes slot p
    // + 1 only.
    out.ProfileStatTable.resize(count + 1);
    core::parallelFor(static_cast<int>(count), [&](int p) {
      out.ProfileStatTable[static_cast<size_t>(p) + 1] =
          profileStatistics(profiles[static_cast<size_t>(p) + 1], zeroStart, out.ProfileGrid);
    });
  }
  if (iriSide) {
    out.IRIStatTable.resize(count + 1);
    core::parallelFor(static_cast<int>(count), [&](int p) {
      out.IRIStatTable[static_cast<size_t>(p) + 1] =
          iriStatistics(profiles[static_cast<size_t>(p) + 1], zeroStart, evaluationLength);
    });
    // Needs every profile's cells, so it runs after the parallel loop; only the IRI side's bases
    // decide the grid range.
    buildIRIGrids(out.IRIStatTable, settings.IRI.Basis, out.IRIGrid);
  }
  return out;
}

}  // namespace verification
