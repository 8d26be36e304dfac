// Profiles made with the Tools menu, then tabulated on the IRI page: the KPs the tools give a new
// profile and the fixed sections the page lays from its start.
#include "analysis/section_iri.h"
#include "core/file_paths.h"
#include "pages/analysis_window_fixture.h"
#include "pages/profile_page.h"
#include "profiles/profile_tools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

class ToolProfilesOnTheIriPage : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    layOut();
    profiles::installProfileTools(*top);
    top->page6->txt_IRI評価値->setText(QStringLiteral("10"));
    writeSettings("[IRI_表示オプション]\r\n100m固定=距離,IRI,100m固定 ($(評価値)$m),0,0,0\r\n"
                  "200m固定=距離,IRI,200m固定 ($(評価値)$m),0,0,0\r\n");
  }

  // Chooses the Tools menu item; `drive` selects and fills the modal tool window, whose register
  // button is then pressed before the window is closed.
  void runTool(int item, const std::function<void(profiles::frmProfileTool&)>& drive) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<profiles::frmProfileTool*>(QApplication::activeModalWidget());
      if (!window) {
        ADD_FAILURE() << "no tool window for menu item " << item;
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      drive(*window);
      window->cmdProfile登録->click();
      window->cmdCancel->click();
      driven = true;
    });
    top->mnuToolSub[item]->trigger();
    EXPECT_TRUE(driven);
  }
  void reverse(int row) {
    runTool(2, [row](profiles::frmProfileTool& w) { w.lstProfile->item(row)->setSelected(true); });
  }
  void cut(int row, const char* from, const char* to) {
    runTool(3, [=](profiles::frmProfileTool& w) {
      auto& tool = static_cast<profiles::frmTools_プロファイル切出し&>(w);
      tool.lstProfile->item(row)->setSelected(true);
      tool.txtKP指定[0]->setText(QString::fromUtf8(from));
      tool.txtKP指定[1]->setText(QString::fromUtf8(to));
    });
  }

  // Draws the 100 m and 200 m graphs of the listed profiles with the page's own button.
  void drawGroups(std::initializer_list<int> rows) {
    select(top->page6->lstIRI, rows);
    top->page6->cmdGo_IRI->click();
  }
  static const std::string& caption(int graph) { return core::g表示オプション.IriOption[graph].Caption3; }

  // The section table of profile k as the page lays it, from its start KP and direction.
  core::typSectionTable sectionsOf(int k) {
    const core::typProfile& p = project().Profiles[static_cast<size_t>(k)];
    const core::typProfileAnalysis& a = p.Analysis;
    core::typSectionTable table;
    analysis::Cal_IRI固定区間(p.ERDHeader.StartKP, 1.0 / a.InvPitch, p.ERDHeader.KPDirection, 10, a.IRI10mCount,
                              a.IRI10m.Values, a.IRIResponse.Count, a.IRIResponse.ProfileResponse.Values, table);
    return table;
  }
};

// A 20 km road at 0.25 m reversed, then cut from KP 0.1 to 0.4: the new profile starts at KP 0.4
// exactly, in its record, its file's title and the header panel; the IRI page lays whole 10, 100 and
// 200 m sections from that start and notes no missing group.
TEST_F(ToolProfilesOnTheIriPage, AReversedAndCutRoadStartsOnItsRoundKPWithWholeSections) {
  ASSERT_TRUE(add({erdFile("road", 0.25, road(80001, 0.25), 0.0, 0)}));
  reverse(0);
  cut(1, "0.1", "0.4");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_EQ(project().ProfileCount, 3);
  const core::typProfile& made = project().Profiles[3];
  EXPECT_EQ(made.FileName, "road_反転_KP始点0.1_終点0.4切出し.ERD");
  EXPECT_EQ(made.ERDHeader.StartKP, 0.4);
  EXPECT_EQ(made.ERDHeader.KPDirection, 1);
  EXPECT_EQ(made.ERDHeader.NumSamples, 1201);
  const std::string file = testing_support::readFile(profileFolder() + "/" + made.FileName);
  EXPECT_NE(file.find(*platform::tryToCp932("TITLE   road｜0.40000-0\r\n")), std::string::npos);

  select(top->page1->lstProfile, {2});
  pages::lstProfile_Click(*top);
  EXPECT_EQ(top->page1->txt緒元[9]->text(), QStringLiteral("0.40000-0"));
  EXPECT_EQ(top->page1->txt緒元[7]->text(), QStringLiteral("0.40000"));

  drawGroups({2});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(caption(3), "100m固定 (100m)");
  EXPECT_EQ(caption(4), "200m固定 (200m)");
  // The first sections of each length start at the profile's start and are whole, not hatched.
  const core::typSectionTable t = sectionsOf(3);
  ASSERT_GE(t.SectionCount, 20);
  EXPECT_FALSE(t.Sections10[1].IsShort);
  EXPECT_EQ(t.Sections10[1].FromPos, 0.4);
  EXPECT_EQ(t.Sections10[1].Count, 40);
  for (const auto* groups : {&t.Sections100, &t.Sections200}) {
    EXPECT_FALSE((*groups)[1].IsShort);
    EXPECT_NE((*groups)[1].Value, core::kUnset);
  }
  EXPECT_NEAR(t.Sections200[1].ToPos, 0.2, 1e-9);
}

// The public sample's left wheel path (1.6 km at 0.063 m) reversed and cut at KP 1.0 through the
// Tools menu: its points do not lie on round KPs, so the cut starts at the first point below KP 1.0,
// and the group graphs name only the cut too short for a 200 m group.
TEST_F(ToolProfilesOnTheIriPage, APublicProfileReversedAndCutNamesOnlyTheGroupsItLacks) {
  ASSERT_TRUE(add({publicWheelPaths().front()}));
  reverse(0);
  cut(1, "1.0", "0.2");
  cut(1, "1.0", "0.75");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_EQ(project().ProfileCount, 4);
  const core::typERDHeader& source = project().Profiles[1].ERDHeader;
  const core::typERDHeader& reversed = project().Profiles[2].ERDHeader;
  EXPECT_EQ(reversed.StartKP, 25543 * (source.Step / 1000.0));
  for (int k : {3, 4}) {
    const core::typERDHeader& h = project().Profiles[static_cast<size_t>(k)].ERDHeader;
    EXPECT_LE(h.StartKP, 1.0);
    EXPECT_GT(h.StartKP, 1.0 - h.Step / 1000.0);
    EXPECT_EQ(h.KPDirection, 1);
  }

  drawGroups({2, 3});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(caption(3), "100m固定 (100m)");
  EXPECT_EQ(caption(4), "200m固定 (200m) ※200m の区間なし：left_反転_KP始点1_終点0.75切出し");
  // The short first section runs from the start to the 10 m boundary below it.
  const core::typSectionTable t = sectionsOf(3);
  EXPECT_TRUE(t.Sections10[1].IsShort);
  EXPECT_NEAR(t.Sections10[1].ToPos, 0.99, 1e-12);
}

}  // namespace
