#pragma once
// A main window with one repair-study profile whose M-wave study is computed, a settings file that
// draws both plan graphs, and the repair-plan window opened on the profile's straightened M wave.
#include "core/app_globals.h"
#include "platform/ini_file.h"
#include "platform/qt/table_grid.h"
#include "planning/repair_plan_window.h"
#include "repair/m_wave_run.h"
#include "repair/repair_window_fixture.h"

#include <QDir>

#include <filesystem>
#include <memory>
#include <string>

class RepairPlanWindowTest : public RepairWindowTest {
 protected:
  void SetUp() override {
    RepairWindowTest::SetUp();
    savedAppPath_ = core::gAppPath;
    core::gAppPath = work.path() + "/app";
    std::filesystem::create_directories(core::gAppPath);
    setting("補修形状検討_M波_表示オプション", "厚さ変化_Graph02", "距離,厚さ変化,厚さ変化 (M'波－M波),0,0,0");
    setting("補修形状検討_M波_表示オプション", "厚さ変化_Graph03", "距離,IRI,IRI (評価長 $(評価値)$m),0,0,0");
    setting("補修計画", "距離近傍表示色", "0.05, 255, 0, 0");
  }
  void TearDown() override {
    window.reset();
    core::gAppPath = savedAppPath_;
    RepairWindowTest::TearDown();
  }

  static void setting(const std::string& section, const std::string& key, const std::string& value) {
    ASSERT_TRUE(platform::iniWrite(core::settingsFilePath(), section, key, value));
  }

  // Adds a profile, runs its M-wave study and selects it on the M-wave page; its number.
  int studiedProfile(core::typProfile profile) {
    const int k = addProfile(std::move(profile));
    select(top->page11->lst中波長, {k});
    EXPECT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));
    return k;
  }

  // The study target of the profile without adjustment: its straightened M wave.
  static core::typMWaveStudy plainTarget(const core::typProfile& p) {
    core::typMWaveStudy target;
    target.MDashSet = p.Analysis.RepairStudy.MDashSet;
    return target;
  }

  void open(const core::typMWaveStudy& target) {
    planning::g補修計画入力 = project();
    planning::g補修計画対象 = target;
    window = std::make_unique<planning::frm補修計画>(*top);
  }

  platform::TableGrid grid() const { return platform::TableGrid(window->ss調整波長[0]); }

  void saveScreenshot(QWidget* widget, const QString& name) {
    const QString dir = QString::fromLocal8Bit(qgetenv("TEST_OUTPUT_DIR"));
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(widget->grab().save(dir + "/" + name));
  }

  std::unique_ptr<planning::frm補修計画> window;

 private:
  std::string savedAppPath_;
};
