#pragma once
// The main window as at start-up in a temporary work root, offscreen, with ten synthetic 20 km
// runs registered through the profile list's own command routine: the page benchmarks' window.
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "mainwindow/main_window.h"
#include "profiles/profile_registration.h"

#include "bench_profiles.h"
#include "offscreen_application.h"

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kWindowProfiles = 10;

// A main window as at start-up with an empty project, in fresh work folders under `folder`.
inline std::unique_ptr<mainwindow::frmTop> freshMainWindow(const std::filesystem::path& folder) {
  offscreenApplication();
  useBenchWorkFolders(folder);
  core::gProjectData = core::typProject{};
  core::gProjectData.Profiles.resize(1);
  auto top = std::make_unique<mainwindow::frmTop>();
  top->Form_Load();
  return top;
}

class BenchWindow {
 public:
  // `install` connects the pages measured before the runs are registered.
  BenchWindow(const std::string& name, const std::function<void(mainwindow::frmTop&)>& install) {
    offscreenApplication();
    root_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    useBenchWorkFolders(root_);
    std::filesystem::create_directories(root_ / "files");
    std::filesystem::create_directories(root_ / "pictures/Veltrane");
    core::gMyPicturesPath = (root_ / "pictures").string();
    core::gPaletteCount1 = 3;
    core::gPalette1 = {0, 0x0000FF, 0x00A000, 0xFF0000};
    core::gPaletteCount2 = 2;
    core::gPalette2 = {0, 0x404040, 0x808080};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    top_ = std::make_unique<mainwindow::frmTop>();
    top_->Form_Load();
    install(*top_);
    top_->setWindowState(Qt::WindowNoState);
    top_->resize(1400, 900);
    top_->show();
    top_->timResize_Timer();

    std::vector<std::string> files{std::string()};
    for (int run = 1; run <= kWindowProfiles; ++run) {
      const std::string file = (root_ / "files" / ("run" + std::to_string(run) + ".erd")).string();
      if (!core::WriteERD(file, syntheticHeader(12.0, 2024u + static_cast<unsigned>(run)))) std::abort();
      files.push_back(file);
    }
    if (!profiles::AddProfileList(*top_, kWindowProfiles, files, false)) std::abort();
  }
  ~BenchWindow() {
    top_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  mainwindow::frmTop& top() { return *top_; }
  std::string pageFile() const { return (root_ / "pictures/Veltrane/Veltrane.svg").string(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<mainwindow::frmTop> top_;
};

}  // namespace bench
