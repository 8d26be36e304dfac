/*
 * Checks the PSD export tables built from a profile's stored or smoothed spectrum. It covers the
 * plain lines up to the Nyquist frequency, the one-file and combined layouts, and the gain of one
 * profile against another. Each test builds profiles with profileWithPsd and turns their spectra
 * into Spectrum lines with plainSpectrum, profileSpectrum, smoothedSpectrum or gainSpectrum. It
 * then formats those lines with spectrumLineText and the table builders. Failures are checked
 * through the error each call raises.
 */
#include "export/psd_tables.h"

#include "core/run_time_error.h"
#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace exporting;
using testing_support::raisedError;

namespace {

// A profile of n samples of a wave with its stored PSD filled with 1..N (FFT length N).
core::typProfile profileWithPsd(int n, int N, double dx) {
  core::typProfile p;
  p.ERDHeader.Step = dx;
  p.ERDHeader.NumSamples = n;
  // Arrays are 1-based: slot 0 of the elevations and of the PSD stays 0, so each holds count + 1
  // values.
  p.ERDHeader.Elevations.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i)
    p.ERDHeader.Elevations[static_cast<size_t>(i)] = std::sin(i * 0.3) + 0.2 * std::cos(i * 1.7);
  p.Analysis.FFTLength = N;
  p.Analysis.PSD.Values.assign(static_cast<size_t>(N) + 1, 0.0);
  // PSD slot i holds the value i, so a line's value shows which slot it came from.
  for (int i = 1; i <= N; ++i) p.Analysis.PSD.Values[static_cast<size_t>(i)] = i;
  p.Analysis.PSD.Valid = true;
  return p;
}

TEST(PsdSpectrum, PlainLinesUpToTheNyquistFrequency) {
  const core::typProfile p = profileWithPsd(1000, 1024, 0.25);
  const Spectrum lines = plainSpectrum(1024, 0.25, p.Analysis.PSD.Values, "A1");
  // 1024 points of 0.25 m give 512 lines. The first has wavelength 1024 × 0.25 = 256 m, frequency
  // 1/256 and slot 2's value. The last has wavelength 0.5 m, frequency 2 (the Nyquist frequency
  // 1/(2 × 0.25)) and slot 513's value.
  ASSERT_EQ(lines.size(), 512u);
  EXPECT_EQ(spectrumLineText(lines.front()), "2.5600000000E+02, 3.9062500000E-03, 2.0000000000E+00");
  EXPECT_EQ(spectrumLineText(lines.back()), "5.0000000000E-01, 2.0000000000E+00, 5.1300000000E+02");

  const std::vector<std::string> table = spectrumTable(psdHeader(false), lines);
  // The header line plus one line per spectrum line: 1 + 512.
  ASSERT_EQ(table.size(), 513u);
  EXPECT_EQ(table[0], "波長(m/cycle), 周期(cycle/m), PSD(m^2-m/cycle)");
  EXPECT_EQ(psdHeader(true), "波長(m/cycle), 周期(cycle/m), 平滑化PSD(m^2-m/cycle)");
}

TEST(PsdSpectrum, NeverComputedPsdIsAFailureNamingTheProfile) {
  try {
    // An empty PSD is one never computed, and the error must carry the profile's name.
    plainSpectrum(1024, 0.25, {}, "A1");
    FAIL() << "no error";
  } catch (const core::RunTimeError& e) {
    EXPECT_NE(std::string(e.what()).find("A1"), std::string::npos);
  }
}

// The smoothed file and the smoothed block of the combined table hold the same lines.
TEST(PsdSpectrum, SmoothedLinesAreTheSameInBothLayouts) {
  const core::typProfile p = profileWithPsd(300, 512, 0.5);
  PsdSmoothing smoothing{true, 1, 1, 3};
  const Spectrum lines = profileSpectrum(p, "A1", smoothing);
  ASSERT_GT(lines.size(), 3u);
  const std::vector<std::string> file = spectrumTable(psdHeader(true), lines);
  const std::vector<std::string> combined = combinedSpectrumTable({"A1"}, psdHeader(true), {lines}, "");
  // The combined table has one more line, the profile-name row before the header, so file line i
  // is combined line i + 1.
  ASSERT_EQ(file.size() + 1, combined.size());
  for (size_t i = 1; i < file.size(); ++i) EXPECT_EQ(file[i], combined[i + 1]);
}

// Blocks of different lengths keep their columns: the shorter block gets three empty fields; the
// filler adds the places of profiles below the limit.
TEST(PsdCombinedTable, BlocksStayUnderTheirHeadersWithTheFiller) {
  const Spectrum a = {{0.5, 1.0}, {1.0, 2.0}};
  const Spectrum b = {{0.25, 4.0}, {0.5, 8.0}, {1.0, 16.0}};
  // Three absent places of three fields each make the nine commas.
  const std::string filler = std::string(9, ',');  // L = 5, two profiles
  const std::vector<std::string> lines = combinedSpectrumTable({"A1", "B2"}, psdHeader(false), {a, b}, filler);
  // Five lines: the name row, the header row and as many data rows as the longer block has, three.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "\"A1\",,,\"B2\",," + filler);
  EXPECT_EQ(lines[1], psdHeader(false) + "," + psdHeader(false) + filler);
  EXPECT_EQ(lines[2], spectrumLineText(a[0]) + "," + spectrumLineText(b[0]) + filler);
  // Row 4 is past a's two lines, so a's place holds three empty fields ahead of b's line.
  EXPECT_EQ(lines[4], ",,," + spectrumLineText(b[2]) + filler);
  const std::vector<std::string> swapped = combinedSpectrumTable({"B2", "A1"}, psdHeader(false), {b, a}, "");
  // With the short block last, its empty fields trail b's line, and no filler follows.
  EXPECT_EQ(swapped[4], spectrumLineText(b[2]) + ",,,");
}

TEST(PsdGain, AgainstItselfEveryGainIsOne) {
  const core::typProfile a = profileWithPsd(1000, 1024, 0.25);
  for (bool smoothed : {false, true}) {
    SCOPED_TRACE(smoothed);
    const PsdSmoothing smoothing{smoothed, 0, 1, 3};
    // Only the smoothed gain takes a reference spectrum, and its lines set the gain's length and
    // frequencies.
    const Spectrum reference = smoothed ? smoothedSpectrum(a.ERDHeader, smoothing) : Spectrum{};
    const Spectrum gain = gainSpectrum(a, "A1", a, "A1", smoothing, reference);
    ASSERT_EQ(gain.size(), smoothed ? reference.size() : 512u);
    for (const SpectrumLine& line : gain) EXPECT_EQ(line.value, 1.0);
    if (smoothed) {
      EXPECT_EQ(gain[2].f, reference[2].f);
    }
  }
}

TEST(PsdGain, PlainGainIsTheRootOfTheRatio) {
  const core::typProfile a = profileWithPsd(1000, 1024, 0.25);
  core::typProfile b = a;
  // Every PSD value times 4 makes each gain the square root of 4, exactly 2.
  for (double& v : b.Analysis.PSD.Values) v *= 4;
  const Spectrum gain = gainSpectrum(a, "A1", b, "B2", PsdSmoothing{}, {});
  ASSERT_EQ(gain.size(), 512u);
  EXPECT_EQ(gain[0].value, 2.0);
  // The first gain line carries the first plain line's frequency, 1/(1024 × 0.25).
  EXPECT_EQ(gain[0].f, 1.0 / 256);
  EXPECT_EQ(psdRatioFileHeader(), "波長(m/cycle), 周期(cycle/m),Gain(PSD比の平方根)");
  // The one-file header has no blank before Gain; the combined header has one.
  EXPECT_EQ(psdRatioCombinedHeader(), "波長(m/cycle), 周期(cycle/m), Gain(PSD比の平方根)");
}

// The smoothed gain is that of b against the reference a: b's elevations twice a's give a four
// times the spectrum in every band (doubling is exact), so every gain is 2, and 1/2 the other way.
TEST(PsdGain, SmoothedGainIsTheRootOfBOverTheReference) {
  const core::typProfile a = profileWithPsd(1000, 1024, 0.25);
  core::typProfile twice = a;
  for (double& v : twice.ERDHeader.Elevations) v *= 2;
  const PsdSmoothing smoothing{true, 0, 1, 3};
  const Spectrum smoothedA = smoothedSpectrum(a.ERDHeader, smoothing);
  const Spectrum smoothedTwice = smoothedSpectrum(twice.ERDHeader, smoothing);
  ASSERT_GT(smoothedA.size(), 3u);
  // The reference passed is the first profile's, so up is twice over a and down is a over twice.
  const Spectrum up = gainSpectrum(a, "A1", twice, "B2", smoothing, smoothedA);
  const Spectrum down = gainSpectrum(twice, "B2", a, "A1", smoothing, smoothedTwice);
  ASSERT_EQ(up.size(), smoothedA.size());
  ASSERT_EQ(down.size(), smoothedA.size());
  for (size_t k = 0; k < up.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(up[k].value, 2.0);
    EXPECT_EQ(down[k].value, 0.5);
    EXPECT_EQ(up[k].f, smoothedA[k].f);
  }
}

// A zero in the reference stops the export instead of writing a made-up gain.
TEST(PsdGain, ZeroReferenceIsADivisionByZero) {
  core::typProfile a = profileWithPsd(1000, 1024, 0.25);
  const core::typProfile b = profileWithPsd(1000, 1024, 0.25);
  // Profile a, the first argument, is the one divided by, and one zero slot raises DivisionByZero.
  a.Analysis.PSD.Values[5] = 0.0;
  EXPECT_EQ(raisedError([&] { gainSpectrum(a, "A1", b, "B2", PsdSmoothing{}, {}); }),
            core::ErrorNumber::DivisionByZero);
  core::typProfile unset = b;
  // An emptied PSD in the second profile raises SubscriptOutOfRange here, not the named error of
  // plainSpectrum.
  unset.Analysis.PSD.Values.clear();
  EXPECT_EQ(raisedError([&] { gainSpectrum(a, "A1", unset, "B2", PsdSmoothing{}, {}); }),
            core::ErrorNumber::SubscriptOutOfRange);
}

}  // namespace
