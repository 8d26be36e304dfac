// links: graph
// The graph plotters on long series, on a window picture of 1200 x 400 pixels and into the report
// page file: waveform graphs of one 2 km profile and of one and ten 20 km profiles at 0.1 m
// (200,001 samples), the fixed-section IRI graph of ten 20 km profiles in 10 m sections, and the
// log-log graph of a density over 131,072 wave numbers.
#include "core/app_globals.h"
#include "core/statistics.h"
#include "graph/graph_frame.h"
#include "graph/graph_image_output.h"
#include "graph/log_graphs.h"
#include "graph/picture_box.h"
#include "graph/waveform_plotters.h"

#include "offscreen_application.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace {

const graph::typGraphText kFont{"", "ＭＳ ゴシック", 10, 0};
const graph::typGraphText kTicks{"", "ＭＳ ゴシック", 9, 0};
const graph::typGraphText kTitle{"title", "ＭＳ ゴシック", 10, 0xFF0000};

// `count` profiles of n samples at 0.1 m from KP 12, each with its statistics box.
std::vector<graph::typGraphSeries> profiles(int count, int n) {
  std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
  for (int s = 1; s <= count; ++s) {
    std::vector<double> values(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
      values[static_cast<size_t>(i)] = 5 * std::sin(i * 0.0001 * s) + std::sin(i * 0.37) + 0.3 * std::cos(i * 1.7);
    core::typStat stat;
    core::CalcMeanStdDev(n, values, stat);
    graph::typGraphSeries& one = series[static_cast<size_t>(s)];
    graph::SetGraphSeries(n, 10, values, stat.Min, stat.Max, stat, 0, one);
    one.LineColor = 0x0000FF + 0x101000 * s;
    one.StatColor = one.LineColor;
    one.StartKP = 12;
    one.ShowStat = true;
    for (int k = 1; k <= 4; ++k) one.StatFlags[static_cast<size_t>(k)] = true;
  }
  return series;
}

// A folder for the report page file, removed at the end of the benchmark.
struct PageFolder {
  PageFolder() {
    path = std::filesystem::temp_directory_path() / ("graph_drawing_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "Veltrane");
    core::gMyPicturesPath = path.string();
  }
  ~PageFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  double fileBytes() const {
    std::error_code ec;
    return static_cast<double>(std::filesystem::file_size(path / "Veltrane/Veltrane.svg", ec));
  }
  std::filesystem::path path;
};

void waveform(graph::PictureBox& picture, std::vector<graph::typGraphSeries>& series) {
  graph::Draw波形図(&picture, nullptr, 0, 0, static_cast<int>(series.size()) - 1, series, kTitle, kFont, kFont, kFont,
                    kFont, kTicks, graph::typAxisScale{});
}

// Arguments: profiles, samples per profile.
void BM_WaveformOnPicture(benchmark::State& state) {
  offscreenApplication();
  graph::PictureBox picture;
  picture.resize(1200, 400);
  auto series = profiles(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) waveform(picture, series);
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
// One 2 km profile, one 20 km profile and ten of them.
void profileSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"profiles", "samples"})->Args({1, 20001})->Args({1, 200001})->Args({10, 200001});
}
BENCHMARK(BM_WaveformOnPicture)->Apply(profileSizes)->Unit(benchmark::kMillisecond);

void BM_WaveformIntoPageFile(benchmark::State& state) {
  offscreenApplication();
  PageFolder folder;
  graph::PictureBox picture;
  picture.resize(1200, 400);
  auto series = profiles(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    graph::gPrintMode = 2;
    waveform(picture, series);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
  state.counters["file_bytes"] = folder.fileBytes();
}
BENCHMARK(BM_WaveformIntoPageFile)->Apply(profileSizes)->Unit(benchmark::kMillisecond);

// Ten profiles of 20 km in 10 m sections (2,000 boxes each).
void BM_IriBoxesOnPicture(benchmark::State& state) {
  offscreenApplication();
  graph::PictureBox picture;
  picture.resize(1200, 400);
  constexpr int kCount = 10, kSections = 2000;
  std::vector<graph::typGraphSeries> series(kCount + 1);
  for (int s = 1; s <= kCount; ++s) {
    graph::typGraphSeries& one = series[static_cast<size_t>(s)];
    one.PointCount = kSections;
    one.Points.assign(kSections + 1, {});
    for (int j = 1; j <= kSections; ++j) {
      graph::typGraphPoint& p = one.Points[static_cast<size_t>(j)];
      p.X = (j - 1) * 10.0;
      p.SectionLength = 10;
      p.Y = 2 + std::sin(j * 0.01 * s) + 0.5 * std::cos(j * 0.7);
    }
    one.XMax = kSections * 10.0;
    one.YMin = 0.5;
    one.YMax = 3.5;
    one.StartKP = 12;
    one.LineColor = 0x0000FF + 0x101000 * s;
  }
  for (auto _ : state)
    graph::DrawIRI10m(&picture, nullptr, kCount, series, kTitle, kFont, kFont, kFont, kFont, kTicks,
                      graph::typAxisScale{});
  state.SetItemsProcessed(state.iterations() * kCount * kSections);
}
BENCHMARK(BM_IriBoxesOnPicture)->Unit(benchmark::kMillisecond);

// A density falling with the wave number over the lines of a 2^18-point transform at 0.1 m.
void BM_LogLogOnPicture(benchmark::State& state) {
  offscreenApplication();
  graph::PictureBox picture;
  picture.resize(1200, 400);
  constexpr int kLines = 131072;
  std::vector<graph::typGraphSeries> series(2);
  graph::typGraphSeries& one = series[1];
  one.PointCount = kLines;
  one.Points.assign(kLines + 1, {});
  for (int j = 1; j <= kLines; ++j) {
    const double k = j * 10.0 / (2.0 * kLines);
    one.Points[static_cast<size_t>(j)] = {k, 1e-3 * std::pow(k, -2.0) * (1.2 + std::sin(j * 0.37)), 0, 0};
  }
  one.XMin = one.Points[1].X;
  one.XMax = one.Points[kLines].X;
  one.YMin = 1e-3 * 0.2 * std::pow(one.XMax, -2.0);
  one.YMax = 1e-3 * 2.2 * std::pow(one.XMin, -2.0);
  one.LineColor = 0x0000FF;
  graph::LogGraphLabels labels{kTitle, kFont, kFont, kFont, kFont, kFont, kTicks};
  for (auto _ : state) graph::DrawGraph2D_LogLog(&picture, nullptr, 1, series, labels, {}, 1);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LogLogOnPicture)->Unit(benchmark::kMillisecond);

}  // namespace
