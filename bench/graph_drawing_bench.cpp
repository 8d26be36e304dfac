// links: graph
// Drawing a long profile as a waveform graph: one pen and one painter per segment, as the drawing
// layer makes them, on the window picture and into a page file.
#include "graph/graph_image_output.h"
#include "graph/waveform_plotters.h"
#include "graph/picture_box.h"
#include "core/app_globals.h"
#include "core/statistics.h"
#include "graph/graph_frame.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <filesystem>

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "graph_drawing_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

std::vector<graph::typGraphSeries> profile(int n) {
  std::vector<double> values(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) values[static_cast<size_t>(i)] = 5 * std::sin(i * 0.01) + std::sin(i * 0.37);
  core::typStat stat;
  core::CalcMeanStdDev(n, values, stat);
  std::vector<graph::typGraphSeries> series(2);
  graph::SetGraphSeries(n, 10, values, stat.Min, stat.Max, stat, 0, series[1]);
  series[1].LineColor = 0x0000FF;
  return series;
}

void plot(graph::PictureBox& picture, std::vector<graph::typGraphSeries>& series) {
  const graph::typGraphText font{"", "ＭＳ ゴシック", 10, 0};
  graph::Draw波形図(&picture, nullptr, 0, 0, 1, series, {"title", "ＭＳ ゴシック", 10, 0xFF0000}, font, font, font,
                    font, {"", "ＭＳ ゴシック", 9, 0}, graph::typAxisScale{});
}

void BM_WaveformOnPicture(benchmark::State& state) {
  application();
  graph::PictureBox picture;
  picture.resize(1200, 400);
  auto series = profile(static_cast<int>(state.range(0)));
  for (auto _ : state) plot(picture, series);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaveformOnPicture)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_WaveformIntoPageFile(benchmark::State& state) {
  application();
  const auto folder = std::filesystem::temp_directory_path() / "graph_drawing_bench";
  std::filesystem::create_directories(folder / "Veltrane");
  core::gMyPicturesPath = folder.string();
  graph::PictureBox picture;
  picture.resize(1200, 400);
  auto series = profile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    graph::gPrintMode = 2;
    plot(picture, series);
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaveformIntoPageFile)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
