#include "repair/study_conditions.h"

#include "repair/study_page_state.h"
#include "application/install_routines.h"
#include "core/record_housekeeping.h"
#include "repair_window_fixture.h"

#include "mainwindow/calc_conditions_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Every result flag of a profile's study and of its one study target, in a fixed order.
std::vector<bool*> flagsOf(core::typRepairStudy& s) {
  core::typMWaveStudy& t = s.StudyItems.Items[1];
  return {&s.ProfileSet.Wave.Valid,
          &s.SSet.Wave.Valid,
          &s.SSet.IRI.Valid,
          &s.SDashSet.Wave.Valid,
          &s.SDashSet.IRI.Valid,
          &s.MSet.Wave.Valid,
          &s.MDashSet.Wave.Valid,
          &s.MDoubleDashSet.Wave.Valid,
          &s.LWave.Series.Valid,
          &s.IdealSet.Wave.Valid,
          &t.MDashSet.Wave.Valid,
          &t.MDoubleDashSet.Wave.Valid,
          &t.IdealSet.Wave.Valid,
          &t.Plan.PlanMDoubleDashSet.Wave.Valid,
          &t.Plan.PlanIdealSet.Wave.Valid};
}

std::string flagText(core::typRepairStudy& s) {
  std::string text;
  for (bool* flag : flagsOf(s)) text += *flag ? '1' : '0';
  return text;
}

core::typRepairStudy allValid() {
  core::typRepairStudy s;
  s.StudyItems.Count = 1;
  s.StudyItems.Items.resize(2);
  for (bool* flag : flagsOf(s)) *flag = true;
  return s;
}

}  // namespace

TEST(RepairConditionChanges, EachChangeClearsWhatDependsOnIt) {
  struct Row {
    const char* what;
    std::function<void(core::typRepairStudy&)> change;
    // Profile, S, S IRI, S', S' IRI, M, M', M'', L, ideal; target M', M'', ideal, plan M'', plan ideal.
    const char* kept;
  };
  const auto change = [](bool boundaries, bool base, bool lines) {
    return [=](core::typRepairStudy& s) { repair::InvalidateForChange(s, {boundaries, base, lines}); };
  };
  const Row rows[] = {
      {"boundaries", change(true, false, false), "100000000010000"},
      {"base length", change(false, true, false), "010100001010000"},
      {"reduction lines", change(false, false, true), "111001111011010"},
      {"all three", change(true, true, true), "000000000010000"},
      {"split waves stale (repair-plan range)", core::InvalidateRepairWaves, "100000000010000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    core::typRepairStudy s = allValid();
    r.change(s);
    EXPECT_EQ(flagText(s), r.kept);
  }
}

TEST(RepairConditionChanges, ComparedPerKind) {
  mainwindow::typRepairCond stored =
      repair::MakeRepairConditions(25.6, 3.2, 10, {"", "1.0", "", "", "", "", "", "", "", "abc"});
  const auto compare = [&](auto edit) {
    mainwindow::typRepairCond c = stored;
    edit(c);
    const repair::RepairConditionChange k = repair::CompareRepairConditions(c, stored);
    return std::string{k.boundaries ? 'B' : '-', k.baseLength ? 'L' : '-', k.lines ? 'T' : '-'};
  };
  EXPECT_EQ(compare([](auto&) {}), "---");
  EXPECT_EQ(compare([](auto& c) { c.Texts[9] = " ABC "; }), "---");
  EXPECT_EQ(compare([](auto& c) { c.Texts[0] = "not compared"; }), "---");
  EXPECT_EQ(compare([](auto& c) { c.Texts[1] = "1"; }), "--T");
  EXPECT_EQ(compare([](auto& c) { c.LongSide = 25.7; }), "B--");
  EXPECT_EQ(compare([](auto& c) { c.ShortSide = 3.3; }), "B--");
  EXPECT_EQ(compare([](auto& c) { c.IRIBaseLength = 20; }), "-L-");
}

using RepairRangeSwitch = RepairWindowTest;

// A click of the repair-plan range check box, or an edit of a range end, makes every profile's split
// results stale, and the M'' and ideal shapes of its study targets and of the working target.
TEST_F(RepairRangeSwitch, ClickClearsTheProfilesAndTheTargets) {
  application::installAllRoutines(*top);
  for (const char* name : {"a.erd", "b.erd"}) {
    core::typProfile p;
    p.FileName = name;
    p.Analysis.RepairStudy = allValid();
    addProfile(std::move(p));
  }
  repair::StudyPageState& state = repair::studyState(*top);
  state.workingTarget.MDoubleDashSet.Wave.Valid = state.workingTarget.IdealSet.Wave.Valid = true;
  top->page1->chk補修計画範囲->click();
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(flagText(project().Profiles[k].Analysis.RepairStudy), "100000000010000");
  EXPECT_FALSE(state.workingTarget.MDoubleDashSet.Wave.Valid);
  EXPECT_FALSE(state.workingTarget.IdealSet.Wave.Valid);

  project().Profiles[1].Analysis.RepairStudy = allValid();
  state.workingTarget.MDoubleDashSet.Wave.Valid = true;
  top->page1->txt補修計画範囲[0]->setText(QStringLiteral("0.1"));
  EXPECT_EQ(flagText(project().Profiles[1].Analysis.RepairStudy), "100000000010000");
  EXPECT_FALSE(state.workingTarget.MDoubleDashSet.Wave.Valid);
}

using CalcConditionsChange = RepairWindowTest;

// The calculation-conditions dialog gives the study the analysis quarter car but not the analysis
// evaluation length, and the study's conditions go through its change check: a new quarter car
// clears every study IRI result, a change the study does not depend on clears none of them.
TEST_F(CalcConditionsChange, StudyKeepsItsBaseLengthAndDropsIriOfTheOldQuarterCar) {
  application::installAllRoutines(*top);
  core::g計算条件.IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 10.0};
  core::g計算条件.補修IRI = {80, 63.3, 6, 0.15, 653, 11, 0, 20.0};
  core::g計算条件.補修3波長Long = 25.6;
  core::g計算条件.補修3波長Short = 3.2;
  for (int k = 1; k <= 9; ++k) core::g計算条件.補修Band.Value[k] = 0.5;
  top->set計算条件表示();  // the study's results were computed with these conditions
  core::typProfile p;
  p.FileName = "a.erd";
  addProfile(std::move(p));

  struct Row {
    const char* what;
    std::function<QLineEdit*(mainwindow::frm計算条件&)> box;
    const char* text;
    const char* kept;  // profile study flags afterwards; the dialog always drops the S wave
  };
  const Row rows[] = {
      {"quarter car", [](auto& d) { return d.txt_IRI[0]; }, "72.5", "000100001010000"},
      {"analysis reduction line", [](auto& d) { return d.txt_バンド別低減ライン[0]; }, "2.5", "101111111111111"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    project().Profiles[1].Analysis.RepairStudy = allValid();
    bool edited = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<mainwindow::frm計算条件*>(QApplication::activeModalWidget());
      if (!dialog) return;
      r.box(*dialog)->setText(QString::fromUtf8(r.text));
      edited = true;
      dialog->cmdOK->click();
    });
    top->routines.mnu計算条件の設定_Click();
    ASSERT_TRUE(edited);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, 20.0);
    EXPECT_EQ(top->page12->txt_IRI評価値_短波長->text().toStdString(), "20");
    EXPECT_EQ(mainwindow::g補修形状前回条件.IRIBaseLength, 20.0);
    EXPECT_EQ(flagText(project().Profiles[1].Analysis.RepairStudy), r.kept);
  }
  EXPECT_EQ(core::g計算条件.補修IRI.Speed, 72.5);
}
