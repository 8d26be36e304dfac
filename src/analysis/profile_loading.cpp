#include "analysis/profile_loading.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

namespace {

// Band k (1..9) of the octave masks holds the lines whose frequency f (cycles per metre) satisfies
// kBandLowerEdge[k-1] < f <= kBandUpperEdge[k-1]: band 1 every wave of 51.2 m and longer, band 9
// every wave shorter than 0.4 m; mask 10 passes every line up to 999 cycles per metre.
const double kBandLowerEdge[10] = {0, 1 / 51.2, 1 / 25.6, 1 / 12.8, 1 / 6.4, 1 / 3.2, 1 / 1.6, 1 / 0.8, 1 / 0.4, 0};
const double kBandUpperEdge[10] = {1 / 51.2, 1 / 25.6, 1 / 12.8, 1 / 6.4, 1 / 3.2, 1 / 1.6, 1 / 0.8, 1 / 0.4, 999, 999};

void writeDump(const std::string& name, const std::string& text) {
  const std::string path = core::nativePath(core::flAddDirSep(core::gDebugPath) + name);
  if (const platform::WriteResult written = platform::writeWholeFileAtomic(path, text); !written)
    core::raiseWriteError(path, written.error);
}

// "Profile.csv": one line "i, value" per sample.
void dumpProfile(const core::typSeries& profile, int n) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * 20);
  for (int i = 1; i <= n; ++i) {
    text += std::to_string(i);
    text += ", ";
    text += core::FormatNumber(profile.Values[i], "0.00000");
    text += "\r\n";
  }
  writeDump("Profile.csv", text);
}

// "BandFilter.dat": line number, frequency, wavelength and the ten mask values of every element.
void dumpBandMasks(const core::typBandGains& gains, int n2, double dx) {
  std::string text = "Index,ff,1/ff,fil(1),fil(2),fil(3),fil(4),fil(5),fil(6),fil(7),fil(8),fil(9),fil(10)\r\n";
  for (int i = 1; i <= n2; ++i) {
    const int m = i <= n2 / 2 + 1 ? i : n2 - i + 2;
    const double f = m / (n2 * dx);
    if (i == n2 / 2 + 1) {
      text += "***** ******* ******* ";
    } else {
      text += core::FormatNumber(m, "00000") + " " + core::FormatNumber(f, "0.00000") + " " +
              core::FormatNumber(core::checkedDiv(1.0, f), "0.00000") + " ";
    }
    for (int k = 1; k <= 10; ++k) {
      text += gains[k].Gain[i] ? '1' : '0';
      text += ' ';
    }
    text += "\r\n";
  }
  writeDump("BandFilter.dat", text);
}

}  // namespace

std::uint64_t loadingBytes(std::uint64_t samples) {
  // The masks have uNextPow2(2 n) + 1 elements of one byte each.
  std::uint64_t n2 = 4;
  while (n2 < 2 * samples) n2 *= 2;
  return 2 * core::elevationBytes(samples) + 10 * (n2 + 1);
}

bool LoadProfileData(const std::string& path, core::typProfile& profile, const std::string& shownName,
                     std::vector<std::string>* standIns) {
  core::typERDHeader& header = profile.ERDHeader;
  core::typProfileAnalysis& analysis = profile.Analysis;
  if (!core::ReadERD(path, header, {shownName, &loadingBytes})) return false;
  std::vector<std::string> replaced = core::standInUnwritable(header);
  if (standIns) *standIns = std::move(replaced);

  analysis.InvPitch = core::checkedDiv(1.0, header.Step);
  const int n = header.NumSamples;
  analysis.PointCount = n;
  if (header.Elevations.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  analysis.Profile.Values.assign(header.Elevations.begin(), header.Elevations.begin() + n + 1);
  analysis.Profile.Values[0] = 0.0;
  if (n > 0) {
    core::setSeriesStatistics(n, analysis.Profile);
  }

  if (header.StartKP == core::kUnset) {
    header.KPPositionText.clear();
  } else {
    header.KPPositionText = core::FormatNumber(header.StartKP, "0.00000") + (header.KPDirection == 0 ? "+" : "-") +
                            (header.Lane == 0   ? "0"
                             : header.Lane == 1 ? "+"
                                                : "-");
  }

  const bool dumps = core::gGeneral.DebugLevel > 0;
  if (dumps) dumpProfile(analysis.Profile, n);

  analysis.FFTLength = core::uNextPow2(n);
  analysis.FFTLength2 = core::uNextPow2(2 * n);

  // Octave band masks. Element e stands for line m = e up to N2/2 + 1 and m = N2 + 2 - e above,
  // tested at the frequency m / (N2 dx); the upper half mirrors the lower one. Bands 1..9 meet
  // edge to edge, so a line lies in at most one of them: the first whose upper edge is not below
  // its frequency, which only grows with m, so the search goes on from the previous line's band.
  const int n2 = analysis.FFTLength2;
  const double dx = core::checkedDiv(1.0, analysis.InvPitch);
  const double span = n2 * dx;
  for (int k = 1; k <= 10; ++k) analysis.BandGains[k].Gain.assign(static_cast<size_t>(n2) + 1, 0);
  int band = 1;
  for (int j = 1; j <= n2 / 2 + 1; ++j) {
    const double f = core::checkedDiv(j, span);
    while (band <= 9 && !(f <= kBandUpperEdge[band - 1])) ++band;
    if (band <= 9 && kBandLowerEdge[band - 1] < f) analysis.BandGains[band].Gain[j] = 1;
    if (kBandLowerEdge[9] < f && f <= kBandUpperEdge[9]) analysis.BandGains[10].Gain[j] = 1;
  }
  for (int k = 1; k <= 10; ++k) {
    std::vector<std::uint8_t>& gain = analysis.BandGains[k].Gain;
    if (n2 >= 4) std::reverse_copy(gain.begin() + 2, gain.begin() + n2 / 2 + 1, gain.begin() + n2 / 2 + 2);
  }

  if (dumps) dumpBandMasks(analysis.BandGains, n2, dx);
  return true;
}

}  // namespace analysis
