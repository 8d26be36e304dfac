#include "pages/result_graphs.h"

#include "core/logs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"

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
  if (option.FixedRange) {
    t.scale.FixY = 1;
    t.scale.YMin = option.RangeMin;
    t.scale.YMax = option.RangeMax;
  }
  const graph::typAxisView& view = graph::gAxisView;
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
    core::ShowErrorBox(name);
  }
}

}  // namespace

void DrawSection(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                 std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  waveform(top, "DrawSection", 1, 10, 10, "(mm)", picture, count, series, option);
}

void Draw_IRI10m_連続グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                            std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  waveform(top, "Draw_IRI10m_連続グラフ", 0, 10, 9, "(mm/m)", picture, count, series, option);
}

void Draw_IRI10m_棒グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                          std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option) {
  try {
    const GraphTexts t = textsOf(option, 10, 9, "(mm/m)");
    graph::DrawIRI10m(picture, top.picTemp, count, series, t.title, t.xCaption, t.yCaption, t.xUnit, t.yUnit,
                      t.statistics, t.scale);
  } catch (const std::exception&) {
    core::ShowErrorBox("Draw_IRI10m_棒グラフ");
  }
}

}  // namespace pages
