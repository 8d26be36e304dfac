// The accuracy-verification page as a user meets it: a public road profile and a copy of it
// measured 8 samples later and 0.9 times as rough, compared, exported and registered shifted back.
#include "analysis/quarter_car_reference.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "platform/text_file.h"
#include "profiles/profile_window_fixture.h"
#include "support/csv_fields.h"
#include "support/test_environment.h"
#include "verification/verification_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

class VerificationEndToEnd : public ProfileWindowTest {};

TEST_F(VerificationEndToEnd, ComparesAPublicProfileWithAShiftedScaledCopy) {
  application::installAllRoutines(*top);
  core::g計算条件.IRI = core::gDefIRI;
  const std::string original = profileFile("profile_1.erd", "Run1.ERD");
  core::typERDHeader header;
  ASSERT_TRUE(core::ReadERD(original, header));
  // The second run starts 8 samples (2 m) earlier along the road at the same KP, so every feature
  // lies 8 samples further on in it.
  const int delay = 8;
  core::typERDHeader later = header;
  later.Title = "Run2";
  later.StartKP = header.StartKP = 12.0;
  for (int i = 1; i <= header.NumSamples; ++i) later.Elevations[i] = 0.9 * header.Elevations[std::max(1, i - delay)];
  ASSERT_TRUE(core::WriteERD(original, header));
  const std::string copy = files.file("Run2.ERD");
  ASSERT_TRUE(core::WriteERD(copy, later));
  ASSERT_TRUE(add({original, copy}));

  top->show();
  top->resize(1280, 800);
  top->timResize_Timer();
  top->setCurrentPage(14);
  mainwindow::VerificationPage& p = *top->page14;
  p.lst相互相関->item(0)->setSelected(true);
  p.lst相互相関->item(1)->setSelected(true);
  p.opt_相互相関[4]->click();   // "ずらし量"
  p.opt_相互相関[14]->click();  // "KP"
  p.chk相互相関_表示オプション[0]->setChecked(true);
  p.chk相互相関_表示オプション[1]->setChecked(true);
  messages.clear();
  p.cmdGO相互相関->click();
  ASSERT_EQ(messages.count(), 0u);
  platform::TableGrid grid(p.ss相互相関);
  EXPECT_EQ(grid.text(1, 2), "Run1");
  EXPECT_EQ(grid.text(4, 1), "Run2");
  EXPECT_EQ(grid.text(4, 2), "8");
  const verification::VerificationState& st = verification::verificationState(*top);
  EXPECT_GT(st.m相互相関結果.at(2, 1).Correlation.Value, 0.95);
  EXPECT_NEAR(st.m相互相関結果.at(2, 1).SDRatio, 0.9, 0.02);  // of the IRI-filter responses
  top->grab().save(QString::fromStdString(testing_support::testOutputDir() + "/verification_result_table.png"));

  // The six tables into a folder.
  const std::string folder = files.path() + "/csv";
  std::filesystem::create_directories(folder);
  messages.chooseFiles({folder + "/x.Dummy"});
  p.cmdSave相互相関->click();
  EXPECT_EQ(messages.last().title, "データ保存");
  int written = 0;
  std::string rates;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++written;
    const std::string text = platform::fromCp932(testing_support::readFile(entry.path().string()));
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    if (entry.path().filename().string().find("IRI誤差率") != std::string::npos)
      rates = testing_support::readFile(entry.path().string());
  }
  EXPECT_EQ(written, 6);
  // Run2 is Run1 at 0.9 times the height, moved by 2 m: the IRI scales with the height, and the
  // shift changes what the compared stretch holds by about a percent, so its IRI error rate against
  // Run1 is near -0.1, and it is (IRI2 - IRI1) / IRI1 of the IRI values the table lists (to their
  // five decimals).
  const std::vector<std::string> lines = platform::splitCp932Lines(rates);
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> head = testing_support::csvFields(lines[1]),
                                 run1 = testing_support::csvFields(lines[2]),
                                 run2 = testing_support::csvFields(lines[3]);
  const auto column = std::find(head.begin(), head.end(), "Run2");
  ASSERT_NE(column, head.end()) << lines[1];
  ASSERT_EQ(head[1], "IRI値") << lines[1];
  ASSERT_EQ(run1.front(), "Run1");
  ASSERT_EQ(run2.front(), "Run2");
  ASSERT_LT(static_cast<size_t>(column - head.begin()), run1.size()) << lines[2];
  const double rate = core::uCDbl(run1[static_cast<size_t>(column - head.begin())]);
  const double iri1 = core::uCDbl(run1[1]), iri2 = core::uCDbl(run2[1]);
  ASSERT_GT(iri1, 0.0) << lines[2];
  EXPECT_NEAR(rate, -0.1, 0.02) << lines[2];
  EXPECT_NEAR(rate, (iri2 - iri1) / iri1, 0.005) << lines[2] << "\n" << lines[3];

  // The copy shifted back by its lag lines up with the first run.
  p.cmd精度検証ずらし量登録->click();
  ASSERT_EQ(project().ProfileCount, 3);
  EXPECT_EQ(texts(p.lst相互相関).back(), "Run2-8P");
  EXPECT_NEAR(project().Profiles[3].ERDHeader.StartKP, 12.0 - 8 * 0.25 / 1000, 1e-12);
}

// A 500 m road of a 10 m and a 5 m wave, its phase chosen so that the quarter car finds it about
// 10 % rougher one way than the other, measured both ways: "F" with its KP falling from 1.5, "R"
// rising from 1.0. Each run's IRI is that of the quarter car driven its own way, as the IRI page
// shows it, whichever alignment the accuracy page compares them on. The expected values are the
// mean absolute steady-state responses of the car's transfer function; the start of the run,
// which the reference leaves out, moves them by well under 0.1 %.
TEST_F(VerificationEndToEnd, EachRunsIriIsThatOfTheIriPageWhateverTheAlignment) {
  using quarter_car_reference::sineResponse;
  application::installAllRoutines(*top);
  core::g計算条件.IRI = core::gDefIRI;
  const double pitch = 0.25;
  const int n = 2001;
  // F(x) = 5 sin(2 pi x / 10) + 2 sin(2 pi (x + 1.75) / 5), x along the run from its first sample.
  const std::vector<double> first = quarter_car_reference::sineProfile(n + 7, pitch, 5.0, 2.0);
  std::vector<double> falling = quarter_car_reference::sineProfile(n, pitch, 10.0, 5.0);
  for (int i = 0; i < n; ++i) falling[static_cast<size_t>(i)] += first[static_cast<size_t>(i) + 7];
  auto writeRun = [&](const std::string& name, const std::vector<double>& values, double startKP, int direction) {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.StorageCode = 5;
    h.Step = pitch;
    h.Title = name;
    h.StartKP = startKP;
    h.KPDirection = direction;
    h.Elevations = {0.0};
    h.Elevations.insert(h.Elevations.end(), values.begin(), values.end());
    h.NumSamples = n;
    const std::string path = files.file(name + ".ERD");
    EXPECT_TRUE(core::WriteERD(path, h));
    return path;
  };
  ASSERT_TRUE(add(
      {writeRun("R", std::vector<double>(falling.rbegin(), falling.rend()), 1.0, 0), writeRun("F", falling, 1.5, 1)}));
  // Over 500 m, a whole number of both waves, R(x) = F(500 - x) = -5 sin(2 pi x / 10) - 2 sin(2 pi (x - 1.75) / 5).
  double sumF = 0.0, sumR = 0.0;
  for (int i = 1; i < n; ++i) {
    sumF += std::fabs(sineResponse(i, pitch, 10.0, 5.0) + sineResponse(i + 7, pitch, 5.0, 2.0));
    sumR += std::fabs(sineResponse(i, pitch, 10.0, -5.0) + sineResponse(i - 7, pitch, 5.0, -2.0));
  }
  const double expected[] = {0.0, sumR / (n - 1), sumF / (n - 1)};
  ASSERT_GT(expected[1], 1.09 * expected[2]);

  // The IRI page's values.
  top->setCurrentPage(6);
  mainwindow::IriPage& iri = *top->page6;
  iri.txt_IRI評価値->setText("10");
  iri.lstIRI->item(0)->setSelected(true);
  iri.lstIRI->item(1)->setSelected(true);
  messages.clear();
  iri.cmdGo_IRI->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const std::string shown[] = {"", core::FormatNumber(project().Profiles[1].Analysis.IRIWhole, "0.00000"),
                               core::FormatNumber(project().Profiles[2].Analysis.IRIWhole, "0.00000")};
  for (int k : {1, 2}) EXPECT_NEAR(core::uCDbl(shown[k]), expected[k], 1e-3 * expected[k]) << k;

  // The accuracy page's IRI column, single table, under "KP" and under "先頭".
  top->setCurrentPage(14);
  mainwindow::VerificationPage& p = *top->page14;
  p.lst相互相関->item(0)->setSelected(true);
  p.lst相互相関->item(1)->setSelected(true);
  p.chk相互相関_表示オプション[0]->setChecked(true);
  p.opt_相互相関[9]->click();
  platform::TableGrid grid(p.ss相互相関);
  for (int alignment : {14, 12}) {
    SCOPED_TRACE(alignment == 14 ? "KP" : "先頭");
    p.opt_相互相関[alignment]->click();
    messages.clear();
    p.cmdGO相互相関->click();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    ASSERT_EQ(grid.text(2, 1), "IRI値");
    EXPECT_EQ(grid.text(1, 2), "R");
    EXPECT_EQ(grid.text(2, 2), shown[1]);
    EXPECT_EQ(grid.text(1, 3), "F");
    EXPECT_EQ(grid.text(2, 3), shown[2]);
  }
}

}  // namespace
