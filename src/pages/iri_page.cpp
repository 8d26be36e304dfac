/*
 * Draws the IRI page's stack of up to 13 graphs for the selected profiles. Entry 1 is the
 * continuous 10 m IRI, entries 2–4 are section bars over L, 10L and 20L, and entries 5–13 are
 * octave bands 1–9 as continuous curves. ReDraw_IRI runs Cal_IRI and drops the profiles too short
 * for the length. It then reads each graph's display option and sizes the stack for the graphs
 * present. Next it builds every profile's section table in parallel and draws. The panes are
 * ordered continuous, bars, then octaves. Bar panes are reserved first but drawn last. Each drawn
 * frame goes into gFrameIRI under its 1-based pane position.
 */
#include "pages/iri_page.h"

#include "analysis/section_iri.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/driver_support.h"
#include "pages/graph_stack.h"
#include "pages/iri_evaluation_value.h"
#include "pages/psd_iri_drivers.h"
#include "pages/result_graphs.h"
#include "profiles/position_display_options.h"

#include <QListWidget>

#include <cmath>

namespace pages {
namespace {

using mainwindow::frmTop;

// Matches entries 1..13 of kOptionKeys; index 0 of the key and option arrays is unused.
constexpr int kGraphs = 13;
const char* const kOptionSection = "IRI_表示オプション";
const char* const kOptionKeys[] = {"",      "10m連続", "10m固定", "100m固定", "200m固定", "1-Oct", "2-Oct",
                                   "3-Oct", "4-Oct",   "5-Oct",   "6-Oct",    "7-Oct",    "8-Oct", "9-Oct"};
// Indexed by graph entry 1–4; the octave lines are built at the call.
const char* const kProgressLines[] = {"", "IRI (10m連続)", "IRI (10m固定)", "IRI (100m固定)", "IRI (200m固定)"};

double pitchOf(const core::typProfile& profile) { return core::checkedDiv(1.0, profile.Analysis.InvPitch); }

// The section table of a profile as the page positions it: from its start KP and direction in KP
// display, from 0 increasing in zero-start display. A profile without continuous values has none.
core::typSectionTable sectionTable(const core::typProfile& p, double L) {
  core::typSectionTable table;
  const core::typProfileAnalysis& a = p.Analysis;
  // A profile with no continuous values gives an empty table, so all of its bar graphs are empty.
  if (a.IRI10mCount < 1) return table;
  // A nonzero KP位置表示 places sections from 0 with direction 0, ignoring the header's KP.
  const bool zeroStart = graph::gAxisView.KP位置表示 != 0;
  analysis::Cal_IRI固定区間(zeroStart ? 0.0 : p.ERDHeader.StartKP, pitchOf(p), zeroStart ? 0 : p.ERDHeader.KPDirection,
                            L, a.IRI10mCount, a.IRI10m.Values, a.IRIResponse.Count,
                            a.IRIResponse.ProfileResponse.Values, table);
  return table;
}

}  // namespace

graph::typGraphSeries iriContinuousSeries(const core::typProfile& profile, const core::typSeries& iri, int count,
                                          double L, int colour, const std::array<bool, 6>& statFlags,
                                          bool anyStatistics) {
  graph::typGraphSeries s = profileGraphSeries(profile, colour, statFlags, anyStatistics);
  const double xStart = s.XMin, xEnd = s.XMax;
  // The series reads the stored values in place; value j lies at j × pitch + L / 2.
  const int n = std::max(std::min<int>(count, static_cast<int>(iri.Values.size()) - 1), 0);
  graph::LinkGraphSeries(n, profile.Analysis.InvPitch, iri.Values, iri.MinValue, iri.MaxValue, iri.Stat, s.IRIValue, s);
  // The x span is reset to the profile's own span, so every curve shares the axis range set by
  // profileGraphSeries.
  s.XOffset = pitchOf(profile) + L / 2;
  s.XMin = xStart;
  s.XMax = xEnd;
  return s;
}

graph::typGraphSeries iriBarSeries(const core::typProfile& profile, const core::typSectionTable& table,
                                   const std::vector<core::typIRISection>& sections, bool skipUnset,
                                   double sectionLength, int colour, const std::array<bool, 6>& statFlags,
                                   bool anyStatistics) {
  graph::typGraphSeries s = profileGraphSeries(profile, colour, statFlags, anyStatistics);
  s.SectionLength = sectionLength;
  const double pitch = pitchOf(profile);
  // Sections are 1-based; entries is capped by both the table count and the vector, and never goes
  // below 0.
  const int entries = std::min<int>(table.SectionCount, static_cast<int>(sections.size()) - 1);
  s.Points.assign(static_cast<size_t>(std::max(entries, 0)) + 1, {});
  // With skipUnset (the 100 m and 200 m groups), unset sections make no bar; the 10 m bars keep
  // every section.
  auto drawn = [&](const core::typIRISection& e) { return !skipUnset || e.Value != core::kUnset; };
  double x = 0;
  for (int e = 1; e <= entries; ++e) {
    if (drawn(sections[static_cast<size_t>(e)])) {
      // The first drawn section's distance from the table start, × 1000 (km to m): FromPos 1.25
      // with StartPos 1.2 gives 50 m. fabs covers decreasing KP.
      x = std::fabs(sections[static_cast<size_t>(e)].FromPos - table.StartPos) * 1000.0;
      break;
    }
  }
  int bars = 0;
  std::vector<double> values{0.0};
  for (int e = 1; e <= entries; ++e) {
    const core::typIRISection& section = sections[static_cast<size_t>(e)];
    if (!drawn(section)) continue;
    graph::typGraphPoint& point = s.Points[static_cast<size_t>(++bars)];
    point.X = x;
    point.Y = section.Value;
    point.SectionLength = section.Count * pitch;
    point.ShortSection = section.IsShort ? 1 : 0;
    values.push_back(section.Value);
    // Bars are contiguous: each starts where the previous one ended, and a skipped section does
    // not move x. Example: pitch 0.25 m with 40 samples gives 10 m.
    x += section.Count * pitch;
  }
  s.PointCount = bars;
  // Trims the array to the bars actually made; Points[0] remains a placeholder.
  s.Points.resize(static_cast<size_t>(bars) + 1);
  if (bars > 0) {
    // values[0] is a 0 placeholder so the statistics read the bars 1-based.
    core::CalcMeanStdDev(bars, values, s.Stat);
    s.YMin = s.Stat.Min;
    s.YMax = s.Stat.Max;
  } else {
    s.YMin = 0;
    // With no bars, a fixed 0..1 range still lets the graph draw.
    s.YMax = 1;
  }
  return s;
}

// Example: length 100 with names A and B gives " ※100m の区間なし：A、B"; no names gives an empty note.
std::string noFullGroupNote(double length, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string note = " ※" + core::uFormatTrimZero(length) + "m の区間なし：";
  for (size_t i = 0; i < names.size(); ++i) note += (i > 0 ? "、" : "") + names[i];
  return note;
}

void ReDraw_IRI(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::IriPage& page = *top.page6;
  auto& pictures = page.picIRI;
  try {
    // Done first, so every early return below leaves the panes cleared and hidden.
    resetPanes(pictures, kGraphs);
    scrollStackToTop(top, 2);
    std::vector<int> numbers = profilesToProcess(top, page.lstIRI);
    if (numbers.empty()) return;
    if (!Cal_IRI(top, page.lstIRI)) return;
    // A profile too short for the length has been named by the run: it has no values to draw.
    std::erase_if(numbers, [&](int k) { return !takesIriLength(*profileAt(top, k), core::g計算条件.IRI.EvalLength); });
    // Group display enables output but draws nothing, and leaves the redraw flag set.
    if (top.chkDispGrp->isChecked()) {
      top.cmdMakeErd[4]->setEnabled(true);
      return;
    }
    // The length the results were just computed with.
    const double L = core::g計算条件.IRI.EvalLength;
    std::array<core::typGraphOption, 14>& options = core::g表示オプション.IriOption;
    for (int e = 1; e <= kGraphs; ++e)
      core::Get表示オプション(kOptionSection, kOptionKeys[e], options[static_cast<size_t>(e)]);
    // Indexed by entry: L = 10 gives 10, 10, 100 and 200 m for entries 1–4.
    const double lengths[] = {0, L, L, 10 * L, 20 * L};
    for (int e = 1; e <= 4; ++e) core::putEvaluationLength(options[static_cast<size_t>(e)], lengths[e]);
    int present = 0;
    for (int e = 1; e <= kGraphs; ++e)
      if (options[static_cast<size_t>(e)].Present) ++present;
    if (present == 0) return;

    const double graphHeight = mainwindow::heightOf(pictures[0]);
    sizeStackPanel(top, 2, graphHeight, present);
    profiles::getParam_表示オプション(top);
    graph::gMarkerCount = 0;

    int count = static_cast<int>(numbers.size());
    // Slot 0 is unused; slot j holds the j-th selected profile.
    std::vector<const core::typProfile*> profiles(static_cast<size_t>(count) + 1, nullptr);
    std::vector<int> colours(static_cast<size_t>(count) + 1, 0);
    for (int j = 1; j <= count; ++j) {
      const int k = numbers[static_cast<size_t>(j) - 1];
      profiles[static_cast<size_t>(j)] = profileAt(top, k);
      // The colour button is found by profile number − 1, not by position in the selection.
      QPushButton* button = page.cmdColor_IRI[k - 1];
      if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      colours[static_cast<size_t>(j)] = static_cast<int>(mainwindow::backColor(button));
    }
    std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
    {
      mainwindow::LongWork work(top, top.SSTab1, "IRIの描画中", "しばらくお待ちください。");
      // Each profile's section table on its own, side by side.
      std::vector<core::typSectionTable> tables(static_cast<size_t>(count) + 1);
      // j runs 0..count − 1 and each call writes only its own slot j + 1, so the calls share no
      // written state.
      core::parallelFor(count, [&](int j) {
        tables[static_cast<size_t>(j) + 1] = sectionTable(*profiles[static_cast<size_t>(j) + 1], L);
      });
      // A group graph says once which profiles are too short for a single full group.
      for (int e = 3; e <= 4; ++e) {
        std::vector<std::string> names;
        for (int j = 1; j <= count; ++j) {
          const core::typSectionTable& table = tables[static_cast<size_t>(j)];
          const QListWidgetItem* item = page.lstIRI->item(numbers[static_cast<size_t>(j) - 1] - 1);
          if (item && !analysis::HasFullGroup(e == 3 ? table.Sections100 : table.Sections200))
            names.push_back(item->text().toStdString());
        }
        options[static_cast<size_t>(e)].Caption3 += noFullGroupNote(lengths[e], names);
      }

      auto fill = [&](auto make) {
        for (int j = 1; j <= count; ++j) {
          std::array<bool, 6> flags{};
          // The statistic flags are read afresh for each profile and passed to the series builder.
          const bool any = top.set統計値設定情報(flags);
          series[static_cast<size_t>(j)] =
              make(j, *profiles[static_cast<size_t>(j)], colours[static_cast<size_t>(j)], flags, any);
        }
      };
      auto announce = [&](int progressStep, const std::string& line) {
        // Step out of 13 as a percentage: step 1 gives about 7.7 %, and the bar graphs use steps
        // 11–13.
        top.subProgressValue(progressStep / 13.0 * 100.0);
        setProgressLine(top, 0, line);
      };
      int p = 0;
      double nextTop = std::nearbyint(mainwindow::topOf(pictures[0]));
      auto drawContinuous = [&](int entry, int band) {
        fill([&](int, const core::typProfile& profile, int colour, const std::array<bool, 6>& flags, bool any) {
          const core::typProfileAnalysis& a = profile.Analysis;
          const core::typSeries& iri = band == 0 ? a.IRI10m : a.IRI10mBands[static_cast<size_t>(band)];
          return iriContinuousSeries(profile, iri, a.IRI10mCount, L, colour, flags, any);
        });
        placePane(pictures[p], graphHeight, nextTop);
        Draw_IRI10m_連続グラフ(top, pictures[p], count, series, options[static_cast<size_t>(entry)]);
        ++p;
        // p is incremented before storing, so gFrameIRI is indexed from 1 by pane position,
        // matching the pane numbers the pointer handlers use.
        graph::gFrameIRI[static_cast<size_t>(p)] = graph::gCurFrame;
      };

      if (options[1].Present) {
        announce(1, kProgressLines[1]);
        drawContinuous(1, 0);
      }
      // The bar panes are placed now so they sit between the continuous and octave graphs on
      // screen. They are filled after the octaves by rewinding p to here.
      int firstBar = p;
      for (int e = 2; e <= 4; ++e) {
        if (!options[static_cast<size_t>(e)].Present) continue;
        placePane(pictures[p], graphHeight, nextTop);
        ++p;
      }
      for (int band = 1; band <= 9; ++band) {
        if (!options[static_cast<size_t>(band) + 4].Present) continue;
        announce(band + 1, "IRI (Octave-" + std::to_string(band) + ")");
        drawContinuous(band + 4, band);
      }
      p = firstBar;
      for (int e = 2; e <= 4; ++e) {
        if (!options[static_cast<size_t>(e)].Present) continue;
        announce(e + 9, kProgressLines[e]);
        fill([&](int j, const core::typProfile& profile, int colour, const std::array<bool, 6>& flags, bool any) {
          const core::typSectionTable& table = tables[static_cast<size_t>(j)];
          const std::vector<core::typIRISection>& sections = e == 2   ? table.Sections10
                                                             : e == 3 ? table.Sections100
                                                                      : table.Sections200;
          return iriBarSeries(profile, table, sections, e != 2, lengths[e], colour, flags, any);
        });
        Draw_IRI10m_棒グラフ(top, pictures[p], count, series, options[static_cast<size_t>(e)]);
        ++p;
        graph::gFrameIRI[static_cast<size_t>(p)] = graph::gCurFrame;
      }
      // The marker count is cleared after drawing as well as before.
      graph::gMarkerCount = 0;
    }
    // Cleared only after every present graph has drawn; an exception keeps the page flagged.
    top.setNeedsRedraw(6, false);
    top.cmdMakeErd[4]->setEnabled(true);
    graph::ClearGraphSeries(count, series);
  } catch (const std::exception&) {
    core::ShowErrorBox("ReDraw_IRI");
  }
}

void cmdGo_IRI_Click(frmTop& top) {
  // Ignored during long work or when the project has no profiles.
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  ReDraw_IRI(top);
}

void optIRI_PW_Click(frmTop& top, int index) {
  // Only option 22 enables box 21 and its label; any other index disables both.
  top.txt_IRI[21]->setEnabled(index == 22);
  top.lbl_Comm[13]->setEnabled(index == 22);
}

void installIriPage(frmTop& top) {
  frmTop* window = &top;
  // The redraw is stored for other code to call, and every handler reaches the window through the
  // captured pointer.
  top.routines.ReDraw_IRI = [window] { ReDraw_IRI(*window); };
  QObject::connect(top.page6->cmdGo_IRI, &QPushButton::clicked, &top, [window] { cmdGo_IRI_Click(*window); });
  for (int i : top.optIRI_PW.indexes())
    QObject::connect(top.optIRI_PW[i], &QRadioButton::clicked, &top, [window, i] { optIRI_PW_Click(*window, i); });
}

}  // namespace pages
