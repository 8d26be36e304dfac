// The three-wavelength and S-wave pages driven through the window's handlers, in the repair-study
// mode, on small road profiles.
#include "analysis/iri_test_support.h"
#include "application/install_routines.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "mainwindow/twips.h"
#include "platform/ini_file.h"
#include "profiles/profile_window_fixture.h"
#include "repair/short_wave_page.h"
#include "study_pages_fixture.h"
#include "repair/study_page_state.h"
#include "repair/three_wave_page.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace {

using namespace study_pages_test;

TEST_F(StudyPages, ThreeWavePageDrawsThePresentGraphsOnly) {
  addRoadProfiles(1);
  options(kThreeWave, {"Graph03", "Graph06"});
  top->setCurrentPage(10);
  select(three().lst3波長分解, {0});
  EXPECT_TRUE(three().cmdGo_3波長分解->isEnabled());
  three().cmdGo_3波長分解->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shownPanes(three().pic3波長分解), (std::vector<int>{0, 1}));
  EXPECT_EQ(three().pic3波長分解.count(), 6);
  const double h = mainwindow::heightOf(three().pic3波長分解[0]);
  EXPECT_EQ(mainwindow::heightOf(top->picPanel[4]), (h + 100) * 2 + 100);
  EXPECT_NE(graph::gFrame3波長[2].ScaleWidth, 0);
  EXPECT_EQ(graph::gFrame3波長[2].Picture, three().pic3波長分解[1]);
  EXPECT_FALSE(top->needsRedraw(10));
  EXPECT_TRUE(top->cmdMakeErd[6]->isEnabled());
  EXPECT_TRUE(three().cmdProfile登録_3波分解->isEnabled());
  EXPECT_TRUE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  EXPECT_TRUE(top->SSTab1->isEnabled());

  // Graph01: the profile in its list colour, its L wave in green.
  options(kThreeWave, {"Graph01"});
  three().cmdGo_3波長分解->click();
  const QImage image = three().pic3波長分解[0]->grab().toImage();
  int green = 0, red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (c == qRgb(0, 255, 0)) ++green;
      if (c == qRgb(255, 0, 0)) ++red;  // palette colour of the first profile
    }
  EXPECT_GT(green, 50);
  EXPECT_GT(red, 50);

  // Nothing selected: six hidden, empty panes and nothing computed.
  select(three().lst3波長分解, {});
  EXPECT_FALSE(three().cmdGo_3波長分解->isEnabled());
  top->setNeedsRedraw(10);
  top->routines.ReDraw_3波長分解();
  EXPECT_TRUE(shownPanes(three().pic3波長分解).empty());
  EXPECT_TRUE(top->needsRedraw(10));
}

// A long-side boundary below the short-side one would split out an M wave of zeros: the page's run
// refuses it, naming both values, before any profile is split.
TEST_F(StudyPages, ALongSideBoundaryBelowTheShortSideIsRefused) {
  addRoadProfiles(1);
  options(kThreeWave, {"Graph01"});
  top->setCurrentPage(10);
  select(three().lst3波長分解, {0});
  three().txt_3波長分解波長[0]->setText(QStringLiteral("3"));
  three().txt_3波長分解波長[1]->setText(QStringLiteral("6.4"));
  three().cmdGo_3波長分解->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値（3 m）は短波側境界値（6.4 m）以上で指定して下さい。");
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(three().txt_3波長分解波長[0]->selectedText(), QStringLiteral("3"));
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  EXPECT_TRUE(project().Profiles[1].Analysis.RepairStudy.MSet.Wave.Values.empty());
}

// The short-side boundary typed on the three-wavelength page and run there or on the S-wave page.
class ShortSideBoundary : public StudyPages {
 protected:
  enum Run { kThreeWaveRun, kShortWaveRun };

  void SetUp() override {
    StudyPages::SetUp();
    options(kThreeWave, {"Graph01"});
    options(kShortWave, {"Profile"});
    top->setCurrentPage(10);
  }

  QLineEdit* box() { return three().txt_3波長分解波長[1]; }

  void type(const char* text) {
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box(), QString::fromUtf8(text));
  }

  // Types `text` on the three-wavelength page, selects `rows` of the run's page list, shows that
  // page (showing the S-wave page runs it as well: refused alike) and clicks its run button:
  // refused on the box with `message`, and none of the profiles split.
  void expectRefused(const char* text, Run run, const std::vector<int>& rows, const std::string& message) {
    SCOPED_TRACE(
        testing::Message() << text << (run == kThreeWaveRun ? " on the three-wavelength page" : " on the S-wave page"));
    QListWidget* list = run == kThreeWaveRun ? three().lst3波長分解 : shortWave().lst短波長;
    QPushButton* button = run == kThreeWaveRun ? three().cmdGo_3波長分解 : shortWave().cmdGo_短波長;
    top->setCurrentPage(10);  // showing it may run it on what the box held before: refused alike
    messages.clear();
    type(text);
    list->clearSelection();
    for (int r : rows) list->item(r)->setSelected(true);
    top->setCurrentPage(run == kThreeWaveRun ? 10 : 12);
    ASSERT_LE(messages.count(), 1u);
    messages.clear();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, message);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(box()->selectedText(), QString::fromUtf8(text));
    for (int k = 1; k <= project().ProfileCount; ++k) {
      EXPECT_FALSE(project().Profiles[k].Analysis.RepairStudy.SSet.Wave.Valid) << k;
      EXPECT_TRUE(project().Profiles[k].Analysis.RepairStudy.SSet.Wave.Values.empty()) << k;
    }
  }

  // Types `text` and runs the three-wavelength page on `rows`: taken, the S wave of the last row's
  // profile with a value larger than `peak` in size.
  void expectTaken(const char* text, const std::vector<int>& rows, double peak) {
    SCOPED_TRACE(text);
    top->setCurrentPage(10);
    three().lst3波長分解->clearSelection();
    for (int r : rows) three().lst3波長分解->item(r)->setSelected(true);
    messages.clear();
    type(text);
    three().cmdGo_3波長分解->click();
    EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
    const core::typRepairStudy& study = project().Profiles[rows.back() + 1].Analysis.RepairStudy;
    ASSERT_TRUE(study.SSet.Wave.Valid);
    const std::vector<double>& wave = study.SSet.Wave.Values;
    EXPECT_TRUE(std::any_of(wave.begin() + 1, wave.end(), [peak](double v) { return std::fabs(v) > peak; }));
  }
};

// A short-side boundary at or below 0 would split out an S wave of zeros: the runs of the
// three-wavelength page and of the S-wave page refuse it on its box before any profile is split.
TEST_F(ShortSideBoundary, AShortSideBoundaryAtOrBelowZeroIsRefused) {
  addRoadProfiles(1);
  const char* message = "短波側境界値は 0 より大きい値で指定して下さい。";
  expectRefused("0", kThreeWaveRun, {0}, message);
  expectRefused("-3.2", kThreeWaveRun, {0}, message);
  expectRefused("0", kShortWaveRun, {0}, message);
  expectTaken("3.2", {0}, 0.01);
}

// A short-side boundary below twice the pitch passes no wave of the profile to the S wave: the runs
// refuse it on its box before any profile is split, naming the least value and the profile of the
// largest pitch among those selected. The least value itself is taken.
TEST_F(ShortSideBoundary, AShortSideBoundaryBelowTwiceThePitchIsRefused) {
  addRoadProfiles(1);  // road1 at 0.25 m
  ASSERT_TRUE(add({writeRoadProfile("coarse", 201, 2, 0.5)}));
  const std::string road1 =
      "は 0.5 m 以上で指定して下さい。\n\nプロファイル「road1.erd」のピッチ（0.25 m）の2倍より短い波は分解できません。";
  const std::string coarse =
      "は 1 m 以上で指定して下さい。\n\nプロファイル「coarse.erd」のピッチ（0.5 m）の2倍より短い波は分解できません。";
  expectRefused("0.0001", kThreeWaveRun, {0}, "短波側境界値（0.0001 m）" + road1);
  expectRefused("0.0001", kShortWaveRun, {0}, "短波側境界値（0.0001 m）" + road1);
  expectRefused("0.5", kThreeWaveRun, {0, 1}, "短波側境界値（0.5 m）" + coarse);
  expectRefused("0.999", kShortWaveRun, {0, 1}, "短波側境界値（0.999 m）" + coarse);
  expectRefused(" 0.49 ", kShortWaveRun, {0}, "短波側境界値（0.49 m）" + road1);
  // At twice the pitch the S wave keeps the shortest line of the spectrum alone: small, not zeros.
  expectTaken("0.5", {0}, 0.0);
  expectTaken("1", {0, 1}, 0.0);
}

TEST_F(StudyPages, ThreeWavePageWithoutDrawingOrWithoutOptions) {
  addRoadProfiles(1);
  top->setCurrentPage(10);
  select(three().lst3波長分解, {0});
  top->cmdMakeErd[6]->setEnabled(false);
  top->setNeedsRedraw(10);

  options(kThreeWave, {});
  three().cmdGo_3波長分解->click();
  EXPECT_TRUE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  EXPECT_FALSE(top->cmdMakeErd[6]->isEnabled());
  EXPECT_TRUE(top->needsRedraw(10));

  options(kThreeWave, {"Graph01"});
  top->chkDispGrp->setChecked(true);
  three().cmdGo_3波長分解->click();
  EXPECT_TRUE(shownPanes(three().pic3波長分解).empty());
  EXPECT_TRUE(top->cmdMakeErd[6]->isEnabled());
  EXPECT_TRUE(three().cmdProfile登録_3波分解->isEnabled());
  EXPECT_TRUE(top->needsRedraw(10));
}

TEST_F(StudyPages, BoundaryDefaultsLoadedAndSaved) {
  auto& boxes = three().txt_3波長分解波長;
  const std::string defaults = core::gAppPath + "/Default.ini";
  // A box that holds no number is refused, not stored as 0.
  boxes[0]->setText(QStringLiteral("abc"));
  testing_support::clickWidget(three().lbl_3波長分解_初期値[1]);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値は数値で指定して下さい。");
  EXPECT_FALSE(platform::iniRead(defaults, "補修形状検討_3波長境界値", "長波側境界値").has_value());

  // A blank box is stored as unset and comes back blank.
  boxes[0]->setText(QString());
  boxes[1]->setText(QStringLiteral("6.4"));
  messages.clear();
  messages.answer(platform::Answer::OK);
  testing_support::clickWidget(three().lbl_3波長分解_初期値[1]);
  EXPECT_EQ(messages.last().text, "規定値として保存します。\n\nよろしいですか？");
  EXPECT_EQ(core::gDef補修3波長.LongSide, core::kUnset);
  EXPECT_EQ(platform::iniRead(defaults, "補修形状検討_3波長境界値", "短波側境界値").value_or(""), "6.40000");
  boxes[0]->setText(QStringLiteral("1"));
  boxes[1]->setText(QStringLiteral("2"));
  messages.answer(platform::Answer::Cancel);
  testing_support::clickWidget(three().lbl_3波長分解_初期値[0]);
  EXPECT_EQ(boxes[0]->text(), "1");
  messages.answer(platform::Answer::OK);
  testing_support::clickWidget(three().lbl_3波長分解_初期値[0]);
  EXPECT_EQ(boxes[0]->text(), "");
  EXPECT_EQ(boxes[1]->text(), "6.400");
}

TEST_F(StudyPages, ShortWaveBandViewDrawsOnlyThePresentBand) {
  addRoadProfiles(3);
  options(kShortWave, {"Profile_3-Oct"});
  top->setCurrentPage(12);
  select(shortWave().lst短波長, {0, 1, 2});
  EXPECT_TRUE(shortWave().cmdGo_短波長->isEnabled());
  shortWave().cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 0u);
  EXPECT_EQ(shownPanes(shortWave().pic短波長), (std::vector<int>{0}));
  EXPECT_EQ(shortWave().pic短波長.count(), 10);
  EXPECT_EQ(graph::gFrameS波[1].Picture, shortWave().pic短波長[0]);
  EXPECT_NE(graph::gFrameS波[1].ScaleWidth, 0);
  EXPECT_EQ(graph::gMarkerCount, 0);
  EXPECT_FALSE(top->needsRedraw(12));
  EXPECT_TRUE(top->cmdMakeErd[5]->isEnabled());
  EXPECT_TRUE(top->page9->cmdPrintPreView->isEnabledTo(top->page9));
  for (int k = 1; k <= 3; ++k) {
    const core::typRepairStudy& s = project().Profiles[k].Analysis.RepairStudy;
    EXPECT_TRUE(s.SDashSet.Wave.Valid);
    EXPECT_TRUE(s.SDashSet.IRI.Valid);
  }

  // An edited line disables the export until the next complete redraw.
  shortWave().txt_短波長ライン[4]->setText(QStringLiteral("2.5"));
  EXPECT_FALSE(top->cmdMakeErd[5]->isEnabled());
}

TEST_F(StudyPages, ShortWaveIRIViewNamesTheEvaluationLength) {
  addRoadProfiles(1);
  options(kShortWave, {"IRI", "IRI_2-Oct"});
  platform::iniWrite(core::gAppPath + "/KORVELPREC.ini", kShortWave, "IRI",
                     "距離,IRI,評価長 $(評価値)$m ($(評価値)$),0,0,0");
  platform::iniWrite(core::gAppPath + "/KORVELPREC.ini", kShortWave, "IRI_2-Oct", "距離,IRI,$(評価値)$,0,0,0");
  top->setCurrentPage(12);
  select(shortWave().lst短波長, {0});
  shortWave().Opt短波長[1]->setChecked(true);
  for (const auto& [box, shown] : std::map<const char*, const char*>{{"12.5", "12.5"}, {"10.0", "10"}}) {
    shortWave().txt_IRI評価値_短波長->setText(QString::fromUtf8(box));
    shortWave().cmdGo_短波長->click();
    ASSERT_EQ(messages.count(), 0u);
    EXPECT_EQ(core::g表示オプション.SWaveOption[11].Caption3, std::string("評価長 ") + shown + "m (" + shown + ")");
    EXPECT_EQ(core::g表示オプション.SWaveOption[13].Caption3, "$(評価値)$");
    EXPECT_EQ(shownPanes(shortWave().pic短波長), (std::vector<int>{0, 1}));
  }
  EXPECT_EQ(graph::gFrameS波[2].Picture, shortWave().pic短波長[1]);
  EXPECT_FALSE(top->needsRedraw(12));

  // Without a selection the view finishes as after drawing.
  select(shortWave().lst短波長, {});
  top->setNeedsRedraw(12);
  top->cmdMakeErd[5]->setEnabled(false);
  repair::ReDraw_短波長_IRI(*top);
  EXPECT_TRUE(shownPanes(shortWave().pic短波長).empty());
  EXPECT_FALSE(top->needsRedraw(12));
  EXPECT_TRUE(top->cmdMakeErd[5]->isEnabled());
}

// The IRI length box of the S-wave page on the public sample (its left wheel path): the bound is the
// longest length that leaves one continuous value; it and one step inside compute, the profile's
// whole span is refused with the bound named.
TEST_F(StudyPages, ShortWaveLengthBoxTakesItsBoundFromTheComputedSeries) {
  const std::string basic = files.file("basic.erd");
  std::filesystem::copy_file(testing_support::fixture("erd/basic.erd"), basic);
  ASSERT_TRUE(add({basic}));
  options(kShortWave, {"IRI"});
  top->setCurrentPage(12);
  select(shortWave().lst短波長, {0});
  shortWave().Opt短波長[1]->setChecked(true);
  const double step = project().Profiles[1].ERDHeader.Step;
  const std::string bound = core::uFormatTrimZero((25544 - 4 - 1) * step);
  const std::pair<std::string, bool> cases[] = {{core::uFormatTrimZero(25543 * step), false},
                                                {bound, true},
                                                {core::uFormatTrimZero((25544 - 4 - 2) * step), true}};
  for (const auto& [text, computes] : cases) {
    SCOPED_TRACE(text);
    shortWave().txt_IRI評価値_短波長->setText(QString::fromStdString(text));
    messages.clear();
    shortWave().cmdGo_短波長->click();
    const core::typRepairStudy& s = project().Profiles[1].Analysis.RepairStudy;
    if (!computes) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, "IRIの評価値は " + bound + " 以下で指定して下さい。");
      EXPECT_FALSE(s.SSet.IRI.Valid);
      continue;
    }
    EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
    EXPECT_TRUE(s.SDashSet.IRI.Valid);
    EXPECT_FALSE(top->needsRedraw(12));
  }
}

// The M-wave and ideal-shape pages compute with the S-wave page's IRI length, bounded by the
// profiles they compute themselves and not by the S-wave page's selection: 100 m at 0.25 m leaves
// one continuous value up to 99.75 m, and a 200 m profile takes 150 m while the S-wave page holds
// the 100 m one. These pages have no box for the length: a profile too short for it is named.
TEST_F(StudyPages, MiddleWaveAndIdealPagesTakeTheLengthBoundOfTheirProfiles) {
  ASSERT_TRUE(add({writeRoadProfile("short", 401, 1), writeRoadProfile("long", 801, 2)}));
  select(shortWave().lst短波長, {0});
  struct Page {
    int number;
    QListWidget* list;
    QPushButton* go;
    core::typWaveSet core::typRepairStudy::*result;
    const char* computation;
  };
  const Page studyPages[] = {
      {11, middle().lst中波長, middle().cmdGo_中波長, &core::typRepairStudy::MSet, "Ｍ波"},
      {13, ideal().lst理想形状, ideal().cmdGo_理想形状, &core::typRepairStudy::IdealSet, "理想形状案"}};
  const struct {
    int profile;
    const char* length;
    bool computes;
  } cases[] = {{0, "100", false}, {0, "99.75", true}, {0, "99.5", true}, {1, "150", true}};
  for (const Page& page : studyPages) {
    top->setCurrentPage(page.number);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(page.number) + ": " + c.length);
      select(page.list, {c.profile});
      shortWave().txt_IRI評価値_短波長->setText(QString::fromUtf8(c.length));
      messages.clear();
      top->setNeedsRedraw(page.number);
      page.go->click();
      const core::typRepairStudy& s = project().Profiles[c.profile + 1].Analysis.RepairStudy;
      if (!c.computes) {
        ASSERT_EQ(messages.count(), 1u);
        const std::string name = page.computation;
        EXPECT_EQ(messages.last().text,
                  "次のプロファイルは計算できませんでした。\n\nプロファイル名：short\n短すぎるため、" + name +
                      "を計算できません。\n" + name +
                      "の計算には 100.25 m 以上の長さが必要です（このプロファイルは 100 m）。");
        EXPECT_FALSE((s.*page.result).Wave.Valid);
        continue;
      }
      EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
      EXPECT_TRUE((s.*page.result).Wave.Valid);
      EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, core::uCDbl(c.length));
    }
  }
}

TEST_F(StudyPages, ShortWavePageStopsAtAFailedComputationOrWhenNotDrawing) {
  addRoadProfiles(1);
  options(kShortWave, {"Profile"});
  top->setCurrentPage(12);
  select(shortWave().lst短波長, {0});
  three().txt_3波長分解波長[0]->setText(QString());
  top->setNeedsRedraw(12);
  shortWave().cmdGo_短波長->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値が指定されていません。");
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SSet.IRI.Valid);
  EXPECT_TRUE(shownPanes(shortWave().pic短波長).empty());
  EXPECT_TRUE(top->needsRedraw(12));

  three().txt_3波長分解波長[0]->setText(QStringLiteral("25.6"));
  top->chkDispGrp->setChecked(true);
  messages.clear();
  shortWave().cmdGo_短波長->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(project().Profiles[1].Analysis.RepairStudy.SDashSet.IRI.Valid);
  EXPECT_TRUE(shownPanes(shortWave().pic短波長).empty());
  EXPECT_TRUE(top->cmdMakeErd[5]->isEnabled());
  EXPECT_TRUE(top->needsRedraw(12));

  // While another repair-study command runs the page ignores the request and stays stale.
  top->chkDispGrp->setChecked(false);
  repair::StudyCommand running(*top);
  core::gModified = false;
  project().Profiles[1].Analysis.RepairStudy.SDashSet.Wave.Valid = false;
  top->routines.ReDraw_短波長();
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SDashSet.Wave.Valid);
  EXPECT_TRUE(top->needsRedraw(12));
}

TEST_F(StudyPages, ReductionLineDefaultsLoadedAndSaved) {
  auto& boxes = shortWave().txt_短波長ライン;
  const std::string defaults = core::gAppPath + "/Default.ini";
  const char* section = "補修形状検討_バンド別低減ラインパラメータ";
  boxes[2]->setText(QStringLiteral("x"));
  testing_support::clickWidget(shortWave().lbl_短波長初期値[1]);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "3 Octave の低減ラインは 0 以上の数値で指定して下さい。");
  EXPECT_FALSE(platform::iniRead(defaults, section, "3-Oct").has_value());

  boxes[2]->setText(QStringLiteral("4"));
  boxes[3]->setText(QString());
  messages.answer(platform::Answer::OK);
  testing_support::clickWidget(shortWave().lbl_短波長初期値[1]);
  EXPECT_EQ(platform::iniRead(defaults, section, "3-Oct").value_or(""), "4.00000");
  EXPECT_EQ(platform::iniRead(defaults, section, "4-Oct").value_or("x"), "");
  for (int i = 0; i < 9; ++i) boxes[i]->setText(QStringLiteral("7"));
  messages.answer(platform::Answer::OK);
  testing_support::clickWidget(shortWave().lbl_短波長初期値[0]);
  EXPECT_EQ(boxes[2]->text(), "4.00000");
  EXPECT_EQ(boxes[3]->text(), "");
  EXPECT_EQ(messages.last().text, "規定値を読み込み適用します。\n\nよろしいですか？");
}

}  // namespace
