#pragma once
// The main window with the computation drivers and the result pages installed, a settings
// file of the test's choosing, the reference quarter car, and small profiles written as ERD files.
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "mainwindow/progress_panel.h"
#include "pages/analysis_conditions.h"
#include "pages/band_reduction_page.h"
#include "pages/driver_handlers.h"
#include "pages/filter_page.h"
#include "pages/iri_evaluation_value.h"
#include "pages/iri_page.h"
#include "pages/octave_page.h"
#include "pages/page_lists.h"
#include "pages/psd_page.h"
#include "platform/cp932.h"
#include "profiles/profile_window_fixture.h"
#include "support/test_environment.h"
#include "support/test_folders.h"

#include <QTabWidget>

#include <cmath>
#include <functional>
#include <sstream>

class AnalysisWindowTest : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    std::filesystem::create_directories(core::gAppPath);
    core::gDebugPath = core::gUserLocalPath + "/Debug";
    std::filesystem::create_directories(core::gDebugPath);
    core::gMyPicturesPath = work.path() + "/pictures";
    std::filesystem::create_directories(core::gMyPicturesPath + "/Veltrane");
    core::gGeneral = core::typGeneral{};
    core::g計算条件 = core::typCalcCond{};
    core::g計算条件.IRI.Speed = 80;
    core::g計算条件.IRI.KsMs = 63.3;
    core::g計算条件.IRI.CsMs = 6.0;
    core::g計算条件.IRI.MuMs = 0.15;
    core::g計算条件.IRI.KtMs = 653;
    core::g計算条件.IRI.InitFilter = 11;
    pages::g解析前回条件 = {};
    pages::installDriverHandlers(*top);
    pages::installOctavePage(*top);
    pages::installIriPage(*top);
    pages::installIriEvaluationBoxes(*top);
    pages::installFilterPage(*top);
    pages::installPsdPage(*top);
    pages::installBandReductionPage(*top);
    pages::installPageLists(*top);
    writeSettings("");
    messages.clear();
  }

  // The pages' frames are globals: none outlives its test.
  void TearDown() override {
    graph::gFrameOct = {};
    graph::gFrameIRI = {};
    graph::gFrameBand = {};
    graph::gFrameFilter = {};
    graph::gMarkerCount = 0;
    ProfileWindowTest::TearDown();
  }

  // The settings file "KORVELPREC.ini" with the given lines (UTF-8 here, CP932 on disk).
  void writeSettings(const std::string& text) {
    testing_support::writeFile(core::settingsFilePath(), *platform::tryToCp932(text));
  }

  // The settings files the program ships, in place of the test's own.
  void useShippedSettings() {
    for (const char* name : {"KORVELPREC.ini", "Default.ini"})
      std::filesystem::copy_file(std::filesystem::path(RESOURCES_DIR) / name,
                                 std::filesystem::path(core::gAppPath) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    core::ReadGeneral();
  }

  // A one-channel ERD file of the elevations (mm) at the step (m); returns its path.
  std::string erdFile(const std::string& name, double step, const std::vector<double>& elevations,
                      double startKp = core::kUnset, int kpDirection = 0) {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.StorageCode = 5;
    h.Step = step;
    h.Title = name;
    h.ShortName[1] = "Elev";
    h.StartKP = startKp;
    h.KPDirection = kpDirection;
    h.Elevations = {0.0};
    h.Elevations.insert(h.Elevations.end(), elevations.begin(), elevations.end());
    h.NumSamples = static_cast<int>(elevations.size());
    const std::string path = files.file(name + ".erd");
    EXPECT_TRUE(core::WriteERD(path, h));
    return path;
  }

  // A rough road: waves of 60, 17, 5 and 1.3 m with an uneven texture, in mm.
  static std::vector<double> road(int n, double step, double phase = 0.0) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double x = i * step;
      v[static_cast<size_t>(i)] = 8 * std::sin(x / 60 * 6.283 + phase) + 3 * std::sin(x / 17 * 6.283) +
                                  1.2 * std::sin(x / 5 * 6.283 + phase) + 0.4 * std::sin(x / 1.3 * 6.283) +
                                  0.3 * std::sin(i * i * 0.37);
    }
    return v;
  }

  // Registers profiles named "P1", "P2", ... of n samples at the step.
  void addRoads(int count, int n, double step) {
    std::vector<std::string> paths;
    for (int k = 1; k <= count; ++k) paths.push_back(erdFile("P" + std::to_string(k), step, road(n, step, k * 0.7)));
    ASSERT_TRUE(add(paths));
    messages.clear();
  }

  // The public sample ERD file keeps two wheel paths of 25,544 samples (feet) on each line: each
  // path written as a one-channel file of its own, left first.
  std::vector<std::string> publicWheelPaths() {
    std::istringstream in(testing_support::readFile(testing_support::fixture("erd/basic.erd")));
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line) && line.rfind("END", 0) != 0) header.push_back(line.substr(0, line.find('\r')));
    std::string left, right;
    for (double l, r; in >> l >> r;) {
      left += core::FormatNumber(l, "0.000000") + "\r\n";
      right += core::FormatNumber(r, "0.000000") + "\r\n";
    }
    auto oneChannel = [&](const std::string& name, const std::string& data) {
      std::string text = "ERDFILEV2.00\r\n      1,  25544,  25544,      1,      5,      0.2069167,     -1,\r\n";
      for (size_t i = 2; i < header.size(); ++i) {
        if (header[i].rfind("SHORTNAM", 0) == 0)
          text += "SHORTNAMElev.\r\n";
        else if (header[i].rfind("UNITSNAM", 0) == 0)
          text += "UNITSNAMft\r\n";
        else if (header[i].rfind("IRI", 0) != 0)
          text += header[i] + "\r\n";
      }
      return testing_support::writeFile(files.file(name + ".erd"), text + "END\r\n" + data);
    };
    return {oneChannel("left", left), oneChannel("right", right)};
  }

  // Selects the rows (0-based) of a page list while the window ignores events, as the window does
  // when it fills its lists.
  void select(QListWidget* list, std::initializer_list<int> rows) {
    top->EventStopLocal = true;
    list->clearSelection();
    for (int row : rows) {
      list->item(row)->setSelected(true);
      list->setCurrentRow(row, QItemSelectionModel::Select);
    }
    top->EventStopLocal = false;
  }

  // Selects the rows (0-based) of a page list as a user does, the list's own handler seeing each
  // change.
  void choose(QListWidget* list, const std::vector<int>& rows) {
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }

  // Presses a button, which the user finds enabled.
  void press(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  // The Filter page's kind, mode and cut-off texts (long, short); slope cut value 3.
  void chooseFilter(int kind, int mode, const char* L, const char* S) {
    mainwindow::FilterPage& page = *top->page2;
    page.optフィルター計算種別[kind]->setChecked(true);
    page.optFilter[mode]->setChecked(true);
    page.txtBandFilter[0]->setText(QString::fromUtf8(L));
    page.txtBandFilter[1]->setText(QString::fromUtf8(S));
    page.txtBandFilter[2]->setText(QStringLiteral("3"));
  }

  core::typProfileAnalysis& analysisOf(int k) { return project().Profiles[static_cast<size_t>(k)].Analysis; }

  // Lays the window out at a fixed size, as the pages' tests expect, with the screen as target.
  void layOut() {
    graph::gPrintMode = 0;
    top->setWindowState(Qt::WindowNoState);
    top->resize(1400, 900);
    top->timResize_Timer();
  }

  // The progress panel is closed and the pages can be switched again.
  void expectIdle() {
    EXPECT_FALSE(top->progress.shown());
    EXPECT_TRUE(mainwindow::enabledFlag(top->SSTab1));
  }
};
