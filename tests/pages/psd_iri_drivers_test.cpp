#include "pages/psd_iri_drivers.h"

#include "analysis/psd.h"
#include "pages/analysis_window_fixture.h"
#include "pages/iri_evaluation_value.h"
#include "support/test_folders.h"

namespace {

class PsdIriDrivers : public AnalysisWindowTest {
 protected:
  QListWidget* psdList() { return top->page5->lstPSD; }
  QListWidget* iriList() { return top->page6->lstIRI; }
  void length(const char* text) { top->page6->txt_IRI評価値->setText(QString::fromUtf8(text)); }
};

TEST_F(PsdIriDrivers, PsdOfTheSelectionUsesThePagesWindowAndPadding) {
  ASSERT_TRUE(add({erdFile("long", 0.25, road(1000, 0.25)), erdFile("short", 0.1, {1.0, 4.0, 2.0})}));
  select(psdList(), {0, 1});
  struct Case {
    int windowOption, paddingOption;
    int window, padding;  // the codes handed to the routine
  };
  for (const Case& c : {Case{1, 1, 1, 0}, Case{0, 0, 0, 1}, Case{2, 0, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.windowOption << " " << c.paddingOption);
    top->page5->optPsdWindow[c.windowOption]->setChecked(true);
    top->page5->optPsd不足処理[c.paddingOption]->setChecked(true);
    ASSERT_TRUE(pages::Cal_PSD(*top, psdList()));
    for (int k : {1, 2}) {
      const core::typERDHeader& h = project().Profiles[k].ERDHeader;
      std::vector<double> expected;
      analysis::Cal_PSD_単体処理(h.NumSamples, h.Elevations, h.Step, c.window, c.padding, expected);
      EXPECT_EQ(analysisOf(k).PSD.Values, expected) << k;
    }
    EXPECT_EQ(analysisOf(1).PSD.Values.size(), 1025u);  // 1000 samples over 1024 lines
    EXPECT_EQ(analysisOf(2).PSD.Values.size(), 5u);     // 3 samples over 4
  }
  expectIdle();
}

TEST_F(PsdIriDrivers, PsdListClickSetsTheRatioOptionComputesAndRedraws) {
  addRoads(2, 64, 0.25);
  int drawn = 0;
  top->routines.Redraw_PSD = [&] { ++drawn; };
  QCheckBox* ratio = top->page5->chkPSD比;
  ratio->setChecked(true);
  select(psdList(), {0, 1});
  pages::lstPSD_Click(*top);
  EXPECT_TRUE(mainwindow::enabledFlag(ratio));
  EXPECT_EQ(drawn, 1);
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[3]));

  select(psdList(), {1});
  pages::lstPSD_Click(*top);
  EXPECT_FALSE(mainwindow::enabledFlag(ratio));
  EXPECT_TRUE(ratio->isChecked());

  // An empty selection computes nothing but still marks the project and redraws.
  select(psdList(), {});
  analysisOf(1).PSD.Values.clear();
  core::gModified = false;
  pages::lstPSD_Click(*top);
  EXPECT_TRUE(core::gModified);
  EXPECT_EQ(drawn, 3);
  EXPECT_TRUE(analysisOf(1).PSD.Values.empty());
}

TEST_F(PsdIriDrivers, EvaluationLengthIsBoundedByTheSelectedProfiles) {
  struct Profile {
    double step;
    int samples;
  };
  struct Case {
    std::vector<Profile> profiles;
    std::vector<int> selected;  // rows of lstIRI; none: every profile counts
    const char* text;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {{{0.25, 400}}, {}, "  ", "IRIの評価値が指定されていません。"},
      {{{0.25, 400}}, {}, "abc", "IRIの評価値は数値で指定して下さい。"},
      {{{0.01, 3000}, {0.05, 3000}}, {}, "0.01", "IRIの評価値は 0.05 以上で指定して下さい。"},
      {{{0.01, 3000}, {0.05, 3000}}, {}, " 0.05 ", nullptr},
      // The longest length that leaves one continuous value: (samples − base − 1) × step, the
      // base being the quarter car's 0.25 m in samples (5 at 0.05 m, 25 at 0.01 m, 3 at 0.1 m).
      {{{0.05, 2001}}, {}, "99.75", nullptr},
      {{{0.05, 2001}}, {}, "100", "IRIの評価値は 99.75 以下で指定して下さい。"},  // the whole profile
      // The shortest profile bounds the length, whatever the order of the profiles.
      {{{0.01, 1001}, {0.05, 1001}}, {}, "9.75", nullptr},
      {{{0.01, 1001}, {0.05, 1001}}, {}, "10", "IRIの評価値は 9.75 以下で指定して下さい。"},
      {{{0.05, 1001}, {0.01, 1001}}, {}, "10", "IRIの評価値は 9.75 以下で指定して下さい。"},
      // Only the selected profiles count: the short one is not used.
      {{{0.01, 1001}, {0.05, 1001}}, {1}, "49.75", nullptr},
      {{{0.01, 1001}, {0.05, 1001}}, {1}, "50", "IRIの評価値は 49.75 以下で指定して下さい。"},
      {{{0.05, 1001}, {0.01, 101}}, {1}, "0.04", nullptr},
      {{{0.05, 1001}, {0.01, 101}}, {1}, "1", "IRIの評価値は 0.75 以下で指定して下さい。"},
      {{{0.1, 100}}, {}, "9.6", nullptr},
      {{{0.1, 100}}, {}, "9.9", "IRIの評価値は 9.6 以下で指定して下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    core::typProject& p = project();
    p.ProfileCount = static_cast<int>(c.profiles.size());
    p.Profiles.assign(c.profiles.size() + 1, {});
    QListWidget* list = top->page6->lstIRI;
    top->EventStopLocal = true;
    list->clear();
    for (size_t k = 0; k < c.profiles.size(); ++k) {
      p.Profiles[k + 1].ERDHeader.Step = c.profiles[k].step;
      p.Profiles[k + 1].ERDHeader.NumSamples = c.profiles[k].samples;
      list->addItem(QString::number(k + 1));
    }
    top->EventStopLocal = false;
    select(list, {});
    for (int row : c.selected) list->item(row)->setSelected(true);
    length(c.text);
    messages.clear();
    double value = -1;
    EXPECT_EQ(pages::chkDat_IRI評価値(*top, 1, value), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(value, -1);
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.message);
      EXPECT_EQ(messages.last().title, "警告");
      EXPECT_EQ(top->page6->txt_IRI評価値->selectedText(), top->page6->txt_IRI評価値->text());
    } else {
      EXPECT_EQ(value, core::uCDbl(c.text));
      EXPECT_EQ(messages.count(), 0u);
    }
  }
}

TEST_F(PsdIriDrivers, IriIsRecomputedForAProfileComputedAtAnotherLength) {
  addRoads(3, 400, 0.25);
  select(iriList(), {0});
  length("10");
  ASSERT_TRUE(pages::Cal_IRI(*top, iriList()));
  select(iriList(), {1});
  length("20");
  ASSERT_TRUE(pages::Cal_IRI(*top, iriList()));
  EXPECT_EQ(analysisOf(1).IRIEvalLength, 10);
  EXPECT_EQ(analysisOf(2).IRIEvalLength, 20);
  EXPECT_EQ(analysisOf(2).IRI10mCount, 399 - 80);  // 399 responses, windows of 20 m / 0.25 m
  EXPECT_EQ(analysisOf(2).IRI10mBands[9].Values.size(), 320u);

  analysisOf(1).IRI10m.Values[1] = 12345;
  analysisOf(2).IRI10m.Values[1] = 12345;
  select(iriList(), {0, 1});
  ASSERT_TRUE(pages::Cal_IRI(*top, iriList()));
  EXPECT_NE(analysisOf(1).IRI10m.Values[1], 12345);  // computed at 10 m before: recomputed
  EXPECT_EQ(analysisOf(1).IRIEvalLength, 20);
  EXPECT_EQ(analysisOf(2).IRI10m.Values[1], 12345);  // already at 20 m: kept
  EXPECT_EQ(pages::g解析前回条件.IRI評価値, 20);
  EXPECT_EQ(core::g計算条件.IRI.EvalLength, 20);
  EXPECT_FALSE(analysisOf(3).IRI10m.Valid);

  // A new octave split of a profile makes its IRI stale.
  analysisOf(2).OctaveBands[1].Valid = false;
  ASSERT_TRUE(pages::Cal_IRI(*top, iriList()));
  EXPECT_NE(analysisOf(2).IRI10m.Values[1], 12345);

  // A refused length changes nothing: no split, no IRI, the lengths as they were.
  select(iriList(), {2});
  length("abc");
  messages.clear();
  EXPECT_FALSE(pages::Cal_IRI(*top, iriList()));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_FALSE(analysisOf(3).OctaveBands[1].Valid);
  EXPECT_FALSE(analysisOf(3).IRI10m.Valid);
  EXPECT_EQ(core::g計算条件.IRI.EvalLength, 20);
  EXPECT_EQ(pages::g解析前回条件.IRI評価値, 20);
  expectIdle();
}

// A length beyond a chosen profile computes the others and names it, with its length and the
// length it needs, at the end; a length beyond every chosen profile computes nothing.
TEST_F(PsdIriDrivers, ALengthBeyondAProfileComputesTheOthersAndNamesIt) {
  ASSERT_TRUE(add({erdFile("short", 0.05, road(300, 0.05)), erdFile("long", 0.5, road(200, 0.5))}));
  select(iriList(), {0, 1});
  length("50");  // the short profile leaves one value up to (300 - 5 - 1) x 0.05 = 14.7 m
  EXPECT_TRUE(pages::Cal_IRI(*top, iriList()));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルは計算できませんでした。\n\nプロファイル名：short\n短すぎるため、IRIを計算できません。\n"
            "IRIの計算には 50.25 m 以上の長さが必要です（このプロファイルは 14.95 m）。");
  EXPECT_EQ(analysisOf(2).IRI10mCount, 199 - 100);
  EXPECT_EQ(analysisOf(1).IRI10mCount, 0);

  messages.clear();
  length("100");
  EXPECT_FALSE(pages::Cal_IRI(*top, iriList()));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "IRIの評価値は 99 以下で指定して下さい。");
  EXPECT_EQ(analysisOf(2).IRIEvalLength, 50);
}

// The public sample ERD file states the IRI its maker computed for its two wheel paths (183 and
// 163 in/mi); each path registered as a profile of its own gets that IRI.
TEST_F(PsdIriDrivers, PublicProfileGetsTheIriItsMakerStates) {
  ASSERT_TRUE(add(publicWheelPaths()));
  select(iriList(), {0, 1});
  length("10");
  ASSERT_TRUE(pages::Cal_IRI(*top, iriList()));
  const double inchesPerMile = 1.609344 / 0.0254;  // per mm/m
  EXPECT_NEAR(analysisOf(1).IRIWhole * inchesPerMile, 183.0, 0.5);
  EXPECT_NEAR(analysisOf(2).IRIWhole * inchesPerMile, 163.0, 0.5);
}

}  // namespace
