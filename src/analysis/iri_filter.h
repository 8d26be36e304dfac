#pragma once
// The quarter car as a filter: the signed response of a profile kept as its IRI filter series,
// and the response of any series reduced to one IRI value.
#include "core/calc_conditions.h"
#include "core/profile_records.h"

#include <span>

namespace analysis {

// Stores the quarter-car response of Profile as IRIFilter (values 1..n', statistics, Valid set)
// and IRIFilterCount = n'. Returns at once while IRIFilter.Valid is set: the series is cached,
// so ClearIRIFilter must run whenever the parameters it was computed with stop holding.
// PowerWeighting and the evaluation length play no part. A profile too short for a response
// raises core::RunTimeError and leaves the record unchanged.
void Cal_IRI_Filter(core::typProfileAnalysis& analysis, const core::typIRIParam& param);

// The mean absolute response (PowerWeighting 0) or its root mean square (any other value) of
// values 1..n (mm) at the pitch (m); the values are not changed. For a profile this equals the
// IRIWhole of CalcIRI10mContinuous with the same parameters. No response value (n' = 0) divides
// by zero; n' < 0 gives 0.
double Cal_IRI_FilterValue(int n, std::span<const double> values, double pitch, const core::typIRIParam& param);

// Forgets the cached IRI filter series (values emptied, IRIFilterCount 0, Valid cleared) so that
// the next Cal_IRI_Filter computes it with the parameters then in force. To be called for every
// profile when the analysis IRI parameters change and when a project is opened.
void ClearIRIFilter(core::typProfileAnalysis& analysis);

}  // namespace analysis
