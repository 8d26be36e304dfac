// The screening calculation over the selected profiles and the four screening graphs.
#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/tool_inputs.h"
#include "pages/reduction_lines.h"
#include "planning/screening_calculation.h"
#include "planning/screening_window.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/position_display_options.h"
#include "repair/three_wave_split_run.h"

#include <QScopedValueRollback>

#include <array>
#include <utility>

namespace planning {

using namespace mainwindow;

namespace {

// This is also the number of picDraw panes that drawScreening loads and stacks.
constexpr int kGraphCount = 4;
// The display option of graph g is read from this section under the key "Graph0" followed by g,
// that is Graph01 to Graph04.
constexpr const char* kOptionSection = "スクリーニング_表示オプション";

std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

// Sets up one graph series of a screening record: its KP origin and direction, no statistics box.
void buildSeries(graph::typGraphSeries& series, const typScreeningInput& R, const std::vector<double>& values,
                 double low, double high, const core::typStat& stat, int colour) {
  series.LineColor = colour;
  series.StatColor = colour;
  series.ShowStat = false;
  series.StartKP = core::uUnset2Zero(R.StartKP);
  series.KPDirection = R.KPDirection;
  // Values are indexed 1..PointCount, so a vector of fewer than PointCount + 1 elements raises
  // before SetGraphSeries reads it.
  if (values.size() < static_cast<size_t>(R.PointCount) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  // The second argument is samples per metre, the reciprocal of the record's pitch.
  graph::SetGraphSeries(R.PointCount, core::checkedDiv(1.0, R.Pitch), values, low, high, stat, 0, series);
}

void buildSeries(graph::typGraphSeries& series, const typScreeningInput& R, const core::typSeries& source, int colour) {
  buildSeries(series, R, source.Values, source.MinValue, source.MaxValue, source.Stat, colour);
}

}  // namespace

std::vector<graph::typGraphSeries> ScreeningGraphSeries(int graph, const std::vector<int>& positions, int count) {
  // Index 0 is unused. Entries 1..count hold each record's first series and count+1..2·count its
  // second. Graph 4 fills only 1..count, and drawScreening passes c for it.
  std::vector<graph::typGraphSeries> series(2 * static_cast<size_t>(count) + 1);
  const int first = frmスクリーニング::kFirstColour;
  const int second = frmスクリーニング::kSecondColour;
  for (int i = 1; i <= count; ++i) {
    // positions is 1-based like the series: positions[i] is the gScreeningInput index of the i-th
    // computed record.
    const typScreeningInput& R = gScreeningInput.at(static_cast<size_t>(positions.at(static_cast<size_t>(i))));
    graph::typGraphSeries& one = series[static_cast<size_t>(i)];
    graph::typGraphSeries& two = series[static_cast<size_t>(count + i)];
    switch (graph) {
      case 1:
        buildSeries(one, R, R.Profile, first);
        buildSeries(two, R, R.LongWave, second);
        break;
      case 2:
        buildSeries(one, R, R.ShortWave, first);
        buildSeries(two, R, R.ReducedShort, second);
        break;
      case 3:
        buildSeries(one, R, R.MiddleWave, first);
        buildSeries(two, R, R.PlanMiddle, second);
        break;
      case 4: {
        // The reduced profile is not kept in the record. It is summed again for each draw, and its
        // range comes from its statistics.
        std::vector<double> values;
        core::typStat stat;
        ReducedProfile(R, values, stat);
        buildSeries(one, R, values, stat.Min, stat.Max, stat, first);
        break;
      }
      default:
        // Only graphs 1 to 4 exist.
        core::raise(core::ErrorNumber::SubscriptOutOfRange);
    }
  }
  return series;
}

bool frmスクリーニング::CalcScreening() {
  ScreeningRun run;
  // The left-out profiles of this run are shown whether the calculation succeeded or not.
  const bool calculated = CalcScreening(run);
  run.leftOut.showEnd({}, core::kNotComputedHeading);
  return calculated;
}

bool frmスクリーニング::CalcScreening(ScreeningRun& run) {
  // Both boundary boxes are checked before their texts are read as numbers.
  if (!repair::chkDat_3波分解条件({{txt_3波長分解波長[0], "長波側境界値"}, {txt_3波長分解波長[1], "短波側境界値"}}))
    return false;
  const double longSide = core::uCDbl(boxText(txt_3波長分解波長[0]));
  const double shortSide = core::uCDbl(boxText(txt_3波長分解波長[1]));
  // A profile too short to be split is named at the end; the others are computed.
  const std::vector<int> selected = selectedRecords();
  // The placeholder at 0 keeps positions 1-based, matching selectedRecords and the series layout.
  std::vector<int> positions{0};
  std::vector<std::pair<std::string, std::string>> tooShort;
  std::vector<repair::SplitProfile> split;
  for (size_t k = 1; k < selected.size(); ++k) {
    const typScreeningInput& R = gScreeningInput.at(static_cast<size_t>(selected[k]));
    if (std::string reason = ScreeningTooShortReason(R); !reason.empty()) {
      // The list is 0-based while records are 1-based, hence selected[k] − 1.
      tooShort.emplace_back(lst_ファイル名->item(selected[k] - 1)->text().toStdString(), std::move(reason));
      continue;
    }
    positions.push_back(selected[k]);
    // Each kept profile's file name and pitch feed the short-side check. Profiles left out as too
    // short take no part in it.
    split.push_back({core::flGetFileName(R.Name), R.Pitch});
  }
  const int c = static_cast<int>(positions.size()) - 1;
  if (!repair::chkShortSideAgainstPitch(txt_3波長分解波長[1], split)) return false;
  // A negative line would mirror every lobe instead of reducing it: refused on its box.
  std::array<std::string, 10> lines;
  if (!pages::getReductionLines(txt_低減ライン, lines)) return false;
  // Left-out profiles are recorded only after every input check has passed. A check that returns
  // false earlier leaves the list empty.
  for (const auto& [profile, reason] : tooShort) run.leftOut.leaveOut(profile, reason);
  run.positions = positions;

  // When no profile is long enough, nothing is computed but the plan grid is still filled.
  if (c > 0) {
    // busy_ stays true for the whole calculation and is restored on every return, including the
    // early false.
    const QScopedValueRollback<bool> busy(busy_, true);
    const LongWork work(*this, pnlBase, "3波長の分解とバンド別低減の計算", "しばらくお待ちください。");
    platform::doEvents();
    // The records are computed side by side. A profile that could not be computed holds partial
    // results: nothing is drawn.
    const auto record = [&](int i) -> typScreeningInput& {
      return gScreeningInput[static_cast<size_t>(positions[static_cast<size_t>(i) + 1])];
    };
    std::vector<char> computed(static_cast<size_t>(c), 0);
    bool all = true;
    // Records are computed in parallel. The second callback runs for i = 0..c−1 in order,
    // reporting progress and the file name. It keeps in all whether that record computed, and a
    // false all makes CalcScreening give false without filling the plan grid.
    core::parallelForInOrder(
        c, [&](int i) { computed[static_cast<size_t>(i)] = ComputeScreening(record(i), longSide, shortSide, lines); },
        [&](int i) {
          subProgressValue(static_cast<double>(i + 1) / c * 100);
          setProgressLine(1, core::flGetFileName(record(i).Name));
          platform::doEvents();
          all = computed[static_cast<size_t>(i)] != 0;
          return all;
        });
    if (!all) return false;
  }
  platform::doEvents();
  FillPlanGrid();
  return true;
}

void frmスクリーニング::ReDraw_スクリーニング処理() {
  // A redraw asked for while a calculation or drawing is running is ignored rather than nested.
  if (busy_) return;
  const QScopedValueRollback<bool> busy(busy_, true);
  ScreeningRun run;
  try {
    drawScreening(run);
  } catch (const std::exception& error) {
    core::ShowErrorBox("ReDraw_スクリーニング処理", core::errorDescription(error));
  }
  run.leftOut.showEnd({}, core::kNotComputedHeading);
}

void frmスクリーニング::drawScreening(ScreeningRun& run) {
  while (picDraw.ubound() < kGraphCount - 1) picDraw.load(picDraw.ubound() + 1);
  for (int k = 0; k < kGraphCount; ++k) {
    clearPicture(picDraw[k]);
    picDraw[k]->hide();
  }
  QFrame* panel = picPanel[0];
  // The panel goes back to the top and the scroll bar to 0 before any early return.
  setGeometryTwips(panel, 0, 0, widthOf(panel), heightOf(panel));
  VScroll[0]->setValue(0);

  // selectedRecords holds a placeholder at index 0, so fewer than two entries means no profile is
  // selected.
  if (selectedRecords().size() < 2) return;
  if (!CalcScreening(run)) return;
  const std::vector<int>& positions = run.positions;
  const int c = static_cast<int>(positions.size()) - 1;
  if (c == 0) return;

  std::array<core::typGraphOption, 5>& options = core::g表示オプション.ScreeningOption;
  int m = 0;
  for (int g = 1; g <= kGraphCount; ++g) {
    // Options are read again from the settings on each draw into entries 1..4 of the global
    // ScreeningOption. m counts the shown graphs to size the panel.
    core::Get表示オプション(kOptionSection, "Graph0" + std::to_string(g), options[static_cast<size_t>(g)]);
    if (options[static_cast<size_t>(g)].Present) ++m;
  }
  if (m == 0) return;

  const double H = graphHeight();
  setHeight(panel, panelHeightFor(H, m));
  placeScrollBar();
  profiles::getParam_表示オプション(top_);
  graph::gMarkerCount = 0;
  // Panes stack down from the first pane's top, each H + 100 below the one before.
  double y = topOf(picDraw[0]);
  {
    const LongWork work(*this, pnlBase, "スクリーニングを表示中", "しばらくお待ちください。");
    platform::doEvents();
    int k = 0;
    for (int g = 1; g <= kGraphCount; ++g) {
      const core::typGraphOption& option = options[static_cast<size_t>(g)];
      if (!option.Present) continue;
      std::vector<graph::typGraphSeries> series = ScreeningGraphSeries(g, positions, c);
      // k advances only for present graphs, so the shown panes are packed without gaps.
      GraphPicture* pane = picDraw[k++];
      setTop(pane, y);
      pane->show();
      y += H + 100;
      // Graph 4 draws one series per record and the others draw two, matching
      // ScreeningGraphSeries.
      graph::DrawProfile(pane, picTemp, g == 4 ? c : 2 * c, series, option);
    }
    graph::gMarkerCount = 0;
  }
  platform::doEvents();
  // Registering a profile is enabled only after a complete draw.
  cmdProfile登録->setEnabled(true);
}

}  // namespace planning
