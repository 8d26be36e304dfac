#include "pages/filter_registration.h"

#include "core/date_time.h"
#include "pages/analysis_window_fixture.h"
#include "pages/filter_driver.h"
#include "profiles/profile_choice_dialogs.h"
#include "support/file_size_limit.h"
#include "support/qt_test_helpers.h"

#include <QApplication>
#include <QTimer>

#include <regex>

namespace {

class FilterRegistration : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    pages::installFilterRegistration(*top);
  }
  mainwindow::FilterPage& page() { return *top->page2; }
  void choose(int kind, int mode, const char* L, const char* S) { chooseFilter(kind, mode, L, S); }
  // Answers the register dialog: the rows (0-based) chosen and OK, or Cancel when none are given.
  void whenChoiceAsked(std::vector<int> rows) {
    QTimer::singleShot(0, [rows] {
      auto* dialog = dynamic_cast<profiles::frmプロファイル登録*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (rows.empty()) return dialog->cmdCancel->click();
      dialog->lstFilter->clearSelection();
      for (int row : rows) dialog->lstFilter->item(row)->setSelected(true);
      dialog->cmdOK->click();
    });
  }
  std::vector<std::string> tempEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(core::gTempPath))
      names.push_back(entry.path().string());
    return names;
  }
};

TEST_F(FilterRegistration, NewNamesFollowTheProcessAndTheTemplate) {
  struct Case {
    int kind, mode;
    const char* settings;
    const char* name;  // the expected name; "@" stands for a 14-digit time stamp
  };
  const Case cases[] = {
      {0, 2, "", "P1_MABP1-11m_@"},
      {0, 0, "[FileExportName]\nFilter=\n", "P1_MAHP11m_@"},
      {1, 0, "[FileExportName]\nFilter=$(PROFILENAME)$_$(CUTOFF)$\n", "P1_FTHP11"},
      {1, 3, "[FileExportName]\nFilter=x$(cutoff)$_$(ProfileName)$\n", "xFTBC1-11_P1"},
      {2, 1, "[FileExportName]\nFilter=$(PROFILENAME)$_$(CUTOFF)$\n", "P1_IRI_@"},
      {3, 4, "[FileExportName]\nFilter=$(PROFILENAME)$_$(CUTOFF)$\n", "P1_Slope_@"},
      {3, 5, "", "P1_SLHC_@"},
  };
  addRoads(1, 400, 0.25);
  int count = 1;
  for (const Case& c : cases) {
    writeSettings(c.settings);
    choose(c.kind, c.mode, " 11 ", "1");
    whenChoiceAsked({0});
    pages::cmdProfile登録_Click(*top, 0);
    ASSERT_EQ(project().ProfileCount, ++count) << c.name << (messages.count() ? messages.last().text : "");
    const std::string registered = texts(top->page1->lstProfile).back();
    const std::string pattern = std::regex_replace(std::string(c.name), std::regex("@"), "[0-9]{14}");
    EXPECT_TRUE(std::regex_match(registered, std::regex(pattern))) << registered << " vs " << c.name;
    EXPECT_EQ(messages.count(), 0u) << c.name;
  }
}

TEST_F(FilterRegistration, EveryProfileIsRegisteredInProjectOrderFromItsFilterResult) {
  writeSettings("[FileExportName]\nFilter=$(PROFILENAME)$-F\n");
  addRoads(3, 400, 0.25);
  choose(0, 0, "5", "");
  core::typERDHeader& source = project().Profiles[2].ERDHeader;
  source.StartKP = 12.5;
  source.Lane = -1;
  source.KPDirection = 1;
  pages::cmdProfile登録_Click(*top, 1);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(texts(top->page1->lstProfile), (std::vector<std::string>{"P1", "P2", "P3", "P1-F", "P2-F", "P3-F"}));
  const core::typProfile& made = project().Profiles[5];
  const core::typProfileAnalysis& result = analysisOf(2);
  ASSERT_TRUE(result.Filter.Valid);
  ASSERT_EQ(made.ERDHeader.NumSamples, result.FilterCount);
  for (int i = 1; i <= result.FilterCount; ++i)
    ASSERT_NEAR(made.ERDHeader.Elevations[static_cast<size_t>(i)], result.Filter.Values[static_cast<size_t>(i)], 5e-7)
        << i;
  EXPECT_DOUBLE_EQ(made.ERDHeader.Step, 0.25);
  EXPECT_DOUBLE_EQ(made.ERDHeader.StartKP, 12.5);
  EXPECT_EQ(made.ERDHeader.Lane, -1);
  EXPECT_EQ(made.ERDHeader.KPDirection, 1);
  // Only the command's own files were made in Temp, and none is left.
  EXPECT_TRUE(tempEntries().empty());
}

// A result that cannot be written does not stop the others: they are registered, and the profile is
// named at the end with the system's reason. Here the disk takes no file as large as P2's result.
TEST_F(FilterRegistration, AResultThatCannotBeWrittenIsNamedAndTheOthersAreRegistered) {
  writeSettings("[FileExportName]\nFilter=$(PROFILENAME)$-F\n");
  ASSERT_TRUE(add({erdFile("P1", 0.25, road(400, 0.25)), erdFile("P2", 0.25, road(4000, 0.25)),
                   erdFile("P3", 0.25, road(400, 0.25))}));
  choose(0, 0, "5", "");
  messages.clear();
  {
    testing_support::FileSizeLimit disk(16384);
    pages::cmdProfile登録_Click(*top, 1);
  }
  EXPECT_EQ(texts(top->page1->lstProfile), (std::vector<std::string>{"P1", "P2", "P3", "P1-F", "P3-F"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  // The file was one of the command's own temporary folder, which the box does not name.
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを登録できませんでした。\n\nプロファイル名：P2\n"
            "ファイルを作成できませんでした。（Write error: File too large）");
  EXPECT_TRUE(tempEntries().empty());
}

TEST_F(FilterRegistration, ChosenProfilesGetTheTitleBaseWithTheirOwnTitle) {
  addRoads(3, 400, 0.25);
  const std::string bystander = core::gTempPath + "/P2_MAHP5m.ERD";
  testing_support::writeFile(bystander, "not ours");
  choose(0, 0, "5", "");
  select(page().lstFilter, {0});  // the current profile is P1
  page().txtTitle移動平均->setText(QStringLiteral(" T-P1 of P1 "));
  whenChoiceAsked({1, 2});
  pages::cmdProfile登録_Click(*top, 0);
  ASSERT_EQ(project().ProfileCount, 5);
  EXPECT_EQ(project().Profiles[4].ERDHeader.Title, "T-P2 of P2");
  EXPECT_EQ(project().Profiles[5].ERDHeader.Title, "T-P3 of P3");
  EXPECT_EQ(testing_support::readFile(bystander), "not ours");

  // With no current entry the base is taken as it is.
  top->EventStopLocal = true;
  page().lstFilter->setCurrentRow(-1);
  top->EventStopLocal = false;
  writeSettings("[FileExportName]\nFilter=$(PROFILENAME)$-again\n");
  whenChoiceAsked({0});
  pages::cmdProfile登録_Click(*top, 0);
  ASSERT_EQ(project().ProfileCount, 6);
  EXPECT_EQ(project().Profiles[6].ERDHeader.Title, "T-P1 of P1");
}

TEST_F(FilterRegistration, TheDialogsSampleIsTheRegisteredNameWithTheChosenParts) {
  addRoads(1, 400, 0.25);
  choose(1, 2, "20", "5");  // Fourier band-pass 5 to 20 m
  struct Case {
    bool process, time;
    const char* name;  // "@" stands for a 14-digit time stamp
  };
  const Case cases[] = {{true, true, "P1_FTBP5-20m_@"}, {false, true, "P1_@"}, {true, false, "P1_FTBP5-20m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sample;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<profiles::frmプロファイル登録*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->lstFilter->item(0)->setSelected(true);
      if (dialog->chk登録種別[0]->isChecked() != c.process) dialog->chk登録種別[0]->click();
      if (dialog->chk登録種別[1]->isChecked() != c.time) dialog->chk登録種別[1]->click();
      sample = dialog->lblSample->text().toStdString();
      if (c.process && c.time) testing_support::saveScreenshot(dialog, "filter_register_dialog.png");
      dialog->cmdOK->click();
      if (dialog->isVisible()) dialog->cmdCancel->click();  // a refused choice must not hang the test
    });
    pages::cmdProfile登録_Click(*top, 0);
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const std::string registered = texts(top->page1->lstProfile).back();
    const std::regex pattern(std::regex_replace(std::string(c.name), std::regex("@"), "[0-9]{14}"));
    EXPECT_TRUE(std::regex_match(sample, pattern)) << sample;
    EXPECT_TRUE(std::regex_match(registered, pattern)) << registered;
    // The time stamps are taken a moment apart; the rest is the same name.
    EXPECT_EQ(registered.substr(0, registered.size() - (c.time ? 14 : 0)),
              sample.substr(0, sample.size() - (c.time ? 14 : 0)));
  }
}

// With the roads beside a 10 m run and profiles of 1 to 3 samples, the results the filter can make
// are registered and each chosen profile it cannot take is named at the end with the length it needs.
TEST_F(FilterRegistration, ChosenProfilesTooShortForTheFilterAreNamedAndTheOthersRegistered) {
  using namespace testing_support;
  addShortProfileSet();
  top->show();
  top->setCurrentPage(2);
  const auto tooShort = [](const std::string& name, const char* need, const char* length) {
    return "\n\nプロファイル名：" + name + "\n短すぎるため、フィルター処理できません。\nフィルター処理には " + need +
           " m 以上の長さが必要です（このプロファイルは " + length + " m）。";
  };
  const auto press = [](QPushButton* button) {
    ASSERT_TRUE(button->isEnabled());
    button->click();
  };
  const std::string heading = "次のプロファイルからはプロファイルを登録できませんでした。";

  // The page's defaults, a moving-average high-pass of 50 m: only the roads are long enough.
  page().txtBandFilter[0]->setText(QStringLiteral("50"));
  page().lstFilter->setCurrentRow(kRoad1);
  press(top->cmdProfile登録[1]);
  ASSERT_EQ(project().ProfileCount, 8);
  const std::vector<std::string> names = texts(top->page1->lstProfile);
  EXPECT_TRUE(std::regex_match(names[6], std::regex("road1_MAHP50m_[0-9]{14}"))) << names[6];
  EXPECT_TRUE(std::regex_match(names[7], std::regex("road2_MAHP50m_[0-9]{14}"))) << names[7];
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, heading + tooShort("ten", "25", "10") + tooShort("one", "25", "0") +
                                      tooShort("two", "25", "0.25") + tooShort("three", "25", "0.5"));

  // The IRI kind takes every profile but the one of a single sample.
  messages.clear();
  page().optフィルター計算種別[2]->click();
  page().lstFilter->setCurrentRow(kRoad2);
  int before = project().ProfileCount;
  whenChoiceAsked({kOne, kTwo});
  press(top->cmdProfile登録[0]);
  ASSERT_EQ(project().ProfileCount, before + 1);
  EXPECT_EQ(project().Profiles[static_cast<size_t>(before) + 1].ERDHeader.NumSamples, analysisOf(kTwo + 1).FilterCount);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, heading + tooShort("one", "0.25", "0"));

  // The Fourier kind, in one pass and converging, needs a transform whose longest wavelength reaches
  // the cut-off deciding the mean: 16 m for the high-pass of 50 m and the band-pass of 10 to 50 m,
  // 4 m for the low-pass of 10 m. The 10 m run takes the low-pass alone.
  struct Case {
    int mode;
    std::vector<int> registered;
    std::string named;
  };
  const std::string longCutoff =
      tooShort("ten", "16", "10") + tooShort("two", "16", "0.25") + tooShort("three", "16", "0.5");
  const Case cases[] = {
      {0, {kRoad1}, longCutoff},
      {1, {kRoad1, kTen}, tooShort("two", "4", "0.25") + tooShort("three", "4", "0.5")},
      {2, {kRoad1}, longCutoff},
  };
  // Each registration a second later, so that the names of the two modes' results differ.
  struct Clock {
    int second = 0;
    Clock() {
      core::setClockOverride([this] { return core::LocalDateTime{2024, 1, 1, 9, 30, second}; });
    }
    ~Clock() { core::setClockOverride({}); }
  } clock;
  page().optフィルター計算種別[1]->click();
  page().txtBandFilter[1]->setText(QStringLiteral("10"));
  for (const bool converging : {false, true}) {
    if (page().chk_FFT収束演算->isChecked() != converging) page().chk_FFT収束演算->click();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << (converging ? " converging" : ""));
      messages.clear();
      page().optFilter[c.mode]->click();
      page().lstFilter->setCurrentRow(page().lstFilter->currentRow() == kRoad1 ? kRoad2 : kRoad1);
      ASSERT_EQ(messages.count(), 0u) << messages.last().text;
      before = project().ProfileCount;
      ++clock.second;
      whenChoiceAsked({kRoad1, kTen, kTwo, kThree});
      press(top->cmdProfile登録[0]);
      ASSERT_EQ(project().ProfileCount, before + static_cast<int>(c.registered.size()));
      for (size_t i = 0; i < c.registered.size(); ++i) {
        const core::typProfile& added = project().Profiles[static_cast<size_t>(before) + 1 + i];
        EXPECT_EQ(added.ERDHeader.NumSamples, analysisOf(c.registered[i] + 1).FilterCount);
        EXPECT_NEAR(added.ERDHeader.Elevations[1], analysisOf(c.registered[i] + 1).Filter.Values[1], 5e-7);
      }
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, heading + c.named);
    }
  }
  EXPECT_TRUE(tempEntries().empty());
}

TEST_F(FilterRegistration, CommandsThatCannotProceedRegisterNothing) {
  addRoads(2, 40, 0.25);
  choose(0, 0, "5", "");

  // Cancel in the dialog: nothing is computed.
  whenChoiceAsked({});
  pages::cmdProfile登録_Click(*top, 0);
  EXPECT_FALSE(analysisOf(1).Filter.Valid);
  EXPECT_EQ(project().ProfileCount, 2);

  // A window longer than the profile: the filter's failure is shown once and nothing is registered.
  choose(0, 0, "100", "");
  pages::cmdProfile登録_Click(*top, 1);
  EXPECT_GE(messages.count(), 1u);
  EXPECT_EQ(project().ProfileCount, 2);
  expectIdle();
  messages.clear();

  // A template that makes a path is refused before anything is written.
  choose(0, 0, "5", "");
  writeSettings("[FileExportName]\nFilter=../$(PROFILENAME)$\n");
  pages::cmdProfile登録_Click(*top, 1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("../P1"), std::string::npos);
  EXPECT_EQ(project().ProfileCount, 2);
  EXPECT_TRUE(tempEntries().empty());
  messages.clear();

  // More profiles than one choice holds: the register dialog's warning, nothing computed.
  writeSettings("");
  for (int i = 0; i < 49; ++i) top->page1->lstProfile->addItem(QStringLiteral("X"));
  analysisOf(1).Filter.Valid = false;
  pages::cmdProfile登録_Click(*top, 1);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "同時に登録できるプロファイル数は５０個までです。\n\n調整してください。");
  EXPECT_FALSE(analysisOf(1).Filter.Valid);
  EXPECT_EQ(project().ProfileCount, 2);
}

}  // namespace
