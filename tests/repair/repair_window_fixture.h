#pragma once
// A main window opened as at start-up, with the repair-study parameter boxes filled, the reference
// quarter car as the repair-study IRI parameters, and helpers that add profiles to the loaded
// project and its repair-study page lists. The window records every progress value it shows.
#include "analysis/iri_test_support.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/project_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "mainwindow/repair_conditions.h"
#include "repair_test_support.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QWidget>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class RecordingTop : public mainwindow::frmTop {
 public:
  void subProgressValue(double percent) override {
    progressValues.push_back(percent);
    frmTop::subProgressValue(percent);
  }
  std::vector<double> progressValues;
};

// A stand-in for the repair-plan window: a widget with a recorded progress panel.
class PlanWindow : public QWidget, public mainwindow::ProgressHost {
 public:
  void subProgressStart(const std::string&, const std::string&) override {}
  void subProgressValue(double percent) override { values.push_back(percent); }
  void subProgressExit() override { ++exits; }
  void setProgressLine(int line, const std::string& text) override { lines[line] = text; }
  std::vector<double> values;
  int exits = 0;
  std::string lines[2];
};

class RepairWindowTest : public ::testing::Test {
 protected:
  static constexpr double kPitch = 0.25;
  static constexpr int kPoints = 401;  // 100 m

  void SetUp() override {
    core::gUserLocalPath = work.path() + "/Veltrane";
    core::gTempPath = core::gUserLocalPath + "/Temp";
    std::filesystem::create_directories(core::gTempPath);
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::gModified = false;
    core::gCurProfile = -1;
    top = std::make_unique<RecordingTop>();
    top->Form_Load();
    core::g計算条件.補修IRI = iri_test::referenceParams();
    setParameters("25.6", "3.2", "10");
    for (int i = 0; i < 9; ++i) top->page12->txt_短波長ライン[i]->setText(QString::number(i + 1) + ".00000");
    mainwindow::g補修形状前回条件 = currentConditions();
  }

  void setParameters(const char* longSide, const char* shortSide, const char* baseLength) {
    top->page10->txt_3波長分解波長[0]->setText(QString::fromUtf8(longSide));
    top->page10->txt_3波長分解波長[1]->setText(QString::fromUtf8(shortSide));
    top->page12->txt_IRI評価値_短波長->setText(QString::fromUtf8(baseLength));
  }

  // The conditions the boxes hold now, as the split run stores them.
  mainwindow::typRepairCond currentConditions() const {
    mainwindow::typRepairCond c;
    c.LongSide = top->page10->txt_3波長分解波長[0]->text().toDouble();
    c.ShortSide = top->page10->txt_3波長分解波長[1]->text().toDouble();
    c.IRIBaseLength = top->page12->txt_IRI評価値_短波長->text().toDouble();
    for (int i = 1; i <= 9; ++i) c.Texts[i] = top->page12->txt_短波長ライン[i - 1]->text().toStdString();
    return c;
  }

  core::typProject& project() { return top->loadedProject; }

  // Adds the profile as the next one of the project and of every repair-study page list; its number.
  int addProfile(core::typProfile profile) {
    core::typProject& p = project();
    if (p.Profiles.empty()) p.Profiles.resize(1);
    const QString name = QString::fromStdString(profile.FileName);
    p.Profiles.push_back(std::move(profile));
    p.ProfileCount = static_cast<int>(p.Profiles.size()) - 1;
    for (QListWidget* list : lists()) list->addItem(name);
    return p.ProfileCount;
  }

  // A road-like synthetic profile of kPoints points.
  int addRoadProfile(const std::string& name, unsigned seed = 1) {
    const std::vector<double> values = iri_test::roadProfile(kPoints, kPitch, seed);
    return addProfile(repair_test::loadedProfile(name, values, kPitch));
  }

  std::vector<QListWidget*> lists() const {
    return {top->page10->lst3波長分解, top->page11->lst中波長, top->page12->lst短波長, top->page13->lst理想形状};
  }

  static void select(QListWidget* list, std::initializer_list<int> profiles) {
    list->clearSelection();
    for (int k : profiles) list->item(k - 1)->setSelected(true);
  }

  bool panelShown() const { return top->progress.shown(); }

  testing_support::TempFolder work;
  testing_support::MessageRecorder messages;
  std::unique_ptr<RecordingTop> top;
};
