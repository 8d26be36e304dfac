/*
 * Runs a profile through the quarter car. responseOf copies values 0..n into a work array and lets
 * Cal_IRI_QuarterCar replace them with its response and count. Cal_IRI_Filter keeps that response
 * in the analysis record until ClearIRIFilter empties it, and Cal_IRI_FilterValue reduces it to
 * one number.
 */
#include "analysis/iri_filter.h"

#include "analysis/debug_dump.h"
#include "analysis/quarter_car_iri.h"
#include "core/checked_math.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <string>
#include <vector>

namespace analysis {

namespace {

// Values 1..n copied and run through the quarter car; returns the response count n'.
int responseOf(int n, std::span<const double> values, double pitch, const core::typIRIParam& param,
               std::vector<double>& work) {
  if (n < 0 || values.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  // Copying keeps the caller's values unchanged; count goes in as n and comes back as the response
  // count.
  work.assign(values.begin(), values.begin() + n + 1);
  int count = n;
  Cal_IRI_QuarterCar(work, count, pitch, kIRIBaseLength, kIRIUnitFactor, param.InitFilter, param.KtMs, param.KsMs,
                     param.CsMs, param.MuMs, param.Speed);
  return count;
}

}  // namespace

void Cal_IRI_Filter(core::typProfileAnalysis& analysis, const core::typIRIParam& param) {
  if (analysis.IRIFilter.Valid) return;
  const double dx = core::checkedDiv(1.0, analysis.InvPitch);
  std::vector<double> work;
  const int count = responseOf(analysis.PointCount, analysis.Profile.Values, dx, param, work);
  // These checks run before any field is assigned, so a failure leaves the record as it was; zero
  // responses raise DivisionByZero, as a mean over no values would.
  if (count < 1) core::raise(count == 0 ? core::ErrorNumber::DivisionByZero : core::ErrorNumber::SubscriptOutOfRange);
  // The work array is cut to count+1 elements and element 0 is zeroed, keeping the element 0
  // convention of the series.
  work.resize(static_cast<std::size_t>(count) + 1);
  work[0] = 0.0;
  core::typStat stat;
  core::CalcMeanStdDev(count, work, stat);

  analysis.IRIFilterCount = count;
  analysis.IRIFilter.Values = std::move(work);
  analysis.IRIFilter.Valid = true;
  analysis.IRIFilter.Stat = stat;
  analysis.IRIFilter.MinValue = stat.Min;
  analysis.IRIFilter.MaxValue = stat.Max;

  if (debugDumpsOn()) {
    DumpWriter dump("IRI_Filter.csv");
    dump.reserve(static_cast<std::size_t>(count) + 1);
    dump.line("No, IRI Filter(10m)");
    const std::vector<double>& values = analysis.IRIFilter.Values;
    for (int i = 1; i <= count; ++i) {
      dump.line(std::to_string(i) + "," + core::FormatNumber(values[i], "0.000000000000000"));
    }
    dump.write();
  }
}

double Cal_IRI_FilterValue(int n, std::span<const double> values, double pitch, const core::typIRIParam& param) {
  std::vector<double> work;
  const int count = responseOf(n, values, pitch, param, work);
  if (count < 0) return 0.0;  // an empty sum
  return ReduceResponse(work, 1, count, PowerOf(param.PowerWeighting));
}

void ClearIRIFilter(core::typProfileAnalysis& analysis) {
  analysis.IRIFilter = core::typSeries{};
  analysis.IRIFilterCount = 0;
}

}  // namespace analysis
