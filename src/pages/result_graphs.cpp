/*
 * Turns a page's graph display option into the captions, units and y-axis scale a plotter expects,
 * then calls the waveform, IRI bar or log plotter with the main window's scratch picture. textsOf
 * builds the texts shared by the waveform and bar graphs. waveform and logGraph wrap the plotter
 * call so that any std::exception becomes an error box named after the public entry point instead
 * of propagating. The Filter graph builds its two series itself and releases them afterwards.
 */
#include "pages/result_graphs.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "graph/graph_frame.h"
#include "graph/log_graphs.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/graph_stack.h"

namespace pages {
namespace {

const char* const kFace = "ＭＳ ゴシック";

// The texts and the y-axis scale a display option gives a graph: title (caption 3, blue),
// axis captions, the x unit by the position display options, the y unit and the statistics font.
struct GraphTexts {
  graph::typGraphText title, xCaption, yCaption, xUnit, yUnit, statistics;
  graph::typAxisScale scale;
};

GraphTexts textsOf(const core::typGraphOption& option, int titleSize, int unitSize, const char* yUnit) {
  GraphTexts t;
  // Only a fixed-range option sets the y bounds; otherwise the scale is left as
  // default-constructed.
  if (option.FixedRange) {
    t.scale.FixY = 1;
    t.scale.YMin = option.RangeMin;
    t.scale.YMax = option.RangeMax;
  }
  const graph::typAxisView& view = graph::gAxisView;
  // A KP display code of 0 shows plain KP; otherwise the KP unit picks metres (0) or kilometres,
  // so codes 1 and 1 give "(km)".
  const char* xUnit = view.KP位置表示 == 0 ? "(KP)" : (view.KP単位 == 0 ? "(m)" : "(km)");
  t.title = {option.Caption3, kFace, titleSize, 0xFF0000};
  t.xCaption = {option.Caption1, kFace, 10, 0};
  t.yCaption = {option.Caption2, kFace, 10, 0};
  t.xUnit = {xUnit, kFace, unitSize, 0};
  t.yUnit = {yUnit, kFace, unitSize, 0};
  t.statistics = {"", kFace, 9, 0};
  return t;
}

void waveform(mainwindow::frmTop& top, const char* name, int symmetric, int titleSize, int unitSize, const char* yUnit,
              graph::PictureBox* picture, int count, std::vector<graph::typGraphSeries>& series,
              const core::typGraphOption& option) {
  try {
    const GraphTexts t = textsOf(option, titleSize, unitSize, yUnit);
    graph::Draw波形図(picture, top.picTemp, symmetric, 0, count, series, t.title, t.xCaption, t.yCaption, t.xUnit,
                      t.yUnit, t.statistics, t.scale);
  } catch (const std::exception&) {
    // Any failure while building the texts or drawing is reported under the name the caller
    // passed, such as "DrawSection".
    core::ShowErrorBox(name);
  }
}

// The log plotters' labels: title, captions, units and tick font, every bound automatic.
void logGraph(const char* name, bool logY, const char* yUnit, mainwindow::frmTop& top, graph::PictureBox* picture,
              int count, std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  try {
    graph::LogGraphLabels labels;
    labels.title = {option.Caption3, kFace, 15, 0xFF0000};
    labels.xCaption = {option.Caption1, kFace, 10, 0};
    labels.yCaption = {option.Caption2, kFace, 10, 0};
    labels.spare = {"", kFace, 10, 0};
    labels.xUnit = {"", kFace, 10, 0};
    labels.yUnit = {yUnit, kFace, 10, 0};
    labels.number = {"", kFace, 9, 0};
    // The option's FixedRange is never read on this path, unlike the waveform graphs.
    const graph::LogGraphRanges automatic;
    // logY picks the log-log plot for the PSD; the ratio graph keeps a linear y axis.
    if (logY)
      graph::DrawGraph2D_LogLog(picture, top.picTemp, count, series, labels, automatic, 0);
    else
      graph::DrawGraph2D_XLogYLiner(picture, top.picTemp, count, series, labels, automatic, 0);
  } catch (const std::exception&) {
    core::ShowErrorBox(name);
  }
}

// One series of the Filter graph: the values in place, at (i − 1) × pitch from the profile's start.
graph::typGraphSeries filterSeries(mainwindow::frmTop& top, const core::typProfile& profile, int colour,
                                   const core::typSeries& source, int count) {
  std::array<bool, 6> flags{};
  // The six statistics flags filled here are passed, together with the call's result, to
  // profileGraphSeries.
  const bool any = top.set統計値設定情報(flags);
  graph::typGraphSeries s = profileGraphSeries(profile, colour, flags, any);
  // A series without values (no filter result) draws nothing, not even statistics, and keeps the
  // profile's x span.
  const int n = std::min(count, static_cast<int>(source.Values.size()) - 1);
  if (n >= 1)
    graph::LinkGraphSeries(n, profile.Analysis.InvPitch, source.Values, source.MinValue, source.MaxValue, source.Stat,
                           s.IRIValue, s);
  else
    s.ShowStat = false;
  return s;
}

}  // namespace

void DrawHigtpassFillter(mainwindow::frmTop& top, const core::typProfile& profile, const core::typGraphOption& option) {
  constexpr int kRed = 0x0000FF, kBlue = 0xFF0000;
  // Element 0 is unused; a count of 2 draws elements 1 and 2.
  std::vector<graph::typGraphSeries> series(3);
  int count = 2;
  try {
    const core::typProfileAnalysis& a = profile.Analysis;
    series[1] = filterSeries(top, profile, kRed, a.Profile, a.PointCount);
    series[2] = filterSeries(top, profile, kBlue, a.Filter, a.FilterCount);
    const GraphTexts t = textsOf(option, 15, 10, "(mm)");
    graph::Draw波形図(top.page2->picFilter, top.picTemp, 1, 0, count, series, t.title, t.xCaption, t.yCaption, t.xUnit,
                      t.yUnit, t.statistics, t.scale);
  } catch (const std::exception&) {
    core::ShowErrorBox("DrawHigtpassFillter");
  }
  // Runs after the try block, so the series are cleared whether drawing succeeded or raised.
  graph::ClearGraphSeries(count, series);
}

void DrawPSD(mainwindow::frmTop& top, graph::PictureBox* picture, int count, std::vector<graph::typGraphSeries>& series,
             const core::typGraphOption& option) {
  // Uses the same labels and plotter selector as the ratio graph; only the y scale and unit
  // differ.
  logGraph("DrawPSD", true, "(m^2・m/cycle)", top, picture, count, series, option);
}

void DrawPSD比率(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                 std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  logGraph("DrawPSD比率", false, "", top, picture, count, series, option);
}

void DrawSection(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                 std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  waveform(top, "DrawSection", 1, 10, 10, "(mm)", picture, count, series, option);
}

void Draw_IRI10m_連続グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                            std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  // Passes 0 for the symmetric flag, unlike DrawSection and the Filter graph, and uses a 9-point
  // unit font.
  waveform(top, "Draw_IRI10m_連続グラフ", 0, 10, 9, "(mm/m)", picture, count, series, option);
}

void Draw_IRI10m_棒グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                          std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  try {
    const GraphTexts t = textsOf(option, 10, 9, "(mm/m)");
    // Shares the waveform texts but calls the bar plotter directly, so it has its own error
    // handler.
    graph::DrawIRI10m(picture, top.picTemp, count, series, t.title, t.xCaption, t.yCaption, t.xUnit, t.yUnit,
                      t.statistics, t.scale);
  } catch (const std::exception&) {
    core::ShowErrorBox("Draw_IRI10m_棒グラフ");
  }
}

}  // namespace pages
