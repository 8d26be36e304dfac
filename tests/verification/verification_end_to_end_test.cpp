// The accuracy-verification page as a user meets it: a public road profile and a copy of it
// measured 8 samples later and 0.9 times as rough, compared, exported and registered shifted back.
#include "application/install_routines.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "platform/text_file.h"
#include "profiles/profile_window_fixture.h"
#include "support/csv_fields.h"
#include "support/test_environment.h"
#include "verification/verification_page.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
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

}  // namespace
