#include "export/iri_tables.h"
#include "export/profile_limit.h"

#include "core/calc_conditions.h"
#include "core/text_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using namespace exporting;

namespace {

core::typSeries series(const std::vector<double>& values) {
  core::typSeries s;
  s.Values.push_back(0.0);
  s.Values.insert(s.Values.end(), values.begin(), values.end());
  return s;
}

core::typSeries constant(int n, double value) { return series(std::vector<double>(static_cast<size_t>(n), value)); }

// A profile whose thirteen continuous series and responses hold constants, a different one in each
// column, so that no two columns can trade places unseen: the profile 2, bands 1 to 9 3, 4, 0.25,
// 0.5, 0.75, 1.25, 1.75, 2.5 and 3.5 (their root sum of squares is 7), the combined bands 7, the
// long wave 1 and the short wave 1.5.
core::typProfile constantProfile(int windows, int responses, double dx, double startKp, int direction) {
  core::typProfile p;
  p.ERDHeader.Step = dx;
  p.ERDHeader.StartKP = startKp;
  p.ERDHeader.KPDirection = direction;
  core::typProfileAnalysis& a = p.Analysis;
  const double bands[10] = {0, 3, 4, 0.25, 0.5, 0.75, 1.25, 1.75, 2.5, 3.5};
  a.IRI10mCount = windows;
  a.IRI10m = constant(windows, 2.0);
  a.IRIResponse.Count = responses;
  a.IRIResponse.ProfileResponse = constant(responses, 2.0);
  for (int k = 1; k <= 9; ++k) {
    a.IRI10mBands[static_cast<size_t>(k)] = constant(windows, bands[k]);
    a.IRIResponse.Bands[static_cast<size_t>(k)] = constant(responses, bands[k]);
  }
  a.IRI10mBandRSS = constant(windows, 7.0);
  a.IRI10mLongWave = constant(windows, 1.0);
  a.IRIResponse.LongWave = constant(responses, 1.0);
  a.IRI10mShortWave = constant(windows, 1.5);
  a.IRIResponse.ShortWave = constant(responses, 1.5);
  a.IRIWhole = 2.125;
  return p;
}

constexpr const char* kValues =
    "2.00000000, 3.00000000, 4.00000000, 0.25000000, 0.50000000, 0.75000000, 1.25000000, 1.75000000, "
    "2.50000000, 3.50000000, 7.00000000, 1.00000000, 1.50000000";

IriAxis axisOf(bool kpMode, bool kilometres) {
  IriAxis axis;
  axis.kpMode = kpMode;
  axis.kilometres = kilometres;
  return axis;
}

// The lines of a table text; every line, the last included, must end in CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "line without CR LF: " << text.substr(pos);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::string continuousText(const core::typProfile& p, double E, const IriAxis& axis) {
  std::string text;
  iriContinuousTable(p, E, axis, [&](std::string_view piece) { text += piece; });
  return text;
}

int countOf(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

TEST(IriContinuousTable, PositionColumnsPerAxisAndDirection) {
  struct Case {
    const char* what;
    bool kpMode, kilometres;
    double startKp;
    int direction;
    const char* header;
    const char* row1;
    const char* row3;
  };
  const Case cases[] = {
      {"KP increasing", true, false, 1.2, 0, "Start(KP), End(KP), Mid(KP), ", "1.20000, 1.21000, 1.20500",
       "1.20100, 1.21100, 1.20600"},
      {"KP decreasing", true, true, 1.2, 1, "Start(KP), End(KP), Mid(KP), ", "1.20000, 1.19000, 1.19500",
       "1.19900, 1.18900, 1.19400"},
      {"KP unset counts as 0", true, false, core::kUnset, 0, "Start(KP), End(KP), Mid(KP), ",
       "0.00000, 0.01000, 0.00500", "0.00100, 0.01100, 0.00600"},
      // The distance runs from 0 upward whatever the profile's direction.
      {"distance in m", false, false, 1.2, 1, "Start(m), End(m), Mid(m), ", "0.00000, 10.00000, 5.00000",
       "1.00000, 11.00000, 6.00000"},
      {"distance in km", false, true, 1.2, 1, "Start(km), End(km), Mid(km), ", "0.00000, 0.01000, 0.00500",
       "0.00100, 0.01100, 0.00600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const core::typProfile p = constantProfile(3, 13, 0.5, c.startKp, c.direction);
    const std::vector<std::string> lines = linesOf(continuousText(p, 10.0, axisOf(c.kpMode, c.kilometres)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(c.header) +
                            "IRI(mm/m), IRI(OCT-1), IRI(OCT-2), IRI(OCT-3), IRI(OCT-4), IRI(OCT-5), IRI(OCT-6), "
                            "IRI(OCT-7), IRI(OCT-8), IRI(OCT-9), IRI(OCT合算), IRI(OCT長波長), IRI(OCT短波長)");
    EXPECT_EQ(lines[1], std::string(c.row1) + ", " + kValues);
    EXPECT_EQ(lines[3], std::string(c.row3) + ", " + kValues);
  }
}

// Each series is read by its own length: the table has the rows of its longest series, a shorter
// one leaves empty fields, and the record's shared count changes nothing.
TEST(IriContinuousTable, EverySeriesKeepsItsOwnLength) {
  core::typProfile p = constantProfile(3, 13, 1.0, 0.0, 0);
  p.Analysis.IRI10mCount = 1;  // a stale count of another computation
  p.Analysis.IRI10mBands[4] = constant(2, 7.0);
  p.Analysis.IRI10mShortWave = constant(4, 1.5);
  const std::vector<std::string> lines = linesOf(continuousText(p, 10.0, axisOf(true, false)));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 76), "0.00100, 0.01100, 0.00600, 2.00000000, 3.00000000, 4.00000000, 0.25000000, 7");
  EXPECT_EQ(lines[3],
            "0.00200, 0.01200, 0.00700, 2.00000000, 3.00000000, 4.00000000, 0.25000000, , 0.75000000, "
            "1.25000000, 1.75000000, 2.50000000, 3.50000000, 7.00000000, 1.00000000, 1.50000000");
  EXPECT_EQ(lines[4], "0.00300, 0.01300, 0.00800, , , , , , , , , , , , , 1.50000000");

  core::typProfile empty = constantProfile(0, 0, 1.0, 0.0, 0);
  EXPECT_EQ(linesOf(continuousText(empty, 10.0, axisOf(true, false))).size(), 1u);
}

// A long table reaches the sink in several pieces, each made of whole lines, so that a writer can
// convert and write every piece on its own.
TEST(IriContinuousTable, LongTableComesInPiecesOfWholeLines) {
  const core::typProfile p = constantProfile(3000, 3010, 0.1, 0.0, 0);
  std::vector<std::string> pieces;
  iriContinuousTable(p, 10.0, axisOf(true, false), [&](std::string_view piece) { pieces.emplace_back(piece); });
  ASSERT_GT(pieces.size(), 1u);
  std::string whole;
  for (const std::string& piece : pieces) {
    EXPECT_TRUE(piece.ends_with("\r\n"));
    whole += piece;
  }
  const std::vector<std::string> lines = linesOf(whole);
  ASSERT_EQ(lines.size(), 3001u);
  EXPECT_EQ(lines[3000], "0.29990, 0.30990, 0.30490, " + std::string(kValues));
}

TEST(IriContinuousTable, KindsFollowTheEvaluationLength) {
  EXPECT_EQ(iriContinuousKind(12.5), "12.5m連続");
  EXPECT_EQ(iriContinuousKind(10), "10m連続");
  EXPECT_EQ(iriFixedKind(10, 0), "10m固定");
  EXPECT_EQ(iriFixedKind(10, 1), "100m固定");
  EXPECT_EQ(iriFixedKind(10, 2), "200m固定");
  EXPECT_EQ(iriFixedKind(12.5, 2), "250m固定");
}

// Profiles of 5, 8 and 3 windows: every line holds four fields per profile, empty where a
// profile's series has ended or had not begun.
TEST(IriCombinedTable, ProfilesOfDifferentLengthsStayAligned) {
  IriCombinedTable table;
  const IriAxis axis = axisOf(false, false);
  table.append("A1", constantProfile(5, 15, 1.0, 0, 0), 10.0, axis);
  table.append("B,2", constantProfile(8, 18, 1.0, 0, 0), 10.0, axis);
  table.append("C3", constantProfile(3, 13, 1.0, 0, 0), 10.0, axis);
  const std::vector<std::string> lines = table.lines("");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\"A1\",,,,\"B,2\",,,,\"C3\",,,");
  EXPECT_EQ(lines[1],
            "Start(m), End(m), Mid(m), IRI(mm/m),Start(m), End(m), Mid(m), IRI(mm/m),"
            "Start(m), End(m), Mid(m), IRI(mm/m)");
  const std::string row = "0.00000, 10.00000, 5.00000, 2.00000000";
  EXPECT_EQ(lines[2], row + "," + row + "," + row);
  EXPECT_EQ(lines[6], "4.00000, 14.00000, 9.00000, 2.00000000,4.00000, 14.00000, 9.00000, 2.00000000,,,,");
  EXPECT_EQ(lines[8], ",,,,6.00000, 16.00000, 11.00000, 2.00000000,,,,");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(countOf(lines[i], ','), 11) << lines[i];
}

TEST(IriCombinedTable, ProfileWithoutWindowsTakesEmptyPlaces) {
  IriCombinedTable table;
  const IriAxis axis = axisOf(true, false);
  table.append("A1", constantProfile(2, 12, 1.0, 0, 0), 10.0, axis);
  table.append("Z", constantProfile(0, 0, 1.0, 0, 0), 10.0, axis);
  const std::vector<std::string> lines = table.lines(limitPad(5, 2, ",,,,"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "0.00100, 0.01100, 0.00600, 2.00000000,,,,,,,,,,,,,,,,");
  // Limit 5 with two profiles: three empty places of four fields after every line.
  for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 12), std::string(12, ','));
}

TEST(IriWholeSectionTable, OneQuotedPlacePerProfileAndThePad) {
  IriWholeSectionTable table;
  table.append("A1", 2.125);
  table.append("B\"2", 1.0 / 3);
  const std::vector<std::string> lines = table.lines(limitPad(5, 2, ","));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\"全区間IRI(A1)\",\"全区間IRI(B\"\"2)\",,,");
  EXPECT_EQ(lines[1], "\"IRI(mm/m)\",\"IRI(mm/m)\",,,");
  EXPECT_EQ(lines[2], "2.12500000,0.33333333,,,");
}

TEST(IriProfileLimit, TakenProfilesAndPads) {
  EXPECT_EQ(profilesTaken(2, 3), 2);
  EXPECT_EQ(profilesTaken(0, 3), 3);
  EXPECT_EQ(profilesTaken(-1, 3), 3);
  EXPECT_EQ(profilesTaken(5, 2), 2);
  EXPECT_EQ(limitPad(0, 2, ",,,,"), "");
  EXPECT_EQ(limitPad(2, 4, ",,,,"), "");
  EXPECT_EQ(limitPad(5, 2, ",,,,"), std::string(12, ','));
}

class IriFixedSectionsTest : public testing::Test {
 protected:
  void SetUp() override { core::g計算条件.IRI短区間 = 1; }  // whole sections only
  void TearDown() override { core::g計算条件.IRI短区間 = 0; }
};

// 240 windows and 250 response values of 1 m from KP 0: 25 sections of 10 m (the last one the ten
// response values after the windows), two of 100 m and one of 200 m.
TEST_F(IriFixedSectionsTest, ThreeTablesWithTheCombinedBands) {
  const core::typProfile p = constantProfile(240, 250, 1.0, 0.0, 0);
  const IriAxis metres = axisOf(false, false);
  const IriFixedSections sections = buildIriFixedSections(p, 10.0, metres);

  const std::vector<std::string> ten = linesOf(iriFixedSectionTable(sections, 0, metres));
  ASSERT_EQ(ten.size(), 26u);
  EXPECT_EQ(ten[0], iriLongHeader(metres));
  EXPECT_EQ(ten[1], std::string("0.00000, 10.00000, 5.00000, ") + kValues);
  EXPECT_EQ(ten[24], std::string("230.00000, 240.00000, 235.00000, ") + kValues);
  EXPECT_EQ(ten[25], std::string("240.00000, 250.00000, 245.00000, ") + kValues);

  const std::vector<std::string> hundred = linesOf(iriFixedSectionTable(sections, 1, metres));
  ASSERT_EQ(hundred.size(), 3u);
  EXPECT_EQ(hundred[1], std::string("0.00000, 100.00000, 50.00000, ") + kValues);
  EXPECT_EQ(hundred[2], std::string("100.00000, 200.00000, 150.00000, ") + kValues);

  const std::vector<std::string> twoHundred = linesOf(iriFixedSectionTable(sections, 2, axisOf(true, false)));
  ASSERT_EQ(twoHundred.size(), 2u);
  EXPECT_EQ(twoHundred[1], std::string("0.00000, 0.20000, 0.10000, ") + kValues);
}

TEST_F(IriFixedSectionsTest, ShortProfileAndDecreasingKp) {
  // Less than 100 m: the 100 m and 200 m files hold the header only.
  const core::typProfile shortProfile = constantProfile(60, 70, 1.0, 0.0, 0);
  const IriFixedSections sections = buildIriFixedSections(shortProfile, 10.0, axisOf(true, false));
  EXPECT_EQ(linesOf(iriFixedSectionTable(sections, 0, axisOf(true, false))).size(), 8u);
  EXPECT_EQ(linesOf(iriFixedSectionTable(sections, 1, axisOf(true, false))).size(), 1u);
  EXPECT_EQ(linesOf(iriFixedSectionTable(sections, 2, axisOf(true, false))).size(), 1u);

  // KP mode follows the profile's decreasing KP; the distance mode lays it from 0 upward.
  const core::typProfile down = constantProfile(60, 70, 1.0, 1.0, 1);
  const auto kp = linesOf(iriFixedSectionTable(buildIriFixedSections(down, 10.0, axisOf(true, false)), 0, axisOf(true, false)));
  EXPECT_EQ(kp[1].substr(0, 25), "1.00000, 0.99000, 0.99500");
  const auto km = linesOf(iriFixedSectionTable(buildIriFixedSections(down, 10.0, axisOf(false, true)), 0, axisOf(false, true)));
  EXPECT_EQ(km[1].substr(0, 25), "0.00000, 0.01000, 0.00500");

  // Nothing computed: header only, nothing read.
  const core::typProfile none = constantProfile(0, 0, 1.0, 0.0, 0);
  EXPECT_EQ(linesOf(iriFixedSectionTable(buildIriFixedSections(none, 10.0, axisOf(true, false)), 0, axisOf(true, false))).size(),
            1u);
}

// The combined bands are the root sum of squares of the band sections (band 1 made 6: the squares
// add up to 49 - 9 + 36), taken as they stand on the 10 m rows and only where band 1 has a 100 m
// section.
TEST_F(IriFixedSectionsTest, CombinedBandsAreTheRootSumOfSquares) {
  core::typProfile p = constantProfile(240, 250, 1.0, 0.0, 0);
  p.Analysis.IRI10mBands[1] = constant(240, 6.0);
  p.Analysis.IRIResponse.Bands[1] = constant(250, 6.0);
  const IriFixedSections sections = buildIriFixedSections(p, 10.0, axisOf(true, false));
  const core::typSectionTable& combined = sections.tables[10];
  ASSERT_EQ(combined.SectionCount, 25);
  EXPECT_DOUBLE_EQ(combined.Sections10[1].Value, std::sqrt(76.0));
  EXPECT_DOUBLE_EQ(combined.Sections100[1].Value, std::sqrt(76.0));
  EXPECT_EQ(combined.Sections100[2].Value, core::kUnset);
  EXPECT_EQ(combined.Sections10[3].FromPos, sections.tables[0].Sections10[3].FromPos);
}

}  // namespace
