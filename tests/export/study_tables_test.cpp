// The repair-study tables of a small fixture, line by line: positions in every display, the
// order of the columns, the titles, and IRI tables written with their series' own lengths.
#include <gtest/gtest.h>

#include "core/profile_records.h"
#include "core/text_routines.h"
#include "export/study_tables.h"

namespace exporting {
namespace {

// Values 1..count of a series: base + j / 8 (exact in binary, so every digit is known).
void fill(core::typSeries& series, int count, double base) {
  // Index 0 stays 0.0 and the values sit at 1..count, so fill(s, 3, 10) gives {0, 10.125, 10.25,
  // 10.375}; every expected string below is such a sum printed to eight decimals.
  series.Values.assign(static_cast<size_t>(count) + 1, 0.0);
  for (int j = 1; j <= count; ++j) series.Values[j] = base + j / 8.0;
}
// Wave and the nine bands get n values, the IRI series m; IRI is offset by 0.5 and band k by k, so
// fillSet(x, 3, 2, 20) puts 20.25 at Wave[2], 21.25 at Bands[1][2] and 20.625 at IRI[1].
void fillSet(core::typWaveSet& set, int n, int m, double base) {
  fill(set.Wave, n, base);
  fill(set.IRI, m, base + 0.5);
  for (int k = 1; k <= 9; ++k) {
    fill(set.Bands[k], n, base + k);
    fill(set.BandIRI[k], m, base + k + 0.5);
  }
}

// Three points 0.25 m apart from KP 12.3, two IRI windows; the profile's shared IRI count says 7.
core::typProfile fixture(int direction) {
  core::typProfile p;
  // With this step the second point lies 0.00025 on from the first in KP (12.30025) and 0.25 on in
  // metres.
  p.ERDHeader.Step = 0.25;
  p.ERDHeader.StartKP = 12.3;
  // 0 makes KP increase along the points and 1 makes it decrease, as the first test's case names
  // show.
  p.ERDHeader.KPDirection = direction;
  core::typProfileAnalysis& a = p.Analysis;
  a.PointCount = 3;
  // Seven is more than the two IRI values each study series holds; the tables are expected to
  // ignore this count.
  a.IRI10mCount = 7;
  // The profile column: 0.125, 0.25, 0.375.
  fill(a.Profile, 3, 0);
  // Octave band k holds 100 + k + j/8, e.g. 101.375 for band 1 at point 3.
  for (int k = 1; k <= 9; ++k) fill(a.OctaveBands[k], 3, 100 + k);
  core::typRepairStudy& s = a.RepairStudy;
  fill(s.LWave.Series, 3, 10);
  fillSet(s.MSet, 3, 2, 20);
  fillSet(s.MDashSet, 3, 2, 30);
  fillSet(s.MDoubleDashSet, 3, 2, 40);
  fillSet(s.ProfileSet, 3, 2, 50);
  fillSet(s.IdealSet, 3, 2, 60);
  fill(s.SSet.Wave, 3, 70);
  fill(s.SSet.IRI, 2, 70.5);
  fill(s.SDashSet.Wave, 3, 80);
  fill(s.SDashSet.IRI, 2, 80.5);
  for (int k = 1; k <= 9; ++k) {
    // SSet.ReducedBands give the S'-labelled octave columns of the short-wave profile table
    // (201.125 onward), while the S and S' band IRIs start at 301 and 401.
    fill(s.SSet.ReducedBands[k], 3, 200 + k);
    fill(s.SSet.BandIRI[k], 2, 300 + k);
    fill(s.SDashSet.BandIRI[k], 2, 400 + k);
  }
  return p;
}

// Both tables of one export, as the command writes them.
struct Texts {
  std::vector<std::string> Profile;
  std::vector<std::string> IRI;
};
// Builds the profile table first, then the IRI table, through one builder, so each test checks
// both kinds with the same arguments.
template <class Build>
Texts both(Build build) {
  return {build(StudyTableKind::Profile), build(StudyTableKind::IRI)};
}

// Cuts a line at every ", " separator; adjacent separators give an empty field, so n separators
// give n + 1 fields, which lets the tests index columns and see a missing value as "".
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = line.find(", ", from)) != std::string::npos; from = at + 2)
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}

TEST(StudyTables, ThreeWaveTablesMatchTheLayoutInEveryDisplay) {
  struct Case {
    const char* name;
    PositionOptions options;
    int direction;
    std::vector<std::string> profile;
    std::vector<std::string> iri;
  };
  // The profile table's L, M and S columns come from LWave, MSet.Wave and SSet.Wave (10.x, 20.x,
  // 70.x).
  const std::string pHeader = "Profile, L波, M波, S波";
  const std::string iHeader = "L波-IRI(mm/m), M波-IRI(mm/m), S波-IRI(mm/m)";
  const std::string row1 = "0.12500000, 10.12500000, 20.12500000, 70.12500000";
  const std::string row2 = "0.25000000, 10.25000000, 20.25000000, 70.25000000";
  const std::string row3 = "0.37500000, 10.37500000, 20.37500000, 70.37500000";
  // IRI columns come from the three series passed in, not from the profile: l and m give 1.x and
  // 2.x, and the unset s prints as -99999.00000000 in every row.
  const std::string iri1 = "1.12500000, 2.12500000, -99999.00000000";
  const std::string iri2 = "1.25000000, 2.25000000, -99999.00000000";
  // Positions worked from 12.3 and a step of 0.25 m: KP increasing gives 12.30000, 12.30025,
  // 12.30050; with KP decreasing the points run back from 12.3 and rows are listed in increasing
  // KP, last point first, unless the third option reverses the axis; the first option switches to
  // metres from 0 whatever the direction, and with the second to kilometres. IRI rows keep window
  // order: each window starts one step after the last, ends 10 m on and has its mid halfway.
  const std::vector<Case> cases = {
      {"KP increasing",
       {0, 0, 0},
       0,
       {"Distance(KP), " + pHeader, "12.30000, " + row1, "12.30025, " + row2, "12.30050, " + row3},
       {"Start(KP), End(KP), Mid(KP), " + iHeader, "12.30000, 12.31000, 12.30500, " + iri1,
        "12.30025, 12.31025, 12.30525, " + iri2}},
      {"KP decreasing",
       {0, 0, 0},
       1,
       {"Distance(KP), " + pHeader, "12.29950, " + row3, "12.29975, " + row2, "12.30000, " + row1},
       {"Start(KP), End(KP), Mid(KP), " + iHeader, "12.30000, 12.29000, 12.29500, " + iri1,
        "12.29975, 12.28975, 12.29475, " + iri2}},
      {"KP decreasing, reversed axis",
       {0, 0, 1},
       1,
       {"Distance(KP), " + pHeader, "12.30000, " + row1, "12.29975, " + row2, "12.29950, " + row3},
       {"Start(KP), End(KP), Mid(KP), " + iHeader, "12.30000, 12.29000, 12.29500, " + iri1,
        "12.29975, 12.28975, 12.29475, " + iri2}},
      {"metres, KP decreasing",
       {1, 0, 0},
       1,
       {"Distance(m), " + pHeader, "0.00000, " + row1, "0.25000, " + row2, "0.50000, " + row3},
       {"Start(m), End(m), Mid(m), " + iHeader, "0.00000, 10.00000, 5.00000, " + iri1,
        "0.25000, 10.25000, 5.25000, " + iri2}},
      {"kilometres, reversed axis",
       {1, 1, 1},
       0,
       {"Distance(km), " + pHeader, "0.00050, " + row3, "0.00025, " + row2, "0.00000, " + row1},
       {"Start(km), End(km), Mid(km), " + iHeader, "0.00000, 0.01000, 0.00500, " + iri1,
        "0.00025, 0.01025, 0.00525, " + iri2}},
  };
  core::typSeries l, m, s;
  fill(l, 2, 1);
  fill(m, 2, 2);
  // Two unset entries, matching the two values of l and m.
  s.Values = {0, core::kUnset, core::kUnset};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::typProfile p = fixture(c.direction);
    // 10.0 is the IRI window length: End − Start is 10 in metres, 0.01 in KP and km.
    const Texts texts = both([&](StudyTableKind k) { return ThreeWaveTable(k, p, c.options, 10.0, {&l, &m, &s}); });
    EXPECT_EQ(texts.Profile, c.profile);
    EXPECT_EQ(texts.IRI, c.iri);
  }
}

// Each IRI series keeps its own length: the rows are the longest series, not the profile's shared
// count, and a shorter series leaves empty fields instead of being read past its end.
TEST(StudyTables, IriTablesTakeTheirRowsFromTheSeries) {
  core::typProfile p = fixture(0);
  // S' IRI now has three values against the two of S, so the longest series gives three data rows.
  fill(p.Analysis.RepairStudy.SDashSet.IRI, 3, 80.5);
  // Metres with a 5 m window: the third window starts at 0.5 and ends at 5.5.
  const std::vector<std::string> iri = ShortWaveTable(StudyTableKind::IRI, p, {1, 0, 0}, 5.0);
  ASSERT_EQ(iri.size(), 4u);
  // 24 fields: three positions, the profile, then S IRI with its nine band IRIs and S' IRI with
  // its nine.
  const std::vector<std::string> last = split(iri[3]);
  ASSERT_EQ(last.size(), 24u);
  EXPECT_EQ(last[0], "0.50000");
  EXPECT_EQ(last[1], "5.50000");
  EXPECT_EQ(last[3], "0.37500000");  // the profile's third point
  EXPECT_EQ(last[4], "");            // S has two IRI values
  // Field 14 is S' IRI: 80.5 + 3/8.
  EXPECT_EQ(last[14], "80.87500000");

  // With S' IRI empty and S IRI down to one value, the band IRIs' two values still set the row
  // count: header plus two rows.
  p.Analysis.RepairStudy.SDashSet.IRI.Values.clear();
  fill(p.Analysis.RepairStudy.SSet.IRI, 1, 70.5);
  EXPECT_EQ(ShortWaveTable(StudyTableKind::IRI, p, {1, 0, 0}, 5.0).size(), 3u);  // band IRIs still have two
}

TEST(StudyTables, ShortWaveTablesNameAndOrderTheirColumns) {
  const core::typProfile p = fixture(0);
  // KP display with a 5 m window: IRI row 2 starts at 12.30025, ends 0.005 later at 12.30525 with
  // mid 12.30275, and takes the second value of each series (70.75, 301.25, ..., 80.75, 401.25).
  const Texts texts = both([&](StudyTableKind k) { return ShortWaveTable(k, p, {0, 0, 0}, 5.0); });
  EXPECT_EQ(texts.Profile[0],
            "Distance(KP), Profile, S波Profile, S'波Profile, 1-OCT(S'波), 2-OCT(S'波), 3-OCT(S'波), 4-OCT(S'波), "
            "5-OCT(S'波), 6-OCT(S'波), 7-OCT(S'波), 8-OCT(S'波), 9-OCT(S'波)");
  EXPECT_EQ(texts.Profile[1],
            "12.30000, 0.12500000, 70.12500000, 80.12500000, 201.12500000, 202.12500000, 203.12500000, "
            "204.12500000, 205.12500000, 206.12500000, 207.12500000, 208.12500000, 209.12500000");
  EXPECT_EQ(texts.IRI[0],
            "Start(KP), End(KP), Mid(KP), Profile, S波IRI(10m連続), 1-OCT(S波), 2-OCT(S波), 3-OCT(S波), "
            "4-OCT(S波), 5-OCT(S波), 6-OCT(S波), 7-OCT(S波), 8-OCT(S波), 9-OCT(S波), S'波IRI(10m連続), "
            "1-OCT(S波低減), 2-OCT(S波低減), 3-OCT(S波低減), 4-OCT(S波低減), 5-OCT(S波低減), 6-OCT(S波低減), "
            "7-OCT(S波低減), 8-OCT(S波低減), 9-OCT(S波低減)");
  EXPECT_EQ(texts.IRI[2],
            "12.30025, 12.30525, 12.30275, 0.25000000, 70.75000000, 301.25000000, 302.25000000, 303.25000000, "
            "304.25000000, 305.25000000, 306.25000000, 307.25000000, 308.25000000, 309.25000000, 80.75000000, "
            "401.25000000, 402.25000000, 403.25000000, 404.25000000, 405.25000000, 406.25000000, 407.25000000, "
            "408.25000000, 409.25000000");
}

TEST(StudyTables, MWaveTablesTakeMDashAndMDoubleDashFromTheChosenItem) {
  core::typProfile p = fixture(0);
  // The item's M' and M'' sets use bases 500 and 600, far from the profile's own 30 and 40, so
  // each column shows its source; MSet is not taken from the item and reads 20.x in both passes.
  core::typMWaveStudy item;
  fillSet(item.MDashSet, 3, 2, 500);
  fillSet(item.MDoubleDashSet, 3, 2, 600);
  for (const core::typMWaveStudy* chosen :
       {static_cast<const core::typMWaveStudy*>(nullptr), static_cast<const core::typMWaveStudy*>(&item)}) {
    SCOPED_TRACE(chosen ? "study item" : "profile's own");
    const double dash = chosen ? 500 : 30;
    const double doubleDash = chosen ? 600 : 40;
    // A null item makes the table use RepairStudy's own MDashSet and MDoubleDashSet.
    const Texts texts = both([&](StudyTableKind k) { return MWaveTable(k, p, {1, 0, 0}, 10.0, chosen); });
    // Header plus three points.
    ASSERT_EQ(texts.Profile.size(), 4u);
    const std::vector<std::string> header = split(texts.Profile[0]);
    ASSERT_EQ(header.size(), 34u);
    EXPECT_EQ(header[1], "Profile");
    EXPECT_EQ(header[2], "M波Profile");
    EXPECT_EQ(header[11], "9-OCT(M)");
    EXPECT_EQ(header[12], "M'波(直線化)Profile");
    EXPECT_EQ(header[21], "9-OCT(M')");
    EXPECT_EQ(header[22], "L+M'+S");
    EXPECT_EQ(header[23], "M''波Profile");
    EXPECT_EQ(header[33], "M-M'(厚さ変化)");
    const std::vector<std::string> row = split(texts.Profile[2]);
    ASSERT_EQ(row.size(), 34u);
    EXPECT_EQ(row[2], "20.25000000");
    EXPECT_EQ(row[3], core::FormatNumber(21.25, "0.00000000"));
    EXPECT_EQ(row[12], core::FormatNumber(dash + 0.25, "0.00000000"));
    EXPECT_EQ(row[13], core::FormatNumber(dash + 1.25, "0.00000000"));
    // The sum of the M' wave, LWave (10.25) and SSet.Wave (70.25) at point 2.
    EXPECT_EQ(row[22], core::FormatNumber((dash + 0.25 + 10.25) + 70.25, "0.00000000"));
    EXPECT_EQ(row[23], core::FormatNumber(doubleDash + 0.25, "0.00000000"));
    // For the profile's own sets: 30.25 − 20.25 = 10.
    EXPECT_EQ(row[33], core::FormatNumber(dash - 20, "0.00000000"));  // M' - M

    // Header plus two rows, from the two-value IRI series.
    ASSERT_EQ(texts.IRI.size(), 3u);
    EXPECT_EQ(texts.IRI[0],
              "Start(m), End(m), Mid(m), Profile, M波IRI(10m連続), 1-OCT(M), 2-OCT(M), 3-OCT(M), 4-OCT(M), "
              "5-OCT(M), 6-OCT(M), 7-OCT(M), 8-OCT(M), 9-OCT(M), M'波IRI(10m連続), 1-OCT(M'), 2-OCT(M'), 3-OCT(M'), "
              "4-OCT(M'), 5-OCT(M'), 6-OCT(M'), 7-OCT(M'), 8-OCT(M'), 9-OCT(M'), M''波IRI(10m連続), 1-OCT(M''), "
              "2-OCT(M''), 3-OCT(M''), 4-OCT(M''), 5-OCT(M''), 6-OCT(M''), 7-OCT(M''), 8-OCT(M''), 9-OCT(M'')");
    const std::vector<std::string> iri = split(texts.IRI[1]);
    ASSERT_EQ(iri.size(), 34u);
    EXPECT_EQ(iri[3], "0.12500000");
    // MSet.IRI[1] = 20 + 0.5 + 0.125.
    EXPECT_EQ(iri[4], "20.62500000");
    EXPECT_EQ(iri[14], core::FormatNumber(dash + 0.625, "0.00000000"));
    EXPECT_EQ(iri[24], core::FormatNumber(doubleDash + 0.625, "0.00000000"));
  }
}

TEST(StudyTables, IdealShapeTablesKeepTheOriginalIriAndSwitchTheIdealShape) {
  // KP decreasing, so the profile table lists the last point first, at 12.3 − 2 × 0.00025.
  core::typProfile p = fixture(1);
  core::typMWaveStudy item;
  fillSet(item.IdealSet, 3, 2, 700);
  for (const core::typMWaveStudy* chosen :
       {static_cast<const core::typMWaveStudy*>(nullptr), static_cast<const core::typMWaveStudy*>(&item)}) {
    SCOPED_TRACE(chosen ? "study item" : "profile's own");
    const double ideal = chosen ? 700 : 60;
    const Texts texts = both([&](StudyTableKind k) { return IdealShapeTable(k, p, {0, 0, 0}, 10.0, chosen); });
    EXPECT_EQ(texts.Profile[0],
              "Distance(KP), Profile, 1-OCT, 2-OCT, 3-OCT, 4-OCT, 5-OCT, 6-OCT, 7-OCT, 8-OCT, 9-OCT, "
              "Profile(理想形状), 1-OCT(理想形状), 2-OCT(理想形状), 3-OCT(理想形状), 4-OCT(理想形状), "
              "5-OCT(理想形状), 6-OCT(理想形状), 7-OCT(理想形状), 8-OCT(理想形状), 9-OCT(理想形状)");
    const std::vector<std::string> first = split(texts.Profile[1]);  // KP decreasing: last point first
    ASSERT_EQ(first.size(), 21u);
    EXPECT_EQ(first[0], "12.29950");
    EXPECT_EQ(first[1], "0.37500000");
    // Column 2 is OctaveBands[1] of the analysis, not a study set.
    EXPECT_EQ(first[2], "101.37500000");
    // Columns 11..20 switch with the item: the ideal wave, then bands 1..9, band 9 adding 9.
    EXPECT_EQ(first[11], core::FormatNumber(ideal + 0.375, "0.00000000"));
    EXPECT_EQ(first[20], core::FormatNumber(ideal + 9.375, "0.00000000"));
    EXPECT_EQ(texts.IRI[0],
              "Start(KP), End(KP), Mid(KP), IRI(10m連続), 1-OCT, 2-OCT, 3-OCT, 4-OCT, 5-OCT, 6-OCT, 7-OCT, 8-OCT, "
              "9-OCT, IRI理想形状案(10m連続), 1-OCT(理想形状案), 2-OCT理想形状案), 3-OCT(理想形状案), "
              "4-OCT(理想形状案), 5-OCT理想形状案), 6-OCT(理想形状案), 7-OCT(理想形状案), 8-OCT(理想形状案), "
              "9-OCT(理想形状案)");
    // IRI rows keep window order despite the decreasing KP: row 2 starts one step below 12.3 and
    // ends 10 m, 0.01 KP, lower.
    const std::vector<std::string> iri = split(texts.IRI[2]);
    ASSERT_EQ(iri.size(), 23u);
    EXPECT_EQ(iri[0], "12.29975");
    EXPECT_EQ(iri[1], "12.28975");
    // The original IRI is ProfileSet.IRI[2] = 50.75 in both passes; only the ideal columns change.
    EXPECT_EQ(iri[3], "50.75000000");
    EXPECT_EQ(iri[13], core::FormatNumber(ideal + 0.75, "0.00000000"));
  }
}

}  // namespace
}  // namespace exporting
