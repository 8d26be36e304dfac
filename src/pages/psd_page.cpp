/*
 * Turns the stored or smoothed power spectra of the PSD page's selected profiles into graph curves
 * and draws them, either as spectra or as ratios to the first selected profile. Redraw_PSD reads
 * the display options and the octave colours and checks the smoothing box through
 * readPsdSmoothing. It recomputes dropped spectra and removes profiles still without one. Then it
 * builds the curves with psdCurves and draws them on the wavelength or wave-number axis. Series
 * vectors and point vectors are 1-based, with slot 0 unused. Draw_PSD凡例 fills the octave legend,
 * and installPsdPage publishes both routines and connects the unit buttons.
 */
#include "pages/psd_page.h"

#include "analysis/psd_smoothing.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/waveform_graphs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/psd_iri_drivers.h"
#include "pages/result_graphs.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/position_display_options.h"

#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace pages {
namespace {

using mainwindow::frmTop;

// The settings section that holds the PSD graph options and the octave colours.
const char* const kSection = "PSD_表示オプション";

// Two pitches count as equal within the positions' tolerance.
constexpr double kPitchTolerance = 1e-9;

// The x and y ranges of a curve over its points 1..n; empty points (unset y) are left out of y.
void setRanges(graph::typGraphSeries& s) {
  // Each range takes its first value from the first qualifying point before any comparison; with
  // no points, or no set y, the ranges keep whatever values they held.
  bool anyX = false, anyY = false;
  for (int i = 1; i <= s.PointCount; ++i) {
    const graph::typGraphPoint& p = s.Points[static_cast<size_t>(i)];
    if (!anyX || p.X < s.XMin) s.XMin = p.X;
    if (!anyX || p.X > s.XMax) s.XMax = p.X;
    anyX = true;
    // A point with an unset y still widens the x range.
    if (p.Y == core::kUnset) continue;
    if (!anyY || p.Y < s.YMin) s.YMin = p.Y;
    if (!anyY || p.Y > s.YMax) s.YMax = p.Y;
    anyY = true;
  }
}

// A curve of (wave number, value) pairs 1..count, from pair `first` on, on the chosen axis.
graph::typGraphSeries pairSeries(const std::vector<core::typComplex>& pairs, int first, int count, bool waveNumberAxis,
                                 int colour) {
  graph::typGraphSeries s;
  s.LineColor = colour;
  // Pairs first..count give count − first + 1 points, and none when first is past count: from pair
  // 2 of 10 that is 9 points.
  const int n = std::max(count - first + 1, 0);
  s.PointCount = n;
  s.Points.resize(static_cast<size_t>(n) + 1);
  for (int m = 1; m <= n; ++m) {
    const core::typComplex& pair = pairs[static_cast<size_t>(first + m - 1)];
    graph::typGraphPoint& p = s.Points[static_cast<size_t>(m)];
    // On the wavelength axis x is 1 / wave number, so a pair at 0.25 cycle/m is plotted at 4 m.
    p.X = waveNumberAxis ? pair.Re : core::checkedDiv(1.0, pair.Re);
    p.Y = pair.Im;
  }
  setRanges(s);
  return s;
}

// The output of Cal_PSD平滑化: count bands, read here as (wave number, value) pairs in
// bands[1..count].
struct Smoothed {
  int count = 0;
  std::vector<core::typComplex> bands;
};

Smoothed smooth(const core::typProfile& profile, const PsdSmoothing& s) {
  Smoothed out;
  const core::typERDHeader& h = profile.ERDHeader;
  analysis::Cal_PSD平滑化(h.NumSamples, h.Elevations, h.Step, s.window, s.padding, s.bands, out.count, out.bands);
  return out;
}

// The length of a profile's stored spectrum; a spectrum never computed is an error of the caller.
int storedLength(const core::typProfile& profile) {
  const core::typSeries& psd = profile.Analysis.PSD;
  // A valid spectrum needs slot 0 plus at least two values, so the length returned is at least 2.
  if (!psd.Valid || psd.Values.size() < 3) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  return static_cast<int>(psd.Values.size()) - 1;
}

int profileColour(frmTop& top, int k) {
  // Profile numbers count from 1 and the page's colour buttons from 0.
  QPushButton* button = top.page5->cmdColor_PSD[k - 1];
  if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  return static_cast<int>(mainwindow::backColor(button));
}

// The ratio curves of the profiles after the first against the first. A profile is paired only when
// its spectrum has the reference's length and pitch, and, smoothed, the reference's band count.
void ratioSeries(frmTop& top, const std::vector<int>& numbers, const PsdSmoothing& smoothing, bool waveNumberAxis,
                 std::vector<graph::typGraphSeries>& series) {
  // numbers[0] is the reference; psdCurves calls this only with a non-empty list.
  const core::typProfile& reference = *profileAt(top, numbers[0]);
  const int Nr = storedLength(reference);
  Smoothed r;
  // The reference is smoothed once and reused against every other profile.
  if (smoothing.on) r = smooth(reference, smoothing);
  for (size_t j = 1; j < numbers.size(); ++j) {
    const core::typProfile& p = *profileAt(top, numbers[j]);
    const int N = storedLength(p);
    // A profile whose spectrum length differs, or whose pitch differs from the reference's by more
    // than 1e-9, gets no ratio curve and is skipped without a message.
    if (N != Nr || std::abs(p.ERDHeader.Step - reference.ERDHeader.Step) > kPitchTolerance) continue;
    const int colour = profileColour(top, numbers[j]);
    int count = 0;
    std::vector<core::typComplex> pairs;
    if (!smoothing.on) {
      analysis::Cal_PSD比(Nr, reference.Analysis.PSD.Values, N, p.Analysis.PSD.Values, p.ERDHeader.Step, count, pairs);
    } else {
      const Smoothed q = smooth(p, smoothing);
      // The smoothed band counts must match because band i of each is paired; every pair's x comes
      // from the reference.
      if (q.count != r.count) continue;
      count = r.count;
      pairs.assign(static_cast<size_t>(count) + 1, {});
      for (int i = 1; i <= count; ++i) {
        const size_t at = static_cast<size_t>(i);
        pairs[at] = {r.bands[at].Re, analysis::PsdRatio(r.bands[at].Im, q.bands[at].Im)};
      }
    }
    series.push_back(pairSeries(pairs, 1, count, waveNumberAxis, colour));
  }
}

}  // namespace

graph::typGraphSeries psdSeries(const core::typProfile& profile, bool waveNumberAxis, int colour) {
  const int N = storedLength(profile);
  const double dx = profile.ERDHeader.Step;
  // The wave numbers are (j − 1) / (N · dx). For N = 1024 and dx = 0.25 m the step is 1/256
  // cycle/m and the Nyquist limit is 2 cycle/m, which gives 512 points.
  const double span = N * dx;
  const double nyquist = core::checkedDiv(1.0, 2 * dx);
  const std::vector<double>& psd = profile.Analysis.PSD.Values;
  graph::typGraphSeries s;
  s.LineColor = colour;
  s.Points.resize(static_cast<size_t>(N / 2) + 1);
  int m = 0;
  // j starts at 2 to skip the zero wave number, which has no wavelength; the loop stops at the
  // first wave number past Nyquist, so it yields at most N / 2 points.
  for (int j = 2; j <= N; ++j) {
    const double f = core::checkedDiv(j - 1, span);
    if (f > nyquist) break;
    graph::typGraphPoint& p = s.Points[static_cast<size_t>(++m)];
    p.X = waveNumberAxis ? f : 1 / f;
    p.Y = psd[static_cast<size_t>(j)];
  }
  s.PointCount = m;
  setRanges(s);
  return s;
}

std::vector<graph::typGraphSeries> psdCurves(frmTop& top, const std::vector<int>& numbers,
                                             const PsdSmoothing& smoothing, bool ratio, bool waveNumberAxis) {
  // Slot 0 is an unused series, so series.size() − 1 is the number of curves.
  std::vector<graph::typGraphSeries> series(1);
  if (ratio) {
    // Only profiles after the first can give ratio curves, so there is at most one curve fewer
    // than the selection.
    if (!numbers.empty()) ratioSeries(top, numbers, smoothing, waveNumberAxis, series);
    return series;
  }
  for (int k : numbers) {
    const core::typProfile& p = *profileAt(top, k);
    const int colour = profileColour(top, k);
    if (!smoothing.on) {
      series.push_back(psdSeries(p, waveNumberAxis, colour));
    } else {
      // The first band (the lowest line alone) is left out of the spectrum.
      const Smoothed s = smooth(p, smoothing);
      series.push_back(pairSeries(s.bands, 2, s.count, waveNumberAxis, colour));
    }
  }
  return series;
}

int octaveColour(int n) {
  // The colour of octave n is read from the key "n-Oct_Color" of the PSD section in the settings
  // file, at each call.
  return core::colourFromText(core::GetIniPath(core::settingsFilePath(), kSection, std::to_string(n) + "-Oct_Color"));
}

bool readPsdSmoothing(frmTop& top, PsdSmoothing& smoothing) {
  mainwindow::PsdPage& page = *top.page5;
  // The struct is reset first, so with smoothing off the window, padding and bands keep their
  // defaults.
  smoothing = PsdSmoothing{};
  smoothing.on = page.chk平滑化->isChecked();
  if (!smoothing.on) return true;
  // Option 1 gives window 1, option 2 gives window 2, and anything else gives 0; padding is 0 only
  // when option 1 of the shortfall group is checked.
  smoothing.window = page.optPsdWindow[1]->isChecked() ? 1 : page.optPsdWindow[2]->isChecked() ? 2 : 0;
  smoothing.padding = page.optPsd不足処理[1]->isChecked() ? 0 : 1;
  smoothing.bands = core::uCLng(page.txt_平滑化処理->text().toStdString());
  // A band count of zero or less is refused: the user is warned, focus goes to the box, and
  // Redraw_PSD draws nothing.
  if (smoothing.bands > 0) return true;
  platform::msgBox("BandsPerOctave値はゼロより大きく指定してください。", platform::Buttons::OK,
                   platform::Icon::Exclamation, "警告");
  platform::uSetFocus(page.txt_平滑化処理);
  return false;
}

void Redraw_PSD(frmTop& top) {
  mainwindow::PsdPage& page = *top.page5;
  try {
    // With chkDispGrp checked, the picture is only cleared and the redraw flag stays set.
    if (top.chkDispGrp->isChecked()) {
      mainwindow::clearPicture(page.picPSD);
      return;
    }
    std::vector<int> numbers = profilesToProcess(top, page.lstPSD);
    core::typGraphOptionSet& options = core::g表示オプション;
    // Octave colours 1..9 are read from the settings at every redraw.
    for (int n = 1; n <= 9; ++n) options.gOctColor[static_cast<size_t>(n)] = octaveColour(n);
    options.gPSD色分け表示 = page.chkPSD色分け表示->isChecked();
    page.fra_PSD凡例->setVisible(options.gPSD色分け表示);
    profiles::getParam_表示オプション(top);

    PsdSmoothing smoothing;
    if (!readPsdSmoothing(top, smoothing)) return;

    // Spectra dropped since the list was clicked (by a change of the calculation conditions) are
    // computed again with the page's options before anything is drawn. A profile too short for a
    // spectrum (named when it was chosen) has none and is drawn in no curve.
    const auto dropped = [&](int k) {
      const core::typProfile* p = profileAt(top, k);
      return p && !p->Analysis.PSD.Valid && psdTooShortReason(*p).empty();
    };
    // Cal_PSD runs over the whole list selection, not only over the dropped spectra, and the
    // drawing stops if it fails.
    if (std::any_of(numbers.begin(), numbers.end(), dropped) && !Cal_PSD(top, page.lstPSD, false, false)) return;
    // After this, every remaining number has a valid spectrum, which storedLength requires.
    std::erase_if(numbers, [&](int k) { return !profileAt(top, k)->Analysis.PSD.Valid; });

    // A ratio needs a reference and one more profile; with a single valid spectrum the plain
    // spectrum is drawn instead.
    const bool ratio = page.chkPSD比->isChecked() && numbers.size() >= 2;
    const bool waveNumberAxis = page.optPsdUnit[0]->isChecked();
    options.gPSD周波数表示 = waveNumberAxis ? 1 : 0;
    std::array<core::typGraphOption, 3>& psdOption = options.PsdOption;
    // Both axis options are loaded, from keys that depend on ratio mode, and the option of the
    // chosen axis is used for drawing.
    core::Get表示オプション(kSection, ratio ? "PSD比_波長" : "PSD_波長", psdOption[1]);
    core::Get表示オプション(kSection, ratio ? "PSD比_周波数" : "PSD_周波数", psdOption[2]);
    const core::typGraphOption& option = psdOption[waveNumberAxis ? 2 : 1];

    std::vector<graph::typGraphSeries> series = psdCurves(top, numbers, smoothing, ratio, waveNumberAxis);
    int count = static_cast<int>(series.size()) - 1;
    page.picPSD->show();
    // A ratio with no pairable profile leaves an empty picture, and the page still counts as
    // drawn.
    if (ratio && count == 0)
      mainwindow::clearPicture(page.picPSD);
    else if (ratio)
      DrawPSD比率(top, page.picPSD, count, series, option);
    else
      DrawPSD(top, page.picPSD, count, series, option);
    top.setNeedsRedraw(5, false);
    graph::ClearGraphSeries(count, series);
  } catch (const std::exception&) {
    // The error box is shown without the exception's text, and the redraw flag stays set.
    core::ShowErrorBox("Redraw_PSD");
  }
}

void Draw_PSD凡例(frmTop& top) {
  mainwindow::PsdPage& page = *top.page5;
  const bool wavelengths = page.optPsdUnit[1]->isChecked();
  // Octave n spans wavelengths from 102.4 / 2^n to 102.4 / 2^(n − 1) m: octave 1 is 51.2 to 102.4
  // m and octave 9 is 0.2 to 0.4 m. The labels show wavelengths when unit option 1 is checked and
  // wave numbers otherwise.
  const auto L = [](int n) { return 102.4 / std::pow(2.0, n); };
  for (int n = 1; n <= 9; ++n) {
    mainwindow::setBackColor(page.lblOct凡例[n - 1], static_cast<std::uint32_t>(octaveColour(n)));
    const std::string text =
        wavelengths
            ? core::FormatNumber(L(n), "0.0") + "～" + core::FormatNumber(L(n - 1), "0.0") + " m"
            : core::FormatNumber(1 / L(n), "0.00") + "～" + core::FormatNumber(1 / L(n - 1), "0.00") + " cycle/m";
    page.lblOct凡例値[n - 1]->setText(QString::fromStdString(text));
  }
}

void optPsdUnit_Click(frmTop& top, int) {
  // The legend has its own error report, so a failure there does not stop the list click that
  // recomputes and redraws the page.
  reportingFailures("optPsdUnit_Click", [&] { Draw_PSD凡例(top); });
  lstPSD_Click(top);
}

void installPsdPage(frmTop& top) {
  frmTop* window = &top;
  top.routines.Redraw_PSD = [window] { Redraw_PSD(*window); };
  top.routines.Draw_PSD凡例 = [window] { reportingFailures("Draw_PSD凡例", [window] { Draw_PSD凡例(*window); }); };
  mainwindow::PsdPage& page = *top.page5;
  for (int i : page.optPsdUnit.indexes())
    QObject::connect(page.optPsdUnit[i], &QRadioButton::clicked, &top, [window, i] { optPsdUnit_Click(*window, i); });
}

}  // namespace pages
