#pragma once
// The PSD page's CSV tables: the spectrum of each profile (as stored, or smoothed in 1/B-octave
// bands), the gain of each profile against the first one, one file per profile or pair, or one
// combined table with a block of three columns per profile. Lines are built without line ends.
#include "core/profile_records.h"
#include "pages/psd_page.h"

#include <string>
#include <vector>

namespace exporting {

// One written line of a spectrum: the wave number f (cycles per metre) and the value at f.
struct SpectrumLine {
  double f = 0.0;
  double value = 0.0;
};
using Spectrum = std::vector<SpectrumLine>;

using pages::PsdSmoothing;  // window, padding and bands per octave of the PSD page

// Lines k = 1, 2, ... of a stored PSD (index k + 1) while k / (N·dx) does not exceed 1 / (2·dx).
// A PSD that does not hold them (never computed) raises a run-time error naming the profile.
Spectrum plainSpectrum(int N, double dx, const std::vector<double>& psd, const std::string& name);
// The smoothed spectrum of the profile's elevations.
Spectrum smoothedSpectrum(const core::typERDHeader& h, const PsdSmoothing& smoothing);
// The profile's spectrum as the export writes it: smoothed when the option is on, else stored.
Spectrum profileSpectrum(const core::typProfile& p, const std::string& name, const PsdSmoothing& smoothing);

// The gain √(B / A) of profile b against the reference a, line by line: from the stored spectra
// (same FFT length), or from the smoothed ones with a's wave numbers when the option is on
// (smoothedA: a's smoothed spectrum, computed once per command). A zero in a's spectrum at a
// written line raises a division by zero rather than writing a made-up gain.
Spectrum gainSpectrum(const core::typProfile& a, const std::string& nameA, const core::typProfile& b,
                      const std::string& nameB, const PsdSmoothing& smoothing, const Spectrum& smoothedA);

// "1/f, f, value", each in "0.0000000000E+00".
std::string spectrumLineText(const SpectrumLine& line);

// Header lines of the spectrum and gain tables.
std::string psdHeader(bool smoothed);
std::string psdRatioFileHeader();      // per-pair file: no blank before "Gain"
std::string psdRatioCombinedHeader();  // combined table: one blank before "Gain"

// One file of one spectrum: the header, then its lines.
std::vector<std::string> spectrumTable(const std::string& header, const Spectrum& spectrum);

// The combined table: a name row (each name quoted, then two empty fields), a header row and the
// data rows, three columns per block, blocks joined by ",". A block with fewer lines than the
// longest gets three empty fields in the rows beyond its end, so every value stays under its own
// block's header. Every line is followed by `filler`.
std::vector<std::string> combinedSpectrumTable(const std::vector<std::string>& blockNames, const std::string& header,
                                               const std::vector<Spectrum>& spectra, const std::string& filler);

}  // namespace exporting
