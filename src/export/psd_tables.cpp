/*
 * Turns the PSD page's spectra into CSV text lines. A spectrum comes either from the stored PSD,
 * cut at the Nyquist wave number, or from the smoothing routine. A gain is taken line by line from
 * two smoothed spectra, or from `Cal_PSD比` over two stored ones. `spectrumTable` and
 * `combinedSpectrumTable` then turn spectra into lines through `spectrumLineText`. They share only
 * the number format.
 */
#include "export/psd_tables.h"

#include "analysis/psd_smoothing.h"
#include "core/checked_math.h"
#include "core/csv_fields.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"

#include <algorithm>

namespace exporting {
namespace {

// Each number is written in scientific notation with ten decimals.
constexpr const char* kExponent = "0.0000000000E+00";

}  // namespace

Spectrum plainSpectrum(int N, double dx, const std::vector<double>& psd, const std::string& name) {
  Spectrum lines;
  const double nyquist = core::checkedDiv(1.0, 2 * dx);
  const double span = N * dx;
  // With N = 8 and dx = 0.5, span is 4 and nyquist is 1. Then k = 1..4 give f = 0.25, 0.5, 0.75
  // and 1.0, and k = 5 (1.25) stops the loop. So psd needs at least 6 entries.
  for (int k = 1;; ++k) {
    const double f = core::checkedDiv(k, span);
    if (f > nyquist) break;
    // The check comes before the read, so a PSD that was never computed raises an error naming the
    // profile instead of reading past its end.
    if (static_cast<size_t>(k) + 1 >= psd.size())
      core::raise(core::ErrorNumber::SubscriptOutOfRange, "PSDが計算されていません。: " + name);
    lines.push_back({f, psd[static_cast<size_t>(k) + 1]});
  }
  return lines;
}

Spectrum smoothedSpectrum(const core::typERDHeader& h, const PsdSmoothing& smoothing) {
  int count = 0;
  std::vector<core::typComplex> points;
  analysis::Cal_PSD平滑化(h.NumSamples, h.Elevations, h.Step, smoothing.window, smoothing.padding, smoothing.bands,
                          count, points);
  Spectrum lines;
  lines.reserve(static_cast<size_t>(count));
  // The routine fills `points` from index 1, with Re holding the wave number and Im the value.
  for (int i = 1; i <= count; ++i)
    lines.push_back({points[static_cast<size_t>(i)].Re, points[static_cast<size_t>(i)].Im});
  return lines;
}

Spectrum profileSpectrum(const core::typProfile& p, const std::string& name, const PsdSmoothing& smoothing) {
  if (smoothing.on) return smoothedSpectrum(p.ERDHeader, smoothing);
  return plainSpectrum(p.Analysis.FFTLength, p.ERDHeader.Step, p.Analysis.PSD.Values, name);
}

Spectrum gainSpectrum(const core::typProfile& a, const std::string& nameA, const core::typProfile& b,
                      const std::string& nameB, const PsdSmoothing& smoothing, const Spectrum& smoothedA) {
  Spectrum lines;
  if (smoothing.on) {
    const Spectrum smoothedB = smoothedSpectrum(b.ERDHeader, smoothing);
    // Both spectra have the same bands for one FFT length; the shorter one ends the lines.
    const size_t count = std::min(smoothedA.size(), smoothedB.size());
    for (size_t k = 0; k < count; ++k)
      lines.push_back({smoothedA[k].f, core::uSqr(core::checkedDiv(smoothedB[k].value, smoothedA[k].value))});
    return lines;
  }
  const std::vector<double>& Pa = a.Analysis.PSD.Values;
  const std::vector<double>& Pb = b.Analysis.PSD.Values;
  // The stored spectra must hold every line the ratio reads.
  plainSpectrum(a.Analysis.FFTLength, b.ERDHeader.Step, Pa, nameA);
  plainSpectrum(b.Analysis.FFTLength, b.ERDHeader.Step, Pb, nameB);
  int count = 0;
  std::vector<core::typComplex> points;
  analysis::Cal_PSD比(a.Analysis.FFTLength, Pa, b.Analysis.FFTLength, Pb, b.ERDHeader.Step, count, points);
  lines.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    // A zero at line k of a's stored PSD stops the whole export rather than writing that line.
    if (Pa[static_cast<size_t>(k) + 1] == 0.0) core::raise(core::ErrorNumber::DivisionByZero);
    lines.push_back({points[static_cast<size_t>(k)].Re, points[static_cast<size_t>(k)].Im});
  }
  return lines;
}

std::string spectrumLineText(const SpectrumLine& line) {
  // The first column is the wavelength 1/f, found by dividing through `checkedDiv`.
  return core::FormatNumber(core::checkedDiv(1.0, line.f), kExponent) + ", " + core::FormatNumber(line.f, kExponent) +
         ", " + core::FormatNumber(line.value, kExponent);
}

std::string psdHeader(bool smoothed) {
  return smoothed ? "波長(m/cycle), 周期(cycle/m), 平滑化PSD(m^2-m/cycle)"
                  : "波長(m/cycle), 周期(cycle/m), PSD(m^2-m/cycle)";
}

std::string psdRatioFileHeader() { return "波長(m/cycle), 周期(cycle/m),Gain(PSD比の平方根)"; }

std::string psdRatioCombinedHeader() { return "波長(m/cycle), 周期(cycle/m), Gain(PSD比の平方根)"; }

std::vector<std::string> spectrumTable(const std::string& header, const Spectrum& spectrum) {
  std::vector<std::string> lines;
  lines.reserve(spectrum.size() + 1);
  lines.push_back(header);
  for (const SpectrumLine& line : spectrum) lines.push_back(spectrumLineText(line));
  return lines;
}

std::vector<std::string> combinedSpectrumTable(const std::vector<std::string>& blockNames, const std::string& header,
                                               const std::vector<Spectrum>& spectra, const std::string& filler) {
  size_t rows = 0;
  for (const Spectrum& s : spectra) rows = std::max(rows, s.size());
  // The table has two heading rows plus one row per line of the longest spectrum. Blocks of 3 and
  // 5 lines give 7 rows.
  std::vector<std::string> lines(rows + 2);
  for (size_t i = 0; i < spectra.size(); ++i) {
    // Only blocks after the first are preceded by the "," that joins them to the previous block.
    const std::string s = i > 0 ? "," : "";
    lines[0] += s + core::csvQuoted(blockNames[i]) + ",,";
    lines[1] += s + header;
    for (size_t r = 0; r < rows; ++r) {
      std::string& line = lines[r + 2];
      line += s;
      // ",," stands for the three empty fields of a block whose lines have ended.
      line += r < spectra[i].size() ? spectrumLineText(spectra[i][r]) : ",,";
    }
  }
  // The filler is added to the name and header rows too, so every row keeps the same number of
  // columns.
  for (std::string& line : lines) line += filler;
  return lines;
}

}  // namespace exporting
