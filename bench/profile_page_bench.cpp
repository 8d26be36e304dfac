// links: pages profiles mainwindow graph analysis core platform_qt
// The Profile page redrawn with ten 20 km profiles at 0.1 m (200,001 samples each) selected, as a
// click on the list redraws it: the series built from the profiles, the waveform graph with its
// statistics boxes drawn on the page's picture (target: under 100 ms on one core), and the same
// graph drawn into the report page file.
#include "graph/graph_image_output.h"
#include "graph/picture_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/profile_page.h"

#include <benchmark/benchmark.h>

#include "bench_window.h"

#include <QApplication>
#include <QListWidget>

#include <filesystem>

namespace {

constexpr int kProfiles = bench::kWindowProfiles;
constexpr int kSamples = bench::kProfilePoints;

// The window with the ten runs all selected on the Profile page and four statistic lines chosen.
class Fixture {
 public:
  Fixture() : window_("profile_page_bench", [](mainwindow::frmTop& top) { pages::installProfilePage(top); }) {
    mainwindow::frmTop& top = window_.top();
    for (int i = 0; i < 4; ++i) top.page1->chk統計値[i]->setChecked(true);
    QListWidget* list = top.page1->lstProfile;
    top.EventStopLocal = true;
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(true);
    top.EventStopLocal = false;
    QApplication::processEvents();
  }
  mainwindow::frmTop& top() { return window_.top(); }
  graph::PictureBox& picture() { return *window_.top().page1->picProfile; }
  std::string pageFile() const { return window_.pageFile(); }

 private:
  bench::BenchWindow window_;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ProfilePageRedraw(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) pages::ReDraw_Profile(f.top());
  state.counters["profiles"] = kProfiles;
  state.counters["samples"] = kSamples;
  state.counters["width_px"] = f.picture().pixelWidth();
  state.counters["height_px"] = f.picture().pixelHeight();
}
BENCHMARK(BM_ProfilePageRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProfilePageIntoPageFile(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    graph::gPrintMode = 2;
    pages::ReDraw_Profile(f.top());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(f.pageFile()));
}
BENCHMARK(BM_ProfilePageIntoPageFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
