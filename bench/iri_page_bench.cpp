// links: pages
// The IRI page with ten 20 km profiles at 0.1 m (200,001 samples each, a random road) selected,
// offscreen. The user's click is the calculate button: the octave split, the continuous IRI with
// the nine band IRIs, then every graph (the page never computes a PSD).
//   - First click: in a fresh process just after the ten files were registered, so the click also
//     pays for the fresh memory it touches. Target: under 1 s wall on 4 cores, under 2 s on one.
//     Each iteration starts this program again as a child; the counters give the child's peak
//     resident memory, its resident memory after the click and the bytes the profiles' records
//     hold afterwards (target: at most 40 MB per profile).
//   - Repeat click: the results made stale in the same process and the button pressed again.
//   - Warm: the button pressed with every result valid, when the page only draws.
#include "bench_profiles.h"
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
#include "platform/cp932.h"
#include "platform/event_loop.h"
#include "platform/text_file.h"
#include "profiles/profile_registration.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kProfiles = 10;
const char* const kChildFlag = "--first-click-child";

// The ten ERD files, written once per process into `folder`.
std::vector<std::string> writeProfiles(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> paths{std::string()};
  for (int k = 1; k <= kProfiles; ++k) {
    core::typERDHeader h = bench::syntheticHeader(10.0 * k, 2024u + static_cast<unsigned>(k));
    h.Title = "R" + std::to_string(k);
    paths.push_back((folder / ("R" + std::to_string(k) + ".erd")).string());
    if (!core::WriteERD(paths.back(), h)) std::abort();
  }
  return paths;
}

// A main window with the ten files registered through the profile list's command, all selected on
// the IRI page, and the shipped page options (all thirteen graphs).
struct Window {
  std::filesystem::path folder;
  std::unique_ptr<mainwindow::frmTop> top;

  Window(const std::filesystem::path& work, const std::vector<std::string>& files) : folder(work) {
    offscreenApplication();
    platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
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
    if (!profiles::AddProfileList(*top, kProfiles, files, false)) std::abort();
    top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
    for (int row = 0; row < kProfiles; ++row) top->page6->lstIRI->item(row)->setSelected(true);
    QCoreApplication::processEvents();
  }
  ~Window() {
    top.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void click() { pages::cmdGo_IRI_Click(*top); }
  void forgetResults() {
    for (int k = 1; k <= kProfiles; ++k) {
      core::typProfileAnalysis& a = top->loadedProject.Profiles[static_cast<size_t>(k)].Analysis;
      a.OctaveBands[1].Valid = false;
      a.IRI10m.Valid = false;
    }
  }
};

template <class Series>
size_t seriesBytes(const Series& s) {
  return s.Values.capacity() * sizeof(s.Values[0]);
}

template <class Array>
size_t arrayBytes(const Array& bands) {
  size_t bytes = 0;
  for (const auto& s : bands) bytes += seriesBytes(s);
  return bytes;
}

// The bytes of sample data a profile holds: its elevations and every series of its analysis record
// outside the repair study.
size_t bytesHeld(const core::typProfile& p) {
  const core::typProfileAnalysis& a = p.Analysis;
  size_t bytes = p.ERDHeader.Elevations.capacity() * sizeof(double);
  for (const core::typBandGain& g : a.BandGains) bytes += g.Gain.capacity();
  bytes += seriesBytes(a.Profile) + seriesBytes(a.Filter) + seriesBytes(a.FilterEx) + seriesBytes(a.PSD);
  bytes += arrayBytes(a.OctaveBands) + seriesBytes(a.LongWaveSum) + seriesBytes(a.ShortWaveSum);
  bytes += arrayBytes(a.BandReduction) + seriesBytes(a.BandReductionSum);
  const core::typResultGroup& r = a.IRIResponse;
  bytes += seriesBytes(r.ProfileResponse) + arrayBytes(r.Bands) + seriesBytes(r.LongWave) + seriesBytes(r.ShortWave);
  bytes += seriesBytes(a.IRI10m) + arrayBytes(a.IRI10mBands) + seriesBytes(a.IRI10mBandRSS);
  bytes += seriesBytes(a.IRI10mLongWave) + seriesBytes(a.IRI10mShortWave);
  bytes += seriesBytes(a.IRIFilter) + seriesBytes(a.SlopeWork);
  return bytes;
}

// Resident memory now, from /proc (kB).
long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The child: registers the files, presses the button once and prints
// "seconds peak_kB resident_kB bytes_held_per_profile page_faults cpu_seconds" (the CPU time of
// every thread: on a loaded machine it shows the work that the wall time hides).
int firstClickChild(const std::string& work, const std::string& files) {
  std::vector<std::string> paths{std::string()};
  for (int k = 1; k <= kProfiles; ++k)
    paths.push_back((std::filesystem::path(files) / ("R" + std::to_string(k) + ".erd")).string());
  Window w(work, paths);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  w.click();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  size_t held = 0;
  for (int k = 1; k <= kProfiles; ++k) held += bytesHeld(w.top->loadedProject.Profiles[static_cast<size_t>(k)]);
  if (!w.top->loadedProject.Profiles[1].Analysis.IRI10m.Valid) return 2;
  const auto cpuSeconds = [](const rusage& r) {
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  };
  std::printf("%.6f %ld %ld %zu %ld %.6f\n", seconds, after.ru_maxrss, residentKb(), held / kProfiles,
              after.ru_minflt - before.ru_minflt, cpuSeconds(after) - cpuSeconds(before));
  std::fflush(stdout);
  std::_Exit(0);  // the window's teardown is not part of the measurement
}

std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / ("iri_page_bench_" + std::to_string(::getpid()));
}

void BM_IriPageFirstClick(benchmark::State& state) {
  const std::filesystem::path files = benchFolder() / "files";
  writeProfiles(files);
  const std::string work = (benchFolder() / "child").string();
  double peak = 0, resident = 0, held = 0, faults = 0, cpu = 0;
  for (auto _ : state) {
    const std::string command =
        "/proc/" + std::to_string(::getpid()) + "/exe " + kChildFlag + " '" + work + "' '" + files.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) {
      state.SkipWithError("cannot start the child");
      break;
    }
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, child) != nullptr;
    const int status = ::pclose(child);
    double seconds = 0, cpuSeconds = 0;
    long peakKb = 0, residentKbAfter = 0, faultCount = 0;
    size_t heldBytes = 0;
    if (!got || status != 0 ||
        std::sscanf(line, "%lf %ld %ld %zu %ld %lf", &seconds, &peakKb, &residentKbAfter, &heldBytes, &faultCount,
                    &cpuSeconds) != 6) {
      state.SkipWithError("the child failed");
      break;
    }
    state.SetIterationTime(seconds);
    peak = std::max(peak, peakKb / 1024.0);
    resident = residentKbAfter / 1024.0;
    held = heldBytes / 1e6;
    faults = static_cast<double>(faultCount);
    cpu += cpuSeconds * 1e3 / static_cast<double>(state.max_iterations);
  }
  std::error_code ec;
  std::filesystem::remove_all(benchFolder(), ec);
  state.counters["peak_MB"] = peak;
  state.counters["resident_MB"] = resident;
  state.counters["held_MB_per_profile"] = held;
  state.counters["page_faults"] = faults;
  state.counters["cpu_ms"] = cpu;  // mean per click
}
BENCHMARK(BM_IriPageFirstClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

Window& window() {
  static const std::vector<std::string> files = writeProfiles(benchFolder() / "files");
  static Window w(benchFolder() / "work", files);
  return w;
}

void BM_IriPageRepeatClick(benchmark::State& state) {
  Window& w = window();
  w.click();
  for (auto _ : state) {
    state.PauseTiming();
    w.forgetResults();
    state.ResumeTiming();
    w.click();
  }
  state.counters["profiles"] = kProfiles;
}
BENCHMARK(BM_IriPageRepeatClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_IriPageRedrawWarm(benchmark::State& state) {
  Window& w = window();
  w.click();  // computes what is stale
  for (auto _ : state) w.click();
  state.counters["profiles"] = kProfiles;
}
BENCHMARK(BM_IriPageRedrawWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return firstClickChild(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(benchFolder(), ec);
  return 0;
}
