/*
 * Computes and draws the band-reduction results. ensureBandReductions brings each listed profile's
 * nine band reductions and their sum up to the given lines, working on the profiles through
 * parallelForInOrder and committing each outcome in list order. ReDraw_バンド別低減 checks the lines,
 * then decomposes and reduces the listed profiles. It then draws one pane per chosen option and
 * stores each pane's graph frame in gFrameBand, where the mouse handler finds it.
 * installBandReductionPage wires up the redraw routine and the panes' mouse moves.
 */
#include "pages/band_reduction_page.h"

#include "analysis/band_reduction.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/analysis_conditions.h"
#include "pages/driver_support.h"
#include "pages/graph_stack.h"
#include "pages/octave_driver.h"
#include "pages/profile_page.h"
#include "pages/reduction_lines.h"
#include "platform/event_loop.h"
#include "profiles/position_display_options.h"

#include <QComboBox>
#include <QListWidget>

#include <cmath>

namespace pages {
namespace {

using mainwindow::frmTop;

// Panes 1 to 11 are the profile-with-sum pane, the sum pane and one pane for each octave band 1 to
// 9; kOptionKeys and the option array use the same numbers, leaving element 0 unused.
constexpr int kPanes = 11;
const char* const kOptionSection = "バンド別低減_表示オプション";
const char* const kOptionKeys[] = {"",      "Profile", "低減合算", "1-Oct", "2-Oct", "3-Oct",
                                   "4-Oct", "5-Oct",   "6-Oct",    "7-Oct", "8-Oct", "9-Oct"};

bool sameLines(const std::array<std::string, 10>& a, const std::array<std::string, 10>& b) {
  for (int k = 1; k <= 9; ++k)
    if (!core::uStrEqual(a[static_cast<size_t>(k)], b[static_cast<size_t>(k)])) return false;
  return true;
}

// Band 1's flag stands for the whole reduction, since markReduction always sets all nine bands and
// the sum together.
bool reductionValid(const core::typProfileAnalysis& a) { return a.BandReduction[1].Valid; }

void markReduction(core::typProfileAnalysis& a, bool valid) {
  for (int k = 1; k <= 9; ++k) a.BandReduction[static_cast<size_t>(k)].Valid = valid;
  a.BandReductionSum.Valid = valid;
}

// A profile's curve that reads `values` (1..n) in place; no points when the values are missing.
graph::typGraphSeries linkedSeries(const core::typProfile& profile, const std::vector<double>& values, double low,
                                   double high, const core::typStat& stat, int colour, const std::array<bool, 6>& flags,
                                   bool any) {
  graph::typGraphSeries s = profileGraphSeries(profile, colour, flags, any);
  const int n = profile.Analysis.PointCount;
  // The values are read at 1..n, so a vector of n or fewer elements, including the empty one the
  // callers pass for invalid results, leaves the curve empty.
  if (n >= 1 && values.size() > static_cast<size_t>(n))
    graph::LinkGraphSeries(n, profile.Analysis.InvPitch, values, low, high, stat, s.IRIValue, s);
  return s;
}

// The reduction sum of a profile as a curve; no points without a valid reduction.
graph::typGraphSeries sumSeries(const core::typProfile& profile, int colour, const std::array<bool, 6>& flags,
                                bool any) {
  // A static empty vector, so the reference handed on stays valid after the call.
  static const std::vector<double> none;
  const core::typSeries& sum = profile.Analysis.BandReductionSum;
  return linkedSeries(profile, reductionValid(profile.Analysis) ? sum.Values : none, sum.MinValue, sum.MaxValue,
                      sum.Stat, colour, flags, any);
}

}  // namespace

// Returns false when some listed profile could not be reduced and true otherwise, including when
// every profile was kept because its reduction is valid and was made from the same lines. The work
// step writes only its own outcome slot and its own profile's result arrays; the Valid flags,
// stored lines, g解析前回条件, gModified and the result change only in the commit step.
bool ensureBandReductions(frmTop& top, const std::vector<int>& profiles, const std::array<std::string, 10>& texts) {
  bool all = true;
  // 0 kept as it is, 1 reduced, -1 not reduced.
  std::vector<int> outcome(profiles.size(), 0);
  core::parallelForInOrder(
      static_cast<int>(profiles.size()),
      [&](int i) {
        core::typProfile* p = profileAt(top, profiles[static_cast<size_t>(i)]);
        if (!p) return;
        core::typProfileAnalysis& a = p->Analysis;
        if (reductionValid(a) && sameLines(a.BandReductionLines, texts)) return;
        // A profile whose decomposition failed (already reported) gets no reduction.
        const bool reduced =
            a.OctaveBands[1].Valid && analysis::Cal_バンド別低減(texts, a.PointCount, a.OctaveBands, a.BandReduction,
                                                                 a.BandReductionSum, false, 0, 0);
        // With the decomposition invalid, the && never calls the reduction, so the profile takes
        // outcome -1 just as a failed reduction does.
        outcome[static_cast<size_t>(i)] = reduced ? 1 : -1;
      },
      [&](int i) {
        const int done = outcome[static_cast<size_t>(i)];
        // Outcome 0 also covers a profile that profileAt did not find, so the commit step never
        // dereferences a null profile.
        if (done == 0) return true;
        core::typProfileAnalysis& a = profileAt(top, profiles[static_cast<size_t>(i)])->Analysis;
        markReduction(a, done > 0);
        if (done < 0) {
          all = false;
          return true;
        }
        a.BandReductionLines = texts;
        g解析前回条件.バンド別低減ライン = texts;
        core::gModified = true;
        return true;
      });
  return all;
}

void ReDraw_バンド別低減(frmTop& top) {
  mainwindow::BandReductionPage& page = *top.page4;
  auto& panes = page.picバンド別低減;
  try {
    resetPanes(panes, kPanes);
    scrollStackToTop(top, 1);
    std::vector<int> numbers = profilesToProcess(top, page.lstバンド別低減);
    if (numbers.empty()) return;
    // Lines are checked before anything is computed: a refused box is named and nothing changes.
    std::array<std::string, 10> texts;
    if (!getReductionLines(page.txt_バンド別低減ライン, texts)) return;
    if (!Cal_プロファイル分解(top, page.lstバンド別低減, false)) return;
    // A profile left undecomposed (named by the driver) is reduced and drawn in no pane.
    leaveUndecomposedOut(top, numbers);
    ensureBandReductions(top, numbers, texts);

    // With chkDispGrp checked, the reductions are still made but nothing is drawn; only the ERD
    // button is enabled.
    if (top.chkDispGrp->isChecked()) {
      top.cmdMakeErd[2]->setEnabled(true);
      return;
    }
    if (numbers.empty()) return;
    std::array<core::typGraphOption, 12>& options = core::g表示オプション.BandOption;
    int present = 0;
    for (int e = 1; e <= kPanes; ++e) {
      core::Get表示オプション(kOptionSection, kOptionKeys[e], options[static_cast<size_t>(e)]);
      if (options[static_cast<size_t>(e)].Present) ++present;
    }
    if (present == 0) return;
    const double paneHeight = mainwindow::heightOf(panes[0]);
    sizeStackPanel(top, 1, paneHeight, present);
    profiles::getParam_表示オプション(top);

    graph::gMarkerCount = 0;
    const int c = static_cast<int>(numbers.size());
    std::vector<const core::typProfile*> profiles(static_cast<size_t>(c) + 1, nullptr);
    std::vector<int> colours(static_cast<size_t>(c) + 1, 0);
    for (int k = 1; k <= c; ++k) {
      const int number = numbers[static_cast<size_t>(k) - 1];
      // Colour buttons are numbered from 0 and profiles from 1, so profile 3 takes button 2.
      QPushButton* button = page.cmdColor_バンド別低減[number - 1];
      if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      colours[static_cast<size_t>(k)] = static_cast<int>(mainwindow::backColor(button));
      profiles[static_cast<size_t>(k)] = profileAt(top, number);
    }
    const int reducedColour = core::g計算条件.BandAppliedColor;
    // Elements 1..c hold the profiles' own curves and c+1..2c the reduced curves in the reduced
    // colour; with c = 3, the sums of pane 1 are elements 4 to 6.
    std::vector<graph::typGraphSeries> series(static_cast<size_t>(2 * c) + 1);
    int k = 0;
    double nextTop = std::nearbyint(mainwindow::topOf(panes[0]));
    // Panes are used in order, but only for the options present, so pane index k need not match
    // the option number. k is raised before the frame is stored, so pane i's frame lands in
    // gFrameBand[i + 1], the slot the mouse handler reads.
    const auto draw = [&](int count, const core::typGraphOption& option) {
      placePane(panes[k], paneHeight, nextTop);
      graph::DrawProfile(panes[k], top.picTemp, count, series, option);
      ++k;
      graph::gFrameBand[static_cast<size_t>(k)] = graph::gCurFrame;
    };
    // Fills element e with make(profile j, colour, flags, any): one statistic-line choice per series.
    const auto fill = [&](int e, int j, int colour, auto make) {
      std::array<bool, 6> flags{};
      const bool any = top.set統計値設定情報(flags);
      series[static_cast<size_t>(e)] = make(*profiles[static_cast<size_t>(j)], colour, flags, any);
    };

    {
      mainwindow::LongWork work(top, top.SSTab1, "バンド別低減の描画", "しばらくお待ちください。");
      platform::doEvents();
      if (options[1].Present) {
        for (int j = 1; j <= c; ++j) {
          fill(j, j, colours[static_cast<size_t>(j)], profileSeries);
          fill(c + j, j, reducedColour, sumSeries);
        }
        draw(2 * c, options[1]);
      }
      if (options[2].Present) {
        graph::gMarkerCount = 0;
        for (int j = 1; j <= c; ++j) fill(j, j, colours[static_cast<size_t>(j)], sumSeries);
        draw(c, options[2]);
      }
      static const std::vector<double> none;
      for (int b = 1; b <= 9; ++b) {
        // Band b uses option b + 2, keyed "b-Oct".
        const core::typGraphOption& option = options[static_cast<size_t>(b) + 2];
        if (!option.Present) continue;
        top.subProgressValue(b / 9.0 * 100.0);
        setProgressLine(top, 0, "バンド別低減 Octave-" + std::to_string(b));
        const std::string& line = texts[static_cast<size_t>(b)];
        graph::gMarkers.assign(2, {});
        // gMarkers is sized 2 and only element 1 is filled, with the band's line value and line
        // colour; an empty line leaves the count at 0.
        graph::gMarkers[1] = {line.empty() ? 99999.0 : core::uCDbl(line), core::g計算条件.BandLineColor};
        graph::gMarkerCount = line.empty() ? 0 : 1;
        for (int j = 1; j <= c; ++j) {
          const core::typProfile& p = *profiles[static_cast<size_t>(j)];
          const core::typSeries& band = p.Analysis.OctaveBands[static_cast<size_t>(b)];
          // Octave values are shown only while the decomposition is valid, and the reduced values
          // below only while the reduction is valid; otherwise the curve stays empty.
          const std::vector<double>& unreduced = p.Analysis.OctaveBands[1].Valid ? band.Values : none;
          fill(j, j, colours[static_cast<size_t>(j)],
               [&](const core::typProfile& q, int colour, const std::array<bool, 6>& flags, bool any) {
                 return linkedSeries(q, unreduced, band.MinValue, band.MaxValue, band.Stat, colour, flags, any);
               });
          const core::typSeries& reduced = p.Analysis.BandReduction[static_cast<size_t>(b)];
          fill(c + j, j, reducedColour,
               [&](const core::typProfile& q, int colour, const std::array<bool, 6>& flags, bool any) {
                 return linkedSeries(q, reductionValid(q.Analysis) ? reduced.Values : none, reduced.MinValue,
                                     reduced.MaxValue, reduced.Stat, colour, flags, any);
               });
        }
        draw(2 * c, option);
      }
      // gMarkerCount goes back to 0 here and in the error handler, so no band line stays set after
      // this routine.
      graph::gMarkerCount = 0;
    }
    platform::doEvents();
    top.setNeedsRedraw(4, false);
    top.cmdMakeErd[2]->setEnabled(true);
    top.page9->cboPrintOut->setEnabled(true);
    top.page9->cmdPrintPreView->setEnabled(true);
    int count = static_cast<int>(series.size()) - 1;
    graph::ClearGraphSeries(count, series);
  } catch (const std::exception&) {
    graph::gMarkerCount = 0;
    core::ShowErrorBox("ReDraw_バンド別低減");
  }
}

void picバンド別低減_MouseMove(frmTop& top, int index, int, int, double x, double y) {
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrameBand.size())) return;
  showPointer(top, x, y, graph::gFrameBand[static_cast<size_t>(index) + 1]);
}

void installBandReductionPage(frmTop& top) {
  frmTop* window = &top;
  // The lambdas capture a pointer to the window, and the window is each connection's context
  // object, so Qt ends the connections when the window is destroyed.
  top.routines.ReDraw_バンド別低減 = [window] { ReDraw_バンド別低減(*window); };
  mainwindow::BandReductionPage& page = *top.page4;
  auto connectPane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int button, int shift, double x, double y) {
                       picバンド別低減_MouseMove(*window, index, button, shift, x, y);
                     });
  };
  for (int i : page.picバンド別低減.indexes()) connectPane(i, page.picバンド別低減[i]);
  // connectPane is also handed to the array's addOnLoad, so that panes added later can get the
  // same connection.
  page.picバンド別低減.addOnLoad(connectPane);
}

}  // namespace pages
