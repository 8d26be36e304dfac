/*
 * Builds the Profile page's waveform graph and keeps its commands and header panel in step with
 * the list selection. ReDraw_Profile reads the selection, the display options and each selected
 * profile's colour button. It turns every profile into a series through profileSeries, draws them
 * all into picProfile and records the drawn frame in gFrameProfile, which the pointer read-out
 * converts with. lstProfile_Click commits the header box first, updates the edit and move commands
 * and the header frames, then redraws. installProfilePage publishes these routines in the window
 * and connects the list, the edit buttons and the Profile, IRI and three-wavelength panes to their
 * handlers.
 */
#include "pages/profile_page.h"

#include "pages/driver_support.h"
#include "pages/graph_stack.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/project_records.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/picture_box.h"
#include "graph/rubber_band.h"
#include "graph/status_panels.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/header_panel.h"
#include "profiles/position_display_options.h"
#include "profiles/profile_list_commands.h"
#include "profiles/profile_lists.h"

#include <QListWidget>

namespace pages {

using mainwindow::frmTop;

graph::typGraphSeries profileSeries(const core::typProfile& profile, int colour, const std::array<bool, 6>& statFlags,
                                    bool anyStatistics) {
  const core::typProfileAnalysis& analysis = profile.Analysis;
  graph::typGraphSeries series;
  series.LineColor = colour;
  series.StartKP = core::uUnset2Zero(profile.ERDHeader.StartKP);
  series.KPDirection = profile.ERDHeader.KPDirection;
  // The series reads the working elevations in place (they outlive the redraw); only the extremes
  // are found here, in one pass over the values.
  const int n = analysis.PointCount;
  if (n > 0) {
    const std::vector<double>& values = analysis.Profile.Values;
    // Values are indexed 1..n with slot 0 unused, so the vector must hold at least n + 1 entries.
    if (values.size() <= static_cast<size_t>(n)) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    // Both extremes start at the first sample, so a profile whose heights are all negative or all
    // positive still gets its real range.
    double low = values[1], high = values[1];
    for (int i = 1; i <= n; ++i) {
      low = core::uMin(values[static_cast<size_t>(i)], low);
      high = core::uMax(values[static_cast<size_t>(i)], high);
    }
    graph::LinkGraphSeries(n, analysis.InvPitch, values, low, high, analysis.Profile.Stat, analysis.IRIWhole, series);
    // XMin is taken from XMax before XMax changes, so the x range runs between 0 and the last x
    // that LinkGraphSeries left: with XMax 99.5 it becomes 0..99.5, and with XMax −10 it becomes
    // −10..0.
    series.XMin = core::uMin(series.XMax, 0.0);
    series.XMax = core::uMax(series.XMax, 0.0);
  } else {
    // Without points the series keeps a single empty point in slot 0, so Points is never an empty
    // vector.
    series.PointCount = n;
    series.Points.assign(1, {});
  }
  series.Stat = analysis.Profile.Stat;
  // An IRI not computed yet is no value: the statistics box shows its line empty. The IRI driver
  // marks the results valid through the continuous series' flag.
  series.IRIValue = analysis.IRI10m.Valid ? analysis.IRIWhole : core::kUnset;
  series.StatFlags = statFlags;
  series.ShowStat = anyStatistics;
  series.StatColor = colour;
  return series;
}

void ReDraw_Profile(frmTop& top) {
  mainwindow::ProfilePage& page = *top.page1;
  try {
    // With chkDispGrp checked, the picture is only cleared and the page's redraw flag stays set.
    if (top.chkDispGrp->isChecked()) {
      mainwindow::clearPicture(page.picProfile);
      return;
    }
    int count = 0;
    std::vector<int> positions;
    std::vector<std::string> names;
    platform::subGetSelectList(page.lstProfile, count, positions, names);
    core::Get表示オプション("プロファイル_表示オプション", "Profile", core::g表示オプション.ProfileOption);
    profiles::getParam_表示オプション(top);

    // Both vectors are 1-based, like positions: slot 0 is unused and entry j belongs to the j-th
    // selected profile.
    std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
    std::vector<int> colours(static_cast<size_t>(count) + 1, 0);
    for (int j = 1; j <= count; ++j) {
      // Selected positions count from 1 and the colour buttons from 0, so position 3 takes button
      // 2.
      QPushButton* button = page.cmdColor_Prof[positions[static_cast<size_t>(j)] - 1];
      if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      colours[static_cast<size_t>(j)] = static_cast<int>(mainwindow::backColor(button));
    }
    for (int j = 1; j <= count; ++j) {
      const core::typProfile* profile = profileAt(top, positions[static_cast<size_t>(j)]);
      if (!profile) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      std::array<bool, 6> flags{};
      // The statistic flags are read again for every profile, so each series gets its own copy.
      const bool any = top.set統計値設定情報(flags);
      series[static_cast<size_t>(j)] = profileSeries(*profile, colours[static_cast<size_t>(j)], flags, any);
    }
    graph::gMarkerCount = 0;
    page.picProfile->show();
    graph::DrawProfile(page.picProfile, top.picTemp, count, series, core::g表示オプション.ProfileOption);
    // The frame just drawn becomes the Profile graph's frame, which picProfile_MouseMove uses to
    // turn pointer positions into values.
    graph::gFrameProfile = graph::gCurFrame;
    top.setNeedsRedraw(1, false);
    graph::ClearGraphSeries(count, series);
  } catch (const std::exception& e) {
    // Any std::exception from the selection, the series or the drawing ends here in one error box,
    // and the redraw flag then stays set.
    core::ShowErrorBox("ReDraw_Profile", core::errorDescription(e));
  }
}

void lstProfile_Click(frmTop& top) {
  // The handler does nothing while EventStopLocal is set.
  if (top.EventStopLocal) return;
  mainwindow::ProfilePage& page = *top.page1;
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> names;
  platform::subGetSelectList(page.lstProfile, count, positions, names);

  // A refused number box keeps the current profile chosen, and the list shows it so again.
  if (!top.commitProfileHeader()) return;

  // Edit commands 2 and 4 need at least one selected profile; command 3 and the up and down moves
  // need exactly one.
  page.cmdProfileEdit[2]->setEnabled(count > 0);
  const int items = page.lstProfile->count();
  // s is the single selected position, or 0 otherwise. With 5 items and s = 1 only the move down
  // is enabled; with s = 5 only the move up.
  const int s = count == 1 ? positions[1] : 0;
  if (count == 1) {
    page.cmdProfileEdit[3]->setEnabled(true);
    page.cmd上下移動[0]->setEnabled(items >= 2 && s != 1);
    page.cmd上下移動[1]->setEnabled(items >= 2 && s != items);
  } else {
    page.cmdProfileEdit[3]->setEnabled(false);
    page.cmd上下移動[0]->setEnabled(false);
    page.cmd上下移動[1]->setEnabled(false);
    // With no profile or several profiles selected there is no current profile, so selecting one
    // profile later loads its header again.
    core::gCurProfile = -1;
  }
  page.cmdProfileEdit[4]->setEnabled(count != 0);

  if (count == 1) {
    page.cmdERD上書き->setEnabled(false);
    // The header is shown again only when the single selection has changed; clicking the same
    // profile leaves the header boxes as they are.
    if (core::gCurProfile != s) {
      core::gCurProfile = s;
      if (const core::typProfile* profile = profileAt(top, s)) profiles::Disp緒元情報(top, *profile);
    }
    for (int i : page.frame_Profile情報.indexes()) page.frame_Profile情報[i]->show();
    page.frame_位置情報->show();
    const QString mode = top.mnuBunseki->text();
    // In any other mode the repair-range frame and check box keep their current visibility.
    if (mode == mainwindow::frmTop::kModeRepair) {
      page.frame_補修計画範囲->show();
      page.chk補修計画範囲->show();
    } else if (mode == mainwindow::frmTop::kModeAnalysis) {
      page.frame_補修計画範囲->hide();
      page.chk補修計画範囲->hide();
    }
    // ERD修正 is enabled only when header boxes 4 and 10 give different whole numbers through uCLng.
    page.cmdERD修正->setEnabled(core::uCLng(page.txt緒元[4]->text().toStdString()) !=
                                core::uCLng(page.txt緒元[10]->text().toStdString()));
  } else {
    // Any selection other than exactly one profile clears the header boxes and hides the header,
    // position and repair-range frames.
    top.Clear緒元入力();
    for (int i : page.frame_Profile情報.indexes()) page.frame_Profile情報[i]->hide();
    page.frame_位置情報->hide();
    page.frame_補修計画範囲->hide();
    page.chk補修計画範囲->hide();
  }
  ReDraw_Profile(top);
  // gFrameProfile is copied from gCurFrame again after the redraw returns, whether or not it drew.
  graph::gFrameProfile = graph::gCurFrame;
}

void picProfile_MouseMove(frmTop& top, int, int, double x, double y) {
  // While a rectangle is being picked the pointer feeds the rubber band instead.
  if (graph::gRubberMode != 0) return;
  showPointer(top, x, y, graph::gFrameProfile);
}

void picIRI_MouseMove(frmTop& top, int index, int, int, double x, double y) {
  // Panes count from 0 while the frame table leaves slot 0 unused, so pane 2 reads gFrameIRI[3];
  // an index outside the table is ignored.
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrameIRI.size())) return;
  showPointer(top, x, y, graph::gFrameIRI[static_cast<size_t>(index) + 1]);
}

void pic3波長分解_MouseMove(frmTop& top, int index, int, int, double x, double y) {
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrame3波長.size())) return;
  showPointer(top, x, y, graph::gFrame3波長[static_cast<size_t>(index) + 1]);
}

void installProfilePage(frmTop& top) {
  mainwindow::PageRoutines& r = top.routines;
  frmTop* window = &top;
  r.ReDraw_Profile = [window] { ReDraw_Profile(*window); };
  r.lstProfile_Click = [window] { lstProfile_Click(*window); };
  // k is a profile number; a number with no profile does nothing.
  r.get緒元情報 = [window](int k) {
    if (core::typProfile* profile = profileAt(*window, k)) profiles::get緒元情報(*window, *profile);
  };
  r.get位置情報 = [window] { return profiles::get位置情報(*window); };
  r.chkDat_不正項目の色表示 = [window](int pages) { profiles::chkDat_不正項目の色表示(*window, pages); };

  mainwindow::ProfilePage& page = *top.page1;
  QObject::connect(page.lstProfile, &QListWidget::itemSelectionChanged, &top, [window] { lstProfile_Click(*window); });
  for (int i : page.cmdProfileEdit.indexes())
    QObject::connect(page.cmdProfileEdit[i], &QPushButton::clicked, &top,
                     [window, i] { profiles::cmdProfileEdit_Click(*window, i); });
  QObject::connect(
      page.picProfile, &graph::PictureBox::MouseMove, &top,
      [window](int button, int shift, double x, double y) { picProfile_MouseMove(*window, button, shift, x, y); });
  // The IRI page's panes: those that exist and those loaded when the page is first drawn.
  auto connectIRIPane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int button, int shift, double x, double y) {
                       picIRI_MouseMove(*window, index, button, shift, x, y);
                     });
  };
  for (int i : top.page6->picIRI.indexes()) connectIRIPane(i, top.page6->picIRI[i]);
  // Panes loaded later get the same connection, with their own index, through addOnLoad.
  top.page6->picIRI.addOnLoad(connectIRIPane);
  // The three-wavelength page's panes likewise.
  auto connectThreeWavePane = [window](int index, graph::PictureBox* picture) {
    QObject::connect(picture, &graph::PictureBox::MouseMove, window,
                     [window, index](int button, int shift, double x, double y) {
                       pic3波長分解_MouseMove(*window, index, button, shift, x, y);
                     });
  };
  for (int i : top.page10->pic3波長分解.indexes()) connectThreeWavePane(i, top.page10->pic3波長分解[i]);
  top.page10->pic3波長分解.addOnLoad(connectThreeWavePane);
}

}  // namespace pages
