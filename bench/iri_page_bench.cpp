// links: pages
// The IRI page's full redraw for ten 20 km profiles at 0.1 m (200,001 samples each), offscreen:
// from cold caches (octave split, PSD, continuous IRI with the nine band IRIs, then every graph)
// and with warm caches, when the redraw only draws.
#include "offscreen_application.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/iri_page.h"
#include "pages/octave_page.h"
#include "pages/psd_iri_drivers.h"
#include "platform/cp932.h"
#include "platform/event_loop.h"
#include "platform/text_file.h"
#include "profiles/profile_registration.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kProfiles = 10;
constexpr int kSamples = 200001;
constexpr double kPitch = 0.1;

void application() {
  offscreenApplication();
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}

// A main window with ten registered rough profiles, all selected on the IRI page, and the shipped
// page options (all thirteen graphs).
struct Window {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "iri_page_bench";
  std::unique_ptr<mainwindow::frmTop> top;

  Window() {
    application();
    useBenchWorkFolders(folder);
    std::string options = "[IRI_表示オプション]\r\n";
    for (const char* key : {"10m連続", "10m固定", "100m固定", "200m固定", "1-Oct", "2-Oct", "3-Oct", "4-Oct", "5-Oct",
                            "6-Oct", "7-Oct", "8-Oct", "9-Oct"})
      options += std::string(key) + "=距離,IRI," + key + ",0,0,0\r\n";
    if (!platform::writeWholeFileAtomic(core::settingsFilePath(), *platform::tryToCp932(options)))
      throw std::runtime_error("cannot write the settings file");
    core::gPaletteCount1 = 1;
    core::gPalette1 = {0, 0x0000FF};
    core::gPaletteCount2 = 1;
    core::gPalette2 = {0, 0x808080};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::g計算条件.IRI = core::typIRIParam{80, 63.3, 6.0, 0.15, 653, 11, 0, 10.0};

    top = std::make_unique<mainwindow::frmTop>();
    top->Form_Load();
    pages::installOctavePage(*top);
    pages::installIriPage(*top);
    top->setWindowState(Qt::WindowNoState);
    top->resize(1600, 1000);
    top->timResize_Timer();

    std::vector<std::string> paths{std::string()};
    for (int k = 1; k <= kProfiles; ++k) {
      core::typERDHeader h;
      h.NumChannels = 1;
      h.StorageCode = 5;
      h.Step = kPitch;
      h.Title = "R" + std::to_string(k);
      h.ShortName[1] = "Elev";
      h.StartKP = 10.0 * k;
      h.Elevations.assign(kSamples + 1, 0.0);
      for (int i = 1; i <= kSamples; ++i) {
        const double x = i * kPitch;
        h.Elevations[static_cast<size_t>(i)] = 8 * std::sin(x / 60 * 6.283 + k) + 3 * std::sin(x / 17 * 6.283) +
                                               1.2 * std::sin(x / 5 * 6.283) + 0.4 * std::sin(x / 1.3 * 6.283) +
                                               0.3 * std::sin(i * i * 0.37);
      }
      h.NumSamples = kSamples;
      paths.push_back((folder / ("R" + std::to_string(k) + ".erd")).string());
      core::WriteERD(paths.back(), h);
    }
    profiles::AddProfileList(*top, kProfiles, paths, false);
    top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
    for (int row = 0; row < kProfiles; ++row) top->page6->lstIRI->item(row)->setSelected(true);
  }
  ~Window() {
    top.reset();
    std::filesystem::remove_all(folder);
  }
  void forgetResults() {
    for (int k = 1; k <= kProfiles; ++k) {
      core::typProfileAnalysis& a = top->loadedProject.Profiles[static_cast<size_t>(k)].Analysis;
      a.OctaveBands[1].Valid = false;
      a.IRI10m.Valid = false;
    }
  }
};

Window& window() {
  static Window w;
  return w;
}

void BM_IriPageRedrawCold(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    state.PauseTiming();
    w.forgetResults();
    state.ResumeTiming();
    pages::Cal_PSD(*w.top, w.top->page6->lstIRI);
    pages::ReDraw_IRI(*w.top);
  }
  state.counters["profiles"] = kProfiles;
}
BENCHMARK(BM_IriPageRedrawCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IriPageRedrawWarm(benchmark::State& state) {
  Window& w = window();
  pages::ReDraw_IRI(*w.top);  // computes what is stale
  for (auto _ : state) pages::ReDraw_IRI(*w.top);
  state.counters["profiles"] = kProfiles;
}
BENCHMARK(BM_IriPageRedrawWarm)->Unit(benchmark::kMillisecond);

}  // namespace
