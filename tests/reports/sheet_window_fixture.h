#pragma once
// A main window with registered profiles whose analysis results are filled in by the test, for
// drawing the report sheets into page files (5000 pixels across the page, as the preview does).
#include "core/erd_file.h"
#include "core/print_option.h"
#include "core/text_routines.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "profiles/profile_window_fixture.h"
#include "report_page_files.h"
#include "verification/verification_fixtures.h"

#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <filesystem>

class SheetWindowTest : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gMyPicturesPath = pictures.path();
    std::filesystem::create_directories(pictures.path() + "/Veltrane");
    core::ClearPrintoption(core::gPrintOption);
    graph::gPrintMode = 0;
    graph::gMarkerCount = 0;
    graph::gMarkers.assign(1, graph::typMarker{});
    top->page9->picPrint->resize(5000, 100);
    for (int b = 0; b < 9; ++b) top->page4->txt_バンド別低減ライン[b]->clear();
    messages.clear();
  }
  void TearDown() override {
    core::ClearPrintoption(core::gPrintOption);
    graph::gPrintMode = 0;
  }

  // Registers a profile of n samples at the pitch and fills its results: the octave band b wave
  // a sine of amplitude b, its reduction result half of it, and a 10 m IRI rising from 1 to 2.
  void addProfile(const std::string& name, int n, double pitch, double startKP, bool computed = true) {
    std::vector<double> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values[static_cast<size_t>(i)] = 3 * std::sin(i * pitch / 7.0);
    core::typProfile profile = testing_support::makeProfile(values, pitch, startKP);
    profile.ERDHeader.RangeStart = profile.ERDHeader.RangeEnd = core::kUnset;
    const std::string path = files.file(name + ".ERD");
    ASSERT_TRUE(core::WriteERD(path, profile.ERDHeader));
    ASSERT_TRUE(add({path}, false));
    core::typProfile& p = project().Profiles.back();
    if (!computed) return;
    core::typProfileAnalysis& a = p.Analysis;
    a.Profile.MinValue = -3;
    a.Profile.MaxValue = 3;
    for (int b = 1; b <= 9; ++b) {
      core::typSeries& wave = a.OctaveBands[static_cast<size_t>(b)];
      core::typSeries& reduced = a.BandReduction[static_cast<size_t>(b)];
      wave.Values.assign(static_cast<size_t>(n) + 1, 0.0);
      reduced.Values.assign(static_cast<size_t>(n) + 1, 0.0);
      for (int k = 1; k <= n; ++k) {
        wave.Values[static_cast<size_t>(k)] = b * std::sin(k * pitch * b / 5.0);
        reduced.Values[static_cast<size_t>(k)] = wave.Values[static_cast<size_t>(k)] / 2;
      }
      wave.MinValue = -b;
      wave.MaxValue = b;
      reduced.MinValue = -b / 2.0;
      reduced.MaxValue = b / 2.0;
      reduced.Valid = true;
    }
    a.IRI10mCount = std::max(0, n - static_cast<int>(10 / pitch));
    a.IRI10m.Values.assign(static_cast<size_t>(a.IRI10mCount) + 1, 0.0);
    for (int j = 1; j <= a.IRI10mCount; ++j)
      a.IRI10m.Values[static_cast<size_t>(j)] = 1 + static_cast<double>(j) / a.IRI10mCount;
    a.IRI10m.MinValue = 1;
    a.IRI10m.MaxValue = 2;
  }

  void select(std::initializer_list<int> rows) {
    QListWidget* list = top->page4->lstバンド別低減;
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
  void setLine(int band, const char* text) { top->page4->txt_バンド別低減ライン[band - 1]->setText(QString::fromUtf8(text)); }

  std::string pageFile() const { return pictures.path() + "/Veltrane/Veltrane.svg"; }

  testing_support::TempFolder pictures;
};
