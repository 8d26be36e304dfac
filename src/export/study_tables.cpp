/*
 * Assembles the repair-study CSV tables from a profile's stored series. Each public table function
 * fills a TableBuilder with 1-based columns cut or padded to a row count, sets the header text,
 * and then lets the builder write the position column through the study_position_columns routines
 * and format the lines with PointTableLines or SectionTableLines. The Profile kind takes the
 * profile's point count as its rows; the IRI kind takes the longest IRI series among those
 * written, so shorter series leave empty cells. Missing cells are NaN in the table and empty
 * fields in the text.
 */
#include "export/study_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/profile_records.h"
#include "core/text_routines.h"
#include "export/export_command.h"

namespace exporting {

namespace {

// NaN marks a cell the source series does not hold; appendNumber writes it as an empty field.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
const char* const kBands[] = {"1-OCT", "2-OCT", "3-OCT", "4-OCT", "5-OCT", "6-OCT", "7-OCT", "8-OCT", "9-OCT"};

// "1-OCT<suffix>, 2-OCT<suffix>, ..., 9-OCT<suffix>".
std::string bandTitles(const std::string& suffix) {
  std::string text;
  // No separator before the first title: bandTitles("(M)") starts "1-OCT(M), 2-OCT(M)".
  for (int k = 0; k < 9; ++k) text += std::string(k ? ", " : "") + kBands[k] + suffix;
  return text;
}

// The sum or difference of stored series point by point; NaN where one of them has no value.
std::vector<double> combinedColumn(int rows, const std::vector<const std::vector<double>*>& terms,
                                   const std::vector<double>& signs) {
  // Starts all NaN, so a row stays empty unless every term reaches it.
  std::vector<double> column(static_cast<size_t>(rows) + 1, kMissing);
  for (int j = 1; j <= rows; ++j) {
    double sum = 0.0;
    bool whole = true;
    for (size_t t = 0; t < terms.size() && whole; ++t) {
      // A row beyond any term's length leaves the whole cell missing; e.g. terms of lengths 100
      // and 80 give values for rows 1..80 only.
      if (j > seriesLength(*terms[t]))
        whole = false;
      else
        sum = t == 0 ? (*terms[t])[static_cast<size_t>(j)] : sum + signs[t] * (*terms[t])[static_cast<size_t>(j)];
    }
    if (whole) column[static_cast<size_t>(j)] = sum;
  }
  return column;
}

// ", " and the value in the table's format; nothing after the separator for a cell the series
// does not have.
void appendNumber(std::string& line, double value) {
  line += ", ";
  if (!std::isnan(value)) appendValue(line, value);
}

// Collects the value columns of one table in order, keeping Columns[0] empty for the 1-based
// layout, and holds the header until the position titles are prefixed to it.
struct TableBuilder {
  const core::typProfile& profile;
  StudyTable table;
  std::string header;

  // The empty placeholder makes the first added column Columns[1].
  explicit TableBuilder(const core::typProfile& p) : profile(p) { table.Columns.emplace_back(); }
  void add(std::vector<double> column) { table.Columns.push_back(std::move(column)); }
  void addSeries(const core::typSeries& series, int rows) { add(tableColumn(series.Values, rows)); }
  void addBandSeries(const core::typBandSeries& bands, int rows) {
    // Band series are read at 1..9; index 0 is not written.
    for (int k = 1; k <= 9; ++k) addSeries(bands[static_cast<size_t>(k)], rows);
  }
  // The IRI and the nine band IRIs of a wave set.
  template <class WaveSet>
  void addIri(const WaveSet& set, int rows) {
    addSeries(set.IRI, rows);
    addBandSeries(set.BandIRI, rows);
  }
  // Excludes the placeholder, so this is the count of columns reversed with the rows.
  int columnCount() const { return static_cast<int>(table.Columns.size()) - 1; }
  double startKP() const { return core::uUnset2Zero(profile.ERDHeader.StartKP); }

  // Must come after all columns are added: FillDistanceColumn may reverse them and prefixes the
  // distance title to the header.
  std::vector<std::string> pointLines(const PositionOptions& options, int rows) {
    double scale = 1.0;
    FillDistanceColumn(options, rows, profile.ERDHeader.KPDirection, startKP(), profile.ERDHeader.Step, columnCount(),
                       table, header, scale);
    return PointTableLines(table, header);
  }
  std::vector<std::string> sectionLines(const PositionOptions& options, int rows, double evalLength) {
    double scale = 1.0;
    double origin = 0.0;
    const int direction = profile.ERDHeader.KPDirection;
    FillSectionColumn(options, rows, direction, startKP(), profile.ERDHeader.Step, table, header, scale, origin);
    // The end offset is negative when KP display runs down a decreasing KP, matching starts that
    // decrease; e.g. evalLength 10 m in KP display gives an offset of -0.01.
    const bool downward = options.KP位置表示 == 0 && direction != 0;
    return SectionTableLines(table, header, downward ? -evalLength * scale : evalLength * scale);
  }
};

// The IRI series of wave sets with their band IRIs.
template <class WaveSet>
std::vector<const core::typSeries*> iriSeriesOf(std::initializer_list<const WaveSet*> sets) {
  std::vector<const core::typSeries*> series;
  for (const WaveSet* set : sets) {
    series.push_back(&set->IRI);
    // Same order as addIri: the IRI first, then bands 1..9.
    for (int k = 1; k <= 9; ++k) series.push_back(&set->BandIRI[static_cast<size_t>(k)]);
  }
  return series;
}

// Positions holds the rows plus the unused element 0.
int rowCountOf(const StudyTable& table) { return static_cast<int>(table.Positions.size()) - 1; }

}  // namespace

std::vector<double> tableColumn(const std::vector<double>& values, int rows) {
  // At least one element; rows past the series' length keep NaN.
  std::vector<double> column(static_cast<size_t>(std::max(rows, 0)) + 1, kMissing);
  // The copy count is the smaller of rows and the series length, held at zero or above so an empty
  // series copies nothing.
  const int have = std::min(rows, seriesLength(values));
  std::copy(values.begin() + 1, values.begin() + 1 + std::max(have, 0), column.begin() + 1);
  return column;
}

std::vector<std::string> PointTableLines(const StudyTable& table, const std::string& header) {
  const int rows = rowCountOf(table);
  std::vector<std::string> lines;
  // Room for the header plus one line per row.
  lines.reserve(static_cast<size_t>(rows) + 1);
  lines.push_back(header);
  for (int j = 1; j <= rows; ++j) {
    std::string line;
    // The position comes first, then one field per value column from 1 upward.
    appendDistance(line, table.Positions[static_cast<size_t>(j)]);
    for (size_t c = 1; c < table.Columns.size(); ++c)
      appendNumber(line, table.Columns[c][static_cast<size_t>(j)]);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> SectionTableLines(const StudyTable& table, const std::string& header, double endOffset) {
  const int rows = rowCountOf(table);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(rows) + 1);
  lines.push_back(header);
  for (int j = 1; j <= rows; ++j) {
    const double start = table.Positions[static_cast<size_t>(j)];
    std::string line;
    // End is the start plus the offset, e.g. start 11.6 and offset -0.01 give 11.59.
    appendSectionBounds(line, start, start + endOffset);
    for (size_t c = 1; c < table.Columns.size(); ++c)
      appendNumber(line, table.Columns[c][static_cast<size_t>(j)]);
    lines.push_back(std::move(line));
  }
  return lines;
}

int iriRowCount(const std::vector<const core::typSeries*>& series) {
  int rows = 0;
  // The longest series sets the row count; an empty list gives 0 rows.
  for (const core::typSeries* s : series) rows = std::max(rows, seriesLength(s->Values));
  return rows;
}

std::vector<std::string> ShortWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                        const PositionOptions& options, double evalLength) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const core::typRepairStudy& study = a.RepairStudy;
  TableBuilder table(profile);
  if (kind == StudyTableKind::Profile) {
    // The profile table has one row per sample point.
    const int n = a.PointCount;
    table.addSeries(a.Profile, n);
    table.addSeries(study.SSet.Wave, n);
    table.addSeries(study.SDashSet.Wave, n);
    table.addBandSeries(study.SSet.ReducedBands, n);
    // Titles follow the order in which the columns were added; the position titles are prefixed
    // when the lines are built.
    table.header = "Profile, S波Profile, S'波Profile, " + bandTitles("(S'波)");
    return table.pointLines(options, n);
  }
  // IRI rows: the longest of the IRI and band IRI series of S and S'.
  const int m = iriRowCount(iriSeriesOf<core::typ3WaveSet>({&study.SSet, &study.SDashSet}));
  table.addSeries(a.Profile, m);
  table.addIri(study.SSet, m);
  table.addIri(study.SDashSet, m);
  table.header = "Profile, S波IRI(10m連続), " + bandTitles("(S波)") + ", S'波IRI(10m連続), " + bandTitles("(S波低減)");
  return table.sectionLines(options, m, evalLength);
}

std::vector<std::string> ThreeWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                        const PositionOptions& options, double evalLength,
                                        const std::array<const core::typSeries*, 3>& iri) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const core::typRepairStudy& study = a.RepairStudy;
  TableBuilder table(profile);
  if (kind == StudyTableKind::Profile) {
    const int n = a.PointCount;
    table.addSeries(a.Profile, n);
    table.addSeries(study.LWave.Series, n);
    table.addSeries(study.MSet.Wave, n);
    table.addSeries(study.SSet.Wave, n);
    table.header = "Profile, L波, M波, S波";
    return table.pointLines(options, n);
  }
  // The row count comes from the three given series, not from the profile's stored sets.
  const int m = iriRowCount({iri[0], iri[1], iri[2]});
  for (const core::typSeries* s : iri) table.addSeries(*s, m);
  table.header = "L波-IRI(mm/m), M波-IRI(mm/m), S波-IRI(mm/m)";
  return table.sectionLines(options, m, evalLength);
}

std::vector<std::string> MWaveTable(StudyTableKind kind, const core::typProfile& profile,
                                    const PositionOptions& options, double evalLength,
                                    const core::typMWaveStudy* item) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const core::typRepairStudy& study = a.RepairStudy;
  // A given study item supplies M' and M''; otherwise the repair study's own sets are used. M and
  // the L and S waves come from the repair study in both cases.
  const core::typWaveSet& m1 = item ? item->MDashSet : study.MDashSet;
  const core::typWaveSet& m2 = item ? item->MDoubleDashSet : study.MDoubleDashSet;
  TableBuilder table(profile);
  if (kind == StudyTableKind::Profile) {
    const int n = a.PointCount;
    table.addSeries(a.Profile, n);
    table.addSeries(study.MSet.Wave, n);
    table.addBandSeries(study.MSet.Bands, n);
    table.addSeries(m1.Wave, n);
    table.addBandSeries(m1.Bands, n);
    // (M' + L) + S, and M' - M although the title reads M-M'.
    table.add(combinedColumn(n, {&m1.Wave.Values, &study.LWave.Series.Values, &study.SSet.Wave.Values}, {1, 1, 1}));
    table.addSeries(m2.Wave, n);
    table.addBandSeries(m2.Bands, n);
    table.add(combinedColumn(n, {&m1.Wave.Values, &study.MSet.Wave.Values}, {1, -1}));
    table.header = "Profile, M波Profile, " + bandTitles("(M)") + ", M'波(直線化)Profile, " + bandTitles("(M')") +
                   ", L+M'+S, M''波Profile, " + bandTitles("(M'')") + ", M-M'(厚さ変化)";
    return table.pointLines(options, n);
  }
  // IRI rows: the longest IRI or band IRI series among M, M' and M''.
  const int m = iriRowCount(iriSeriesOf<core::typWaveSet>({&study.MSet, &m1, &m2}));
  table.addSeries(a.Profile, m);
  // Each set adds its IRI and nine band IRIs, 30 columns in all after the Profile column.
  for (const core::typWaveSet* set : {&study.MSet, &m1, &m2}) table.addIri(*set, m);
  table.header = "Profile, M波IRI(10m連続), " + bandTitles("(M)") + ", M'波IRI(10m連続), " + bandTitles("(M')") +
                 ", M''波IRI(10m連続), " + bandTitles("(M'')");
  return table.sectionLines(options, m, evalLength);
}

std::vector<std::string> IdealShapeTable(StudyTableKind kind, const core::typProfile& profile,
                                         const PositionOptions& options, double evalLength,
                                         const core::typMWaveStudy* item) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const core::typRepairStudy& study = a.RepairStudy;
  const core::typWaveSet& ideal = item ? item->IdealSet : study.IdealSet;
  // The original set comes from the repair study even when an item is given.
  const core::typWaveSet& original = study.ProfileSet;
  TableBuilder table(profile);
  if (kind == StudyTableKind::Profile) {
    const int n = a.PointCount;
    table.addSeries(a.Profile, n);
    table.addBandSeries(a.OctaveBands, n);
    table.addSeries(ideal.Wave, n);
    table.addBandSeries(ideal.Bands, n);
    table.header = "Profile, " + bandTitles("") + ", Profile(理想形状), " + bandTitles("(理想形状)");
    return table.pointLines(options, n);
  }
  const int m = iriRowCount(iriSeriesOf<core::typWaveSet>({&original, &ideal}));
  table.addIri(original, m);
  table.addIri(ideal, m);
  // The 2-OCT and 5-OCT titles of the ideal shape have no opening parenthesis.
  table.header = "IRI(10m連続), " + bandTitles("") +
                 ", IRI理想形状案(10m連続), 1-OCT(理想形状案), 2-OCT理想形状案), 3-OCT(理想形状案), "
                 "4-OCT(理想形状案), 5-OCT理想形状案), 6-OCT(理想形状案), 7-OCT(理想形状案), 8-OCT(理想形状案), "
                 "9-OCT(理想形状案)";
  return table.sectionLines(options, m, evalLength);
}

}  // namespace exporting
