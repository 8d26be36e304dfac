// links: reports application
// The pre-repair road-surface sheet built into its page file for two 9.9 km profiles at 0.1 m
// (99,001 samples each, the longest the sheet's 10 m ticks allow), with reduction lines in every band:
// eleven panels of 2 to 4 long series each, offscreen.
#include "application/install_routines.h"
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/print_option.h"
#include "core/project_records.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "profiles/profile_registration.h"
#include "reports/sheets/pre_repair_sheet.h"

#include "offscreen_application.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr int kProfiles = 2;
constexpr int kSamples = 99001;
constexpr double kPitch = 0.1;

// A main window with two registered profiles whose octave bands, band-wise reduction and 10 m IRI
// are filled in, both selected on the band-wise reduction page with a line in every band.
struct Window {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "report_sheet_bench";
  std::unique_ptr<mainwindow::frmTop> top;

  Window() {
    offscreenApplication();
    platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
    useBenchWorkFolders(folder);
    core::gMyPicturesPath = (folder / "Pictures").string();
    std::filesystem::create_directories(core::gMyPicturesPath + "/Veltrane");
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::ClearPrintoption(core::gPrintOption);

    top = std::make_unique<mainwindow::frmTop>();
    top->Form_Load();
    application::installAllRoutines(*top);
    top->page9->picPrint->resize(5000, 100);

    std::vector<std::string> paths(1);  // files 1..n
    for (int k = 1; k <= kProfiles; ++k) {
      core::typERDHeader h;
      h.NumChannels = 1;
      h.StorageCode = 5;
      h.Step = kPitch;
      h.Title = "R" + std::to_string(k);
      h.ShortName[1] = "Elev";
      h.StartKP = 1.0 + 0.05 * k;
      h.NumSamples = kSamples;
      h.Elevations.assign(kSamples + 1, 0.0);
      for (int i = 1; i <= kSamples; ++i)
        h.Elevations[static_cast<size_t>(i)] = 8 * std::sin(i * kPitch / 60 * 6.283 + k);
      paths.push_back((folder / (h.Title + ".erd")).string());
      core::WriteERD(paths.back(), h);
    }
    profiles::AddProfileList(*top, kProfiles, paths, false);
    for (int k = 1; k <= kProfiles; ++k) fillResults(top->loadedProject.Profiles[static_cast<size_t>(k)].Analysis, k);
    for (int row = 0; row < kProfiles; ++row) top->page4->lstバンド別低減->item(row)->setSelected(true);
    for (int b = 0; b < 9; ++b) top->page4->txt_バンド別低減ライン[b]->setText(QStringLiteral("0.5"));
  }
  ~Window() {
    top.reset();
    std::filesystem::remove_all(folder);
  }

  // Band b's wave is a noisy sine of amplitude b, its reduction result the wave cut at +-0.5, and the
  // 10 m IRI a slow wave between 1 and 3.
  static void fillResults(core::typProfileAnalysis& a, int seed) {
    const size_t n = static_cast<size_t>(a.PointCount);
    for (int b = 1; b <= 9; ++b) {
      core::typSeries& wave = a.OctaveBands[static_cast<size_t>(b)];
      core::typSeries& reduced = a.BandReduction[static_cast<size_t>(b)];
      wave.Values.assign(n + 1, 0.0);
      reduced.Values.assign(n + 1, 0.0);
      for (size_t k = 1; k <= n; ++k) {
        const double v = b * std::sin(k * kPitch * b / 5.0 + seed) + 0.1 * std::sin(k * k * 0.37);
        wave.Values[k] = v;
        reduced.Values[k] = std::max(-0.5, std::min(0.5, v));
      }
      wave.MinValue = -b - 0.1;
      wave.MaxValue = b + 0.1;
      reduced.MinValue = -0.5;
      reduced.MaxValue = 0.5;
      reduced.Valid = true;
    }
    a.IRI10mCount = a.PointCount - 100;
    a.IRI10m.Values.assign(static_cast<size_t>(a.IRI10mCount) + 1, 0.0);
    for (int j = 1; j <= a.IRI10mCount; ++j) a.IRI10m.Values[static_cast<size_t>(j)] = 2 + std::sin(j / 900.0);
    a.IRI10m.MinValue = 1;
    a.IRI10m.MaxValue = 3;
  }
};

Window& window() {
  static Window w;
  return w;
}

void BM_PreRepairSheetPageFile(benchmark::State& state) {
  Window& w = window();
  for (auto _ : state) {
    graph::gPrintMode = 2;
    reports::Print_印刷パターン_v01(*w.top, w.top->page9->picPrint, w.top->picTemp, w.top->loadedProject);
  }
  const std::string page = core::flAddDirSep(core::gMyPicturesPath) + "Veltrane/Veltrane.svg";
  state.counters["page_kB"] = static_cast<double>(std::filesystem::file_size(page)) / 1024;
  state.counters["samples"] = kSamples;
}
BENCHMARK(BM_PreRepairSheetPageFile)->Unit(benchmark::kMillisecond);

}  // namespace
