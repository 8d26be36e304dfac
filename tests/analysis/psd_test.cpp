/*
 * Tests the power spectral density routine and its helpers against hand-worked numbers: the window
 * function, the padding of a series to a power-of-two length, the density of one series, the mean
 * density, error propagation, message logging and the debug CSV dump. Series are indexed from 1,
 * so each count passed is the vector size minus one. Slot 0 of every result is left at zero.
 */
#include "analysis/psd.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using signal_test::DebugFolder;
using signal_test::roughProfile;
using signal_test::series;
using signal_test::valuesOf;

namespace {

constexpr double kPi = 3.14159265358979;

std::vector<double> psdOf(const std::vector<double>& y, double dx, int window, int padding) {
  std::vector<double> psd;
  analysis::Cal_PSD_単体処理(static_cast<int>(y.size()) - 1, y, dx, window, padding, psd);
  return psd;
}

}  // namespace

TEST(Psd, UnitImpulseWithoutWindowIsFlatAtEveryLine) {
  struct Row {
    double dx;
    double want;
  };
  // With no window an impulse of 1 gives |X| = 1 at every line, so each line is π / (N/dx). For dx
  // 1 that is π/4 = 0.7853981633974475. For dx 0.25, N/dx = 16 gives π/16.
  for (const Row r : {Row{1.0, 0.7853981633974475}, Row{0.25, 0.19634954084936188}}) {
    // Four samples are already a power of two, so padding 0 and padding 1 must agree.
    for (int padding : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "dx " << r.dx << " padding " << padding);
      const auto psd = psdOf(series({1, 0, 0, 0}), r.dx, analysis::kNoWindow, padding);
      ASSERT_EQ(psd.size(), 5u);
      EXPECT_EQ(psd[0], 0.0);
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(psd[i], r.want) << "line " << i;
    }
  }
}

TEST(Psd, WindowsUseTheLiteralTwoPi) {
  struct Row {
    int N;
    int kind;
    std::vector<double> want;
  };
  // Hann is 0.5 - 0.5·cos x and Hamming is 0.54 - 0.46·cos x, with x = 2π(i-1)/(N-1). For N = 4,
  // the middle values use cos(2π/3) = -0.5, which gives 0.75.
  const Row rows[] = {
      {5, 0, {0.0, 0.5, 1.0, 0.5, 0.0}},      // Hann
      {5, 1, {0.08, 0.54, 1.0, 0.54, 0.08}},  // Hamming
      {5, 7, {0.08, 0.54, 1.0, 0.54, 0.08}},  // any other kind is Hamming
      {4, 0, {0.0, 0.75, 0.75, 0.0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "N " << r.N << " kind " << r.kind);
    std::vector<double> w;
    analysis::Cal_窓関数(r.N, r.kind, w);
    ASSERT_EQ(w.size(), static_cast<size_t>(r.N) + 1);
    for (int i = 1; i <= r.N; ++i) EXPECT_NEAR(w[i], r.want[i - 1], 1e-14) << "i " << i;
  }
  // x = 6.28318530717958·(i-1)/(N-1) exactly: the middle of N = 3 is cos of the literal π.
  std::vector<double> w;
  analysis::Cal_窓関数(3, 0, w);
  EXPECT_EQ(w[2], 0.5 - 0.5 * std::cos(6.28318530717958 * 1 / 2));
  // With N = 1 the divisor N - 1 is zero, and the call must throw.
  EXPECT_THROW(analysis::Cal_窓関数(1, 0, w), core::RunTimeError);
}

TEST(Psd, PaddingPutsTheLargerHalfInFront) {
  struct Row {
    std::vector<double> y;
    int N;
    int offset;
    std::vector<double> want;
  };
  // The shortfall N - n is split with the larger part in front, and the offset records it. For
  // example, n = 5 with N = 8 leaves 3, so 2 go in front and offset is 2.
  const Row rows[] = {
      {series({1, 2, 4}), 4, 1, {0, 1, 2, 4}},                     // one sample, in front
      {series({1, 2, 4, 8}), 4, 0, {1, 2, 4, 8}},                  // already a power of two
      {series({1, 2, 3, 4, 5}), 8, 2, {-1, 0, 1, 2, 3, 4, 5, 6}},  // N - n = 3: two in front, one behind
      {series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       16,
       3,  // N - n = 5: three in front, two behind
       {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const Row& r : rows) {
    const int n = static_cast<int>(r.y.size()) - 1;
    SCOPED_TRACE(testing::Message() << "n " << n);
    int offset = -1;
    std::vector<double> padded;
    ASSERT_TRUE(analysis::subPSD計算用_観音開き作成(n, r.N, r.y, offset, padded));
    EXPECT_EQ(offset, r.offset);
    EXPECT_EQ(valuesOf(padded), r.want);
  }
}

// A length of 256 needs no padding, so both paths must give bit-identical densities for each
// window.
TEST(Psd, PowerOfTwoLengthGivesTheSameDensityForBothPaddings) {
  const std::vector<double> y = roughProfile(256, 0.25);
  for (int window : {0, 1, 2}) {
    EXPECT_EQ(psdOf(y, 0.25, window, 0), psdOf(y, 0.25, window, 1)) << "window " << window;
  }
}

// Hann over N = 4: w = 0, 0.75, 0.75, 0 and U = 0.28125.
TEST(Psd, ZeroFillKeepsTheWindowSpanningTheTransformLength) {
  struct Row {
    int padding;
    double firstLine;  // |Σ w·x|² / (N/dx) / U · π
  };
  // Zero fill: x = 1, 2, 4, 0 -> Σ w·x = 0.75·2 + 0.75·4 = 4.5. Padding: x = 0, 1, 2, 4 -> 2.25.
  for (const Row r : {Row{0, 4.5 * 4.5 / 4 / 0.28125 * kPi}, Row{1, 2.25 * 2.25 / 4 / 0.28125 * kPi}}) {
    SCOPED_TRACE(testing::Message() << "padding " << r.padding);
    const auto psd = psdOf(series({1, 2, 4}), 1.0, analysis::kHannWindow, r.padding);
    EXPECT_NEAR(psd[1], r.firstLine, 1e-12);
  }
  // An impulse at sample 2 gives |X| = w(2) = 0.75 at every line. The density is then 0.5625 / 4 /
  // 0.28125 · π = 0.5π.
  const auto hann = psdOf(series({0, 1, 0, 0}), 1.0, analysis::kHannWindow, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(hann[i], 0.5 * kPi, 1e-13) << "line " << i;
  const auto hamming = psdOf(series({0, 1, 0, 0}), 1.0, analysis::kHammingWindow, 0);
  // Hamming N = 4: w = 0.08, 0.77, 0.77, 0.08; U = (2·0.0064 + 2·0.5929) / 4.
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(hamming[i], 0.77 * 0.77 / 4 / (1.1986 / 4) * kPi, 1e-13) << "line " << i;
}

// Each length gets its own window, whatever length came before.
TEST(Psd, WindowFollowsTheTransformLength) {
  // Lengths 4 and 8 come back after larger ones, so a window left over from an earlier call would
  // show up here.
  for (int n : {4, 8, 4, 16, 8}) {
    SCOPED_TRACE(testing::Message() << "n " << n);
    std::vector<double> y(static_cast<size_t>(n) + 1, 0.0);
    y[2] = 1.0;  // an impulse at sample 2: |X| = w(2) at every line
    std::vector<double> w;
    analysis::Cal_窓関数(n, 0, w);
    double power = 0.0;
    for (int i = 1; i <= n; ++i) power += w[i] * w[i];
    // With dx 0.5 the divisor N/dx is 2n. With a power-of-two n, padding adds nothing.
    const auto psd = psdOf(y, 0.5, analysis::kHannWindow, 1);
    ASSERT_EQ(psd.size(), static_cast<size_t>(n) + 1);
    EXPECT_NEAR(psd[3], w[2] * w[2] / (2.0 * n) / (power / n) * kPi, 1e-13);
  }
}

TEST(Psd, UpperLinesMirrorTheLowerOnesAndTheMeanCountsBoth) {
  // 300 samples are padded up to 512 transform lines.
  const std::vector<double> y = roughProfile(300, 0.1);  // N = 512
  const auto psd = psdOf(y, 0.1, analysis::kHammingWindow, 1);
  ASSERT_EQ(psd.size(), 513u);
  for (int i = 2; i <= 256; ++i) EXPECT_NEAR(psd[512 + 2 - i], psd[i], 1e-9 * psd[i] + 1e-15) << "line " << i;
  double sum = 0.0;
  for (int i = 2; i <= 512; ++i) sum += psd[i];
  EXPECT_EQ(analysis::GetPSDAverage(300, y, 0.1, analysis::kHammingWindow, 1), sum / 511);
  // The flat impulse density is π/4 at every line, so its mean is π/4 too.
  EXPECT_DOUBLE_EQ(analysis::GetPSDAverage(4, series({1, 0, 0, 0}), 1.0, 0, 0), 0.7853981633974475);
}

TEST(Psd, FaultsReachTheCallerAndLeaveTheResult) {
  struct Row {
    double dx;
    int window;
    core::ErrorNumber error;
  };
  // A dx of 0 must surface as division by zero. Window kind 3 must surface as an out-of-range
  // subscript.
  const Row rows[] = {
      {0.0, 0, core::ErrorNumber::DivisionByZero}, {1.0, 3, core::ErrorNumber::SubscriptOutOfRange},  // no such window
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "dx " << r.dx << " window " << r.window);
    std::vector<double> psd{0.0, 5.0};
    try {
      analysis::Cal_PSD_単体処理(4, series({1, 0, 0, 0}), r.dx, r.window, 0, psd);
      ADD_FAILURE() << "no error";
    } catch (const core::RunTimeError& e) {
      EXPECT_EQ(e.number(), r.error);
    }
    // A failed call must leave the caller's vector as it was.
    EXPECT_EQ(psd, (std::vector<double>{0.0, 5.0}));
  }
}

TEST(Psd, UnpaddableSeriesIsLoggedThenFailsTheDensity) {
  DebugFolder folders(0);
  testing_support::MessageRecorder messages;
  std::vector<double> psd;
  // One sample cannot be padded. This must raise a message box, write to the error log and then
  // throw.
  EXPECT_THROW(analysis::Cal_PSD_単体処理(1, series({2}), 1.0, 0, 1, psd), core::RunTimeError);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "[ basPasMain : subPSD計算用_観音開き作成 ]");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  const std::string log = testing_support::readFile(core::gTempPath + "/Drevo_Err.log");
  EXPECT_NE(log.find("ERROR : "), std::string::npos);
  // The zero fill needs no padding: one sample gives a flat density.
  analysis::Cal_PSD_単体処理(1, series({2}), 1.0, 0, 0, psd);
  EXPECT_EQ(psd[1], psd[4]);
  // The padding itself returns with the front half already set as its offset.
  int offset = -1;
  std::vector<double> padded;
  // Here N - n = 3, so offset is already set to 2 when the helper reports failure.
  EXPECT_FALSE(analysis::subPSD計算用_観音開き作成(1, 4, series({2}), offset, padded));
  EXPECT_EQ(offset, 2);
  // The direct helper call adds the second recorded message.
  EXPECT_EQ(messages.count(), 2u);
}

TEST(Psd, DumpFollowsTheDebugSwitchNotTheDebugLevel) {
  {
    // Debug level 1 with the dump switch off must write no file.
    DebugFolder debug(1, false);
    psdOf(series({1, 0, 0, 0}), 1.0, 0, 0);
    EXPECT_TRUE(debug.files().empty());
  }
  // Level 0 with the switch on writes PSD.csv.
  DebugFolder debug(0, true);
  psdOf(series({1, 0, 0, 0}), 1.0, 0, 0);
  EXPECT_EQ(debug.files(), std::vector<std::string>{"PSD.csv"});
  EXPECT_EQ(debug.lines("PSD.csv"),
            (std::vector<std::string>{
                "No, Profile, 窓関数, Profile*窓関数, ABS(FFT), PSD値, f(Hz)",
                "1,1.00000,1.0000000000E+00,1.0000000000E+00,1.0000000000E+00,7.8539816340E-01,0.000000000",
                "2,0.00000,1.0000000000E+00,0.0000000000E+00,1.0000000000E+00,7.8539816340E-01,0.250000000",
                "3,0.00000,1.0000000000E+00,0.0000000000E+00,1.0000000000E+00,7.8539816340E-01,0.500000000"}));
}
