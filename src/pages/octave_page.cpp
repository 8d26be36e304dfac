/*
 * Draws the octave decomposition page as a stack of panes: the selected profiles, the sum of the
 * ticked octave bands and each ticked band, one curve per profile in its button colour. The redraw
 * first decomposes what is stale and drops profiles left undecomposed. It then reads the eleven
 * pane options and sizes the stack to the panes that will be drawn. Panes are filled top-down, and
 * each pane's frame is saved in gFrameOct[k], 1-based, which the mouse handler reads back for pane
 * index k − 1. Ticking a band disables the ERD command until a redraw enables it.
 */
#include "pages/octave_page.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/driver_support.h"
#include "pages/graph_stack.h"
#include "pages/octave_driver.h"
#include "pages/profile_page.h"
#include "pages/result_graphs.h"
#include "profiles/position_display_options.h"

#include <QListWidget>

namespace pages {
namespace {

using mainwindow::frmTop;

// Pane options: 1 is the profile, 2 the band sum and 3..11 octave bands 1..9, so option index =
// band + 2.
constexpr int kPanes = 11;
const char* const kOptionSection = "プロファイル分解_表示オプション";
const char* const kOptionKeys[] = {"",      "Profile", "合算バンド", "1-Oct", "2-Oct", "3-Oct",
                                   "4-Oct", "5-Oct",   "6-Oct",      "7-Oct", "8-Oct", "9-Oct"};

// A series of n points at (i − 1) × pitch with y from `value`.
template <class Value>
graph::typGraphSeries waveSeries(const core::typProfile& profile, int n, Value value, int colour,
                                 const std::array<bool, 6>& statFlags, bool anyStatistics) {
  // The base series brings the profile's own styling. Points is 1-based and element 0 stays
  // default-constructed.
  graph::typGraphSeries s = profileGraphSeries(profile, colour, statFlags, anyStatistics);
  s.PointCount = n;
  s.Points.assign(static_cast<size_t>(n) + 1, {});
  if (n < 1) return s;
  // Point 1 sits at x 0, so n points span 0..(n − 1) × pitch.
  const double pitch = core::checkedDiv(1.0, profile.Analysis.InvPitch);
  for (int i = 1; i <= n; ++i) {
    graph::typGraphPoint& point = s.Points[static_cast<size_t>(i)];
    point.X = (i - 1) * pitch;
    point.Y = value(static_cast<size_t>(i));
  }
  return s;
}

// Samples of the profile's decomposition: 0 when the profile has no complete bands.
int decomposedSamples(const core::typProfile& profile) {
  const core::typProfileAnalysis& a = profile.Analysis;
  // Any band with fewer than n + 1 values gives 0, so the series built from it get no points and
  // never read past a band's end.
  for (int b = 1; b <= 9; ++b)
    if (a.OctaveBands[static_cast<size_t>(b)].Values.size() < static_cast<size_t>(a.PointCount) + 1) return 0;
  return a.PointCount;
}

}  // namespace

// The y range and statistics are the band's stored ones, not recomputed from the drawn points.
graph::typGraphSeries octaveBandSeries(const core::typProfile& profile, int band, int colour,
                                       const std::array<bool, 6>& statFlags, bool anyStatistics) {
  const core::typSeries& b = profile.Analysis.OctaveBands[static_cast<size_t>(band)];
  graph::typGraphSeries s = waveSeries(
      profile, decomposedSamples(profile), [&](size_t i) { return b.Values[i]; }, colour, statFlags, anyStatistics);
  s.YMin = b.MinValue;
  s.YMax = b.MaxValue;
  s.Stat = b.Stat;
  return s;
}

// Adds the ticked bands sample by sample, so no ticks give a flat zero line. Statistics, and the y
// range from their min and max, come from the sum. With no samples, the base series' values stay.
graph::typGraphSeries octaveSumSeries(const core::typProfile& profile, const std::array<bool, 10>& bands, int colour,
                                      const std::array<bool, 6>& statFlags, bool anyStatistics) {
  const int n = decomposedSamples(profile);
  std::vector<double> sum(static_cast<size_t>(n) + 1, 0.0);
  for (int b = 1; b <= 9; ++b) {
    if (!bands[static_cast<size_t>(b)]) continue;
    const std::vector<double>& values = profile.Analysis.OctaveBands[static_cast<size_t>(b)].Values;
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) sum[i] += values[i];
  }
  graph::typGraphSeries s = waveSeries(
      profile, n, [&](size_t i) { return sum[i]; }, colour, statFlags, anyStatistics);
  if (n > 0) {
    core::CalcMeanStdDev(n, sum, s.Stat);
    s.YMin = s.Stat.Min;
    s.YMax = s.Stat.Max;
  }
  return s;
}

void ReDraw_プロファイル分解(frmTop& top) {
  mainwindow::OctavePage& page = *top.page3;
  auto& panes = page.picプロファイル分解;
  try {
    resetPanes(panes, kPanes);
    // With the group display box on, no pane is drawn and the redraw flag stays set; only the ERD
    // command is enabled.
    if (top.chkDispGrp->isChecked()) {
      top.cmdMakeErd[1]->setEnabled(true);
      return;
    }
    scrollStackToTop(top, 0);
    std::vector<int> numbers = profilesToProcess(top, page.lstプロファイル分解);
    std::array<bool, 10> checked{};
    int nChecked = 0;
    for (int b = 1; b <= 9; ++b) {
      checked[static_cast<size_t>(b)] = page.chkOct[b - 1]->isChecked();
      if (checked[static_cast<size_t>(b)]) ++nChecked;
    }
    // An empty selection returns before decomposing and leaves the redraw flag set.
    if (numbers.empty()) return;
    // Not forced, so only profiles without the decomposition mark are split.
    if (!Cal_プロファイル分解(top, page.lstプロファイル分解, false)) return;
    // A profile left undecomposed (named by the driver) is drawn in no pane.
    leaveUndecomposedOut(top, numbers);
    if (numbers.empty()) return;

    {
      mainwindow::LongWork work(top, top.SSTab1, "プロファイル分解の表示", "しばらくお待ちください。");
      graph::gMarkerCount = 0;
      std::array<core::typGraphOption, 12>& options = core::g表示オプション.OctaveOption;
      for (int e = 1; e <= kPanes; ++e)
        core::Get表示オプション(kOptionSection, kOptionKeys[e], options[static_cast<size_t>(e)]);
      // The sum pane is counted whenever its option is present; band panes only when their band is
      // also ticked.
      int nPanes = (options[1].Present ? 1 : 0) + (options[2].Present ? 1 : 0);
      for (int b = 1; b <= 9; ++b)
        if (checked[static_cast<size_t>(b)] && options[static_cast<size_t>(b) + 2].Present) ++nPanes;
      if (nPanes == 0) return;

      const double paneHeight = mainwindow::heightOf(panes[0]);
      sizeStackPanel(top, 0, paneHeight, nPanes);
      profiles::getParam_表示オプション(top);

      int count = static_cast<int>(numbers.size());
      std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
      std::vector<int> colours(static_cast<size_t>(count) + 1, 0);
      for (int j = 1; j <= count; ++j) {
        // Colour buttons are indexed by profile number − 1. A missing button raises a subscript
        // error, which ends as the error box below.
        QPushButton* button = page.cmdColor_OctBand[numbers[static_cast<size_t>(j) - 1] - 1];
        if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
        colours[static_cast<size_t>(j)] = static_cast<int>(mainwindow::backColor(button));
      }
      // Fills every profile's series with `make` (profile, colour, flags, any).
      auto fill = [&](auto make) {
        for (int j = 1; j <= count; ++j) {
          std::array<bool, 6> flags{};
          // The statistic flags are read anew for each profile.
          const bool any = top.set統計値設定情報(flags);
          const core::typProfile& p = *profileAt(top, numbers[static_cast<size_t>(j) - 1]);
          series[static_cast<size_t>(j)] = make(p, colours[static_cast<size_t>(j)], flags, any);
        }
      };
      int k = 0;
      double nextTop = std::nearbyint(mainwindow::topOf(panes[0]));
      // k is the next pane to fill and, once raised, the 1-based frame slot of the pane just
      // drawn.
      auto drawn = [&] {
        ++k;
        graph::gFrameOct[static_cast<size_t>(k)] = graph::gCurFrame;
      };

      if (options[1].Present) {
        fill([](const core::typProfile& p, int colour, const std::array<bool, 6>& flags, bool any) {
          return profileSeries(p, colour, flags, any);
        });
        placePane(panes[k], paneHeight, nextTop);
        graph::DrawProfile(panes[k], top.picTemp, count, series, options[1]);
        drawn();
      }
      if (nChecked > 0) {
        if (options[2].Present) {
          fill([&](const core::typProfile& p, int colour, const std::array<bool, 6>& flags, bool any) {
            return octaveSumSeries(p, checked, colour, flags, any);
          });
          placePane(panes[k], paneHeight, nextTop);
          DrawSection(top, panes[k], count, series, options[2]);
          drawn();
        }
        for (int b = 1; b <= 9; ++b) {
          const core::typGraphOption& option = options[static_cast<size_t>(b) + 2];
          if (!option.Present) continue;
          // Progress and caption advance for every present band, ticked or not: band 3 shows 33%.
          top.subProgressValue(b / 9.0 * 100.0);
          setProgressLine(top, 0, "プロファイル分解 Octave-" + std::to_string(b));
          if (!checked[static_cast<size_t>(b)]) continue;
          fill([b](const core::typProfile& p, int colour, const std::array<bool, 6>& flags, bool any) {
            return octaveBandSeries(p, b, colour, flags, any);
          });
          placePane(panes[k], paneHeight, nextTop);
          DrawSection(top, panes[k], count, series, option);
          drawn();
        }
      }
      // Markers are reset and the series cleared only after every pane is drawn, inside the
      // long-work scope.
      graph::gMarkerCount = 0;
      graph::ClearGraphSeries(count, series);
    }
    // Reached only when drawing has finished; every earlier return leaves page 3 marked for
    // redraw.
    top.setNeedsRedraw(3, false);
    top.cmdMakeErd[1]->setEnabled(true);
  } catch (const std::exception&) {
    core::ShowErrorBox("ReDraw_プロファイル分解");
  }
}

// Only a finished redraw, or the group display path, enables the ERD command again.
void chkOct_Click(frmTop& top, int) { top.cmdMakeErd[1]->setEnabled(false); }

void cmdGo_OctBand_Click(frmTop& top) {
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  ReDraw_プロファイル分解(top);
}

void picプロファイル分解_MouseMove(frmTop& top, int index, int, int, double x, double y) {
  // Pane index i reads frame slot i + 1, and an index with no slot is ignored.
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrameOct.size())) return;
  showPointer(top, x, y, graph::gFrameOct[static_cast<size_t>(index) + 1]);
}

void installOctavePage(frmTop& top) {
  // Handlers capture the window by pointer and use top as the connection context, so Qt
  // disconnects them when top is destroyed.
  frmTop* window = &top;
  top.routines.ReDraw_プロファイル分解 = [window] { ReDraw_プロファイル分解(*window); };
  mainwindow::OctavePage& page = *top.page3;
  for (int i : page.chkOct.indexes())
    QObject::connect(page.chkOct[i], &QCheckBox::clicked, &top, [window, i] { chkOct_Click(*window, i); });
  QObject::connect(page.cmdGo_OctBand, &QPushButton::clicked, &top, [window] { cmdGo_OctBand_Click(*window); });
  QObject::connect(top.page4->cmdGo_バンド別低減, &QPushButton::clicked, &top,
                   [window] { cmdGo_バンド別低減_Click(*window); });
  auto connectPane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int button, int shift, double x, double y) {
                       picプロファイル分解_MouseMove(*window, index, button, shift, x, y);
                     });
  };
  for (int i : page.picプロファイル分解.indexes()) connectPane(i, page.picプロファイル分解[i]);
  // Panes loaded later get the same mouse handler through addOnLoad.
  page.picプロファイル分解.addOnLoad(connectPane);
}

}  // namespace pages
