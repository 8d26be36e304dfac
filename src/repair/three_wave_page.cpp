/*
 * Draws the three-wave split page. ReDraw_3波長分解 reads the split parameters, runs the split for the
 * profiles selected in lst3波長分解, and draws each graph of kGraphs whose display option is present.
 * Each graph shows one wave per profile and, for the two combined graphs, a second wave in green.
 * Panes are stacked from the top in table order. The Go button and list click gate the redraw, and
 * the defaults label loads or stores the long- and short-side boundaries.
 */
#include "repair/three_wave_page.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/graph_stack.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/position_display_options.h"
#include "repair/study_page_state.h"
#include "repair/study_records.h"
#include "repair/study_selection.h"
#include "repair/three_wave_split_run.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <array>
#include <string>
#include <vector>

namespace repair {

namespace {

using mainwindow::frmTop;

constexpr int kPanes = 6;
constexpr int kStack = 4;
constexpr int kGreen = 65280;
const char* const kOptionSection = "補修形状検討_3波分解_表示オプション";

enum class Wave { Profile, L, M, S };

// Returns the profile's series for a wave. The trailing return covers a value outside the four
// enumerators.
const core::typSeries& waveOf(const core::typProfile& p, Wave wave) {
  const core::typRepairStudy& study = p.Analysis.RepairStudy;
  switch (wave) {
    case Wave::Profile:
      return p.Analysis.Profile;
    case Wave::L:
      return study.LWave.Series;
    case Wave::M:
      return study.MSet.Wave;
    case Wave::S:
      return study.SSet.Wave;
  }
  return p.Analysis.Profile;
}

// What each graph draws: the first wave for every selected profile and, for the two combined
// graphs, the second wave of the same profiles in green.
struct GraphContent {
  const char* key;
  Wave first;
  bool withSecond;
  Wave second;
};
// Each key names an entry in the display-option section, and graph g uses options slot g + 1.
constexpr GraphContent kGraphs[kPanes] = {
    {"Graph01", Wave::Profile, true, Wave::L},
    {"Graph02", Wave::M, true, Wave::S},
    {"Graph03", Wave::Profile, false, Wave::Profile},
    {"Graph04", Wave::L, false, Wave::L},
    {"Graph05", Wave::M, false, Wave::M},
    {"Graph06", Wave::S, false, Wave::S},
};

graph::typGraphSeries waveSeries(frmTop& top, const core::typProfile& p, const core::typSeries& wave, int colour) {
  std::array<bool, 6> flags{};
  // The statistics flags are read again for every series built.
  const bool any = top.set統計値設定情報(flags);
  graph::typGraphSeries s = pages::profileGraphSeries(p, colour, flags, any);
  graph::SetGraphSeries(SeriesCount(wave), p.Analysis.InvPitch, wave.Values, wave.MinValue, wave.MaxValue, wave.Stat,
                        s.IRIValue, s);
  return s;
}

void enableExports(frmTop& top) {
  top.cmdMakeErd[6]->setEnabled(true);
  top.page10->cmdProfile登録_3波分解->setEnabled(true);
}

void warn(const char* text, QLineEdit* box) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  platform::uSetFocus(box);
}

}  // namespace

void ReDraw_3波長分解(frmTop& top) {
  StudyCommand command(top);
  // A refused command only marks page 10 as needing a redraw.
  if (command.refused()) {
    top.setNeedsRedraw(10);
    return;
  }
  mainwindow::ThreeWavePage& page = *top.page10;
  const StudySelection taken(top, page.lst3波長分解, kThreeWaveSplit);
  auto& panes = page.pic3波長分解;
  try {
    pages::resetPanes(panes, kPanes);
    pages::scrollStackToTop(top, kStack);
    core::typProject& project = top.loadedProject;
    const std::vector<int> positions = SelectedProfiles(page.lst3波長分解, project);
    // positions is 1-based with slot 0 unused, so n is the number of selected profiles; none
    // selected ends here.
    const int n = static_cast<int>(positions.size()) - 1;
    if (n < 1) return;

    double longSide = 0, shortSide = 0, base = 0;
    std::array<std::string, 10> texts;
    if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts)) return;
    if (!PubCal_補修形状検討_3波分解(top, page.lst3波長分解, longSide, shortSide, base, texts, project)) return;
    // With chkDispGrp checked the split is computed and exports enabled, but no graphs are drawn.
    if (top.chkDispGrp->isChecked()) {
      enableExports(top);
      return;
    }

    std::array<core::typGraphOption, 7>& options = core::g表示オプション.ThreeWaveOption;
    int present = 0;
    for (int g = 0; g < kPanes; ++g) {
      core::Get表示オプション(kOptionSection, kGraphs[g].key, options[g + 1]);
      if (options[g + 1].Present) ++present;
    }
    // When no graph is present, the panes stay reset and empty.
    if (present == 0) return;
    const double paneHeight = mainwindow::heightOf(panes[0]);
    pages::sizeStackPanel(top, kStack, paneHeight, present);
    profiles::getParam_表示オプション(top);
    graph::gMarkerCount = 0;

    std::vector<int> colours(static_cast<size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
      // A profile's colour is its colour button's background, indexed by profile number minus 1. A
      // missing button raises SubscriptOutOfRange.
      QPushButton* button = page.cmdColor_3波長分解[positions[j] - 1];
      if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      colours[j] = static_cast<int>(mainwindow::backColor(button));
    }
    // Slots 1..n hold the first waves and slots n+1..2n the second waves. Example: 3 profiles use
    // slots 1..6, and a single-wave graph passes only the first 3.
    int count = 2 * n;
    std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
    double nextTop = mainwindow::topOf(panes[0]);
    {
      mainwindow::LongWork work(top, top.SSTab1, "３波長を表示中", "しばらくお待ちください。");
      platform::doEvents();
      int k = 0;
      for (int g = 0; g < kPanes; ++g) {
        const core::typGraphOption& option = options[g + 1];
        if (!option.Present) continue;
        const GraphContent& content = kGraphs[g];
        for (int j = 1; j <= n; ++j) {
          const core::typProfile& p = project.Profiles[positions[j]];
          series[j] = waveSeries(top, p, waveOf(p, content.first), colours[j]);
          if (content.withSecond) series[n + j] = waveSeries(top, p, waveOf(p, content.second), kGreen);
        }
        // k counts only drawn panes, so panes fill from the top without gaps. gFrame3波長 slot k + 1
        // keeps each pane's frame.
        pages::placePane(panes[k], paneHeight, nextTop);
        graph::DrawProfile(panes[k], top.picTemp, content.withSecond ? 2 * n : n, series, option);
        graph::gFrame3波長[static_cast<size_t>(k) + 1] = graph::gCurFrame;
        ++k;
      }
      graph::gMarkerCount = 0;
    }
    platform::doEvents();
    top.setNeedsRedraw(10, false);
    enableExports(top);
    top.page9->cboPrintOut->setEnabled(true);
    top.page9->cmdPrintPreView->setEnabled(true);
    // All 2n slots are cleared, even when no combined graph was drawn.
    graph::ClearGraphSeries(count, series);
  } catch (const std::exception&) {
    // Any std::exception while drawing is reported under the routine's name, and the scoped
    // StudyCommand and StudySelection still end.
    core::ShowErrorBox("ReDraw_3波長分解");
  }
}

void cmdGo_3波長分解_Click(frmTop& top) {
  // With no loaded profile there is nothing to split.
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  ReDraw_3波長分解(top);
}

void lst3波長分解_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  top.page10->cmdGo_3波長分解->setEnabled(!top.page10->lst3波長分解->selectedItems().isEmpty());
}

void lbl_3波長分解_初期値_Click(frmTop& top, int index) {
  auto& boxes = top.page10->txt_3波長分解波長;
  if (index == 0) {
    // Index 0 reloads defaults group 7 after confirmation and shows both boundaries with three
    // decimals.
    if (!mainwindow::confirmLoadDefaults()) return;
    core::Read規定値(7);
    boxes[0]->setText(QString::fromStdString(core::uFormatD(core::gDef補修3波長.LongSide, "0.000")));
    boxes[1]->setText(QString::fromStdString(core::uFormatD(core::gDef補修3波長.ShortSide, "0.000")));
  } else if (index == 1) {
    // A box that holds no number is refused as the computation refuses it, not stored as 0.
    const char* notNumeric[] = {"長波側境界値は数値で指定して下さい。", "短波側境界値は数値で指定して下さい。"};
    // Both boxes are checked before the save is confirmed. A blank box passes the check and is
    // converted by uCDblUnset.
    for (int i = 0; i < 2; ++i) {
      const std::string text = core::Trim(boxes[i]->text().toStdString());
      if (!text.empty() && !core::parseNumber(text)) {
        warn(notNumeric[i], boxes[i]);
        return;
      }
    }
    if (!mainwindow::confirmSaveDefaults()) return;
    core::gDef補修3波長.LongSide = core::uCDblUnset(boxes[0]->text().toStdString());
    core::gDef補修3波長.ShortSide = core::uCDblUnset(boxes[1]->text().toStdString());
    core::Write規定値(7);
  }
}

}  // namespace repair
