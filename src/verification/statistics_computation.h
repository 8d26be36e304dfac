#pragma once
// The statistics page's numbers: the selection a run is made with, and the statistics of every
// band of every selected profile over the whole profile and over 10 m, 100 m and 200 m sections,
// of the profile itself and of its IRI under four IRI bases, with the common section grids that
// put the sections of all profiles on one position axis. Plain C++; the page gathers the inputs.
#include "core/profile_records.h"
#include "core/statistics.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace verification {

// Index conventions (element 0 unused everywhere):
//   band b:        1 全波長, 2 長波長, 3 短波長, 4..12 the octave bands 1-OCT..9-OCT
//   statistic s:   1 mean, 2 standard deviation, 3 maximum, 4 minimum, 5 max-min difference
//   aggregation a: 1 whole profile, 2/3/4 sections of 10/100/200 m
//   IRI basis r:   1 10m連続, 2 10m固定, 3 100m固定, 4 200m固定
constexpr int kBandCount = 12;
constexpr int kStatCount = 5;
constexpr int kAggregationCount = 4;
constexpr int kBasisCount = 4;

// Section length (m) of aggregation a = 2..4.
double sectionLengthOf(int aggregation);

// The selection of one side: check-box values (0 unticked, 1 ticked, 2 grayed) and the order list.
struct typStatList {
  std::array<int, kBandCount + 1> Band{};
  std::array<int, kStatCount + 1> Stat{};
  std::array<int, kBasisCount + 1> Basis{};  // IRI side only
  int OrderCount = 0;
  std::vector<std::string> Order;  // 1..OrderCount, element 0 empty
};

// The whole selection of a run.
struct typStatSettings {
  typStatList Prof;
  typStatList IRI;
  int ProfileCount = 0;
  std::vector<std::string> ProfileName;  // 1..ProfileCount
  std::vector<int> ProfileIndex;         // 1..ProfileCount: position in the project's profile list
};

// The selection of the last statistics run.
extern typStatSettings g統計値設定;

// The statistics of one combination of profile, aggregation, band (and IRI basis).
struct typStatCell {
  int SectionCount = 0;                        // 0: no statistics
  std::vector<core::typSectionStat> Sections;  // 1..SectionCount (From/To: positions, IRI side only)
  double StartPos = 0.0;                       // profile side: km of the first sample
  double EndPos = 0.0;                         // profile side: km of the last sample
  // Grid section holding the first section; negative on the profile side for a profile running
  // against the KP direction (its sections then go towards lower section numbers); 0 = none.
  int FirstSectionNo = 0;
};

struct typStatRow {
  std::array<typStatCell, kBandCount + 1> Cell;
};

struct typStatBlock {
  std::array<typStatRow, 5> Row;  // by aggregation (profile side) or by IRI basis
};

// The IRI statistics of one profile: Block(a).Row(r).Cell(b).
struct typStatResult {
  double StartPos = 0.0;
  double Step = 0.0;  // m, negative for a profile running against the KP direction in KP display
  std::array<typStatBlock, 5> Block;
};

// The common section grid of the profile side for one aggregation: nominal boundaries
// S + (k - 1) L / 1000, k = 1..N.
struct ProfileSectionGrid {
  double S = 0.0;
  int N = 0;
};

struct GridSection {
  double FromPos = 0.0;
  double ToPos = 0.0;
};

// The common section grid of the IRI side for one aggregation.
struct typSectionGrid {
  int SectionCount = 0;
  std::vector<GridSection> Sections;  // 1..SectionCount, increasing position
};

// What the statistics need of one selected profile. Series are 1-based.
struct StatProfileInput {
  double StartKP = 0.0;  // km; the unset value reads as 0
  double Pitch = 0.0;    // m
  int PointCount = 0;
  int Direction = 0;                                          // 0: KP increasing along the profile
  std::array<std::span<const double>, kBandCount + 1> Bands;  // 1..PointCount each
  int IRICount = 0;                                           // continuous IRI values
  std::array<std::span<const double>, kBandCount + 1> IRI;    // 1..IRICount each
  int ResponseCount = 0;
  std::array<std::span<const double>, kBandCount + 1> Response;  // 1..ResponseCount each
};

// Everything a run computes.
struct StatisticsResults {
  std::vector<typStatBlock> ProfileStatTable;     // 1..ProfileCount (profile side)
  std::vector<typStatResult> IRIStatTable;        // 1..ProfileCount (IRI side)
  std::array<ProfileSectionGrid, 5> ProfileGrid;  // a = 2..4
  std::array<typSectionGrid, 5> IRIGrid;          // a = 1..4
  double WholeRangeStart = 0.0;
};

// The first nominal boundary and the boundary count of a grid covering from..to (km) with
// sections of L metres aligned on whole section lengths of KP; the boundary before `from` starts
// the grid unless `from` lies on one.
ProfileSectionGrid sectionGridOver(double from, double to, double pitch, double L);

// Sets the profile-side cell's StartPos, EndPos and FirstSectionNo (left as it is when no grid
// section holds the start).
void get区間開始番号(int aggregation, int pointCount, int direction, double pitch, double startPos, int boundaryCount,
                     double firstBoundary, double sectionLength, double& cellStart, double& cellEnd,
                     int& cellFirstSectionNo);

// The profile-side cells of one profile (positions from zero in zero-start display) against the
// profile grids.
typStatBlock profileStatistics(const StatProfileInput& profile, bool zeroStart,
                               const std::array<ProfileSectionGrid, 5>& grids);

// The IRI-side cells of one profile from the fixed-section tables of its twelve bands.
typStatResult iriStatistics(const StatProfileInput& profile, bool zeroStart, double evaluationLength);

// The IRI grids over the sections of the ticked bases of every profile, and the cells' first
// section numbers against them.
void buildIRIGrids(std::vector<typStatResult>& table, const std::array<int, kBasisCount + 1>& basis,
                   std::array<typSectionGrid, 5>& grids);

// The whole computation of a run: the profile grids and WholeRangeStart always, the profile side
// when `profileSide`, the IRI side when `iriSide`. profiles is 1-based.
StatisticsResults computeStatistics(const std::vector<StatProfileInput>& profiles, bool zeroStart, bool profileSide,
                                    bool iriSide, const typStatSettings& settings, double evaluationLength);

}  // namespace verification
