#include "pages/psd_iri_drivers.h"

#include "analysis/continuous_iri.h"
#include "analysis/iri_filter.h"
#include "analysis/mirror_padding.h"
#include "analysis/psd.h"
#include "analysis/quarter_car_iri.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/profile_writes.h"
#include "core/project_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/analysis_conditions.h"
#include "pages/driver_support.h"
#include "pages/iri_evaluation_value.h"
#include "pages/octave_driver.h"

#include <QListWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace pages {
namespace {

using mainwindow::frmTop;

// Whether the quarter car leaves at least one whole evaluation window of responses: the response
// has n − base values (base = the 0.25 m base length in samples, at least 1) and a window holds
// L / pitch values rounded half up.
bool oneWindowFits(const core::typProfileAnalysis& a, double L) {
  const double dx = core::checkedDiv(1.0, a.InvPitch);
  const int responses = a.PointCount - std::max(analysis::uRoundHalf(core::checkedDiv(0.25, dx)), 1);
  const double window = std::floor(core::checked((dx / 2 + L) / dx));
  return responses >= 1 && window >= 1.0 && window < responses;
}

void emptySeries(core::typSeries& s) {
  s = core::typSeries{};
  s.Values.assign(1, 0.0);
}

}  // namespace

void computeProfileIRI(core::typProfileAnalysis& a, const core::typIRIParam& param) {
  if (oneWindowFits(a, param.EvalLength)) {
    analysis::CalcIRI10mContinuous(a, param, true);
    return;
  }
  const double dx = core::checkedDiv(1.0, a.InvPitch);
  const double whole =
      a.PointCount > 1 ? analysis::Cal_IRI_FilterValue(a.PointCount, a.Profile.Values, dx, param) : 0.0;
  a.IRIResponse.Count = 0;
  emptySeries(a.IRIResponse.ProfileResponse);
  for (core::typSeries& s : a.IRIResponse.Bands) emptySeries(s);
  emptySeries(a.IRIResponse.LongWave);
  emptySeries(a.IRIResponse.ShortWave);
  a.IRI10mCount = 0;
  emptySeries(a.IRI10m);
  for (core::typSeries& s : a.IRI10mBands) emptySeries(s);
  emptySeries(a.IRI10mBandRSS);
  emptySeries(a.IRI10mLongWave);
  emptySeries(a.IRI10mShortWave);
  a.IRIWhole = whole;
}

std::string psdTooShortReason(const core::typProfile& profile) {
  const core::typERDHeader& h = profile.ERDHeader;
  // One sample has no wavelength (its zero-filled spectrum is flat, or nothing under the Hann
  // window), and the fold needs a sample beside each end: the spectrum needs two.
  if (h.NumSamples >= analysis::kLeastPaddedSamples) return {};
  return core::tooShortReason("PSDを計算", "PSDの計算", core::profileLength(analysis::kLeastPaddedSamples, h.Step),
                              core::profileLength(h.NumSamples, h.Step));
}

bool Cal_PSD(frmTop& top, QListWidget* list, bool, bool nameTooShort) {
  if (top.loadedProject.ProfileCount < 1) return false;
  mainwindow::PsdPage& page = *top.page5;
  const int window = page.optPsdWindow[1]->isChecked() ? 1 : page.optPsdWindow[2]->isChecked() ? 2 : 0;
  const int padding = page.optPsd不足処理[1]->isChecked() ? 0 : 1;
  const std::vector<int> numbers = profilesToProcess(top, list);
  core::ProfileWrites leftOut;
  if (!numbers.empty()) {
    mainwindow::LongWork work(top, top.SSTab1, "パワースペクトル計算", "しばらくお待ちください。");
    setProgressLine(top, 0, "パワースペクトル計算");
    const auto profileOf = [&](int i) -> core::typProfile& { return *profileAt(top, numbers[static_cast<size_t>(i)]); };
    std::vector<std::string> reasons(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) reasons[i] = psdTooShortReason(profileOf(static_cast<int>(i)));
    core::parallelForInOrder(
        static_cast<int>(numbers.size()),
        [&](int i) {
          if (!reasons[static_cast<size_t>(i)].empty()) return;
          core::typProfile& p = profileOf(i);
          const core::typERDHeader& h = p.ERDHeader;
          analysis::Cal_PSD_単体処理(h.NumSamples, h.Elevations, h.Step, window, padding, p.Analysis.PSD.Values);
        },
        [&](int i) {
          core::typProfile& p = profileOf(i);
          setProgressLine(top, 1, core::flGetFileName(p.FileName));
          const std::string& reason = reasons[static_cast<size_t>(i)];
          // No spectrum of earlier options stays with a profile too short for one.
          p.Analysis.PSD.Valid = reason.empty();
          if (!reason.empty()) {
            p.Analysis.PSD.Values.assign(1, 0.0);
            if (nameTooShort) leftOut.leaveOut(profileName(top, numbers[static_cast<size_t>(i)]), reason);
          }
          return true;
        });
  }
  leftOut.showEnd({}, core::kNotComputedHeading);
  core::gModified = true;
  return true;
}

namespace {

// Cal_IRI after its length check, with the length E it passed.
bool computeIRI(frmTop& top, QListWidget* list, double E) {
  const std::vector<int> numbers = profilesToProcess(top, list);
  if (numbers.empty()) return true;
  core::g計算条件.IRI.EvalLength = E;
  // A profile too short to be split is too short for any length: the caller names it with the IRI.
  if (!Cal_プロファイル分解(top, list, false, false)) return false;

  mainwindow::LongWork work(top, top.SSTab1, "ＩＲＩ計算", "しばらくお待ちください。");
  setProgressLine(top, 0, "ＩＲＩ計算");
  const int count = static_cast<int>(numbers.size());
  const auto analysisOf = [&](int i) -> core::typProfileAnalysis& {
    return profileAt(top, numbers[static_cast<size_t>(i)])->Analysis;
  };
  // A profile whose decomposition failed (already reported) keeps its IRI results as they are.
  const auto stale = [&](const core::typProfileAnalysis& a) {
    return a.OctaveBands[1].Valid && !(a.IRI10m.Valid && a.IRIEvalLength == E);
  };
  std::vector<char> computed(numbers.size(), 0);
  core::parallelForInOrder(
      count,
      [&](int i) {
        core::typProfileAnalysis& a = analysisOf(i);
        if (!stale(a)) return;
        computeProfileIRI(a, core::g計算条件.IRI);
        computed[static_cast<size_t>(i)] = 1;
      },
      [&](int i) {
        top.subProgressValue(static_cast<double>(i + 1) / count * 100.0);
        setProgressLine(top, 1, core::flGetFileName(profileAt(top, numbers[static_cast<size_t>(i)])->FileName));
        if (!computed[static_cast<size_t>(i)]) return true;
        core::typProfileAnalysis& a = analysisOf(i);
        a.IRI10m.Valid = true;
        a.IRIEvalLength = E;
        g解析前回条件.IRI評価値 = E;
        return true;
      });
  core::gModified = true;
  return true;
}

}  // namespace

bool Cal_IRI(frmTop& top, QListWidget* list, bool nameLeftOut) {
  if (top.loadedProject.ProfileCount < 1) return false;
  double E = 0.0;
  std::vector<ProfileLeftOut> leftOut;
  if (!chkDat_IRI評価値_選択(top, E, list, leftOut) || !computeIRI(top, list, E)) return false;
  if (nameLeftOut) {
    core::ProfileWrites named;
    for (const ProfileLeftOut& l : leftOut) named.leaveOut(profileName(top, l.profile), l.reason);
    named.showEnd({}, core::kNotComputedHeading);
  }
  return true;
}

bool Cal_IRI(frmTop& top, QListWidget* list, std::vector<ProfileLeftOut>& tooShort, bool warnUser) {
  if (top.loadedProject.ProfileCount < 1) return false;
  double E = 0.0;
  return chkDat_IRI評価値(top, E, list, tooShort, warnUser) && computeIRI(top, list, E);
}

namespace {

// Names in one warning the chosen profiles too short for a spectrum, after the page is drawn without
// them; one already named at an earlier click of this selection is not named again. The list keeps
// the names of the last click.
void nameTooShortOnce(frmTop& top) {
  QListWidget* list = top.page5->lstPSD;
  const char* const kNamed = "tooShortNamed";
  const QStringList before = list->property(kNamed).toStringList();
  QStringList named;
  core::ProfileWrites tooShort;
  for (int k : profilesToProcess(top, list)) {
    const std::string reason = psdTooShortReason(*profileAt(top, k));
    if (reason.empty()) continue;
    const std::string name = profileName(top, k);
    named.push_back(QString::fromStdString(name));
    if (!before.contains(named.back())) tooShort.leaveOut(name, reason);
  }
  list->setProperty(kNamed, named);
  tooShort.showEnd({}, core::kNotComputedHeading);
}

}  // namespace

void lstPSD_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  reportingFailures("lstPSD_Click", [&] {
    mainwindow::PsdPage& page = *top.page5;
    page.chkPSD比->setEnabled(page.lstPSD->selectedItems().size() >= 2);
    if (!Cal_PSD(top, page.lstPSD, false, false)) return;
    top.setStatusPanel(1, QStringLiteral("描画中です・・・・・"));
    if (top.routines.Redraw_PSD) top.routines.Redraw_PSD();
    top.setStatusPanel(1, QString());
    top.cmdMakeErd[3]->setEnabled(true);
    nameTooShortOnce(top);
  });
}

void optPsdWindow_Click(frmTop& top, int) { lstPSD_Click(top); }
void optPsd不足処理_Click(frmTop& top, int) { lstPSD_Click(top); }
void chkPSD比_Click(frmTop& top) { lstPSD_Click(top); }

void chkPSD色分け表示_Click(frmTop& top) {
  if (top.routines.Draw_PSD凡例) top.routines.Draw_PSD凡例();
  QPushButton* button = top.cmdMakeErd[3];
  if (top.page5->chkPSD色分け表示->isChecked()) {
    mainwindow::setLeft(button, 3060);
    mainwindow::setWidth(button, 1335);
    mainwindow::setHeight(button, 2715);
  } else {
    mainwindow::setLeft(button, 120);
    mainwindow::setWidth(button, 4275);
    mainwindow::setHeight(button, 1035);
  }
  lstPSD_Click(top);
}

void chk平滑化_Click(frmTop& top) {
  mainwindow::PsdPage& page = *top.page5;
  const bool on = page.chk平滑化->isChecked();
  page.lbl_平滑化処理->setEnabled(on);
  page.txt_平滑化処理->setEnabled(on);
  reportingFailures("chk平滑化_Click", [&] {
    top.setStatusPanel(1, QStringLiteral("描画中です・・・・・"));
    if (top.routines.Redraw_PSD) top.routines.Redraw_PSD();
    top.setStatusPanel(1, QString());
  });
}

}  // namespace pages
