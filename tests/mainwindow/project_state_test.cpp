/*
 * Checks how the main window moves project data between the global project, its own loaded and
 * saved copies, and the global lists the tool windows read. Init_新規作成画面 fills both copies from
 * core::gProjectData and the condition boxes from core::g計算条件. mnuToolSub_Click fills
 * gToolProfiles or gScreeningInput from loadedProject just before routines.showToolWindow, and
 * empties their arrays after it. setCurrentPage stores the header through routines.get緒元情報 only
 * when leaving page 1 with a current profile. Tests that change shared globals restore them at the
 * end, so the next test starts from the same state.
 */
#include "main_window_fixture.h"

#include "core/calc_conditions.h"
#include "core/project_records.h"
#include "mainwindow/repair_conditions.h"
#include "mainwindow/tool_inputs.h"

using namespace mainwindow;

namespace {

// Each array gets points + 1 entries, so profile k from loadProject (10 + k points) has 11 + k of
// them: profile 2 has 12 points and 13 values, the sizes the tool tests expect.
core::typProfile profile(const std::string& name, int points) {
  core::typProfile p;
  p.FileName = name;
  p.ERDHeader.NumSamples = points;
  p.ERDHeader.Step = 0.25;
  p.ERDHeader.StartKP = 12.3;
  p.ERDHeader.KPDirection = 1;
  p.ERDHeader.Elevations.assign(static_cast<size_t>(points) + 1, 1.5);
  p.Analysis.PointCount = points;
  p.Analysis.FFTLength = 16;
  p.Analysis.FFTLength2 = 32;
  p.Analysis.Profile.Values.assign(static_cast<size_t>(points) + 1, 2.5);
  p.Analysis.Profile.Valid = true;
  p.Analysis.BandGains[3].Gain.assign(17, 1);
  return p;
}

// Fills only loadedProject, not core::gProjectData; slot 0 of Profiles stays default and profiles
// 1 to n are named p1.erd upwards.
void loadProject(frmTop& top, int profiles) {
  core::typProject& project = top.loadedProject;
  project.ProfileCount = profiles;
  project.Profiles.assign(static_cast<size_t>(profiles) + 1, {});
  for (int k = 1; k <= profiles; ++k) project.Profiles[k] = profile("p" + std::to_string(k) + ".erd", 10 + k);
}

}  // namespace

// Renaming the loaded profile afterwards leaves the saved one as "a.erd", which shows the two are
// separate copies; gCurProfile falls back to -1.
TEST_F(MainWindowTest, ResetTakesTheProjectDataIntoTheLoadedProjectAndItsSavedCopy) {
  core::gProjectData.ProfileCount = 1;
  core::gProjectData.Profiles.assign(2, profile("a.erd", 5));
  core::gCurProfile = 1;
  top->Init_新規作成画面();
  EXPECT_EQ(top->loadedProject.ProfileCount, 1);
  EXPECT_EQ(top->savedProject.Profiles[1].FileName, "a.erd");
  EXPECT_EQ(core::gCurProfile, -1);
  top->loadedProject.Profiles[1].FileName = "b.erd";
  EXPECT_EQ(top->savedProject.Profiles[1].FileName, "a.erd");
  // Clears the global so that later tests do not start with this profile.
  core::gProjectData = {};
}

TEST_F(MainWindowTest, ToolWindowsReceiveCopiesOfTheHeaders) {
  loadProject(*top, 3);
  int shown = -1;
  int countWhileShown = 0;
  size_t elevationsWhileShown = 0;
  // The hook runs while the window would be open; it records the list as the tool sees it, then
  // edits the copy to show that loadedProject is not touched.
  top->routines.showToolWindow = [&](int index) {
    shown = index;
    countWhileShown = gToolProfiles.Count;
    elevationsWhileShown = gToolProfiles.Items[2].Header.Elevations.size();
    gToolProfiles.Items[2].Header.Elevations[1] = 99;  // a tool editing its list
  };
  top->mnuToolSub_Click(2);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(countWhileShown, 3);
  // Profile 2 has 10 + 2 = 12 points, and its array holds 13 entries.
  EXPECT_EQ(elevationsWhileShown, 13u);
  EXPECT_EQ(gToolProfiles.Items[3].Name, "p3.erd");
  EXPECT_EQ(gToolProfiles.Items[3].Header.StartKP, 12.3);
  EXPECT_EQ(top->loadedProject.Profiles[2].ERDHeader.Elevations[1], 1.5);
  // After the window: the copies' elevations are released, the rest stays.
  EXPECT_TRUE(gToolProfiles.Items[2].Header.Elevations.empty());
  EXPECT_EQ(gToolProfiles.Count, 3);
}

// Entry 4 opens the screening window, which reads gScreeningInput instead of gToolProfiles.
TEST_F(MainWindowTest, ScreeningReceivesCopiesOfTheSeriesAndReleasesThemAfterwards) {
  loadProject(*top, 3);
  int screeningCount = 0;
  top->routines.showToolWindow = [&](int index) {
    ASSERT_EQ(index, 4);
    screeningCount = gScreeningCount;
    const typScreeningInput& input = gScreeningInput[2];
    EXPECT_EQ(input.Name, "p2.erd");
    EXPECT_EQ(input.Pitch, 0.25);
    EXPECT_EQ(input.PointCount, 12);
    EXPECT_EQ(input.FftLength, 16);
    EXPECT_EQ(input.FftLength2, 32);
    EXPECT_EQ(input.StartKP, 12.3);
    EXPECT_EQ(input.KPDirection, 1);
    EXPECT_EQ(input.Profile.Values.size(), 13u);
    EXPECT_TRUE(input.Profile.Valid);
    EXPECT_EQ(input.BandGains[3].Gain.size(), 17u);
    // The edit reaches only the copy: afterwards the loaded profile still holds 2.5, and the
    // copy's arrays are empty.
    gScreeningInput[2].Profile.Values[1] = -7;
  };
  top->mnuToolSub_Click(4);
  EXPECT_EQ(screeningCount, 3);
  EXPECT_EQ(top->loadedProject.Profiles[2].Analysis.Profile.Values[1], 2.5);
  EXPECT_TRUE(gScreeningInput[2].Profile.Values.empty());
  EXPECT_TRUE(gScreeningInput[2].BandGains[3].Gain.empty());
}

// With no project loaded, entries 4 and 0 each open a window with empty lists and entry 5 opens
// none, so shown ends at 2.
TEST_F(MainWindowTest, AnEmptyProjectGivesEmptyToolLists) {
  int shown = 0;
  top->routines.showToolWindow = [&](int) { ++shown; };
  top->mnuToolSub_Click(4);
  top->mnuToolSub_Click(0);
  top->mnuToolSub_Click(5);  // no such entry: no window
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(gScreeningCount, 0);
  EXPECT_EQ(gToolProfiles.Count, 0);
}

// The invalid start KP keeps 12.3 and its box is coloured, while a blank range start is stored as
// the unset value.
TEST_F(MainWindowTest, LeavingTheProfilePageStoresTheHeaderButKeepsGoodValuesOverInvalidEntries) {
  loadProject(*top, 2);
  core::gCurProfile = 2;
  core::typERDHeader& header = top->loadedProject.Profiles[2].ERDHeader;
  header.RangeStart = 1.5;
  // As the header routine does: numbers through the unset-aware conversion, so that text that is
  // no number arrives as the unset value.
  top->routines.get緒元情報 = [this](int k) {
    ++calls["get緒元情報"];
    core::typERDHeader& h = top->loadedProject.Profiles[k].ERDHeader;
    const auto number = [](QLineEdit* box) {
      bool ok = false;
      const double v = box->text().trimmed().toDouble(&ok);
      // -99999.0 is the unset value that the page's checks look for.
      return ok ? v : -99999.0;
    };
    h.StartKP = number(top->page1->txt緒元[7]);
    h.RangeStart = number(top->page1->txt補修計画範囲[0]);
    h.RangeEnd = number(top->page1->txt補修計画範囲[1]);
    h.Title = top->page1->txt緒元[5]->text().toStdString();
  };
  top->page1->txt緒元[7]->setText(QStringLiteral("12,5x"));  // not a number
  top->page1->txt補修計画範囲[0]->setText(QString());       // blank: clears the value
  top->page1->txt補修計画範囲[1]->setText(QStringLiteral("13.25"));
  top->page1->txt緒元[5]->setText(QStringLiteral("A｜B"));
  header.Title = "Road A";
  // Leaving page 1 calls the hook exactly once; "12,5x" keeps the old 12.3, "13.25" is stored, and
  // the title "A｜B" is not taken, so "Road A" stays.
  top->setCurrentPage(2);
  EXPECT_EQ(count("get緒元情報"), 1);
  EXPECT_EQ(header.StartKP, 12.3);
  EXPECT_EQ(header.RangeStart, -99999.0);
  EXPECT_EQ(header.RangeEnd, 13.25);
  EXPECT_EQ(header.Title, "Road A");
  EXPECT_NE(top->page1->txt緒元[7]->palette().color(QPalette::Base), QColor(Qt::white));
  // Leaving another page, or page 1 without a current profile, stores nothing.
  top->setCurrentPage(3);
  core::gCurProfile = -1;
  top->setCurrentPage(1);
  top->setCurrentPage(2);
  EXPECT_EQ(count("get緒元情報"), 1);
}

TEST_F(MainWindowTest, ConditionBoxesShowTheCalculationConditions) {
  core::typCalcCond& c = core::g計算条件;
  const core::typCalcCond saved = c;
  c.LongCutOff = -99999;
  c.ShortCutOff = 10;
  c.IRI.Speed = 80;
  c.IRI.KsMs = -99999.0;
  c.IRI.EvalLength = 10.0;
  c.補修IRI.EvalLength = 12.5;
  c.Band.Value.fill(-99999.0);
  c.Band.Value[2] = 0.4;
  c.補修Band.Value.fill(-99999.0);
  c.補修Band.Value[9] = 1.25;
  c.補修3波長Long = 51.2;
  c.補修3波長Short = -99999.0;
  struct Case {
    int weighting;
    int selected;
  };
  // Weighting 0 selects option 0; 1, 5 and the unset value all select option 1.
  for (Case k : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{-99999, 1}}) {
    c.IRI.PowerWeighting = k.weighting;
    top->Init_新規作成画面();
    EXPECT_TRUE(top->optIRI_PW[k.selected]->isChecked()) << k.weighting;
  }
  // Unset values show as empty boxes, and each box has its own format: "80.000000" for the speed,
  // five decimals for band lines, three for the 3波長 lengths. Band.Value[2] appears in box 1 and
  // 補修Band.Value[9] in box 8, one index lower.
  EXPECT_TRUE(top->page2->txtBandFilter[0]->text().isEmpty());
  EXPECT_EQ(top->page2->txtBandFilter[1]->text(), QStringLiteral("10"));
  EXPECT_EQ(top->txt_IRI[0]->text(), QStringLiteral("80.000000"));
  EXPECT_TRUE(top->txt_IRI[1]->text().isEmpty());
  EXPECT_EQ(top->page6->txt_IRI評価値->text(), QStringLiteral("10"));
  EXPECT_EQ(top->page12->txt_IRI評価値_短波長->text(), QStringLiteral("12.5"));
  EXPECT_EQ(top->page4->txt_バンド別低減ライン[1]->text(), QStringLiteral("0.40000"));
  EXPECT_TRUE(top->page4->txt_バンド別低減ライン[0]->text().isEmpty());
  EXPECT_EQ(top->page12->txt_短波長ライン[8]->text(), QStringLiteral("1.25000"));
  EXPECT_EQ(top->page10->txt_3波長分解波長[0]->text(), QStringLiteral("51.200"));
  EXPECT_TRUE(top->page10->txt_3波長分解波長[1]->text().isEmpty());
  // g補修形状前回条件 records the same values, with Texts indexed like 補修Band.Value and an empty text
  // where a value is unset.
  EXPECT_EQ(g補修形状前回条件.IRIBaseLength, 12.5);
  EXPECT_EQ(g補修形状前回条件.LongSide, 51.2);
  EXPECT_EQ(g補修形状前回条件.ShortSide, -99999.0);
  EXPECT_EQ(g補修形状前回条件.Texts[9], "1.25000");
  EXPECT_EQ(g補修形状前回条件.Texts[1], "");
  // Restores the global conditions for the tests that follow.
  c = saved;
}
