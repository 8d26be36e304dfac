/*
 * Splits each listed profile into nine octave bands, by one transform pass or by the converging
 * split, and forms the long-wave and short-wave sums from them. Cal_プロファイル分解 reads every profile's
 * too-short reason first, runs the splits side by side, then marks each finished profile and makes
 * its band-based IRI results stale in a second, in-order callback. The converging split runs four
 * stages. Stage s splits the residual, adds bands 1..s and 10−s..9 into running totals, and keeps
 * bands s+1..9−s as the next residual until bands s and 10−s stop shrinking.
 */
#include "pages/octave_driver.h"

#include "analysis/debug_dump.h"
#include "analysis/mirror_padding.h"
#include "analysis/octave_decomposition.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/profile_writes.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"

#include <algorithm>

namespace pages {
namespace {

using mainwindow::frmTop;

// Only elements 1..count are read, and a count past the list's end is cut there. With count 5 and
// a 3-element list, only elements 1 and 2 are checked.
bool listed(const std::vector<int>& octaves, int count, int band) {
  for (int j = 1; j <= count && j < static_cast<int>(octaves.size()); ++j)
    if (octaves[static_cast<size_t>(j)] == band) return true;
  return false;
}

// Loops over the bands rather than over the list, so a band listed twice is added once. Each
// listed band must hold at least n + 1 values.
void sumOfBands(const core::typBandSeries& bands, int n, const std::vector<int>& octaves, int count,
                core::typSeries& sum) {
  sum.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int k = 1; k <= 9; ++k) {
    if (!listed(octaves, count, k)) continue;
    const std::vector<double>& band = bands[static_cast<size_t>(k)].Values;
    for (size_t j = 1; j <= static_cast<size_t>(n); ++j) sum.Values[j] += band[j];
  }
  core::setSeriesStatistics(n, sum);
}

// The bands changed: the IRI results computed from them, and the reductions of them, are stale.
void forgetBandResults(core::typProfileAnalysis& a) {
  a.IRI10m.Valid = false;
  for (core::typSeries& s : a.IRI10mBands) s.Valid = false;
  for (core::typSeries& s : a.BandReduction) s.Valid = false;
  a.BandReductionSum.Valid = false;
}

// Indexed by stage 1..4, and element 0 is never used. Stage s peels bands s and 10 − s, so stage 2
// names 2-OCT and 8-OCT.
const char* const kStageCaptions[] = {"", "収束計算中( 1-OCT、9-OCT )  ", "収束計算中( 2-OCT、8-OCT )  ",
                                      "収束計算中( 3-OCT、7-OCT )  ", "収束計算中( 4-OCT、6-OCT )  "};
// Column headers for writeStageDump, one per stage: the outer bands accumulated so far, then the
// residual's bands in brackets.
const char* const kStageDumpHeaders[] = {"", "No, OCT-1, OCT-9, (OCT-2～OCT-8)",
                                         "No, OCT-1, OCT2, OCT8, OCT-9, (OCT-3～OCT-7)",
                                         "No, OCT-1, OCT2, OCT3, OCT7, OCT8, OCT-9, (OCT-4～OCT-6)",
                                         "No, OCT-1, OCT2, OCT3, OCT4, OCT6, OCT7, OCT8, OCT-9, (OCT-5)"};

// Writes one CSV per pass: the running totals of bands 1..lo and hi..9, then the residual. Stage 2
// gives lo = 2 and hi = 8, so the columns are bands 1, 2, 8 and 9, as its header says. The counter
// is raised first, so the first file is numbered 001 and the file names follow the order of
// writing.
void writeStageDump(int& dumpCounter, int stage, int iteration, int n,
                    const std::vector<std::vector<double>>& accumulated, const std::vector<double>& residual) {
  ++dumpCounter;
  analysis::DumpWriter dump(core::FormatNumber(dumpCounter, "000") + "_FFT_(" + std::to_string(stage) +
                            ")_収束回数=" + core::FormatNumber(iteration, "00") + ".csv");
  dump.reserve(static_cast<size_t>(n) + 1);
  dump.line(kStageDumpHeaders[stage]);
  const int lo = stage, hi = 10 - stage;
  for (int i = 1; i <= n; ++i) {
    std::string line = std::to_string(i);
    for (int k = 1; k <= 9; ++k)
      if (k <= lo || k >= hi)
        line += "," + core::FormatNumber(accumulated[static_cast<size_t>(k)][static_cast<size_t>(i)], "0.000000");
    line += "," + core::FormatNumber(residual[static_cast<size_t>(i)], "0.000000");
    dump.line(std::move(line));
  }
  dump.write();
}

// The bands hold no imaginary parts: the dump's last column is 0.
void writeBandDump(int band, int n, double pitch, const core::typSeries& series) {
  // The cycle column places sample i at i × pitch, so sample 1 sits one pitch from 0.
  analysis::DumpWriter dump("ProfBand_" + core::FormatNumber(band, "00") + ".csv");
  dump.reserve(static_cast<size_t>(n) + 1);
  dump.line("No, cycle, rPart, iPart");
  for (int i = 1; i <= n; ++i) {
    dump.line(std::to_string(i) + "," + core::FormatNumber(i * pitch, "0.000") + "," +
              core::FormatNumber(series.Values[static_cast<size_t>(i)], "0.00000000E+00") + "," +
              core::FormatNumber(0.0, "0.00000000E+00"));
  }
  dump.write();
}

// One pass of a stage's convergence test on a band: a band whose split holds nothing (standard
// deviation 0, as a band above the profile's resolution) has nothing left to converge.
void testConvergence(double deviation, double limit, double& previous, bool& converged) {
  // Converges once the deviation drops by less than the ratio limit between passes: with limit
  // 1.05, 2.0 then 1.95 gives 1.026 and converges. The first pass compares against 1e30, so it
  // converges only on a zero deviation. Once set, the flag stays set for the rest of the stage.
  if (deviation == 0.0 || previous / deviation < limit) converged = true;
  previous = deviation;
}

}  // namespace

// Reads the octave lists and counts from the global settings at call time.
void formWaveSums(core::typProfileAnalysis& a) {
  const core::typGeneral& g = core::gGeneral;
  sumOfBands(a.OctaveBands, a.PointCount, g.長波長合算Octave, g.長波長合算OctaveCount, a.LongWaveSum);
  sumOfBands(a.OctaveBands, a.PointCount, g.短波長合算Octave, g.短波長合算OctaveCount, a.ShortWaveSum);
}

// Works on a copied residual and on local totals, and writes a.OctaveBands and the sums only after
// all four stages succeed. A failed split or a thrown exception therefore returns before the
// profile is touched.
bool Cal_プロファイル分解_収束計算(frmTop& top, core::typProfileAnalysis& a) {
  try {
    const ConvergenceLimits limits = readConvergenceLimits();
    if (!convergenceLimitsUsable(limits)) return false;
    setProgressLine(top, 0, "収束計算中・・・・");
    const int n = a.PointCount;
    const size_t size = static_cast<size_t>(n) + 1;
    core::typSeries residual;
    // The residual starts as samples 0..n of the profile; a shorter profile is padded with zeros
    // up to n + 1 samples.
    residual.Values.assign(a.Profile.Values.begin(),
                           a.Profile.Values.begin() + std::min(size, a.Profile.Values.size()));
    residual.Values.resize(size, 0.0);
    std::vector<std::vector<double>> accumulated(10, std::vector<double>(size, 0.0));
    core::typBandSeries split;
    int dumpCounter = 0;
    int progress = 0;
    const bool dumps = analysis::debugDumpsOn();
    for (int s = 1; s <= 4; ++s) {
      const int lo = s, hi = 10 - s;
      double previousLo = 1e30, previousHi = 1e30;
      bool convergedLo = false, convergedHi = false;
      // A stage ends after maxPasses passes even if its bands have not converged.
      for (int iteration = 1; iteration <= limits.maxPasses; ++iteration) {
        setProgressLine(
            top, 0,
            kStageCaptions[s] + std::to_string(iteration) + " / " + std::to_string(limits.maxPasses) + " ・・・・");
        // The bar cycles in steps of 10 and wraps to 0 after 100, because the number of passes is
        // open.
        progress += 10;
        if (progress > 100) progress = 0;
        top.subProgressValue(progress);
        if (!analysis::Cal_プロファイル分解_単体処理(s, dumpCounter, iteration, n, a.FFTLength, a.FFTLength2,
                                                     a.BandGains, residual, split))
          return false;
        // Each pass adds its split of the residual to every outer band found so far, earlier
        // stages' included: stage 2 adds to bands 1, 2, 8 and 9.
        for (int k = 1; k <= 9; ++k) {
          if (k > lo && k < hi) continue;
          std::vector<double>& sum = accumulated[static_cast<size_t>(k)];
          const std::vector<double>& band = split[static_cast<size_t>(k)].Values;
          for (size_t i = 1; i < size; ++i) sum[i] += band[i];
        }
        // The next pass splits only what this pass put in the inner bands lo + 1..hi − 1. In stage
        // 4 that is band 5 alone.
        for (size_t i = 1; i < size; ++i) {
          double inner = 0.0;
          for (int k = lo + 1; k <= hi - 1; ++k) inner += split[static_cast<size_t>(k)].Values[i];
          residual.Values[i] = inner;
        }
        if (dumps) writeStageDump(dumpCounter, s, iteration, n, accumulated, residual.Values);
        // Convergence is tested only on the two bands this stage peels, and the stage ends only
        // when both have converged.
        testConvergence(split[static_cast<size_t>(lo)].Stat.StdDev, limits.ratio, previousLo, convergedLo);
        testConvergence(split[static_cast<size_t>(hi)].Stat.StdDev, limits.ratio, previousHi, convergedHi);
        if (convergedLo && convergedHi) break;
      }
    }

    // Bands 1..4 and 6..9 are what every split found in them; band 5 is the last split's.
    core::typBandSeries bands;
    // The totals get sample 0 zeroed. Band 5 is taken whole, with its values and statistics, from
    // the last split of stage 4.
    for (int k = 1; k <= 9; ++k) {
      core::typSeries& band = bands[static_cast<size_t>(k)];
      if (k == 5) {
        band = std::move(split[5]);
        continue;
      }
      band.Values = std::move(accumulated[static_cast<size_t>(k)]);
      band.Values[0] = 0.0;
    }
    const double pitch = 1.0 / a.InvPitch;
    for (int k = 1; k <= 9; ++k) {
      core::setSeriesStatistics(n, bands[static_cast<size_t>(k)]);
      if (dumps) writeBandDump(k, n, pitch, bands[static_cast<size_t>(k)]);
    }
    // The bands replace the profile's only here, after their statistics are set, and the sums are
    // then formed from them.
    for (int k = 1; k <= 9; ++k) a.OctaveBands[static_cast<size_t>(k)] = std::move(bands[static_cast<size_t>(k)]);
    formWaveSums(a);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_プロファイル分解_収束計算");
    return false;
  }
}

// Compares the decomposition's sample count with the least padded length. Both counts in the
// reason are turned into profile lengths with the header's step.
std::string octaveTooShortReason(const core::typProfile& profile) {
  const core::typERDHeader& h = profile.ERDHeader;
  if (profile.Analysis.PointCount >= analysis::kLeastPaddedSamples) return {};
  return core::tooShortReason("オクターブ分解", "オクターブ分解",
                              core::profileLength(analysis::kLeastPaddedSamples, h.Step),
                              core::profileLength(profile.Analysis.PointCount, h.Step));
}

// The too-short reasons are read before the parallel run. The decomposition mark is set in the
// second callback, not in the workers.
bool Cal_プロファイル分解(frmTop& top, QListWidget* list, bool force, bool nameTooShort) {
  if (top.loadedProject.ProfileCount < 1) return false;
  const std::vector<int> numbers = profilesToProcess(top, list);
  core::ProfileWrites named;
  if (!numbers.empty()) {
    QCheckBox* converging = top.page2->chk_FFT収束演算;
    if (converging->isChecked() && !convergenceLimitsUsable(readConvergenceLimits())) return false;
    mainwindow::LongWork work(top, top.SSTab1, "プロファイル分解計算", "しばらくお待ちください。");
    setProgressLine(top, 0, "プロファイル分解計算");
    const int m = static_cast<int>(numbers.size());
    const bool convergingSplit = converging->isChecked();
    // char rather than bool, because std::vector<bool> packs bits, so workers writing neighbouring
    // entries would share storage. Each char is its own element.
    std::vector<char> done(numbers.size(), 0);
    const auto profileOf = [&](int i) -> core::typProfile& { return *profileAt(top, numbers[static_cast<size_t>(i)]); };
    std::vector<std::string> tooShort(numbers.size());
    for (int i = 0; i < m; ++i) tooShort[static_cast<size_t>(i)] = octaveTooShortReason(profileOf(i));
    // The profiles are split side by side; the converging split shows its passes itself, and dumps
    // have fixed names, so those go one profile after the other.
    core::parallelForInOrder(
        m,
        [&](int i) {
          core::typProfileAnalysis& a = profileOf(i).Analysis;
          // An already marked profile is skipped unless forced; a profile too short to split is
          // never split.
          if ((!force && a.OctaveBands[1].Valid) || !tooShort[static_cast<size_t>(i)].empty()) return;
          if (convergingSplit) {
            done[static_cast<size_t>(i)] = Cal_プロファイル分解_収束計算(top, a);
          } else {
            int dumpCounter = 0;
            // The one-pass split is stage 1 run straight on the profile, writing into its bands,
            // with iteration 0 and a fresh counter.
            done[static_cast<size_t>(i)] = analysis::Cal_プロファイル分解_単体処理(
                1, dumpCounter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains, a.Profile, a.OctaveBands);
            if (done[static_cast<size_t>(i)]) formWaveSums(a);
          }
        },
        [&](int i) {
          core::typProfile& p = profileOf(i);
          top.subProgressValue(static_cast<double>(i + 1) / m * 100.0);
          setProgressLine(top, 1, core::flGetFileName(p.FileName));
          // Only a successful split sets the mark and drops the IRI results and reductions
          // computed from the earlier bands.
          if (done[static_cast<size_t>(i)]) {
            p.Analysis.OctaveBands[1].Valid = true;
            forgetBandResults(p.Analysis);
          }
          const std::string& reason = tooShort[static_cast<size_t>(i)];
          if (!reason.empty() && nameTooShort)
            named.leaveOut(profileName(top, numbers[static_cast<size_t>(i)]), reason);
          return true;
        },
        convergingSplit);
  }
  named.showEnd({}, core::kNotComputedHeading);
  // The project counts as modified after any run that gets this far, even when no profile was
  // split.
  core::gModified = true;
  return true;
}

// A profile number with no profile behind it is dropped as well.
void leaveUndecomposedOut(frmTop& top, std::vector<int>& numbers) {
  std::erase_if(numbers, [&](int k) {
    const core::typProfile* p = profileAt(top, k);
    return !p || !p->Analysis.OctaveBands[1].Valid;
  });
}

void cmdGo_バンド別低減_Click(frmTop& top) {
  // Does nothing while events are held, when the project has no profile, or when the reduction
  // page has not installed its redraw.
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  if (top.routines.ReDraw_バンド別低減) top.routines.ReDraw_バンド別低減();
}

}  // namespace pages
