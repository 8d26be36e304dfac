// links: application
// The repair-study pages' redraws for one 20 km profile at 0.1 m (200,001 samples), offscreen,
// from cold caches: the three-wavelength page (split and six graphs) and the S-wave page in each
// view (profile octave bands, split, S-wave octave bands and reduction, the eleven study IRI runs,
// then ten graphs); the S-wave band view with warm caches, when it only draws; and the export
// buttons of the four pages.
#include "application/install_routines.h"
#include "bench_profiles.h"
#include "offscreen_application.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/settings.h"
#include "export/export_command.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/cp932.h"
#include "platform/event_loop.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "profiles/profile_registration.h"
#include "repair/ideal_shape_page.h"
#include "repair/m_wave_page.h"
#include "repair/short_wave_page.h"
#include "repair/three_wave_page.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

void application() {
  offscreenApplication();
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
}

std::string optionLines(const char* section, const std::vector<std::string>& keys) {
  std::string text = std::string("[") + section + "]\r\n";
  for (const std::string& key : keys) text += key + "=距離,高さ," + key + ",0,0,0\r\n";
  return text;
}

// A main window in the repair-study mode with the profile registered and selected on pages 10 and
// 12, every graph of both pages present.
struct Window {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "repair_pages_bench";
  std::unique_ptr<mainwindow::frmTop> top;

  Window() {
    application();
    useBenchWorkFolders(folder);
    std::vector<std::string> shortKeys;
    for (const char* head : {"Profile", "IRI"}) {
      shortKeys.push_back(head);
      for (int b = 1; b <= 9; ++b) shortKeys.push_back(std::string(head) + "_" + std::to_string(b) + "-Oct");
    }
    std::vector<std::string> middleKeys{"Profile1", "Profile2"};
    for (int b = 1; b <= 9; ++b) middleKeys.push_back("Profile_" + std::to_string(b) + "-Oct");
    const std::string options = optionLines("補修形状検討_3波分解_表示オプション",
                                            {"Graph01", "Graph02", "Graph03", "Graph04", "Graph05", "Graph06"}) +
                                optionLines("補修形状検討_S波_表示オプション", shortKeys) +
                                optionLines("補修形状検討_M波_表示オプション", middleKeys) +
                                optionLines("補修形状検討_理想形状案_表示オプション", shortKeys);
    if (!platform::writeWholeFileAtomic(core::settingsFilePath(), *platform::tryToCp932(options)))
      throw std::runtime_error("cannot write the settings file");
    core::gPaletteCount1 = 1;
    core::gPalette1 = {0, 0x0000FF};
    core::gPaletteCount2 = 1;
    core::gPalette2 = {0, 0x808080};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::g計算条件.補修IRI = bench::referenceQuarterCar();

    top = std::make_unique<mainwindow::frmTop>();
    top->Form_Load();
    application::installAllRoutines(*top);
    top->mnuBunseki_Click();
    top->setWindowState(Qt::WindowNoState);
    top->resize(1600, 1000);
    top->timResize_Timer();

    core::typProfile p = bench::syntheticProfile(10.0);
    const std::string path = (folder / "road.erd").string();
    core::WriteERD(path, p.ERDHeader);
    profiles::AddProfileList(*top, 1, {std::string(), path}, false);
    top->page10->txt_3波長分解波長[0]->setText(QStringLiteral("51.2"));
    top->page10->txt_3波長分解波長[1]->setText(QStringLiteral("3.2"));
    top->page12->txt_IRI評価値_短波長->setText(QStringLiteral("10"));
    const char* lines[] = {"", "", "3", "1.5", "0.8", "0.4", "0.3", "0.2", "0.1"};
    for (int i = 0; i < 9; ++i) top->page12->txt_短波長ライン[i]->setText(QString::fromUtf8(lines[i]));
    select();
  }
  ~Window() {
    top.reset();
    std::filesystem::remove_all(folder);
  }
  // The profile selected on both pages (a first split with new boundaries clears the selection of
  // the study pages not shown).
  void select() {
    top->page10->lst3波長分解->item(0)->setSelected(true);
    top->page12->lst短波長->item(0)->setSelected(true);
    top->page11->lst中波長->item(0)->setSelected(true);
    top->page13->lst理想形状->item(0)->setSelected(true);
  }
  // Every cached result of the profile stale, its octave bands included.
  void forgetResults() {
    core::typProfileAnalysis& a = top->loadedProject.Profiles[1].Analysis;
    a.OctaveBands[1].Valid = false;
    core::typRepairStudy& s = a.RepairStudy;
    for (bool* flag : {&s.SSet.Wave.Valid, &s.SSet.IRI.Valid, &s.SDashSet.Wave.Valid, &s.SDashSet.IRI.Valid})
      *flag = false;
  }
};

Window& window() {
  static Window w;
  return w;
}

void BM_MiddleWaveProfileViewRedraw(benchmark::State& state) {
  Window& w = window();
  w.top->setCurrentPage(11);
  w.select();
  w.top->page11->Opt中波長[0]->setChecked(true);
  for (auto _ : state) {
    state.PauseTiming();
    if (state.range(0) != 0) w.top->loadedProject.Profiles[1].Analysis.RepairStudy.MSet.Wave.Valid = false;
    state.ResumeTiming();
    repair::ReDraw_中波長(*w.top);
  }
}
BENCHMARK(BM_MiddleWaveProfileViewRedraw)
    ->ArgName("cold")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_IdealShapePageRedraw(benchmark::State& state) {
  Window& w = window();
  w.top->setCurrentPage(13);
  w.select();
  w.top->page13->Opt理想形状[state.range(1)]->setChecked(true);
  for (auto _ : state) {
    state.PauseTiming();
    core::typRepairStudy& s = w.top->loadedProject.Profiles[1].Analysis.RepairStudy;
    if (state.range(0) != 0) s.ProfileSet.Wave.Valid = s.IdealSet.Wave.Valid = false;
    state.ResumeTiming();
    repair::ReDraw_理想形状(*w.top);
  }
}
BENCHMARK(BM_IdealShapePageRedraw)
    ->ArgNames({"cold", "iriView"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ThreeWavePageRedrawCold(benchmark::State& state) {
  Window& w = window();
  w.top->setCurrentPage(10);
  w.select();
  for (auto _ : state) {
    state.PauseTiming();
    w.forgetResults();
    state.ResumeTiming();
    repair::ReDraw_3波長分解(*w.top);
  }
}
BENCHMARK(BM_ThreeWavePageRedrawCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ShortWavePageRedrawCold(benchmark::State& state) {
  Window& w = window();
  w.top->setCurrentPage(12);
  w.select();
  w.top->page12->Opt短波長[state.range(0)]->setChecked(true);
  for (auto _ : state) {
    state.PauseTiming();
    w.forgetResults();
    state.ResumeTiming();
    repair::ReDraw_短波長(*w.top);
  }
}
BENCHMARK(BM_ShortWavePageRedrawCold)
    ->ArgName("iriView")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ShortWavePageRedrawWarm(benchmark::State& state) {
  Window& w = window();
  w.top->setCurrentPage(12);
  w.select();
  w.top->page12->Opt短波長[0]->setChecked(true);
  repair::ReDraw_短波長(*w.top);
  for (auto _ : state) repair::ReDraw_短波長(*w.top);
}
BENCHMARK(BM_ShortWavePageRedrawWarm)->Unit(benchmark::kMillisecond);

// The export buttons of the repair-study pages (5 S wave, 6 three wavelengths, 7 M wave, 8 ideal
// shape) with the page's results already computed: the two CSV tables of the profile written,
// with what the command recomputes every time (the three-wavelength IRI of L, M and S).
void BM_StudyExportCommand(benchmark::State& state) {
  Window& w = window();
  const int index = static_cast<int>(state.range(0));
  const int page[] = {0, 0, 0, 0, 0, 12, 10, 11, 13};
  w.top->setCurrentPage(page[index]);
  w.select();
  const std::filesystem::path out = w.folder / "exports";
  std::filesystem::create_directories(out);
  platform::setFileDialogHandler([&](const platform::FileDialogRequest&) {
    platform::FileDialogResult chosen;
    chosen.paths = {(out / "x.Dummy").string()};
    return chosen;
  });
  platform::setMessageHandler([](const platform::MessageRequest&) { return platform::Answer::OK; });
  exporting::cmdMakeErd_Click(*w.top, index);  // brings the results up to date
  for (auto _ : state) exporting::cmdMakeErd_Click(*w.top, index);
  platform::setFileDialogHandler({});
  platform::setMessageHandler({});
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_StudyExportCommand)->ArgName("button")->DenseRange(5, 8)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
