#pragma once
// The main window with every routine installed, in the repair-study mode, with the study's
// parameter boxes filled; helpers that add small road profiles, choose the display options of a
// page and tell which graph panes are shown.
#include "analysis/iri_test_support.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"
#include "platform/ini_file.h"
#include "profiles/profile_window_fixture.h"

#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace study_pages_test {

constexpr double kPitch = 0.25;
const char* const kThreeWave = "補修形状検討_3波分解_表示オプション";
const char* const kShortWave = "補修形状検討_S波_表示オプション";
const char* const kMiddleWave = "補修形状検討_M波_表示オプション";
const char* const kIdealShape = "補修形状検討_理想形状案_表示オプション";

class StudyPages : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    application::installAllRoutines(*top);
    std::filesystem::create_directories(core::gAppPath);
    core::g計算条件.補修IRI = iri_test::referenceParams();
    top->mnuBunseki_Click();  // the repair-study pages
    top->page10->txt_3波長分解波長[0]->setText(QStringLiteral("25.6"));
    top->page10->txt_3波長分解波長[1]->setText(QStringLiteral("3.2"));
    top->page12->txt_IRI評価値_短波長->setText(QStringLiteral("10"));
    for (int i = 0; i < 9; ++i) top->page12->txt_短波長ライン[i]->setText(i < 4 ? "" : QStringLiteral("0.1"));
    top->show();
    top->resize(1280, 860);
    top->timResize_Timer();
  }

  void addRoadProfiles(int count) {
    std::vector<std::string> paths;
    for (int k = 1; k <= count; ++k) paths.push_back(writeRoadProfile("road" + std::to_string(k), 401, k));
    ASSERT_TRUE(add(paths));
  }

  // A road profile of `samples` points at the pitch written as <title>.erd; its path.
  std::string writeRoadProfile(const std::string& title, int samples, int seed, double pitch = kPitch) {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.NumSamples = samples;
    h.StorageCode = 5;
    h.Step = pitch;
    h.Title = title;
    h.ShortName[1] = "Elev";
    h.StartKP = core::kUnset;
    h.RangeStart = h.RangeEnd = core::kUnset;
    h.Elevations = iri_test::roadProfile(samples, pitch, static_cast<unsigned>(seed));
    const std::string path = files.file(title + ".erd");
    EXPECT_TRUE(core::WriteERD(path, h));
    return path;
  }

  // Display options: only the given keys of the section are present.
  void options(const char* section, const std::vector<std::string>& keys) {
    const std::string file = core::gAppPath + "/KORVELPREC.ini";
    for (const std::string& key : platform::iniKeys(file, section)) platform::iniDeleteKey(file, section, key);
    for (const std::string& key : keys)
      ASSERT_TRUE(platform::iniWrite(file, section, key, "距離,高さ," + key + ",0,0,0"));
  }

  std::vector<int> shownPanes(const mainwindow::ControlArray<mainwindow::GraphPicture>& panes) const {
    std::vector<int> shown;
    for (int i : panes.indexes())
      if (panes[i]->isVisibleTo(panes[i]->parentWidget())) shown.push_back(i);
    return shown;
  }

  static void select(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows) list->item(r)->setSelected(true);
  }

  mainwindow::ThreeWavePage& three() { return *top->page10; }
  mainwindow::SWavePage& shortWave() { return *top->page12; }
  mainwindow::MWavePage& middle() { return *top->page11; }
  mainwindow::IdealShapePage& ideal() { return *top->page13; }
};

// The shipped settings, every routine installed and the public profile registered and shown.
class PublicProfileStudy : public ProfileWindowTest {
 protected:
  void openWithPublicProfile() {
    std::filesystem::create_directories(core::gAppPath);
    for (const char* name : {"KORVELPREC.ini", "Default.ini"}) {
      std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    application::installAllRoutines(*top);
    core::InitCalcCond();
    core::g計算条件.補修IRI = iri_test::referenceParams();
    top->set計算条件表示();
    ASSERT_TRUE(add({profileFile("profile_1.erd")}));
    top->show();
    top->resize(1280, 860);
    top->timResize_Timer();
  }
};

}  // namespace study_pages_test
