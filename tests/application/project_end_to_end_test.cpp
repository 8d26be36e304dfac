// A project as a new user builds it: three ERD files added through the list command, a header
// edited in the panel, a profile moved, the project saved, and the archive opened again in a fresh
// window with every record back in its place.
#include "application/install_routines.h"
#include "core/startup.h"
#include "mainwindow/startup.h"
#include "profiles/profile_window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <bit>
#include <cstdint>

namespace {

using platform::Answer;

class ProjectEndToEnd : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gProjectFile.clear();
    core::InitCreateFolder();
    application::installAllRoutines(*top);
    top->show();
  }

  // The program started again: work folders and working data reset, a new window.
  void restart() {
    top.reset();
    core::InitCreateFolder();
    mainwindow::InitData();
    top = std::make_unique<mainwindow::frmTop>();
    application::installAllRoutines(*top);
    top->Form_Load();
    top->show();
  }

  void click(QPushButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->click();
  }
  // The File menu (hidden in this edition) runs the project commands: 0 new, 1 open, 3 save as.
  void menu(int item) {
    QAction* action = top->mnuFileSub[item];
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
  }
  // Saves the project as the archive, or opens it, through the menu, with no earlier messages kept.
  void saveAs(const std::string& archive) {
    messages.clear();
    messages.chooseFiles({archive});
    menu(3);
  }
  void open(const std::string& archive) {
    messages.clear();
    messages.chooseFiles({archive});
    menu(1);
  }
  void select(int row) { page().lstProfile->setCurrentRow(row); }
  QLineEdit* box(int index) { return page().txt緒元[index]; }
  int questions() const {
    int n = 0;
    for (const auto& m : messages.messages()) n += m.title == "確認";
    return n;
  }
};

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST_F(ProjectEndToEnd, ASavedProjectOpensWithTheSameProfilesHeadersAndOrder) {
  messages.chooseFiles({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")});
  click(page().cmdProfileEdit[0]);
  ASSERT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"}));

  // Profile b: a new title and a start KP applied with Enter, then moved below c.
  select(1);
  box(5)->setText(QStringLiteral("Route B edited"));
  box(7)->setText(QStringLiteral("3.5"));
  EXPECT_EQ(box(9)->text(), QStringLiteral("3.50000+0"));
  Q_EMIT box(7)->returnPressed();
  EXPECT_DOUBLE_EQ(ProfileWindowTest::project().Profiles[2].ERDHeader.StartKP, 3.5);
  EXPECT_TRUE(top->needsRedraw(6));
  click(page().cmd上下移動[1]);
  EXPECT_EQ(core::gCurProfile, 3);
  // A comment typed last and never left is saved too.
  box(8)->setText(QStringLiteral("checked on site"));

  const std::string archive = files.file("road.prj");
  saveAs(archive);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "SAVE");
  const core::typProject before = ProfileWindowTest::project();

  restart();
  open(archive);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(top->windowTitle().toStdString(), " veltrane : [ road ]");
  EXPECT_FALSE(core::gModified);
  const std::vector<std::string> order{"A", "c", "b"};
  for (QListWidget* list : profiles::pageLists(*top)) EXPECT_EQ(texts(list), order);
  const core::typProject& after = ProfileWindowTest::project();
  ASSERT_EQ(after.ProfileCount, 3);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(order[static_cast<size_t>(k - 1)]);
    const core::typProfile& was = before.Profiles[static_cast<size_t>(k)];
    const core::typProfile& is = after.Profiles[static_cast<size_t>(k)];
    EXPECT_EQ(is.FileName, was.FileName);
    EXPECT_EQ(is.Info.RouteName, was.Info.RouteName);
    EXPECT_EQ(is.Info.Comment, was.Info.Comment);
    EXPECT_EQ(is.Info.MeasureDate, was.Info.MeasureDate);
    const core::typERDHeader& h0 = was.ERDHeader;
    const core::typERDHeader& h1 = is.ERDHeader;
    EXPECT_EQ(bits(h1.Step), bits(h0.Step));
    EXPECT_EQ(h1.Title, h0.Title);
    EXPECT_EQ(bits(h1.StartKP), bits(h0.StartKP));
    EXPECT_EQ(h1.KPDirection, h0.KPDirection);
    EXPECT_EQ(h1.Lane, h0.Lane);
    EXPECT_EQ(h1.ShortName[1], h0.ShortName[1]);
    ASSERT_EQ(h1.NumSamples, h0.NumSamples);
    for (int i = 1; i <= h0.NumSamples; ++i)
      EXPECT_EQ(bits(h1.Elevations[static_cast<size_t>(i)]), bits(h0.Elevations[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(is.Analysis.PointCount, h0.NumSamples);
  }
  EXPECT_EQ(after.Profiles[3].ERDHeader.Title, "Route B edited");
  EXPECT_EQ(after.Profiles[3].Info.Comment, "checked on site");
  EXPECT_EQ(bits(after.Profiles[3].ERDHeader.StartKP), bits(3.5));

  // Looking at every profile and leaving the page is no change: the new command asks nothing.
  for (int row = 0; row < 3; ++row) select(row);
  top->setCurrentPage(2);
  menu(0);
  EXPECT_EQ(questions(), 0);
  EXPECT_EQ(page().lstProfile->count(), 0);

  // A title typed into the panel is a change, and Cancel keeps the project.
  messages.chooseFiles({archive});
  menu(1);
  select(0);
  box(5)->setText(QStringLiteral("Route A renamed"));
  messages.answer(Answer::Cancel);
  menu(0);
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(page().lstProfile->count(), 3);
  EXPECT_EQ(ProfileWindowTest::project().Profiles[1].ERDHeader.Title, "Route A renamed");
}

// Titles typed in half-width katakana, whose CP932 bytes are well-formed UTF-8 too (ﾄｱ is C4 B1),
// come back as typed when the saved project is opened again.
TEST_F(ProjectEndToEnd, HalfWidthTitlesComeBackAsTyped) {
  messages.chooseFiles(
      {profileFile("b.erd", "b1.erd"), profileFile("b.erd", "b2.erd"), profileFile("b.erd", "b3.erd")});
  click(page().cmdProfileEdit[0]);
  const std::string titles[] = {"ﾄｱ", "ﾅｶﾊｼ", "ﾎｱ"};
  for (int row = 0; row < 3; ++row) {
    select(row);
    box(5)->setText(QString::fromStdString(titles[row]));
  }
  const std::string archive = files.file("kana.prj");
  saveAs(archive);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "SAVE");

  restart();
  open(archive);
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(ProfileWindowTest::project().ProfileCount, 3);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(ProfileWindowTest::project().Profiles[static_cast<size_t>(k)].ERDHeader.Title, titles[k - 1]);
}

}  // namespace
