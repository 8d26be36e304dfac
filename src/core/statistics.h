#pragma once
// Array statistics: the statistics record every computed series carries, the routine that fills
// it, section-wise statistics, the aggregation of fixed IRI sections and five spreadsheet-style
// functions. Arrays are 1-based (element 0 is ignored). The unset value -99999.0 is not skipped:
// callers pass only real values. Faults (n = 0, an array shorter than n) raise core::RunTimeError.
#include <span>
#include <vector>

namespace core {

// Statistics of a series, in this order.
struct typStat {
  double Min = 0.0;
  double Max = 0.0;
  double Mean = 0.0;
  double StdDev = 0.0;  // population deviation (divided by n)
};

// Statistics of one section of a series.
struct typSectionStat {
  double Mean = 0.0;
  double StdDev = 0.0;  // population deviation
  double Max = 0.0;
  double Min = 0.0;
  double Range = 0.0;  // |Max - Min|
  double From = 0.0;   // set by the caller
  double To = 0.0;     // set by the caller
};

// One fixed IRI section (or, in a pooling list, one continuous value with Count 1).
struct typIRISection {
  int Count = 0;         // profile points the section covers
  double FromPos = 0.0;  // km
  double ToPos = 0.0;    // km
  double Value = 0.0;    // mm/m; -99999.0 when the position holds no section
  int FirstPoint = 0;    // 1-based start index into the continuous series and the response
  bool IsShort = false;  // a section shorter than its length, at either end of the profile
};

// Minimum, maximum, mean and population standard deviation of values 1..n.
// n = 0 raises DivisionByZero; the record is written only when everything succeeded.
void CalcMeanStdDev(int n, std::span<const double> values, typStat& stat);

// Splits values 1..n into a leading part 1..s-1 (when s > 1), full sections of L values from s on
// and a trailing remainder, each with its statistics. sections gets 0..count (element 0 unused);
// L = 0 gives no sections. A first boundary s beyond n gives the one section 1..n.
void CalcSectionStatistics(int n, std::span<const double> values, int L, int s, int& count,
                           std::vector<typSectionStat>& sections);

// Aggregates sections 1..n: from = first section's FromPos, to = last section's ToPos, the mean
// weighted by Count, the deviation of the section values about it (one term per section).
// Counts adding up to 0 raise DivisionByZero.
void CalcBandStatistics(int n, std::span<const typIRISection> sections, double& from, double& to, typStat& stat);

double xlSTDEV(int n, std::span<const double> values);  // sample deviation (n - 1); n < 2 raises
double xlAVERAGE(int n, std::span<const double> values);
double xlSUMPRODUCT(int n, std::span<const double> a, std::span<const double> b);  // 0 when n < 1
double xlMIN(int n, std::span<const double> values);                               // 0 when n < 1
double xlMAX(int n, std::span<const double> values);                               // 0 when n < 1

}  // namespace core
