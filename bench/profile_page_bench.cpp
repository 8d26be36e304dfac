// links: pages profiles mainwindow graph analysis core platform_qt
// The Profile page redrawn with ten 20 km profiles at 0.1 m (200,001 samples each) selected, as a
// click on the list redraws it: the series built from the profiles, the waveform graph with its
// statistics boxes drawn on the page's picture (target: under 100 ms on one core), and the same
// graph drawn into the report page file.
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "graph/graph_image_output.h"
#include "graph/picture_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/profile_page.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"

#include <benchmark/benchmark.h>

#include "bench_profiles.h"
#include "offscreen_application.h"

#include <QApplication>
#include <QListWidget>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProfiles = 10;
constexpr int kSamples = bench::kProfilePoints;

// The main window as at start-up in a temporary work root, with the ten runs registered through
// the page's own command routine and all of them selected on the Profile page.
class Fixture {
 public:
  Fixture() {
    offscreenApplication();
    root_ = std::filesystem::temp_directory_path() / ("profile_page_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "files");
    std::filesystem::create_directories(root_ / "pictures/Veltrane");
    core::gUserLocalPath = (root_ / "Veltrane").string();
    core::gTempPath = core::gUserLocalPath + "/Temp";
    core::gMyPicturesPath = (root_ / "pictures").string();
    core::gAppPath = (root_ / "app").string();
    std::filesystem::create_directories(core::gTempPath);
    core::gPaletteCount1 = 3;
    core::gPalette1 = {0, 0x0000FF, 0x00A000, 0xFF0000};
    core::gPaletteCount2 = 2;
    core::gPalette2 = {0, 0x404040, 0x808080};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    top_ = std::make_unique<mainwindow::frmTop>();
    top_->Form_Load();
    pages::installProfilePage(*top_);
    top_->setWindowState(Qt::WindowNoState);
    top_->resize(1400, 900);
    top_->show();
    top_->timResize_Timer();

    std::vector<std::string> files{std::string()};
    for (int run = 1; run <= kProfiles; ++run) {
      const std::string file = (root_ / "files" / ("run" + std::to_string(run) + ".erd")).string();
      if (!core::WriteERD(file, bench::syntheticHeader(12.0, 2024u + static_cast<unsigned>(run)))) std::abort();
      files.push_back(file);
    }
    if (!profiles::AddProfileList(*top_, kProfiles, files, false)) std::abort();
    for (int i = 0; i < 4; ++i) top_->page1->chk統計値[i]->setChecked(true);
    QListWidget* list = top_->page1->lstProfile;
    top_->EventStopLocal = true;
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(true);
    top_->EventStopLocal = false;
    QApplication::processEvents();
  }
  ~Fixture() {
    top_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  mainwindow::frmTop& top() { return *top_; }
  graph::PictureBox& picture() { return *top_->page1->picProfile; }
  std::string pageFile() const { return (root_ / "pictures/Veltrane/Veltrane.svg").string(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<mainwindow::frmTop> top_;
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
