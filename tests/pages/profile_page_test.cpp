#include "pages/profile_page.h"

#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "graph/rubber_band.h"
#include "platform/cp932.h"
#include "profiles/header_editor.h"
#include "profiles/profile_list_commands.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

using platform::Answer;

// ---- Graph series of a profile

TEST(ProfileSeries, PointsFromThePitchWithTheirExtremesAndTheStoredResults) {
  core::typProfile p;
  p.Analysis.PointCount = 3;
  p.Analysis.InvPitch = 4;
  p.Analysis.Profile.Values = {0, 1.5, -2.0, 3.0};
  p.Analysis.Profile.Stat = {-2.0, 3.0, 0.8333, 2.05};
  p.Analysis.IRIWhole = 1.75;
  p.Analysis.IRI10m.Valid = true;  // the IRI driver has run
  p.ERDHeader.StartKP = core::kUnset;
  p.ERDHeader.KPDirection = 1;
  const std::array<bool, 6> flags{false, true, false, false, false, true};
  const graph::typGraphSeries s = pages::profileSeries(p, 0x123456, flags, true);
  ASSERT_EQ(s.PointCount, 3);
  // The points are read from the profile's own values, not copied.
  EXPECT_EQ(s.Values, &p.Analysis.Profile.Values);
  ASSERT_EQ(s.lastPoint(), 3);
  EXPECT_EQ(s.pointX(1), 0.0);
  EXPECT_EQ(s.pointX(2), 0.25);
  EXPECT_EQ(s.pointX(3), 0.5);
  EXPECT_EQ(s.pointY(2), -2.0);
  EXPECT_EQ(s.XMin, 0.0);
  EXPECT_EQ(s.XMax, 0.5);
  EXPECT_EQ(s.YMin, -2.0);
  EXPECT_EQ(s.YMax, 3.0);
  EXPECT_EQ(s.StartKP, 0.0);
  EXPECT_EQ(s.KPDirection, 1);
  EXPECT_EQ(s.Stat.Mean, 0.8333);
  EXPECT_EQ(s.IRIValue, 1.75);
  EXPECT_EQ(s.LineColor, 0x123456);
  EXPECT_EQ(s.StatColor, 0x123456);
  EXPECT_EQ(s.StatFlags, flags);
  EXPECT_TRUE(s.ShowStat);

  // A profile without samples: no points, every extreme 0.
  core::typProfile empty;
  empty.ERDHeader.StartKP = 12.5;
  const graph::typGraphSeries e = pages::profileSeries(empty, 0, {}, false);
  EXPECT_EQ(e.PointCount, 0);
  EXPECT_EQ(e.XMin, 0.0);
  EXPECT_EQ(e.XMax, 0.0);
  EXPECT_EQ(e.YMin, 0.0);
  EXPECT_EQ(e.YMax, 0.0);
  EXPECT_EQ(e.StartKP, 12.5);
  // Its IRI was never computed: no value (the statistics box shows "IRI:" alone), not 0.
  EXPECT_EQ(e.IRIValue, core::kUnset);
}

// ---- The page in the main window

class ProfilePage : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    pages::installProfilePage(*top);
    core::g表示オプション.ProfileOption = {};
    messages.clear();
  }
  // The Profile graph's display option in the settings file.
  void writeProfileOption(const std::string& value) {
    const std::string text = "[プロファイル_表示オプション]\r\nProfile=" + value + "\r\n";
    testing_support::writeFile(core::settingsFilePath(), *platform::tryToCp932(text));
  }
  void click(std::initializer_list<int> rows) {
    QListWidget* list = page().lstProfile;
    top->EventStopLocal = true;
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
    top->EventStopLocal = false;
    pages::lstProfile_Click(*top);
  }
  bool enabled(QWidget* w) { return mainwindow::enabledFlag(w); }
  void showLaidOut() {
    top->setWindowState(Qt::WindowNoState);
    top->resize(1400, 900);
    top->show();
    top->timResize_Timer();
  }
  // Pixels of the picture that are not white.
  int drawnPixels() { return testing_support::nonWhitePixels(page().picProfile->snapshot()); }
};

TEST_F(ProfilePage, SelectingEachProfileShowsItsHeaderAndSetsTheCommands) {
  add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")});

  click({0});
  EXPECT_EQ(core::gCurProfile, 1);
  EXPECT_EQ(page().txt緒元[0]->text(), QStringLiteral("A"));
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("Route A"));
  EXPECT_EQ(page().txt緒元[7]->text(), QStringLiteral("12.34500"));
  EXPECT_FALSE(page().frame_Profile情報[0]->isHidden());
  EXPECT_FALSE(page().frame_位置情報->isHidden());
  EXPECT_FALSE(enabled(page().cmdERD修正));
  EXPECT_FALSE(enabled(page().cmd上下移動[0]));
  EXPECT_TRUE(enabled(page().cmd上下移動[1]));
  for (int i : {2, 3, 4}) EXPECT_TRUE(enabled(page().cmdProfileEdit[i])) << i;

  // An edit of the shown profile is stored before the next one is shown.
  page().txt緒元[8]->setText(QStringLiteral("memo"));
  click({1});
  EXPECT_EQ(project().Profiles[1].Info.Comment, "memo");
  EXPECT_EQ(core::gCurProfile, 2);
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("Route B"));
  EXPECT_EQ(page().txt緒元[8]->text(), QString());
  EXPECT_EQ(page().txt緒元[3]->text(), QStringLiteral("0.00305"));
  // The header states 7 samples, 5 were read.
  EXPECT_TRUE(enabled(page().cmdERD修正));
  EXPECT_TRUE(enabled(page().cmd上下移動[0]));
  EXPECT_TRUE(enabled(page().cmd上下移動[1]));

  click({2});
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("C"));
  EXPECT_EQ(page().txt緒元[9]->text(), QStringLiteral("0.50000-0"));
  EXPECT_TRUE(page().optKP[1]->isChecked());
  EXPECT_TRUE(enabled(page().cmd上下移動[0]));
  EXPECT_FALSE(enabled(page().cmd上下移動[1]));

  click({0, 2});
  EXPECT_EQ(core::gCurProfile, -1);
  EXPECT_TRUE(page().txt緒元[5]->text().isEmpty());
  EXPECT_TRUE(page().frame_Profile情報[0]->isHidden());
  EXPECT_TRUE(page().frame_位置情報->isHidden());
  EXPECT_TRUE(enabled(page().cmdProfileEdit[2]));
  EXPECT_FALSE(enabled(page().cmdProfileEdit[3]));
  EXPECT_TRUE(enabled(page().cmdProfileEdit[4]));
  EXPECT_FALSE(enabled(page().cmd上下移動[0]));

  click({});
  for (int i : {2, 3, 4}) EXPECT_FALSE(enabled(page().cmdProfileEdit[i])) << i;
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ProfilePage, TheHeaderPanelFollowsARenameAndARemoval) {
  showLaidOut();
  add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")});
  click({1});
  ASSERT_EQ(page().txt緒元[0]->text(), QStringLiteral("b"));
  ASSERT_EQ(page().txt緒元[10]->text(), QStringLiteral("7"));

  // Renamed: the panel shows the new name at once and after the profile is chosen again.
  messages.enterText("b renamed");
  page().cmdProfileEdit[3]->click();
  EXPECT_EQ(page().txt緒元[0]->text(), QStringLiteral("b renamed"));
  click({0});
  click({1});
  EXPECT_EQ(page().txt緒元[0]->text(), QStringLiteral("b renamed"));
  EXPECT_EQ(project().Profiles[2].Info.RouteName, "b renamed");
  testing_support::saveScreenshot(top.get(), "profile_page_after_rename.png");

  // Removed: every header field is empty and nothing can be moved, nothing being selected.
  ASSERT_TRUE(enabled(page().cmd上下移動[0]));
  messages.answer(Answer::Yes);
  page().cmdProfileEdit[4]->click();
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(page().txt緒元[i]->text().isEmpty()) << i;
  EXPECT_FALSE(enabled(page().cmd上下移動[0]));
  EXPECT_FALSE(enabled(page().cmd上下移動[1]));
  testing_support::saveScreenshot(top.get(), "profile_page_after_removal.png");
}

TEST_F(ProfilePage, TickingAStatisticLineRedrawsTheGraphAtOnce) {
  showLaidOut();
  writeProfileOption("距離,高さ,プロファイル,0,0,0");
  add({profileFile("profile_1.erd")});
  click({0});
  const QImage plain = page().picProfile->snapshot();
  for (int p : {2, 3, 4, 6}) top->setNeedsRedraw(p, false);
  page().chk統計値[0]->click();  // "平均"
  const QImage withMean = page().picProfile->snapshot();
  EXPECT_TRUE(withMean != plain);
  page().chk統計値[4]->click();  // "IRI"
  EXPECT_TRUE(page().picProfile->snapshot() != withMean);
  testing_support::saveScreenshot(top.get(), "profile_page_statistic_lines.png");
  // The other graph pages draw the new choice when next shown.
  for (int p : {2, 3, 4, 6}) EXPECT_TRUE(top->needsRedraw(p)) << p;
  page().chk統計値[0]->click();
  page().chk統計値[4]->click();
  EXPECT_TRUE(page().picProfile->snapshot() == plain);
}

TEST_F(ProfilePage, LeavingThePageKeepsTheHeaderBitForBit) {
  // A step with more decimals than the pitch box shows, and a start KP with more than five.
  std::string bytes = testing_support::readFile(profileFile("A.ERD"));
  bytes.replace(bytes.find("0.250000"), 8, "0.0630682102");
  testing_support::writeFile(files.file("fine.erd"), bytes);
  add({files.file("fine.erd")});
  core::typProfile& p = project().Profiles[1];
  p.ERDHeader.StartKP = 12.3456789;
  const core::typERDHeader before = p.ERDHeader;
  ASSERT_EQ(before.Step, 0.0630682102);
  click({0});
  EXPECT_EQ(page().txt緒元[3]->text(), QStringLiteral("0.06307"));
  for (int round = 0; round < 2; ++round) {
    top->setCurrentPage(2);
    top->setCurrentPage(1);
  }
  const core::typERDHeader& after = p.ERDHeader;
  EXPECT_EQ(std::memcmp(&after.Step, &before.Step, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&after.StartKP, &before.StartKP, sizeof(double)), 0);
  EXPECT_EQ(after.NumSamples, before.NumSamples);
  EXPECT_EQ(after.NumSamplesHeader, before.NumSamplesHeader);
  EXPECT_EQ(after.NumChannels, before.NumChannels);
  EXPECT_EQ(after.GenName, before.GenName);
  EXPECT_EQ(after.XLabel, before.XLabel);
  EXPECT_EQ(after.Title, before.Title);
  EXPECT_EQ(after.Elevations, before.Elevations);
  EXPECT_EQ(messages.count(), 0u);
}

// Start KP 12.345 with "12,5x" typed, or a repair-plan range end holding letters: every path that
// takes the panel into the record refuses it once, names the box, and the record keeps its value.
TEST_F(ProfilePage, HeaderNumbersThatAreNoNumbersAreRefusedOnEveryPath) {
  add({profileFile("A.ERD"), profileFile("b.erd")});
  core::typERDHeader& a = project().Profiles[1].ERDHeader;
  ASSERT_EQ(a.StartKP, 12.345);
  const double rangeStart = a.RangeStart;
  const std::string position = a.PositionText;
  struct Path {
    const char* name;
    std::function<void()> run;
  };
  const Path paths[] = {
      {"leaving the page", [this] { top->setCurrentPage(2); }},
      {"another profile", [this] { click({1}); }},
      {"ERD export",
       [this] {
         // Should the export go on, its format question is closed unanswered.
         QTimer::singleShot(0, [] {
           if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
         });
         profiles::cmdProfileEdit_Click(*top, 2);
       }},
  };
  struct Box {
    QLineEdit* box;
    const char* text;
    std::string message;
  };
  const Box boxes[] = {{page().txt緒元[7], "12,5x", "始点(KP)は数値で指定して下さい。"},
                       {page().txt補修計画範囲[0], "abc", "補修計画範囲の開始KPは数値で指定して下さい。"}};
  for (const Path& path : paths) {
    for (const Box& b : boxes) {
      SCOPED_TRACE(std::string(path.name) + " " + b.text);
      top->setCurrentPage(1);
      click({0});
      profiles::Disp緒元情報(*top, project().Profiles[1]);
      page().lstProfile->item(0)->setSelected(true);
      messages.clear();
      b.box->setText(QString::fromUtf8(b.text));
      path.run();
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, b.message);
      EXPECT_EQ(messages.last().title, "警告");
      EXPECT_TRUE(messages.fileDialogs().empty());  // the export stopped before its folder
      EXPECT_EQ(a.StartKP, 12.345);
      EXPECT_EQ(a.RangeStart, rangeStart);
      EXPECT_EQ(a.PositionText, position);
    }
  }
}

// Letters typed into the start KP box of profile A, then a click on another page's tab or on
// profile b in the list: the warning shows and the click does not take effect. The page, the
// list's choice and the panel stay on A, and the focus stays in the refused box, so what is typed
// next is still A's. A number typed there clears the box's mark at once; the same click then
// goes through and stores it.
TEST_F(ProfilePage, ARefusedStartKPKeepsTheNextClickFromTakingEffect) {
  profiles::installHeaderEditor(*top);
  showLaidOut();
  add({profileFile("A.ERD"), profileFile("b.erd")});
  QListWidget* list = page().lstProfile;
  QTabBar* tabs = top->SSTab1->tabBar();
  QLineEdit* startKP = page().txt緒元[7];
  const core::typERDHeader& a = project().Profiles[1].ERDHeader;
  const auto clickRow = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  const auto clickTab = [tabs](int page) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
  };
  const auto type = [startKP](const char* text) {
    QTest::keyClick(startKP, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(startKP, QString::fromUtf8(text));
  };
  const auto base = [](const QLineEdit* box) { return box->palette().color(QPalette::Base); };
  constexpr int kFilterPage = 2;
  ASSERT_TRUE(top->pageVisible(kFilterPage));
  struct Click {
    const char* name;
    std::function<void()> run;
    std::function<bool()> tookEffect;
  };
  const Click clicks[] = {
      {"another page's tab", [&] { clickTab(kFilterPage); }, [&] { return top->currentPage() == kFilterPage; }},
      {"another profile", [&] { clickRow(1); }, [&] { return core::gCurProfile == 2; }},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.name);
    clickTab(1);
    clickRow(0);
    ASSERT_EQ(core::gCurProfile, 1);
    startKP->setFocus();
    type("12,5x");
    messages.clear();
    click.run();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "始点(KP)は数値で指定して下さい。");
    EXPECT_FALSE(click.tookEffect());
    EXPECT_EQ(top->currentPage(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(core::gCurProfile, 1);
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(startKP->text(), QStringLiteral("12,5x"));
    EXPECT_EQ(top->focusWidget(), startKP);
    EXPECT_EQ(base(startKP), QColor(0, 0, 255));
    EXPECT_EQ(a.StartKP, 12.345);

    // A number in its place: the mark goes at once, and the click is taken.
    type("12.5");
    EXPECT_EQ(base(startKP), platform::qColorFromWindows(platform::kSysColorWindow));
    messages.clear();
    click.run();
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_TRUE(click.tookEffect());
    EXPECT_EQ(a.StartKP, 12.5);
    project().Profiles[1].ERDHeader.StartKP = 12.345;
  }
}

// The start KP box's warning colour after every key typed into it: red while it is empty, blue
// while it holds no number, green for 0 or below, the window's own colour for a number above 0;
// whether the clear button made it red, a refused store blue, or it was emptied key by key.
TEST_F(ProfilePage, TheStartKPBoxColourFollowsEveryKeystroke) {
  profiles::installHeaderEditor(*top);
  showLaidOut();
  add({profileFile("A.ERD")});
  QListWidget* list = page().lstProfile;
  QTabBar* tabs = top->SSTab1->tabBar();
  QLineEdit* startKP = page().txt緒元[7];
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(core::gCurProfile, 1);
  const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 128, 0);
  const QColor window = platform::qColorFromWindows(platform::kSysColorWindow);
  const auto base = [startKP] { return startKP->palette().color(QPalette::Base).name().toStdString(); };
  const auto selectAll = [startKP] { QTest::keyClick(startKP, Qt::Key_A, Qt::ControlModifier); };
  struct Key {
    char typed;  // '\b' is Backspace
    QColor colour;
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    QColor prepared;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"made red by the clear button",
       [&] { QTest::mouseClick(page().cmd位置情報クリア, Qt::LeftButton); },
       red,
       {{'0', green}, {'.', green}, {'2', window}, {'5', window}}},
      {"made blue by a refused store",
       [&] {
         selectAll();
         QTest::keyClicks(startKP, QStringLiteral("abc"));
         QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
         ASSERT_EQ(messages.count(), 1u);
         EXPECT_EQ(messages.last().text, "始点(KP)は数値で指定して下さい。");
         selectAll();
       },
       blue,
       {{'0', green}, {'.', green}, {'1', window}}},
      {"emptied key by key",
       [&] {
         selectAll();
         QTest::keyClicks(startKP, QStringLiteral("7"));
       },
       window,
       {{'\b', red}, {'-', blue}, {'2', green}, {'\b', blue}, {'\b', red}, {'3', window}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    startKP->setFocus();
    c.prepare();
    startKP->setFocus();
    EXPECT_EQ(base(), c.prepared.name().toStdString());
    for (const Key& key : c.keys) {
      if (key.typed == '\b')
        QTest::keyClick(startKP, Qt::Key_Backspace);
      else
        QTest::keyClick(startKP, key.typed);
      EXPECT_EQ(base(), key.colour.name().toStdString()) << startKP->text().toStdString();
    }
  }
}

// The position text follows every value typed into the start KP box once the clear button has
// emptied it: 0 like any other number, and an emptied box again empties it. What it shows is what
// is stored when the page is left. A.ERD keeps its repair range 12..13 throughout.
TEST_F(ProfilePage, ThePositionTextFollowsTheStartKPTypedIntoTheEmptiedBox) {
  profiles::installHeaderEditor(*top);
  showLaidOut();
  add({profileFile("A.ERD")});
  QListWidget* list = page().lstProfile;
  QLineEdit* startKP = page().txt緒元[7];
  QLineEdit* position = page().txt緒元[9];
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(core::gCurProfile, 1);
  QTest::mouseClick(page().cmd位置情報クリア, Qt::LeftButton);
  ASSERT_EQ(position->text(), QString());
  startKP->setFocus();
  const auto shown = [](const char* kp) { return std::string(kp) + "+0｜12.00000,13.00000"; };
  struct Key {
    char typed;  // '\b' is Backspace
    std::string position;
  };
  const Key keys[] = {{'0', shown("0.00000")},  {'\b', ""},
                      {'0', shown("0.00000")},  {'.', shown("0.00000")},
                      {'5', shown("0.50000")},  {'\b', shown("0.00000")},
                      {'\b', shown("0.00000")}, {'\b', ""},
                      {'7', shown("7.00000")},  {'\b', ""},
                      {'0', shown("0.00000")}};
  for (const Key& key : keys) {
    if (key.typed == '\b')
      QTest::keyClick(startKP, Qt::Key_Backspace);
    else
      QTest::keyClick(startKP, key.typed);
    EXPECT_EQ(position->text().toStdString(), key.position) << "after \"" << startKP->text().toStdString() << "\"";
  }

  QTabBar* tabs = top->SSTab1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  EXPECT_EQ(messages.count(), 0u);
  const core::typERDHeader& a = project().Profiles[1].ERDHeader;
  EXPECT_EQ(a.StartKP, 0.0);
  EXPECT_EQ(a.PositionText, shown("0.00000"));
}

// A repair-plan range end typed and left with Tab, the range switch ticked, is committed at once:
// the position text takes it, a blank end as unset (-99999) and 0 typed into the blank end as a
// value. Leaving the page stores the range as the position text shows it.
TEST_F(ProfilePage, ARepairPlanRangeEndTypedAndLeftIsCommittedToThePosition) {
  profiles::installHeaderEditor(*top);
  showLaidOut();
  top->mnuBunseki->trigger();  // the repair-study mode shows the range
  add({profileFile("A.ERD")});
  QListWidget* list = page().lstProfile;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  ASSERT_EQ(core::gCurProfile, 1);
  QCheckBox* rangeSwitch = page().chk補修計画範囲;
  ASSERT_TRUE(rangeSwitch->isVisible());
  QTest::mouseClick(rangeSwitch, Qt::LeftButton, {}, QPoint(8, rangeSwitch->height() / 2));
  ASSERT_TRUE(rangeSwitch->isChecked());
  QLineEdit* position = page().txt緒元[9];
  const auto shown = [](const char* from, const char* to) {
    return "12.34500+-｜" + std::string(from) + "," + std::string(to);
  };
  ASSERT_EQ(position->text().toStdString(), shown("12.00000", "13.00000"));
  struct Edit {
    int box;
    const char* typed;   // "" empties the box
    std::string before;  // the position while the box still has the focus
    std::string after;   // once it has been left
  };
  const Edit edits[] = {
      {0, "12.5", shown("12.00000", "13.00000"), shown("12.50000", "13.00000")},
      {1, "", shown("12.50000", "13.00000"), shown("12.50000", "-99999")},
      {1, "0", shown("12.50000", "-99999"), shown("12.50000", "0.00000")},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(std::string("box ") + std::to_string(e.box) + " \"" + e.typed + "\"");
    QLineEdit* box = page().txt補修計画範囲[e.box];
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromUtf8(e.typed));
    EXPECT_EQ(position->text().toStdString(), e.before);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_NE(top->focusWidget(), box);
    EXPECT_EQ(position->text().toStdString(), e.after);
  }

  QTabBar* tabs = top->SSTab1->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(10).center());
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
  const core::typERDHeader& a = project().Profiles[1].ERDHeader;
  EXPECT_EQ(a.RangeStart, 12.5);
  EXPECT_EQ(a.RangeEnd, 0.0);
  EXPECT_EQ(a.RangeSwitch, 1);
  EXPECT_EQ(a.PositionText, shown("12.50000", "0.00000"));
}

TEST_F(ProfilePage, RedrawDrawsTheSelectedProfilesAndKeepsTheFrame) {
  showLaidOut();
  add({profileFile("A.ERD"), profileFile("c.erd")});
  top->chkDispGrp->setChecked(true);
  top->setNeedsRedraw(1, true);
  click({0, 1});
  EXPECT_TRUE(top->needsRedraw(1));
  EXPECT_EQ(drawnPixels(), 0);

  top->chkDispGrp->setChecked(false);
  graph::gFrameProfile = {};
  click({0, 1});
  EXPECT_FALSE(top->needsRedraw(1));
  EXPECT_GT(drawnPixels(), 1000);
  const graph::typGraphFrame frame = graph::gFrameProfile;
  ASSERT_NE(frame.ScaleWidth, 0.0);
  EXPECT_EQ(frame.Picture.data(), page().picProfile);

  // The pointer over the middle of the plot reads the data there; outside the plot nothing.
  const double x = frame.PlotLeft + frame.PlotWidth / 2, y = frame.PlotBottom + frame.PlotHeight / 2;
  pages::picProfile_MouseMove(*top, 0, 0, x, y);
  const std::string expected = core::uFormatTrimZero(frame.XMin + (frame.XMax - frame.XMin) / 2) + " , " +
                               core::uFormatTrimZero(frame.YMin + (frame.YMax - frame.YMin) / 2);
  EXPECT_EQ(top->statusPanel(3).toStdString(), expected);
  pages::picProfile_MouseMove(*top, 0, 0, frame.PlotLeft - 1, y);
  EXPECT_EQ(top->statusPanel(3), QString());
  // While a rectangle is being picked the pointer shows no read-out.
  graph::gRubberMode = 23;
  pages::picProfile_MouseMove(*top, 0, 0, x, y);
  graph::gRubberMode = 0;
  EXPECT_EQ(top->statusPanel(3), QString());
  // A pane never drawn leaves the panel as it is.
  top->setStatusPanel(3, QStringLiteral("kept"));
  pages::picIRI_MouseMove(*top, 0, 0, 0, x, y);
  EXPECT_EQ(top->statusPanel(3), QStringLiteral("kept"));
  pages::pic3波長分解_MouseMove(*top, 0, 0, 0, x, y);
  EXPECT_EQ(top->statusPanel(3), QStringLiteral("kept"));
  // A three-wavelength pane reads the frame its page keeps for it: pane 0 in element 1.
  graph::gFrame3波長[1] = frame;
  pages::pic3波長分解_MouseMove(*top, 0, 0, 0, x, y);
  graph::gFrame3波長[1] = {};
  EXPECT_EQ(top->statusPanel(3).toStdString(), expected);

  // The display option is read again at every redraw: its fixed range sets the y axis.
  EXPECT_NE(frame.YMin, -10.0);
  writeProfileOption("距離,高さ,プロファイル,1,-10,10");
  click({0, 1});
  EXPECT_EQ(graph::gFrameProfile.YMin, -10.0);
  EXPECT_EQ(graph::gFrameProfile.YMax, 10.0);
  EXPECT_EQ(core::g表示オプション.ProfileOption.Caption3, "プロファイル");

  // Nothing selected: the picture is emptied and the page counts as drawn.
  top->setNeedsRedraw(1, true);
  click({});
  EXPECT_EQ(drawnPixels(), 0);
  EXPECT_FALSE(top->needsRedraw(1));
  EXPECT_EQ(messages.count(), 0u);
}

// Profiles of one, two and three samples are shown without a message, each on an axis of some
// length (one sample: an empty frame), beside the roads and alone.
TEST_F(ProfilePage, ProfilesOfAFewSamplesAreShownWithoutAMessage) {
  showLaidOut();
  addShortProfileSet();
  const auto shown = [&](std::initializer_list<int> rows) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(rows)));
    graph::gFrameProfile = {};
    top->setNeedsRedraw(1, true);
    click(rows);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_FALSE(top->needsRedraw(1));
    EXPECT_GT(graph::gFrameProfile.PlotWidth, 0.0);
    EXPECT_GT(graph::gFrameProfile.XMax, graph::gFrameProfile.XMin);
    EXPECT_GT(drawnPixels(), 0);
  };
  using namespace testing_support;
  shown({kOne});
  shown({kTwo});
  shown({kThree});
  shown({kRoad1, kOne});
}

// As a user would: two ERD files added through the command, both listed with their colours on
// every page and drawn with statistics boxes; then one renamed and one removed.
TEST_F(ProfilePage, AddTwoProfilesDrawThemRenameAndRemove) {
  showLaidOut();
  const std::string first = profileFile("profile_1.erd");
  const std::string second = profileFile("basic_left.erd");
  for (int i = 0; i < 4; ++i) page().chk統計値[i]->setChecked(true);
  writeProfileOption("距離,高さ,プロファイル,0,0,0");
  messages.chooseFiles({first, second});
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 0u);

  const std::vector<std::string> names{"profile_1", "basic_left"};
  for (QListWidget* list : profiles::pageLists(*top)) EXPECT_EQ(texts(list), names) << list->objectName().toStdString();
  for (const profiles::ColourColumnSpec& column : profiles::colourColumnTable(*top)) {
    EXPECT_EQ(mainwindow::backColor((*column.buttons)[0]),
              static_cast<std::uint32_t>(column.palette == 1 ? kRed : kGrey1));
    EXPECT_EQ(mainwindow::backColor((*column.buttons)[1]),
              static_cast<std::uint32_t>(column.palette == 1 ? kGreen : kGrey2));
  }

  // The colour buttons stand beside their entries.
  for (int k = 0; k < 2; ++k) {
    const QPoint item = page().lstProfile->viewport()->mapTo(
        top.get(), page().lstProfile->visualItemRect(page().lstProfile->item(k)).topLeft());
    const QPoint button = page().cmdColor_Prof[k]->mapTo(top.get(), QPoint(0, 0));
    EXPECT_LE(std::abs(item.y() - button.y()), 3) << k;
  }

  // Selecting both draws both, each with its statistics box.
  top->EventStopLocal = true;
  page().lstProfile->item(0)->setSelected(true);
  top->EventStopLocal = false;
  page().lstProfile->item(1)->setSelected(true);
  EXPECT_GT(drawnPixels(), 1000);
  const QImage picture = page().picProfile->snapshot();
  int red = 0, green = 0, blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c == QColor(255, 0, 0)) ++red;
      if (c == QColor(0, 255, 0)) ++green;
      if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++blue;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  // The title caption in blue.
  EXPECT_GT(blue, 20);
  top->grab().save(QString::fromStdString(testing_support::testOutputDir() + "/profile_page_two_profiles.png"));

  // Rename the second, then remove the first.
  page().lstProfile->clearSelection();
  page().lstProfile->item(1)->setSelected(true);
  messages.enterText("basic left wheel path");
  page().cmdProfileEdit[3]->click();
  EXPECT_EQ(texts(top->page6->lstIRI), (std::vector<std::string>{"profile_1", "basic left wheel path"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"basic left wheel path.ERD", "profile_1.erd"}));

  page().lstProfile->clearSelection();
  page().lstProfile->item(0)->setSelected(true);
  messages.answer(Answer::Yes);
  page().cmdProfileEdit[4]->click();
  for (QListWidget* list : profiles::pageLists(*top))
    EXPECT_EQ(texts(list), std::vector<std::string>{"basic left wheel path"}) << list->objectName().toStdString();
  EXPECT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(project().Profiles[1].ERDHeader.Title, "Track Run E1 left");
  EXPECT_EQ(copies(), std::vector<std::string>{"basic left wheel path.ERD"});
  EXPECT_EQ(drawnPixels(), 0);
  EXPECT_EQ(messages.count(), 1u);
}

}  // namespace
