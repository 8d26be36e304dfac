/*
 * Builds the IRI page's CSV texts from a profile's stored analysis and its ERD header. For one
 * profile, writeIriProfileTables first builds every fixed-section table with
 * buildIriFixedSections. It then hands `write` four text producers: the continuous table, streamed
 * in pieces, and the three fixed-section files drawn from those same tables. WindowPositions gives
 * the Start, End and Mid of each continuous and combined row from the header and the axis.
 * IriCombinedTable and IriWholeSectionTable grow by one profile per append call, so the order of
 * the calls sets the order of the columns.
 */
#include "export/iri_tables.h"

#include "analysis/section_iri.h"
#include "core/csv_fields.h"
#include "core/text_routines.h"
#include "export/export_command.h"
#include "graph/graph_records.h"

#include <algorithm>
#include <cmath>

namespace exporting {
namespace {

// Thirteen value headers, in the column order of iriContinuousColumns; positionHeaders adds three
// position fields in front, giving the long header's sixteen.
constexpr const char* kIriValueHeaders =
    "IRI(mm/m), IRI(OCT-1), IRI(OCT-2), IRI(OCT-3), IRI(OCT-4), IRI(OCT-5), IRI(OCT-6), IRI(OCT-7), "
    "IRI(OCT-8), IRI(OCT-9), IRI(OCT合算), IRI(OCT長波長), IRI(OCT短波長)";

std::string positionHeaders(const IriAxis& axis) {
  // The KP mode wins over `kilometres`, which only chooses between km and m in the distance mode:
  // kpMode false with kilometres true gives "Start(km), End(km), Mid(km), ".
  const char* unit = axis.kpMode ? "KP" : axis.kilometres ? "km" : "m";
  return std::string("Start(") + unit + "), End(" + unit + "), Mid(" + unit + "), ";
}

// Start, End and Mid of the windows, row by row: the position of point 1 and the step to the
// next point are added up point by point, as the page lays the windows out.
class WindowPositions {
 public:
  // Step and E are scaled by 0.001 whenever the axis reads in KP or km; for example Step 0.25 and
  // E 10 in KP mode with KPDirection nonzero give a step of -0.00025 and a span of -0.01, so row 1
  // runs from StartKP to StartKP - 0.01.
  WindowPositions(const core::typERDHeader& h, double E, const IriAxis& axis) {
    const double s = axis.kpMode || axis.kilometres ? 0.001 : 1.0;
    // The distance mode counts from 0 with the KP growing, whatever the profile's direction.
    const bool down = axis.kpMode && h.KPDirection != 0;
    position_ = axis.kpMode ? core::uUnset2Zero(h.StartKP) : 0.0;
    if (axis.kpMode) {
      step_ = down ? -(h.Step / 1000) : h.Step / 1000;
    } else {
      step_ = h.Step * s;
    }
    span_ = down ? -(E * s) : E * s;
  }
  // Appends "Start, End, Mid" of the next row and moves to the next point.
  void appendNext(std::string& line) {
    // The position is advanced by adding the step again and again rather than by computing j ×
    // step, so each row sits exactly where the running sum puts it.
    appendSectionBounds(line, position_, position_ + span_);
    position_ += step_;
  }

 private:
  double position_ = 0.0;
  double step_ = 0.0;
  double span_ = 0.0;
};

// The value is written only while j is within this series' own length; past it, nothing is
// appended, so the field between its commas stays empty.
void appendValue(std::string& line, const core::typSeries& s, int length, int j) {
  if (j <= length) core::AppendFormatFixed(line, s.Values[static_cast<size_t>(j)], 8);
}

// Fills `lengths` with each column's length and returns the largest, which is the continuous
// table's row count: lengths of 500 for the profile and 498 for a band give 500 rows, with the
// band's field empty in rows 499 and 500.
int longestColumn(const std::array<const core::typSeries*, kIriColumns>& columns,
                  std::array<int, kIriColumns>& lengths) {
  int rows = 0;
  for (int c = 0; c < kIriColumns; ++c) {
    lengths[static_cast<size_t>(c)] = seriesLength(*columns[static_cast<size_t>(c)]);
    rows = std::max(rows, lengths[static_cast<size_t>(c)]);
  }
  return rows;
}

}  // namespace

IriAxis currentIriAxis() {
  IriAxis axis;
  // Any KP位置表示 other than 0 gives the distance mode, and any KP単位 other than 1 gives metres.
  axis.kpMode = graph::gAxisView.KP位置表示 == 0;
  axis.kilometres = graph::gAxisView.KP単位 == 1;
  return axis;
}

std::string iriLongHeader(const IriAxis& axis) { return positionHeaders(axis) + kIriValueHeaders; }

std::string iriShortHeader(const IriAxis& axis) { return positionHeaders(axis) + "IRI(mm/m)"; }

std::string iriContinuousKind(double E) { return core::uFormatTrimZero(E) + "m連続"; }

std::string iriFixedKind(double E, int table) {
  const double length = table == 0 ? E : table == 1 ? 10 * E : 20 * E;
  return core::uFormatTrimZero(length) + "m固定";
}

// Band columns 1..9 take IRI10mBands[1..9], so entry 0 of that array is unused; the pointers are
// valid only as long as `a` is.
std::array<const core::typSeries*, kIriColumns> iriContinuousColumns(const core::typProfileAnalysis& a) {
  std::array<const core::typSeries*, kIriColumns> columns{};
  columns[0] = &a.IRI10m;
  for (int k = 1; k <= 9; ++k) columns[static_cast<size_t>(k)] = &a.IRI10mBands[static_cast<size_t>(k)];
  columns[10] = &a.IRI10mBandRSS;
  columns[11] = &a.IRI10mLongWave;
  columns[12] = &a.IRI10mShortWave;
  return columns;
}

void iriContinuousTable(const core::typProfile& p, double E, const IriAxis& axis, const TextSink& sink) {
  const auto columns = iriContinuousColumns(p.Analysis);
  std::array<int, kIriColumns> lengths{};
  const int rows = longestColumn(columns, lengths);
  // The text goes out in pieces of about 256 KB, which stay in the processor's cache between
  // being built and being written.
  constexpr size_t kPiece = 256 * 1024;
  std::string text;
  text.reserve(kPiece + 4096);
  text += iriLongHeader(axis);
  text += "\r\n";
  WindowPositions positions(p.ERDHeader, E, axis);
  // Rows count from 1 because the series' Values are read from index 1; with no rows, the sink
  // receives only the header line.
  for (int j = 1; j <= rows; ++j) {
    positions.appendNext(text);
    for (int c = 0; c < kIriColumns; ++c) {
      text += ", ";
      appendValue(text, *columns[static_cast<size_t>(c)], lengths[static_cast<size_t>(c)], j);
    }
    text += "\r\n";
    if (text.size() >= kPiece) {
      sink(text);
      text.clear();
    }
  }
  if (!text.empty()) sink(text);
}

// lines_[0] holds the names, lines_[1] the short headers and lines_[j + 1] window j; `before` is
// the line count before this profile, so any index at or past it is a new line.
void IriCombinedTable::append(const std::string& name, const core::typProfile& p, double E, const IriAxis& axis) {
  const core::typSeries& iri = p.Analysis.IRI10m;
  const int n = seriesLength(iri);
  const size_t before = lines_.size();
  const bool later = profiles_ > 0;
  const std::string s = later ? "," : "";
  // The lines only ever grow, so lines that an earlier, longer profile reached are kept.
  if (lines_.size() < static_cast<size_t>(n) + 2) lines_.resize(static_cast<size_t>(n) + 2);
  lines_[0] += s + core::csvQuoted(name) + ",,,";
  lines_[1] += s + iriShortHeader(axis);
  WindowPositions positions(p.ERDHeader, E, axis);
  for (int j = 1; j <= n; ++j) {
    std::string& line = lines_[static_cast<size_t>(j) + 1];
    // A line the earlier profiles did not reach keeps their places empty.
    if (static_cast<size_t>(j) + 2 > before && later)
      line.assign(static_cast<size_t>(4 * profiles_), ',');
    else
      line += s;
    positions.appendNext(line);
    line += ", ";
    core::AppendFormatFixed(line, iri.Values[static_cast<size_t>(j)], 8);
  }
  // Rows this profile does not reach get its four empty places.
  if (later)
    for (size_t k = static_cast<size_t>(n) + 2; k < lines_.size(); ++k) lines_[k] += ",,,,";
  ++profiles_;
}

// `pad` is appended unchanged to every line, the name and header lines included.
std::vector<std::string> IriCombinedTable::lines(const std::string& pad) const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const std::string& line : lines_) out.push_back(line + pad);
  return out;
}

void IriWholeSectionTable::append(const std::string& name, double wholeIri) {
  const std::string s = profiles_ > 0 ? "," : "";
  // Each profile adds one field to each of the three lines: its quoted caption, the quoted unit
  // and its whole-section IRI to 8 decimals.
  lines_[0] += s + core::csvQuoted("全区間IRI(" + name + ")");
  lines_[1] += s + core::csvQuoted("IRI(mm/m)");
  lines_[2] += s;
  core::AppendFormatFixed(lines_[2], wholeIri, 8);
  ++profiles_;
}

std::vector<std::string> IriWholeSectionTable::lines(const std::string& pad) const {
  return {lines_[0] + pad, lines_[1] + pad, lines_[2] + pad};
}

IriFixedSections buildIriFixedSections(const core::typProfile& p, double E, const IriAxis& axis) {
  const core::typProfileAnalysis& a = p.Analysis;
  const core::typResultGroup& r = a.IRIResponse;
  // In the distance mode the start is 0 and the direction 0, so the sections are laid from 0
  // upward whatever the profile's KP direction.
  const double startKp = axis.kpMode ? core::uUnset2Zero(p.ERDHeader.StartKP) : 0.0;
  const int direction = axis.kpMode ? p.ERDHeader.KPDirection : 0;
  const auto columns = iriContinuousColumns(a);
  // The response behind each stored continuous series, in column order (none for the combined bands).
  std::array<const core::typSeries*, kIriColumns> responses{};
  responses[0] = &r.ProfileResponse;
  for (int k = 1; k <= 9; ++k) responses[static_cast<size_t>(k)] = &r.Bands[static_cast<size_t>(k)];
  responses[11] = &r.LongWave;
  responses[12] = &r.ShortWave;

  IriFixedSections out;
  for (int c = 0; c < kIriColumns; ++c) {
    if (c == 10) continue;
    const core::typSeries& series = *columns[static_cast<size_t>(c)];
    const core::typSeries& response = *responses[static_cast<size_t>(c)];
    const int length = seriesLength(series);
    if (length < 1) continue;  // nothing computed: an empty table
    // The response length passed is the smaller of r.Count and the response series' own length.
    analysis::Cal_IRI固定区間(startKp, p.ERDHeader.Step, direction, E, length, series.Values,
                              std::min(r.Count, seriesLength(response)), response.Values,
                              out.tables[static_cast<size_t>(c)]);
  }

  // The combined bands: the root sum of squares of the nine band sections, on the profile's rows.
  const core::typSectionTable& whole = out.tables[0];
  core::typSectionTable& combined = out.tables[10];
  // If the profile's own table has no 10 m sections, the combined table stays empty.
  if (whole.Sections10.empty()) return out;
  int rows = whole.SectionCount;
  for (int k = 1; k <= 9; ++k) rows = std::min(rows, out.tables[static_cast<size_t>(k)].SectionCount);
  combined.SectionCount = rows;
  // The number of rows is the smallest SectionCount among the profile's table and the nine band
  // tables, and entries 0..rows are copied, so the profile's three section vectors must hold at
  // least rows + 1 entries.
  combined.Sections10.assign(whole.Sections10.begin(), whole.Sections10.begin() + rows + 1);
  combined.Sections100.assign(whole.Sections100.begin(), whole.Sections100.begin() + rows + 1);
  combined.Sections200.assign(whole.Sections200.begin(), whole.Sections200.begin() + rows + 1);
  // Returns the square root of the sum of the nine band values at row j, for whichever section
  // vector `member` points to: band values 3 and 4 with the rest 0 give 5.
  auto sumOfSquares = [&](auto member, int j) {
    double sum = 0.0;
    for (int k = 1; k <= 9; ++k) {
      const double v = (out.tables[static_cast<size_t>(k)].*member)[static_cast<size_t>(j)].Value;
      sum += v * v;
    }
    return std::sqrt(sum);
  };
  using Sections = std::vector<core::typIRISection> core::typSectionTable::*;
  const Sections s100 = &core::typSectionTable::Sections100, s200 = &core::typSectionTable::Sections200;
  for (int j = 1; j <= rows; ++j) {
    combined.Sections10[static_cast<size_t>(j)].Value = sumOfSquares(&core::typSectionTable::Sections10, j);
    for (Sections member : {s100, s200}) {
      // The 10 m row is always combined; a 100 m or 200 m row is combined only where band 1's
      // entry is set, and otherwise keeps the entry copied from the profile's table.
      if ((out.tables[1].*member)[static_cast<size_t>(j)].Value != core::kUnset)
        (combined.*member)[static_cast<size_t>(j)].Value = sumOfSquares(member, j);
    }
  }
  return out;
}

std::string iriFixedSectionTable(const IriFixedSections& sections, int table, const IriAxis& axis) {
  using Sections = std::vector<core::typIRISection> core::typSectionTable::*;
  const Sections member = table == 0   ? &core::typSectionTable::Sections10
                          : table == 1 ? &core::typSectionTable::Sections100
                                       : &core::typSectionTable::Sections200;
  // The stored FromPos and ToPos are multiplied by 1000 only for the metre distance axis; KP and
  // km rows use them as they are.
  const double scale = !axis.kpMode && !axis.kilometres ? 1000.0 : 1.0;
  const core::typSectionTable& whole = sections.tables[0];
  std::string text;
  // The reserve allows roughly 16 fields of 20 characters per section.
  text.reserve(256 + static_cast<size_t>(std::max(whole.SectionCount, 0)) * 16 * 20);
  text += iriLongHeader(axis);
  text += "\r\n";
  for (int j = 1; j <= whole.SectionCount; ++j) {
    const core::typIRISection& row = (whole.*member)[static_cast<size_t>(j)];
    // The 10 m file writes every section of the profile's table, while the 100 m and 200 m files
    // skip the rows whose own value is unset.
    if (table != 0 && row.Value == core::kUnset) continue;
    appendSectionBounds(text, row.FromPos * scale, row.ToPos * scale);
    for (const core::typSectionTable& t : sections.tables) {
      text += ", ";
      if (j <= t.SectionCount) core::AppendFormatFixed(text, (t.*member)[static_cast<size_t>(j)].Value, 8);
    }
    text += "\r\n";
  }
  return text;
}

std::array<bool, 2> writeIriProfileTables(
    const core::typProfile& p, double E, const IriAxis& axis,
    const std::function<void(const std::string& kind, const IriTableText& text)>& write) {
  const IriFixedSections sections = buildIriFixedSections(p, E, axis);
  // The producers capture p, axis and the local `sections` by reference, so `write` must run them
  // before it returns and must not keep them.
  write(iriContinuousKind(E), [&](const TextSink& sink) { iriContinuousTable(p, E, axis, sink); });
  for (int t = 0; t < 3; ++t)
    write(iriFixedKind(E, t), [&](const TextSink& sink) { sink(iriFixedSectionTable(sections, t, axis)); });
  const core::typSectionTable& whole = sections.tables[0];
  // The returned flags are taken from the profile's own table only, not from the band tables.
  return {analysis::HasFullGroup(whole.Sections100), analysis::HasFullGroup(whole.Sections200)};
}

}  // namespace exporting
