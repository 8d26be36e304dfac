// links: planning
// The screening of one 20 km profile at 0.1 m (200,001 samples): the calculation of its record
// (three-wavelength split, octave split of the S wave, band-wise reduction), the fill of the plan
// grid with its 200,001 rows, and the whole redraw of the window (calculation, grid, four graphs).
#include "bench_profiles.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/tool_inputs.h"
#include "offscreen_application.h"
#include "planning/screening_calculation.h"
#include "planning/screening_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <filesystem>
#include <memory>

namespace {

// Lines that cut some lobes of the short-wave bands and leave others.
const std::array<std::string, 10> kLines = {"", "", "", "", "", "1.0", "0.5", "0.3", "0.2", "0.1"};

mainwindow::typScreeningInput screeningRecord() { return mainwindow::screeningInputOf(bench::syntheticProfile()); }

void BM_ScreeningCalculation(benchmark::State& state) {
  mainwindow::typScreeningInput R = screeningRecord();
  for (auto _ : state) {
    if (!planning::ComputeScreening(R, 25.6, 3.2, kLines)) state.SkipWithError("screening failed");
    benchmark::DoNotOptimize(R.ReducedShort.Values.data());
  }
}
BENCHMARK(BM_ScreeningCalculation)->Unit(benchmark::kMillisecond)->UseRealTime();

// A main window and a screening window over the one record, selected, with the shipped settings.
class Screening {
 public:
  Screening() {
    offscreenApplication();
    folder_ = std::filesystem::temp_directory_path() / ("screening_bench_" + std::to_string(::getpid()));
    core::gAppPath = (folder_ / "app").string();
    core::gUserLocalPath = (folder_ / "Veltrane").string();
    core::gTempPath = core::gUserLocalPath + "/Temp";
    core::gDebugPath = core::gUserLocalPath + "/Debug";
    for (const std::string& path : {core::gAppPath, core::gTempPath, core::gDebugPath})
      std::filesystem::create_directories(path);
    std::filesystem::copy_file(std::string(VELTRANE_SOURCE_DIR) + "/resources/KORVELPREC.ini",
                               core::gAppPath + "/" + core::gIniFile);
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    top_ = std::make_unique<mainwindow::frmTop>();
    top_->Form_Load();
    core::g計算条件.Screening3波長Long = 25.6;
    core::g計算条件.Screening3波長Short = 3.2;
    mainwindow::gScreeningInput.assign(1, {});
    mainwindow::gScreeningInput.push_back(screeningRecord());
    mainwindow::gScreeningCount = 1;
    top_->page1->lstProfile->addItem(QStringLiteral("profile"));
    window_ = std::make_unique<planning::frmスクリーニング>(*top_);
    for (int k = 1; k <= 9; ++k) window_->txt_低減ライン[k - 1]->setText(QString::fromStdString(kLines[k]));
    window_->lst_ファイル名->item(0)->setSelected(true);
  }
  ~Screening() {
    window_.reset();
    top_.reset();
    std::filesystem::remove_all(folder_);
  }
  planning::frmスクリーニング& window() { return *window_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<mainwindow::frmTop> top_;
  std::unique_ptr<planning::frmスクリーニング> window_;
};

void BM_PlanGridFill(benchmark::State& state) {
  Screening s;
  if (!s.window().CalcScreening()) state.SkipWithError("screening failed");
  for (auto _ : state) s.window().FillPlanGrid();
}
BENCHMARK(BM_PlanGridFill)->Unit(benchmark::kMillisecond);

void BM_ScreeningRedraw(benchmark::State& state) {
  Screening s;
  for (auto _ : state) s.window().ReDraw_スクリーニング処理();
}
BENCHMARK(BM_ScreeningRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
