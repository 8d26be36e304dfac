#pragma once
// A main window opened as at start-up, a work root and program folder in a temporary folder (the
// settings file with the four screening graphs), a palette of three colours, and helpers that add
// screening records with their rows of the main profile list and open the screening window on them.
// The window records the progress values and messages it shows.
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/tool_inputs.h"
#include "planning/screening_window.h"
#include "platform/ini_file.h"
#include "profiles/profile_lists.h"
#include "screening_test_support.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class RecordingScreening : public planning::frmスクリーニング {
 public:
  using frmスクリーニング::frmスクリーニング;
  void subProgressValue(double percent) override {
    values.push_back(percent);
    frmスクリーニング::subProgressValue(percent);
  }
  void setProgressLine(int line, const std::string& text) override {
    if (line == 1) messages.push_back(text);
    frmスクリーニング::setProgressLine(line, text);
  }
  std::vector<double> values;
  std::vector<std::string> messages;
};

class ScreeningWindowTest : public ::testing::Test {
 protected:
  static constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

  void SetUp() override {
    core::gAppPath = work.file("app");
    core::gUserLocalPath = work.file("Veltrane");
    core::gTempPath = core::gUserLocalPath + "/Temp";
    core::gDebugPath = core::gUserLocalPath + "/Debug";
    for (const std::string& path : {core::gAppPath, core::gTempPath, core::gDebugPath})
      std::filesystem::create_directories(path);
    core::gPaletteCount1 = 3;
    core::gPalette1 = {0, kRed, kGreen, kBlue};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::gCurProfile = -1;
    top = std::make_unique<mainwindow::frmTop>();
    top->Form_Load();
    core::g計算条件.Screening3波長Long = 25.6;
    core::g計算条件.Screening3波長Short = 3.2;
    for (int k = 1; k <= 9; ++k) core::g計算条件.ScreeningBand.Value[k] = core::kUnset;
    mainwindow::gScreeningInput.assign(1, {});
    mainwindow::gScreeningCount = 0;
    writeGraphOptions({1, 2, 3, 4});
  }

  void TearDown() override {
    window.reset();
    mainwindow::gScreeningInput.clear();
    mainwindow::gScreeningCount = 0;
  }

  // The settings file with the display options of the given screening graphs only.
  void writeGraphOptions(std::initializer_list<int> graphs) {
    std::filesystem::remove(core::settingsFilePath());
    for (int g : graphs)
      platform::iniWrite(core::settingsFilePath(), "スクリーニング_表示オプション", "Graph0" + std::to_string(g),
                         "距離,高さ,グラフ" + std::to_string(g) + ",0,0,0");
  }

  // Adds a screening record and its row of the main window's profile list.
  mainwindow::typScreeningInput& addRecord(const std::string& name, const std::vector<double>& elevations,
                                           double pitch = screening_test::kPitch, double startKP = core::kUnset,
                                           int direction = 0) {
    mainwindow::gScreeningInput.push_back(screening_test::record(name + ".erd", elevations, pitch, startKP, direction));
    ++mainwindow::gScreeningCount;
    profiles::addListItem(top->page1->lstProfile, name, 0);
    return mainwindow::gScreeningInput.back();
  }

  // `count` records of the synthetic profile, each shifted a little.
  void addRecords(int count) {
    for (int i = 1; i <= count; ++i)
      addRecord("p" + std::to_string(i),
                screening_test::syntheticElevations(screening_test::kPoints, screening_test::kPitch, 0.7 * i));
  }

  RecordingScreening& open() {
    window = std::make_unique<RecordingScreening>(*top);
    return *window;
  }

  // Selects exactly the given rows of the window's file list (its click handler follows).
  void select(std::initializer_list<int> rows) {
    QListWidget* list = window->lst_ファイル名;
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }

  testing_support::TempFolder work;
  testing_support::MessageRecorder messages;
  std::unique_ptr<mainwindow::frmTop> top;
  std::unique_ptr<RecordingScreening> window;
};
