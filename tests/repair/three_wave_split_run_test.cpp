/*
 * Tests the three-wave split run of the repair study. It reads the long-side boundary, the
 * short-side boundary and the IRI base length from the window's boxes and checks them. It splits
 * each selected profile's working series into S, M and L waves, and when the boundaries change it
 * asks before releasing the study targets that depend on them. The SplitRun fixture reads the
 * parameters first and splits only when they pass. Results are checked on the shared project
 * profiles, on the global last-run conditions g補修形状前回条件 and on the recorded messages.
 */
#include "repair/three_wave_split_run.h"

#include "analysis/three_wavelength.h"
#include "repair/study_records.h"
#include "repair_window_fixture.h"

#include <QPushButton>

#include <cmath>
#include <vector>

namespace {

// Adds to the window fixture a split helper and a synthetic three-sine profile, so the waves can
// be checked against known wavelengths.
class SplitRun : public RepairWindowTest {
 protected:
  // Splits with the boxes' parameters and the given list's selection.
  bool split(QListWidget* list) {
    double longSide = 0, shortSide = 0, base = 0;
    std::array<std::string, 10> texts;
    // A failed read has already shown its warning, so the split is never attempted and the helper
    // returns false.
    if (!repair::getParam_補修形状検討_3波分解(*top, longSide, shortSide, base, texts)) return false;
    return repair::PubCal_補修形状検討_3波分解(*top, list, longSide, shortSide, base, texts, project());
  }

  // Elevations 1..n of 20 mm at 80 m, 5 mm at 12 m and 3 mm at 2 m: split at 25.6 m and 3.2 m, each
  // wave holds one of them.
  static std::vector<double> threeSines() {
    constexpr double kTwoPi = 2 * 3.14159265358979;
    // Profiles are indexed from 1, so slot 0 stays 0 and the vector holds kPoints + 1 values.
    std::vector<double> e(kPoints + 1, 0.0);
    for (int i = 1; i <= kPoints; ++i) {
      const double x = (i - 1) * kPitch;
      // With the default boundaries, 80 m lies above 25.6 m and goes to L, 12 m lies between 3.2 m
      // and 25.6 m and goes to M, and 2 m lies below 3.2 m and goes to S.
      e[i] = 20 * std::sin(kTwoPi * x / 80) + 5 * std::sin(kTwoPi * x / 12) + 3 * std::sin(kTwoPi * x / 2);
    }
    return e;
  }

  // The correlation of a wave with a sine of the wavelength over the middle half of the profile,
  // away from the ends where the split cannot tell the waves apart.
  static double correlationWith(const std::vector<double>& wave, double wavelength) {
    constexpr double kTwoPi = 2 * 3.14159265358979;
    double sxy = 0, sxx = 0, syy = 0;
    // Runs from point kPoints/4 to point 3*kPoints/4, so a quarter of the profile is skipped at
    // each end.
    for (int i = kPoints / 4; i <= 3 * kPoints / 4; ++i) {
      const double y = std::sin(kTwoPi * (i - 1) * kPitch / wavelength);
      sxy += wave[i] * y;
      sxx += wave[i] * wave[i];
      syy += y * y;
    }
    // Nothing is subtracted, so the value is the cosine between the wave and the sine: 1 for an
    // exact scaled copy. A wave of zeros gives 0/0, which is NaN and fails any EXPECT_GT.
    return sxy / std::sqrt(sxx * syy);
  }
};

bool readParameters(mainwindow::frmTop& top, double& longSide, double& shortSide, double& base,
                    std::array<std::string, 10>& texts) {
  return repair::getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts);
}

// Empty boxes first, then numbers, then each boundary above 0 (at 0 or below the long side would
// leave an M wave of zeros, the short side an S wave of zeros), the long side first.
TEST_F(SplitRun, ParametersAreCheckedEmptyFirstThenNumeric) {
  const struct {
    const char *longSide, *shortSide, *base;
    const char* message;
    int box;  // 0 long side, 1 short side, 2 base length
  } cases[] = {
      {" ", "abc", "10", "長波側境界値が指定されていません。", 0},
      {"x", "", "10", "短波側境界値が指定されていません。", 1},
      {"x", "3.2", "", "IRI算出基準長が指定されていません。", 2},
      {"x", "y", "z", "長波側境界値は数値で指定して下さい。", 0},
      {"25.6", "3,2", "10", "短波側境界値は数値で指定して下さい。", 1},
      {"25.6", "3.2", "10m", "IRI算出基準長は数値で指定して下さい。", 2},
      {"-25.6", "3.2", "10", "長波側境界値は 0 より大きい値で指定して下さい。", 0},
      {"0", "3.2", "10", "長波側境界値は 0 より大きい値で指定して下さい。", 0},
      {"25.6", "0", "10", "短波側境界値は 0 より大きい値で指定して下さい。", 1},
      {"25.6", "-3.2", "10", "短波側境界値は 0 より大きい値で指定して下さい。", 1},
      {"-25.6", "-3.2", "10", "長波側境界値は 0 より大きい値で指定して下さい。", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    setParameters(c.longSide, c.shortSide, c.base);
    messages.clear();
    double longSide = -1, shortSide = -1, base = -1;
    std::array<std::string, 10> texts;
    EXPECT_FALSE(readParameters(*top, longSide, shortSide, base, texts));
    // Exactly one warning per case, so checking stops at the first fault found.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, c.message);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    // The boxes are in the order of the case's box index: 0 long side, 1 short side, 2 base
    // length.
    QLineEdit* boxes[] = {top->page10->txt_3波長分解波長[0], top->page10->txt_3波長分解波長[1],
                          top->page12->txt_IRI評価値_短波長};
    // The offending box has all of its text selected, ready for the user to retype it.
    EXPECT_EQ(boxes[c.box]->selectedText(), boxes[c.box]->text());
    EXPECT_EQ(longSide, -1);
  }

  // Spaces around a number are accepted.
  setParameters(" 51.2 ", " 3.2 ", "12.5");
  // Line box k feeds texts[k + 1], so box 8 appears as texts[9], trimmed to "0.8".
  top->page12->txt_短波長ライン[8]->setText(QStringLiteral("  0.8 "));
  double longSide = 0, shortSide = 0, base = 0;
  std::array<std::string, 10> texts;
  ASSERT_TRUE(readParameters(*top, longSide, shortSide, base, texts));
  EXPECT_EQ(longSide, 51.2);
  EXPECT_EQ(shortSide, 3.2);
  EXPECT_EQ(base, 12.5);
  EXPECT_EQ(texts[1], "1.00000");
  EXPECT_EQ(texts[9], "0.8");
}

TEST(RepairConditions, ChangedWhenANumberOrALineTextDiffers) {
  mainwindow::typRepairCond stored;
  stored.LongSide = 25.6;
  stored.ShortSide = 3.2;
  stored.IRIBaseLength = 10;
  stored.Texts[1] = "1.0";
  stored.Texts[9] = "abc";
  // Copies the stored conditions, applies one change and compares the copy with the original.
  const auto with = [&](auto change) {
    mainwindow::typRepairCond c = stored;
    change(c);
    return repair::RepairConditionsChanged(c, stored);
  };
  EXPECT_FALSE(with([](auto&) {}));
  // Line texts are compared without surrounding spaces and without regard to case.
  EXPECT_FALSE(with([](auto& c) { c.Texts[9] = " ABC  "; }));
  // Texts[0] is left out of the comparison.
  EXPECT_FALSE(with([](auto& c) { c.Texts[0] = "not compared"; }));
  // The texts are compared as text, so "1.0" and "1" differ.
  EXPECT_TRUE(with([](auto& c) { c.Texts[1] = "1"; }));
  EXPECT_TRUE(with([](auto& c) { c.LongSide = 25.7; }));
  EXPECT_TRUE(with([](auto& c) { c.ShortSide = 3.3; }));
  EXPECT_TRUE(with([](auto& c) { c.IRIBaseLength = 20; }));
}

TEST_F(SplitRun, NothingToDoWithoutProfilesOrSelection) {
  setParameters("50", "5", "10");
  const mainwindow::typRepairCond before = mainwindow::g補修形状前回条件;
  // With no profiles at all the run succeeds and does nothing.
  EXPECT_TRUE(repair::PubCal_補修形状検討_3波分解(*top, top->page10->lst3波長分解, 50, 5, 10, {}, project()));
  addRoadProfile("a.erd");
  // A profile that exists but is not selected is not split either. No message or progress follows,
  // and the conditions are not stored.
  EXPECT_TRUE(repair::PubCal_補修形状検討_3波分解(*top, top->page10->lst3波長分解, 50, 5, 10, {}, project()));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(mainwindow::g補修形状前回条件.ShortSide, before.ShortSide);
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
}

TEST_F(SplitRun, SplitsOnlySelectedProfilesWhoseWavesAreNotCurrent) {
  addProfile(repair_test::loadedProfile("a.erd", threeSines(), kPitch));
  addRoadProfile("b.erd", 'b');
  QListWidget* list = top->page10->lst3波長分解;
  select(list, {1, 2});
  ASSERT_TRUE(split(list));
  // One progress step per selected profile, as a percentage: two profiles give 50 and then 100.
  EXPECT_EQ(top->progressValues, (std::vector<double>{50, 100}));
  EXPECT_EQ(messages.count(), 0u);
  // After the run the tabs are enabled again and the panel is hidden.
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(panelShown());

  const core::typProfile& a = project().Profiles[1];
  core::typSeries s, m, l;
  // Calling the analysis routine directly with the same boundaries must give exactly the series
  // the run stored.
  ASSERT_TRUE(analysis::Cal_補修形状3波分解_SUB(25.6, 3.2, a.Analysis.PointCount, a.Analysis.FFTLength,
                                                a.Analysis.FFTLength2, kPitch, a.Analysis.Profile.Values, s, m, l));
  EXPECT_EQ(a.Analysis.RepairStudy.SSet.Wave.Values, s.Values);
  EXPECT_EQ(a.Analysis.RepairStudy.MSet.Wave.Values, m.Values);
  EXPECT_EQ(a.Analysis.RepairStudy.LWave.Series.Values, l.Values);
  EXPECT_TRUE(a.Analysis.RepairStudy.SSet.Wave.Valid);
  const std::vector<double>& S = a.Analysis.RepairStudy.SSet.Wave.Values;
  const std::vector<double>& M = a.Analysis.RepairStudy.MSet.Wave.Values;
  const std::vector<double>& L = a.Analysis.RepairStudy.LWave.Series.Values;
  EXPECT_GT(correlationWith(L, 80), 0.95);
  EXPECT_GT(correlationWith(M, 12), 0.95);
  EXPECT_GT(correlationWith(S, 2), 0.95);
  // The three waves add back to the working profile at every point, within 1e-9.
  for (int i = 1; i <= kPoints; ++i) ASSERT_NEAR(L[i] + M[i] + S[i], a.Analysis.Profile.Values[i], 1e-9) << i;

  // A current S wave is not split again.
  project().Profiles[2].Analysis.RepairStudy.MSet.Wave.Values.assign(3, 7.0);
  project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid = false;
  ASSERT_TRUE(split(list));
  EXPECT_EQ(project().Profiles[2].Analysis.RepairStudy.MSet.Wave.Values, (std::vector<double>(3, 7.0)));
  // Profile 1 is split again and gets the same M wave as before.
  EXPECT_EQ(project().Profiles[1].Analysis.RepairStudy.MSet.Wave.Values, m.Values);
}

TEST_F(SplitRun, NewBoundariesReleaseStudyTargetsOnlyAfterTheUsersOK) {
  for (const char* name : {"a.erd", "b.erd", "c.erd"}) addRoadProfile(name, name[0]);
  QListWidget* list = top->page10->lst3波長分解;
  select(list, {1, 2, 3});
  ASSERT_TRUE(split(list));
  for (int k = 1; k <= 3; ++k) {
    core::typRepairStudy& study = project().Profiles[k].Analysis.RepairStudy;
    // Every study flag is switched on so that the reset can be seen flag by flag.
    study.MSet.Wave.Valid = study.MDashSet.Wave.Valid = study.IdealSet.Wave.Valid = true;
    study.ProfileSet.Wave.Valid = true;
    study.SSet.IRI.Valid = study.SDashSet.Wave.Valid = study.SDashSet.IRI.Valid = true;
    study.Extremes.PointCount = 1;
    study.Extremes.Points.resize(2);
    study.StudyItems.Count = 1;
    study.StudyItems.Items.resize(2);
    study.StudyItems.Items[1].Name = "item";
  }
  top->lst_M波選択[0]->addItem(QStringLiteral("----------【 調整なし 】----------"));
  top->setCurrentPage(11);
  select(top->page11->lst中波長, {1});
  select(top->page12->lst短波長, {2});
  // Kept to show that Cancel leaves the stored conditions as they were.
  const mainwindow::typRepairCond before = mainwindow::g補修形状前回条件;

  // A new short-side boundary and a new line text, with one of three profiles selected.
  top->page10->txt_3波長分解波長[1]->setText(QStringLiteral("6.4"));
  top->page12->txt_短波長ライン[4]->setText(QStringLiteral("9.5"));
  // Only profile 2 is selected, yet a confirmed reset reaches all three profiles.
  select(list, {2});
  const std::string question =
      "補修形状算出の境界値が変更されました。\n\nＭ波、Ｓ波、理想形状案のデータが初期化されます。\n\nよろしいですか？";

  // Cancel keeps everything as it was.
  messages.answer(platform::Answer::Cancel);
  // Cancel stops the run with false before anything is split or released.
  EXPECT_FALSE(split(list));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, question);
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(messages.last().buttons, platform::Buttons::OKCancel);
  EXPECT_EQ(mainwindow::g補修形状前回条件.ShortSide, before.ShortSide);
  for (int k = 1; k <= 3; ++k) {
    const core::typRepairStudy& study = project().Profiles[k].Analysis.RepairStudy;
    EXPECT_TRUE(study.SSet.Wave.Valid);
    EXPECT_TRUE(study.SDashSet.Wave.Valid);
    EXPECT_EQ(study.StudyItems.Count, 1);
  }
  EXPECT_EQ(top->page12->lst短波長->selectedItems().size(), 1);
  EXPECT_EQ(top->lst_M波選択[0]->count(), 1);

  messages.clear();
  messages.answer(platform::Answer::OK);
  ASSERT_TRUE(split(list));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, question);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const core::typRepairStudy& study = project().Profiles[k].Analysis.RepairStudy;
    // Only the selected profile 2 is split again, so only its S wave is valid.
    EXPECT_EQ(study.SSet.Wave.Valid, k == 2);
    EXPECT_FALSE(study.SSet.IRI.Valid);
    EXPECT_FALSE(study.SDashSet.Wave.Valid);
    EXPECT_FALSE(study.SDashSet.IRI.Valid);
    EXPECT_FALSE(study.MSet.Wave.Valid);
    EXPECT_FALSE(study.MDashSet.Wave.Valid);
    EXPECT_FALSE(study.IdealSet.Wave.Valid);
    // The profile set survives the reset.
    EXPECT_TRUE(study.ProfileSet.Wave.Valid);
    EXPECT_EQ(study.StudyItems.Count, 0);
    EXPECT_TRUE(study.StudyItems.Items.empty());
    EXPECT_EQ(study.Extremes.PointCount, 0);
  }
  // The stored conditions take the new short side and the new line text, while keeping the
  // unchanged values.
  const mainwindow::typRepairCond stored = mainwindow::g補修形状前回条件;
  EXPECT_EQ(stored.ShortSide, 6.4);
  EXPECT_EQ(stored.LongSide, 25.6);
  EXPECT_EQ(stored.IRIBaseLength, 10);
  EXPECT_EQ(stored.Texts[5], "9.5");

  // The page shown keeps its commands and selection; the other study pages lose theirs.
  EXPECT_TRUE(top->page11->cmdGo_中波長->isEnabled());
  EXPECT_EQ(top->page11->lst中波長->selectedItems().size(), 1);
  EXPECT_FALSE(top->page12->cmdGo_短波長->isEnabled());
  EXPECT_FALSE(top->cmdMakeErd[5]->isEnabled());
  EXPECT_TRUE(top->page12->lst短波長->selectedItems().isEmpty());
  EXPECT_FALSE(top->page10->cmdGo_3波長分解->isEnabled());
  EXPECT_FALSE(top->page13->cmdProfile登録_理想形状->isEnabled());
  // The M wave choice list is emptied by the reset.
  EXPECT_EQ(top->lst_M波選択[0]->count(), 0);
  EXPECT_FALSE(top->EventStopLocal);

  // Items made after the reset survive the next run with the same conditions; new boundaries
  // without any study target reset without a question.
  core::typRepairStudy& study = project().Profiles[2].Analysis.RepairStudy;
  study.StudyItems.Count = 1;
  study.StudyItems.Items.resize(2);
  messages.clear();
  select(list, {1, 2, 3});
  // The conditions are now the stored ones, so there is no question and the new item stays.
  // Profile 1's S wave, released earlier, is split again.
  ASSERT_TRUE(split(list));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(study.StudyItems.Count, 1);
  EXPECT_TRUE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  study.StudyItems = {};
  top->page10->txt_3波長分解波長[1]->setText(QStringLiteral("3.2"));
  // The boundaries changed again, but with no study items left there is nothing to release, so no
  // question is asked.
  ASSERT_TRUE(split(list));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(mainwindow::g補修形状前回条件.ShortSide, 3.2);
}

// A line text or the base length changes what depends on it and nothing else: no question, every
// study target kept, nothing split again.
TEST_F(SplitRun, ALineTextOrTheBaseLengthKeepsTheTargetsAndTheWaves) {
  addRoadProfile("a.erd");
  QListWidget* list = top->page10->lst3波長分解;
  select(list, {1});
  ASSERT_TRUE(split(list));
  core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  study.StudyItems.Count = 1;
  study.StudyItems.Items.resize(2);
  study.MSet.Wave.Valid = true;
  study.SDashSet.Wave.Valid = study.SDashSet.IRI.Valid = study.SSet.IRI.Valid = true;
  study.MSet.Wave.Values.assign(3, 7.0);  // a re-split would overwrite it

  // A changed line text releases only the S' results. The M wave and the S IRI stay valid.
  top->page12->txt_短波長ライン[0]->setText(QStringLiteral("0.5"));
  ASSERT_TRUE(split(list));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(study.StudyItems.Count, 1);
  EXPECT_TRUE(study.MSet.Wave.Valid);
  EXPECT_TRUE(study.SSet.IRI.Valid);
  EXPECT_FALSE(study.SDashSet.Wave.Valid);
  EXPECT_FALSE(study.SDashSet.IRI.Valid);
  EXPECT_EQ(study.MSet.Wave.Values, std::vector<double>(3, 7.0));

  top->page12->txt_IRI評価値_短波長->setText(QStringLiteral("20"));
  ASSERT_TRUE(split(list));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(study.StudyItems.Count, 1);
  EXPECT_FALSE(study.MSet.Wave.Valid);
  EXPECT_FALSE(study.SSet.IRI.Valid);
  EXPECT_TRUE(study.SSet.Wave.Valid);
  EXPECT_EQ(study.MSet.Wave.Values, std::vector<double>(3, 7.0));
  EXPECT_EQ(mainwindow::g補修形状前回条件.IRIBaseLength, 20);
}

TEST_F(SplitRun, AFailedSplitRestoresTheWindowAndSplitsOnTheNextRun) {
  addRoadProfile("a.erd");
  core::typRepairStudy& study = project().Profiles[1].Analysis.RepairStudy;
  study.StudyItems.Count = 1;
  study.StudyItems.Items.resize(2);
  // A record whose working series is shorter than its point count cannot be split.
  std::vector<double> kept = project().Profiles[1].Analysis.Profile.Values;
  // Ten values are fewer than the profile's point count.
  project().Profiles[1].Analysis.Profile.Values.resize(10);
  // A new long-side boundary with a study item present brings up the question before the split
  // fails.
  top->page10->txt_3波長分解波長[0]->setText(QStringLiteral("40"));
  QListWidget* list = top->page10->lst3波長分解;
  select(list, {1});
  // The split fails with false, yet the tabs come back and the panel is hidden.
  EXPECT_FALSE(split(list));
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(study.SSet.Wave.Valid);
  // The question came first: the conditions are those of the (released) results.
  EXPECT_EQ(messages.messages().front().buttons, platform::Buttons::OKCancel);
  EXPECT_EQ(study.StudyItems.Count, 0);
  // The new boundary is stored even though the split failed.
  EXPECT_EQ(mainwindow::g補修形状前回条件.LongSide, 40);

  project().Profiles[1].Analysis.Profile.Values = kept;
  messages.clear();
  select(list, {1});  // the reset cleared the lists of the pages not shown
  // With the full series restored and the conditions unchanged, the next run splits without a
  // question.
  ASSERT_TRUE(split(list));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(study.SSet.Wave.Valid);
}

}  // namespace
