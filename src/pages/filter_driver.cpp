#include "pages/filter_driver.h"

#include "analysis/debug_dump.h"
#include "analysis/fft_filter.h"
#include "analysis/iri_filter.h"
#include "analysis/moving_average.h"
#include "analysis/quarter_car_iri.h"
#include "analysis/slope_filter.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/profile_writes.h"
#include "core/project_records.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QListWidget>

#include <algorithm>
#include <optional>

namespace pages {
namespace {

using mainwindow::frmTop;

// The filter kind and mode chosen on the page and the three cut-off values.
struct FilterOptions {
  int kind = 0;    // 0 moving average, 1 Fourier, 2 IRI, 3 slope
  int mode = 0;    // 0 HighPass, 1 LowPass, 2 BandPass, 3 BandCut, 4 slope series, 5 cut profile
  double L = 0.0;  // long cut-off, m
  double S = 0.0;  // short cut-off, m
  double C = 0.0;  // slope cut value, mm/m
};

double boxValue(QLineEdit* box) { return core::uCDbl(box->text().toStdString()); }

int chosenIndex(const mainwindow::ControlArray<QRadioButton>& options, int from, int to) {
  int chosen = 0;
  for (int i = from; i <= to; ++i)
    if (options[i] && options[i]->isChecked()) chosen = i;
  return chosen;
}

FilterOptions readOptions(frmTop& top) {
  mainwindow::FilterPage& page = *top.page2;
  FilterOptions o;
  o.L = boxValue(page.txtBandFilter[0]);
  o.S = boxValue(page.txtBandFilter[1]);
  o.C = boxValue(page.txtBandFilter[2]);
  o.kind = chosenIndex(page.optフィルター計算種別, 1, 3);
  o.mode = chosenIndex(page.optFilter, 1, 3);
  if (o.kind == 3) {
    if (page.optFilter[4]->isChecked())
      o.mode = 4;
    else if (page.optFilter[5]->isChecked())
      o.mode = 5;
  }
  return o;
}

bool usesLongCutoff(int mode) { return mode == 0 || mode == 2 || mode == 3; }
bool usesShortCutoff(int mode) { return mode >= 1 && mode <= 3; }

bool refuse(frmTop& top, const std::string& message, int box) {
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "エラー");
  platform::uSetFocus(top.page2->txtBandFilter[box]);
  return false;
}

const char* const kLongMessage = "Long CutOff wavelength > 0.0 で指定して下さい。";
const char* const kShortMessage = "Short CutOff wavelength > 0.0 で指定して下さい。";

// The checks of the cut-off values; they depend on the mode alone.
bool optionsAccepted(frmTop& top, const FilterOptions& o) {
  switch (o.mode) {
    case 0:
      if (o.L <= 0) return refuse(top, kLongMessage, 0);
      break;
    case 1:
      if (o.S <= 0) return refuse(top, kShortMessage, 1);
      break;
    case 2:
    case 3:
      if (o.L <= 0) return refuse(top, kLongMessage, 0);
      if (o.S <= 0) return refuse(top, kShortMessage, 1);
      if (o.L <= o.S) return refuse(top, "Long CutOff > Short CutOff で指定して下さい。", 0);
      break;
    case 5:
      if (o.C <= 0) return refuse(top, "Slope のCut値は > 0.0 で指定して下さい。", 2);
      break;
    default:
      break;
  }
  return true;
}

// Moving-average window of a cut-off at the profile's step: the cut-off over the step, halves to even.
int windowPoints(double cutoff, double step) { return roundHalfEven(core::checkedDiv(cutoff, step)); }

// A used cut-off whose window would hold no point is refused before anything is computed.
bool windowsAccepted(frmTop& top, const FilterOptions& o, const std::vector<int>& numbers, bool force) {
  for (int k : numbers) {
    const core::typProfile& p = *profileAt(top, k);
    if (!force && p.Analysis.Filter.Valid) continue;
    const std::string where = "\nファイル名：" + core::flGetFileName(p.FileName);
    if (usesLongCutoff(o.mode) && windowPoints(o.L, p.ERDHeader.Step) < 1)
      return refuse(top, "Long CutOff wavelength の移動平均点数が 1 点未満になります。" + where, 0);
    if (usesShortCutoff(o.mode) && windowPoints(o.S, p.ERDHeader.Step) < 1)
      return refuse(top, "Short CutOff wavelength の移動平均点数が 1 点未満になります。" + where, 1);
  }
  return true;
}

// The samples a profile needs for the chosen filter (0: any profile will do).
double samplesNeeded(const core::typProfile& p, const FilterOptions& o) {
  const core::typProfileAnalysis& a = p.Analysis;
  const double step = p.ERDHeader.Step;
  switch (o.kind) {
    case 0: {
      // Each window's fold reaches as far into the profile as it adds outside it.
      int fold = 0;
      if (usesLongCutoff(o.mode)) fold = analysis::movingAverageFold(windowPoints(o.L, step));
      if (usesShortCutoff(o.mode)) fold = std::max(fold, analysis::movingAverageFold(windowPoints(o.S, step)));
      return fold + 1;
    }
    case 1:
      // The transform must be long enough for the mean to fall on the side the filter's name says.
      return analysis::fftFilterSamplesNeeded(o.mode, step, o.L, o.S);
    case 2:
      return analysis::IRIBaseSamples(core::checkedDiv(1.0, a.InvPitch)) + 1;
    default:
      return 0;
  }
}

// The profile as left out when it is too short for the chosen filter; nothing otherwise.
std::optional<FilterLeftOut> tooShort(int k, const core::typProfile& p, const FilterOptions& o) {
  const double need = samplesNeeded(p, o);
  if (p.Analysis.PointCount >= need) return std::nullopt;
  // The IRI filter steps at the record's pitch, the other kinds at the header's.
  const double pitch = o.kind == 2 ? core::checkedDiv(1.0, p.Analysis.InvPitch) : p.ERDHeader.Step;
  // The needed length as profileLength gives it, in doubles for the counts beyond an int.
  const double needLength = need < 2 ? 0.0 : (need - 1) * pitch;
  return FilterLeftOut{k, needLength, core::profileLength(p.Analysis.PointCount, pitch)};
}

const char* const kFilterAction = "フィルター処理";

void copyResult(const core::typSeries& from, core::typSeries& to) {
  to.Values = from.Values;
  to.MinValue = from.MinValue;
  to.MaxValue = from.MaxValue;
  to.Stat = from.Stat;
}

void writeMovingAverageDump(int mode, int n, double step, const core::typSeries& profile,
                            const core::typSeries& filtered) {
  static const char* const kModeNames[] = {"HiPass", "LowPass", "BandPass", "BandCut"};
  analysis::DumpWriter dump("Filter.csv");
  dump.reserve(static_cast<size_t>(n) + 1);
  dump.line(std::string("No, Dist, Profile, Filter[移動平均](") + kModeNames[mode] + ")");
  for (int i = 1; i <= n; ++i) {
    dump.line(std::to_string(i) + "," + core::FormatNumber(i * step, "0.000") + "," +
              core::FormatNumber(profile.Values[static_cast<size_t>(i)], "0.000000000000000") + "," +
              core::FormatNumber(filtered.Values[static_cast<size_t>(i)], "0.000000000000000"));
  }
  dump.write();
}

void movingAverage(core::typProfile& p, const FilterOptions& o) {
  core::typProfileAnalysis& a = p.Analysis;
  const int n = a.PointCount;
  const double step = p.ERDHeader.Step;
  const std::vector<double>& P = a.Profile.Values;
  std::vector<double> differenceL, meanL, differenceS, meanS;
  if (usesLongCutoff(o.mode))
    analysis::sub移動平均計算用_観音開き作成(windowPoints(o.L, step), n, P, differenceL, meanL);
  if (usesShortCutoff(o.mode))
    analysis::sub移動平均計算用_観音開き作成(windowPoints(o.S, step), n, P, differenceS, meanS);
  core::typSeries F;
  F.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
    switch (o.mode) {
      case 0:
        F.Values[i] = P[i] - meanL[i];
        break;
      case 1:
        F.Values[i] = meanS[i];
        break;
      case 2:
        F.Values[i] = meanS[i] - meanL[i];
        break;
      default:
        F.Values[i] = P[i] - (meanS[i] - meanL[i]);
        break;
    }
  }
  core::setSeriesStatistics(n, F);
  if (analysis::debugDumpsOn()) writeMovingAverageDump(o.mode, n, step, a.Profile, F);
  copyResult(F, a.Filter);
  a.FilterCount = n;
}

bool fourier(frmTop& top, bool converging, core::typProfile& p, const FilterOptions& o, int& dumpCounter) {
  core::typProfileAnalysis& a = p.Analysis;
  const int n = a.PointCount;
  bool done = false;
  if (converging) {
    done = Cal_FFTフィルタ_収束計算(top, n, a.FFTLength, a.FFTLength2, p.ERDHeader.Step, o.mode, o.L, o.S,
                                    a.Profile.Values, a.Filter);
  } else {
    core::typSeries complement;
    done = analysis::Cal_FFTフィルタ_単体処理(dumpCounter, 0, n, a.FFTLength, a.FFTLength2, p.ERDHeader.Step, o.mode,
                                              o.L, o.S, a.Profile, a.Filter, complement);
  }
  if (done) a.FilterCount = n;
  return done;
}

void iriFilter(core::typProfile& p) {
  core::typProfileAnalysis& a = p.Analysis;
  analysis::Cal_IRI_Filter(a, core::g計算条件.IRI);
  a.FilterCount = a.IRIFilterCount;
  copyResult(a.IRIFilter, a.Filter);
}

void slopeFilter(core::typProfile& p, const FilterOptions& o) {
  core::typProfileAnalysis& a = p.Analysis;
  analysis::SlopeFilter(a, o.mode - 4, o.C);
  a.FilterCount = a.PointCount;
  copyResult(a.SlopeWork, a.Filter);
}

double percent(int i, int count) { return static_cast<double>(i) / count * 100.0; }

}  // namespace

std::string filterTooShortReason(const FilterLeftOut& leftOut) {
  return core::tooShortReason(kFilterAction, kFilterAction, leftOut.need, leftOut.length);
}

std::string filterTooShortMessage(const std::string& profile, const FilterLeftOut& leftOut) {
  return core::tooShortMessage(profile, kFilterAction, kFilterAction, leftOut.need, leftOut.length);
}

bool filterOptionsAccepted(frmTop& top) { return optionsAccepted(top, readOptions(top)); }

bool Cal_フィルター処理(frmTop& top, QListWidget* list, bool force, std::vector<FilterLeftOut>* leftOut) {
  return Cal_フィルター処理(top, profilesToProcess(top, list), force, leftOut);
}

bool Cal_フィルター処理(frmTop& top, const std::vector<int>& chosen, bool force, std::vector<FilterLeftOut>* leftOut) {
  const FilterOptions o = readOptions(top);
  if (!optionsAccepted(top, o)) return false;
  if (top.loadedProject.ProfileCount < 1) return false;
  if (chosen.empty()) return true;
  if (o.kind == 0 && !windowsAccepted(top, o, chosen, force)) return false;
  if (o.kind == 1 && top.page2->chk_FFT収束演算->isChecked() && !convergenceLimitsUsable(readConvergenceLimits()))
    return false;

  // A profile too short for the filter keeps no result, so that none of another run is taken for its own.
  std::vector<int> numbers;
  for (int k : chosen) {
    core::typProfile* p = profileAt(top, k);
    if (!p) continue;
    if (const std::optional<FilterLeftOut> out = tooShort(k, *p, o)) {
      p->Analysis.Filter = core::typSeries{};
      p->Analysis.FilterCount = 0;
      if (leftOut) leftOut->push_back(*out);
    } else {
      numbers.push_back(k);
    }
  }
  if (numbers.empty()) return true;

  mainwindow::LongWork work(top, top.SSTab1, "フィルターの計算", "しばらくお待ちください。");
  const int count = static_cast<int>(numbers.size());
  const auto profileOf = [&](int i) -> core::typProfile& { return *profileAt(top, numbers[static_cast<size_t>(i)]); };
  // Each kind filters the profiles side by side and marks each one filtered in order; the
  // moving-average and Fourier filters show the profile's name and skip one already filtered.
  std::vector<char> filtered(numbers.size(), 0);
  const auto run = [&](bool named, bool oneThread, const std::function<bool(core::typProfile&)>& filter) {
    core::parallelForInOrder(
        count,
        [&](int i) {
          core::typProfile& p = profileOf(i);
          if (named && !force && p.Analysis.Filter.Valid) return;
          filtered[static_cast<size_t>(i)] = filter(p);
        },
        [&](int i) {
          core::typProfile& p = profileOf(i);
          top.subProgressValue(percent(i + 1, count));
          if (named) setProgressLine(top, 1, core::flGetFileName(p.FileName));
          if (filtered[static_cast<size_t>(i)]) p.Analysis.Filter.Valid = true;
          return true;
        },
        oneThread);
  };
  switch (o.kind) {
    case 0:
      setProgressLine(top, 0, "移動平均フィルター");
      run(true, false, [&](core::typProfile& p) {
        movingAverage(p, o);
        return true;
      });
      break;
    case 1: {
      setProgressLine(top, 0, "フーリエ変換フィルター");
      // The converging filter shows its passes itself: one profile after the other.
      const bool converging = top.page2->chk_FFT収束演算->isChecked();
      int dumpCounter = 0;
      run(true, converging, [&](core::typProfile& p) { return fourier(top, converging, p, o, dumpCounter); });
      break;
    }
    case 2:
      setProgressLine(top, 0, "IRIフィルター");
      run(false, false, [&](core::typProfile& p) {
        iriFilter(p);
        return true;
      });
      break;
    default:
      setProgressLine(top, 0, "Slopeフィルター");
      run(false, false, [&](core::typProfile& p) {
        slopeFilter(p, o);
        return true;
      });
      break;
  }
  core::gModified = true;
  return true;
}

bool Cal_FFTフィルタ_収束計算(frmTop& top, int n, int N1, int N2, double step, int mode, double longCutoff,
                              double shortCutoff, const std::vector<double>& profile, core::typSeries& result) {
  try {
    const ConvergenceLimits limits = readConvergenceLimits();
    if (!convergenceLimitsUsable(limits)) return false;
    const int M = limits.maxPasses;
    setProgressLine(top, 0, "収束計算中・・・・");
    std::vector<double> work(profile.begin(), profile.begin() + std::min<size_t>(profile.size(), n + 1));
    double previous = 1e30;
    int dumpCounter = 0;
    core::typSeries filtered, removed;
    for (int k = 1; k <= M; ++k) {
      setProgressLine(top, 0, "収束計算中  " + std::to_string(k) + " / " + std::to_string(M) + " ・・・・");
      top.subProgressValue(roundHalfEven(static_cast<double>(k) / M * 100.0));
      if (!analysis::Cal_FFTフィルタ_単体処理(dumpCounter, k, n, N1, N2, step, mode, longCutoff, shortCutoff, work,
                                              filtered, removed))
        return false;
      work = filtered.Values;
      // A pass that removes nothing more has converged exactly.
      const double deviation = removed.Stat.StdDev;
      const bool converged = deviation == 0.0 || previous / deviation < limits.ratio;
      previous = deviation;
      if (converged) break;
    }
    result = filtered;
    core::setSeriesStatistics(n, result);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_FFTフィルタ_収束計算");
    return false;
  }
}

FilterProcessName filterProcessName(frmTop& top) {
  mainwindow::FilterPage& page = *top.page2;
  const std::string L = core::Trim(page.txtBandFilter[0]->text().toStdString());
  const std::string S = core::Trim(page.txtBandFilter[1]->text().toStdString());
  const int kind = chosenIndex(page.optフィルター計算種別, 1, 3);
  FilterProcessName name;
  if (kind == 0 || kind == 1) {
    static const char* const modes[] = {"HP", "LP", "BP", "BC"};
    const int mode = chosenIndex(page.optFilter, 1, 3);
    name.code = std::string(kind == 0 ? "MA" : "FT") + modes[mode];
    name.cut = mode == 0 ? L : mode == 1 ? S : S + "-" + L;
    name.suffix = "_" + name.code + name.cut + "m";
    name.bandKind = true;
    return name;
  }
  name.code = kind == 2 ? "IRI" : page.optFilter[4]->isChecked() ? "Slope" : "SLHC";
  name.suffix = "_" + name.code;
  return name;
}

std::string filterResultSuffix(frmTop& top) {
  const FilterProcessName name = filterProcessName(top);
  return name.bandKind ? name.suffix : name.suffix + "_";
}

namespace {

// Names the chosen profiles the filter left out: one in a message of its own, several in one box.
void nameLeftOut(frmTop& top, const std::vector<FilterLeftOut>& leftOut) {
  if (leftOut.empty()) return;
  if (leftOut.size() == 1) {
    platform::msgBox(filterTooShortMessage(profileName(top, leftOut[0].number), leftOut[0]), platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return;
  }
  core::ProfileWrites named;
  for (const FilterLeftOut& f : leftOut) named.leaveOut(profileName(top, f.number), filterTooShortReason(f));
  named.showEnd({}, core::kNotComputedHeading);
}

// What a click on the list does: the selection's stale results computed, the current profile drawn
// with its result (alone when the filter could not take it), the output buttons enabled and the
// result's name proposed. The profiles left out are named unless the caller has named them.
void filterClicked(frmTop& top, bool nameLeftOutHere) {
  mainwindow::FilterPage& page = *top.page2;
  std::vector<FilterLeftOut> leftOut;
  if (!Cal_フィルター処理(top, page.lstFilter, false, &leftOut)) return;
  if (nameLeftOutHere) nameLeftOut(top, leftOut);
  top.setStatusPanel(1, QStringLiteral("描画中です・・・・・"));
  if (top.routines.ReDraw_Filter) top.routines.ReDraw_Filter();
  top.setStatusPanel(1, QString());
  top.cmdMakeErd[0]->setEnabled(true);
  top.cmdProfile登録[0]->setEnabled(true);
  top.cmdProfile登録[1]->setEnabled(true);
  std::string title;
  if (const core::typProfile* p = profileAt(top, page.lstFilter->currentRow() + 1)) title = p->ERDHeader.Title;
  page.txtTitle移動平均->setText(QString::fromStdString(title + filterResultSuffix(top)));
}

}  // namespace

void cmdGo_フィルター処理_Click(frmTop& top) {
  reportingFailures("cmdGo_フィルター処理_Click", [&] {
    QListWidget* list = top.page2->lstFilter;
    std::vector<FilterLeftOut> leftOut;
    if (!Cal_フィルター処理(top, list, true, &leftOut)) return;
    nameLeftOut(top, leftOut);
    // The click's run finds the same profiles too short and says nothing more of them.
    if (list->currentRow() >= 0 && !top.EventStopLocal) filterClicked(top, false);
  });
}

void lstFilter_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  reportingFailures("lstFilter_Click", [&] { filterClicked(top, true); });
}

void optフィルター計算種別_Click(frmTop& top, int index) {
  core::typProject& project = top.loadedProject;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k)
    project.Profiles[static_cast<size_t>(k)].Analysis.Filter.Valid = false;
  top.Frame_Comm[5]->setVisible(index == 0 || index == 1);
  top.Frame_Comm[30]->setVisible(index == 3);
}

void chk_FFT収束演算_Click(frmTop& top) {
  core::typProject& project = top.loadedProject;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k)
    project.Profiles[static_cast<size_t>(k)].Analysis.OctaveBands[1].Valid = false;
}

}  // namespace pages
