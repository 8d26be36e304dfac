// links: profiles
// The memory a text import holds at its peak, per byte of the file imported, against registering
// an ERD file of the same samples: the same 2,000,000 elevations written one per line, as the ERD
// writer writes its data lines, in a text file imported through the wizard and in an ERD file
// added to the project. The heap is counted through this program's operator new, so the figures
// are the bytes held (capacity reserved included), not pages touched. Target: the text import's
// peak per input byte (counter "peak_per_input_byte") near the ERD registration's ("vs_erd" close
// to 1).
#include "bench_profiles.h"
#include "bench_window.h"
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/project_records.h"
#include "core/text_routines.h"
#include "heap_counter.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/text_file.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"
#include "profiles/text_import_wizard.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 2000000;

std::filesystem::path benchFolder() {
  return std::filesystem::temp_directory_path() / ("text_import_memory_bench_" + std::to_string(::getpid()));
}

struct Inputs {
  std::string erd, text;
  std::uint64_t erdBytes = 0, textBytes = 0;
};

// The samples as an ERD file and as a text file of one column, written once per process.
const Inputs& inputs() {
  static const Inputs files = [] {
    const std::filesystem::path folder = benchFolder() / "files";
    std::filesystem::create_directories(folder);
    core::typERDHeader header = bench::syntheticHeader();
    header.NumSamples = kSamples;
    header.Elevations.resize(kSamples + 1);
    for (int i = 1; i <= kSamples; ++i) header.Elevations[i] = 25.0 * std::sin(i * 0.001) + std::sin(i * 0.37);
    Inputs in;
    in.erd = (folder / "road.erd").string();
    in.text = (folder / "road.csv").string();
    if (!core::WriteERD(in.erd, header)) std::abort();
    std::string text;
    text.reserve(static_cast<size_t>(kSamples) * 16);
    for (int i = 1; i <= kSamples; ++i) text += core::FormatNumber(header.Elevations[i], "0.00000000") + " \r\n";
    if (!platform::writeWholeFileAtomic(in.text, text)) std::abort();
    in.erdBytes = std::filesystem::file_size(in.erd);
    in.textBytes = std::filesystem::file_size(in.text);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(benchFolder(), ec);
    });
    return in;
  }();
  return files;
}

// No long cut-off, so that any pitch passes the wizard's length check.
std::unique_ptr<mainwindow::frmTop> freshWindow() {
  std::unique_ptr<mainwindow::frmTop> top = bench::freshMainWindow(benchFolder() / "work");
  top->page2->txtBandFilter[0]->setText(QStringLiteral("0"));
  return top;
}

std::int64_t erdRegistrationPeak() {
  std::unique_ptr<mainwindow::frmTop> top = freshWindow();
  const std::vector<std::string> files{std::string(), inputs().erd};
  bool registered = false;
  const std::int64_t peak = bench::peakOf([&] { registered = profiles::AddProfileList(*top, 1, files, false); });
  if (!registered) std::abort();
  return peak;
}

std::int64_t textImportPeak() {
  std::unique_ptr<mainwindow::frmTop> top = freshWindow();
  profiles::gImportFile = inputs().text;
  QTimer::singleShot(0, [] {
    auto* wizard = qobject_cast<profiles::frmImport*>(QApplication::activeModalWidget());
    if (!wizard) std::abort();
    wizard->txt緒元[0]->setText(QStringLiteral("0.1"));
    wizard->cmdNext->click();
  });
  const std::int64_t peak = bench::peakOf([&] { profiles::timImport_Timer(*top); });
  if (mainwindow::gDialogCancel != 0 || profiles::loadedProject(*top).ProfileCount != 1) std::abort();
  return peak;
}

double erdPeakPerByte() {
  static const double perByte = static_cast<double>(erdRegistrationPeak()) / static_cast<double>(inputs().erdBytes);
  return perByte;
}

void BM_ErdRegistrationPeak(benchmark::State& state) {
  std::int64_t peak = 0;
  for (auto _ : state) peak = erdRegistrationPeak();
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_input_byte"] = static_cast<double>(peak) / static_cast<double>(inputs().erdBytes);
  state.counters["peak_per_sample"] = static_cast<double>(peak) / kSamples;
}
BENCHMARK(BM_ErdRegistrationPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TextImportPeak(benchmark::State& state) {
  std::int64_t peak = 0;
  for (auto _ : state) peak = textImportPeak();
  const double perByte = static_cast<double>(peak) / static_cast<double>(inputs().textBytes);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_input_byte"] = perByte;
  state.counters["peak_per_sample"] = static_cast<double>(peak) / kSamples;
  state.counters["vs_erd"] = perByte / erdPeakPerByte();
}
BENCHMARK(BM_TextImportPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
