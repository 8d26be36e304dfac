/*
 * Tests the lobe reduction on one series and the per-band reduction of nine octave bands.
 * ReduceLobes scales each lobe whose peak magnitude exceeds the line so that the peak equals the
 * line. Cal_バンド別低減 reads each band's line from text, reduces that band and sums the nine results
 * into a total with statistics. It can also confine the reduction to the lobes around a sample
 * range. Any refusal leaves the outputs as they were and records one critical message.
 */
#include "analysis/band_reduction.h"

#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// x(1..n) from a list, element 0 unused.
std::vector<double> oneBased(const std::vector<double>& values) {
  std::vector<double> x{0.0};
  x.insert(x.end(), values.begin(), values.end());
  return x;
}

// Nine bands of n samples: band k holds values[k - 1].
core::typBandSeries bandsOf(const std::vector<std::vector<double>>& values) {
  core::typBandSeries bands;
  for (int k = 1; k <= 9; ++k) {
    const std::vector<double>& v = values[static_cast<size_t>(k - 1)];
    bands[k].Values.assign(v.size() + 1, 0.0);
    for (size_t i = 0; i < v.size(); ++i) bands[k].Values[i + 1] = v[i];
  }
  return bands;
}

// Ten empty lines, so every band is left unreduced until a test fills its slot; slot 0 is never a
// band.
std::array<std::string, 10> noLines() { return {}; }

}  // namespace

TEST(ReduceLobes, HandComputedLobes) {
  struct Row {
    const char* what;
    double line;
    std::vector<double> in;
    std::vector<double> out;
  };
  // The expected values repeat the scaling's own operations, line / peak times the sample, so
  // EXPECT_EQ can demand exact equality even when the peak is only just above the line.
  const double hair = 1.0 + 1e-12;
  const Row rows[] = {
      {"two lobes above the line, the last under it", 1.0, {0.5, 2.0, -4.0, -1.0, 0.8}, {0.25, 1.0, -1.0, -0.25, 0.8}},
      {"a single lobe", 2.0, {1.0, 4.0, 3.0}, {0.5, 2.0, 1.5}},
      {"zero inside a positive lobe", 1.0, {2.0, 0.0, 3.0}, {2.0 / 3.0, 0.0, 1.0}},
      {"zeros split negative lobes", 0.5, {-1.0, 0.0, -1.0}, {-0.5, 0.0, -0.5}},
      {"peak exactly on the line", 1.0, {1.0, 0.5, -1.0}, {1.0, 0.5, -1.0}},
      {"peak a hair above the line", 1.0, {hair, 0.5}, {1.0 / hair * hair, 1.0 / hair * 0.5}},
      {"line 0 flattens every lobe", 0.0, {1.0, -2.0, 0.0, 3.0}, {0.0, 0.0, 0.0, 0.0}},
      {"a lobe of zeros under line 0 stays", 0.0, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
      {"no line", 99999.0, {5.0, -7.0}, {5.0, -7.0}},
  };
  // Worked case from the first row: the lobe 0.5, 2.0 peaks at 2, so it is scaled by 1 / 2 to
  // 0.25, 1.0. The lobe -4, -1 is scaled by 1 / 4 to -1, -0.25, and 0.8 stays because it is under
  // the line.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<double> x = oneBased(r.in);
    analysis::ReduceLobes(r.line, static_cast<int>(r.in.size()), x);
    for (size_t i = 0; i < r.out.size(); ++i) EXPECT_EQ(x[i + 1], r.out[i]) << "sample " << i + 1;
  }
}

TEST(BandReduction, BandsReducedWithTheirLinesAndSummed) {
  const std::vector<double> wave = {0.5, 2.0, -4.0, -1.0, 0.8};
  // Bands 1 to 8 carry the same wave and band 9 is constant. This makes the total a plain sum that
  // can be checked sample by sample.
  std::vector<std::vector<double>> values(9, wave);
  values[8] = {1.0, 1.0, 1.0, 1.0, 1.0};
  const core::typBandSeries bands = bandsOf(values);
  std::array<std::string, 10> lines = noLines();
  lines[1] = " 1 ";  // trimmed
  // The positive lobe peaks at exactly 2, so only the lobe that reaches -4 is halved.
  lines[2] = "2";    // the -4 lobe only
  lines[3] = "   ";  // blank: unreduced
  lines[9] = "0";    // everything to zero
  core::typBandSeries reduced;
  core::typSeries total;
  total.Valid = true;
  // The range is off here, so its bounds of 0 and 0 are not range errors.
  ASSERT_TRUE(analysis::Cal_バンド別低減(lines, 5, bands, reduced, total, false, 0, 0));

  const std::vector<double> band1 = {0.25, 1.0, -1.0, -0.25, 0.8};
  const std::vector<double> band2 = {0.5, 2.0, -2.0, -0.5, 0.8};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(reduced[1].Values[i], band1[i - 1]);
    EXPECT_EQ(reduced[2].Values[i], band2[i - 1]);
    for (int k = 3; k <= 8; ++k) EXPECT_EQ(reduced[k].Values[i], wave[i - 1]) << "band " << k;
    EXPECT_EQ(reduced[9].Values[i], 0.0);
    double sum = 0;
    for (int k = 1; k <= 9; ++k) sum += reduced[k].Values[i];
    EXPECT_EQ(total.Values[i], sum);
  }
  EXPECT_EQ(reduced[1].Stat.Max, 1.0);
  EXPECT_EQ(reduced[1].MaxValue, 1.0);
  EXPECT_EQ(reduced[1].MinValue, -1.0);
  EXPECT_EQ(reduced[2].Stat.Min, -2.0);
  EXPECT_EQ(total.MaxValue, total.Stat.Max);
  // Bands 3 to 8 keep the wave, whose samples add to -1.7, and band 9 adds nothing to the mean.
  EXPECT_NEAR(total.Stat.Mean, (0.25 + 1.0 - 1.0 - 0.25 + 0.8 + 0.5 + 2.0 - 2.0 - 0.5 + 0.8) / 5 + 6 * (-1.7 / 5),
              1e-12);
  // Neither the total's flag nor the bands' flags are set or cleared by the reduction.
  EXPECT_TRUE(total.Valid);  // flags are the caller's
  EXPECT_FALSE(reduced[1].Valid);
  // Only bands 1 to 9 are written; slots 0 and 10 stay empty.
  EXPECT_TRUE(reduced[0].Values.empty());
  EXPECT_TRUE(reduced[10].Values.empty());
}

TEST(BandReduction, RangeRestrictionKeepsTheBandOutsideTheLobesOfTheRangeEnds) {
  struct Row {
    const char* what;
    std::string line;
    std::vector<double> in;
    int first, last;
    std::vector<double> out;
  };
  const Row rows[] = {
      {"range inside one lobe",
       "1",
       {3, 3, -3, -3, 3, 3, 3, 3, -3, -3, 3, 3},
       6,
       7,
       {3, 3, -3, -3, 1, 1, 1, 1, -3, -3, 3, 3}},
      {"range over two lobes", "1", {3, -3, -3, 3, 3, -3, 3}, 3, 4, {1, -1, -1, 1, 1, -3, 3}},
      {"first sample in the profile's first lobe", "1", {3, 3, -3, 3, 3}, 2, 2, {1, 1, -3, 3, 3}},
      {"a single sample after the last lobe stays reduced", "1", {3, 3, 3, -3}, 1, 2, {1, 1, 1, -1}},
      {"a single sample before the first lobe stays reduced", "1", {-3, 3, 3, 3}, 3, 4, {-1, 1, 1, 1}},
      {"line 0 keeps the lobes of the band itself", "0", {3, -3, 3, 3, -3, 3, 3}, 3, 4, {3, -3, 0, 0, -3, 3, 3}},
  };
  // Only band 4 gets a line. Band 5 has the same input and checks that bands without a line stay
  // unreduced inside the range.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const core::typBandSeries bands = bandsOf(std::vector<std::vector<double>>(9, r.in));
    std::array<std::string, 10> lines = noLines();
    lines[4] = r.line;
    core::typBandSeries reduced;
    core::typSeries total;
    const int n = static_cast<int>(r.in.size());
    ASSERT_TRUE(analysis::Cal_バンド別低減(lines, n, bands, reduced, total, true, r.first, r.last));
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(reduced[4].Values[i], r.out[i - 1]) << "sample " << i;
      EXPECT_EQ(reduced[5].Values[i], r.in[i - 1]) << "sample " << i;
    }
  }
}

TEST(BandReduction, RefusalsChangeNothing) {
  struct Row {
    const char* what;
    int band;
    std::string line;
    int n, first, last;
    bool restrict;
    std::string message;
  };
  const Row rows[] = {
      {"negative line", 3, "-0.5", 4, 0, 0, false, "3 Octave の低減ラインは 0 以上の数値で指定して下さい。"},
      {"text that is no number", 7, "abc", 4, 0, 0, false, "7 Octave の低減ラインは 0 以上の数値で指定して下さい。"},
      {"range end beyond the profile", 1, "1", 4, 1, 5, true, "インデックスが有効範囲にありません。"},
      {"range start before the profile", 1, "1", 4, 0, 2, true, "インデックスが有効範囲にありません。"},
      {"band shorter than the profile", 1, "1", 5, 0, 0, false, "インデックスが有効範囲にありません。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing_support::MessageRecorder messages;
    const core::typBandSeries bands = bandsOf(std::vector<std::vector<double>>(9, {2, -2, 2, -2}));
    std::array<std::string, 10> lines = noLines();
    lines[r.band] = r.line;
    core::typBandSeries reduced;
    reduced[1].Values = {0, 7};
    core::typSeries total;
    total.Values = {0, 8};
    // Every row must be refused before either output is written, so the markers 7 and 8 must
    // survive.
    EXPECT_FALSE(analysis::Cal_バンド別低減(lines, r.n, bands, reduced, total, r.restrict, r.first, r.last));
    ASSERT_EQ(messages.count(), 1u);
    // The message names the function on a second line.
    EXPECT_EQ(messages.last().text, r.message + "\nCal_バンド別低減");
    EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
    EXPECT_EQ(reduced[1].Values, (std::vector<double>{0, 7}));
    EXPECT_EQ(total.Values, (std::vector<double>{0, 8}));
  }
  // The index of the first line that is not a number of at least 0 is returned, and 0 when all are
  // valid. Blanks and surrounding spaces pass. In the second call entry 0 holds "-1" yet 3 comes
  // back, so entry 0 is not checked.
  EXPECT_EQ(analysis::FirstInvalidReductionLine({"", "1", "", " 0 ", "2.5e-1", "", "", "", "", ""}), 0);
  EXPECT_EQ(analysis::FirstInvalidReductionLine({"-1", "1", "", "x", "-1", "", "", "", "", ""}), 3);
}
