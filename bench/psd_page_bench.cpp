// links: pages profiles mainwindow graph analysis core platform_qt
// The PSD page redrawn with ten 20 km profiles at 0.1 m (200,001 samples each) selected and their
// spectra already computed (warm caches; target: under 100 ms on one core): the spectra on the
// wavelength axis with the octave colouring, and the ratios of nine of them to the first.
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/psd_iri_drivers.h"
#include "pages/psd_page.h"

#include <benchmark/benchmark.h>

#include "bench_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

#include <cstdlib>

namespace {

// The window with the ten runs all selected on the PSD page, their spectra computed and the
// octave colouring on.
class Fixture {
 public:
  Fixture() : window_("psd_page_bench", [](mainwindow::frmTop& top) { pages::installPsdPage(top); }) {
    mainwindow::frmTop& top = window_.top();
    QListWidget* list = top.page5->lstPSD;
    top.EventStopLocal = true;
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(true);
    top.EventStopLocal = false;
    if (!pages::Cal_PSD(top, list, true)) std::abort();
    top.page5->chkPSD色分け表示->setChecked(true);
    QApplication::processEvents();
  }
  mainwindow::frmTop& top() { return window_.top(); }

 private:
  bench::BenchWindow window_;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_PsdPageRedraw(benchmark::State& state) {
  mainwindow::frmTop& top = fixture().top();
  top.page5->chkPSD比->setChecked(state.range(0) != 0);
  for (auto _ : state) pages::Redraw_PSD(top);
  state.counters["profiles"] = bench::kWindowProfiles;
}
BENCHMARK(BM_PsdPageRedraw)->ArgName("ratio")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
