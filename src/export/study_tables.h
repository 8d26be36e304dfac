#pragma once
// The CSV tables of the repair-study exports, built from a profile's stored results: per profile a
// profile table (one row per sample) and an IRI table (one row per 10 m continuous IRI window) for
// the S-wave, three-wavelength, M-wave and ideal-shape pages.
#include <array>
#include <string>
#include <vector>

#include "export/study_position_columns.h"

namespace core {
struct typProfile;
struct typSeries;
struct typMWaveStudy;
}  // namespace core

namespace exporting {

// The two tables of one profile: one row per sample, one row per IRI window. Each is built alone,
// so that only one table of a long profile is held at a time. Lines come header first, without
// line ends.
enum class StudyTableKind { Profile, IRI };

// Values 1..rows of a series into a table column; rows the series does not hold are NaN.
std::vector<double> tableColumn(const std::vector<double>& values, int rows);

// Lines of a per-sample table: the header, then per row the position ("0.00000") and the values
// ("0.00000000") joined by ", ". A NaN value is an empty field.
std::vector<std::string> PointTableLines(const StudyTable& table, const std::string& header);

// Lines of a per-window table: the header, then per row Start, End = Start + endOffset, Mid =
// (Start + End) / 2 ("0.00000") and the values ("0.00000000"). A NaN value is an empty field.
std::vector<std::string> SectionTableLines(const StudyTable& table, const std::string& header, double endOffset);

// The rows of an IRI table: the longest of its IRI series, each of which is written with its own
// length (a shorter one leaves its remaining cells empty).
int iriRowCount(const std::vector<const core::typSeries*>& series);

// S wave, S', the reduced bands of S; the IRI of S with its bands and of S' with the reduced bands.
std::vector<std::string> ShortWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                        const PositionOptions& options, double evalLength);

// The working series with its L, M and S waves; the given 10 m continuous IRI of L, M and S.
std::vector<std::string> ThreeWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                        const PositionOptions& options, double evalLength,
                                        const std::array<const core::typSeries*, 3>& iri);

// M with M' and M'' of the profile, or of the study item when one is given, their bands, L+M'+S
// and M' - M; the IRI of M, M' and M'' with their bands.
std::vector<std::string> MWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                    const PositionOptions& options, double evalLength, const core::typMWaveStudy* item);

// The profile and its bands beside the ideal shape (the profile's, or the study item's when one
// is given) and its bands; the IRI of the repair study's original set and of the ideal shape.
std::vector<std::string> IdealShapeTable(StudyTableKind kind, const core::typProfile& profile,
                                         const PositionOptions& options, double evalLength,
                                         const core::typMWaveStudy* item);

}  // namespace exporting
