// The question before the program ends, after the user has edited and written out profiles on the
// Profile page: the profiles that only the work folder holds are named until they are written out.
#include "profile_window_fixture.h"

#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/startup.h"
#include "mainwindow/output_format_dialogs.h"
#include "profiles/header_editor.h"
#include "profiles/header_panel.h"
#include "profiles/profile_list_commands.h"
#include "profiles/profile_tools.h"
#include "profiles/project_commands.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using testing::HasSubstr;
using testing::Not;

class ClosingQuestion : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    top->show();
  }
  // Rows chosen together in the list, for a command on all of them.
  void choose(std::initializer_list<int> rows) {
    top->EventStopLocal = true;
    page().lstProfile->clearSelection();
    for (int row : rows) page().lstProfile->item(row)->setSelected(true);
    top->EventStopLocal = false;
  }
  // "ﾌｧｲﾙ出力" of the selected profiles: layout 1 ERD files into a folder, 2 one CSV file.
  void writeOut(int layout, const std::string& target) {
    QTimer::singleShot(0, [layout] {
      auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->optExport[layout - 1]->setChecked(true);
      dialog->cmdOK->click();
    });
    messages.chooseFiles({target});
    page().cmdProfileEdit[2]->click();
  }
  // Types into a box of the header panel and leaves the page and comes back, which stores the panel.
  void edit(int box, const char* text) {
    page().txt緒元[box]->setText(QString::fromUtf8(text));
    top->setCurrentPage(2);
    top->setCurrentPage(1);
  }
  // Closes the window and answers No; the question asked.
  platform::MessageRequest closingQuestion() {
    messages.clear();
    messages.answer(platform::Answer::No);
    EXPECT_FALSE(top->close());
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(messages.count(), 1u);
    return messages.count() ? messages.last() : platform::MessageRequest{};
  }
  // The profiles the closing question names, one "・name" a line; "" for the plain question.
  std::string named() {
    const std::string text = closingQuestion().text;
    if (text == "プログラムを終了しますか？") return "";
    const size_t from = text.find("\n\n・");
    const size_t to = text.rfind("\n\nプログラムを終了しますか？");
    return from == std::string::npos || to == std::string::npos ? text : text.substr(from + 2, to - from - 2);
  }
};

TEST_F(ClosingQuestion, AChangedHeaderIsNamedUntilTheProfileIsWrittenOut) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd")}));
  // Shown and left without a change: the files of the user hold both.
  for (int row : {0, 1}) {
    select(row);
    top->setCurrentPage(2);
    top->setCurrentPage(1);
  }
  platform::MessageRequest asked = closingQuestion();
  EXPECT_EQ(asked.text, "プログラムを終了しますか？");
  EXPECT_EQ(asked.defaultButton, 1);

  // The title of A changed, then the start KP of b, still in its box when the window is closed.
  select(0);
  page().txt緒元[5]->setText(QStringLiteral("Route A, resurveyed"));
  top->setCurrentPage(2);
  top->setCurrentPage(1);
  select(1);
  page().txt緒元[7]->setText(QStringLiteral("20.5"));
  asked = closingQuestion();
  EXPECT_THAT(asked.text, HasSubstr("次のプロファイル 2 件は"));
  EXPECT_THAT(asked.text, HasSubstr("\n\n・A\n・b\n\nプログラムを終了しますか？"));
  EXPECT_EQ(asked.defaultButton, 2);
  EXPECT_EQ(project().Profiles[2].ERDHeader.StartKP, 20.5);

  // A written out as an ERD file is safe; its next change counts again.
  const std::string folder = files.file("out");
  std::filesystem::create_directories(folder);
  select(0);
  writeOut(1, folder);
  asked = closingQuestion();
  EXPECT_THAT(asked.text, HasSubstr("次のプロファイル 1 件は"));
  EXPECT_THAT(asked.text, HasSubstr("\n\n・b\n\n"));
  page().txt緒元[7]->setText(QStringLiteral("1.5"));
  top->setCurrentPage(2);
  EXPECT_THAT(closingQuestion().text, HasSubstr("\n\n・A\n・b\n\n"));
}

TEST_F(ClosingQuestion, AProfileOnlyTheWorkFolderHoldsIsSafeOnceWrittenOut) {
  // Registered from files that are gone since (as a tool's or an import's temporary files).
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("c.erd")}));
  std::filesystem::remove(files.file("A.ERD"));
  std::filesystem::remove(files.file("c.erd"));
  platform::MessageRequest asked = closingQuestion();
  EXPECT_THAT(asked.text, HasSubstr("\n\n・A\n・c\n\n"));
  EXPECT_EQ(asked.icon, platform::Icon::Exclamation);
  EXPECT_EQ(asked.defaultButton, 2);

  select(1);
  writeOut(2, files.file("c.CSV"));
  asked = closingQuestion();
  EXPECT_THAT(asked.text, HasSubstr("\n\n・A\n\n"));
  EXPECT_THAT(asked.text, Not(HasSubstr("・c")));
}

// A combined CSV file with a column limit holds only the profiles it has columns for: the profiles
// chosen beyond the limit are still named.
TEST_F(ClosingQuestion, AProfileLeftOutOfALimitedCsvIsStillNamed) {
  struct Limit {
    int saved = core::gGeneral.CSV出力プロファイル数制限;
    ~Limit() { core::gGeneral.CSV出力プロファイル数制限 = saved; }
  } const restore;
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")}));
  for (const char* name : {"A.ERD", "b.erd", "c.erd"}) std::filesystem::remove(files.file(name));
  const struct {
    int limit;
    const char* file;
    const char* named;
  } cases[] = {
      {2, "two.CSV", "・c"},
      {3, "three.CSV", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    core::gGeneral.CSV出力プロファイル数制限 = c.limit;
    choose({0, 1, 2});
    writeOut(2, files.file(c.file));
    ASSERT_TRUE(std::filesystem::is_regular_file(files.file(c.file)));
    EXPECT_EQ(named(), c.named);
  }
}

// The profile name and the comment of the header panel are in no ERD file: a profile whose name or
// comment the user changed is named, though its source is still there and though it was written
// out as an ERD file, until both are as its registration gave them again.
TEST_F(ClosingQuestion, AChangedProfileNameOrCommentIsNamedThoughItsFileIsThere) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd")}));
  select(0);
  edit(8, "わだち掘れ補修済み");
  EXPECT_THAT(closingQuestion().text,
              HasSubstr("残すには「ﾌｧｲﾙ出力」で出力してください。\n"
                        "プロファイル名称・コメントの変更は「ﾌｧｲﾙ出力」では残りません。\n\n・A\n\n"));
  const std::string folder = files.file("out");
  std::filesystem::create_directories(folder);
  writeOut(1, folder);
  EXPECT_EQ(named(), "・A");

  select(1);
  edit(0, "国道1号");
  EXPECT_EQ(named(), "・A\n・b");

  edit(0, "b");
  select(0);
  edit(8, "");
  EXPECT_EQ(named(), "");
}

// "ERD上書き" writes the title line back into the profile's own file: a profile whose only change
// that was is held by its file again; a change the file does not hold still counts.
TEST_F(ClosingQuestion, ATitleWrittenBackToItsOwnFileIsHeldByItAgain) {
  profiles::installHeaderEditor(*top);
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  select(0);
  page().txt緒元[5]->setText(QStringLiteral("Route A2"));
  page().opt上下[0]->setChecked(true);
  page().txt緒元[8]->setText(QStringLiteral("再測定"));
  EXPECT_EQ(named(), "・A");

  messages.clear();
  page().cmdERD上書き->click();
  ASSERT_EQ(messages.count(), 1u);
  ASSERT_THAT(testing_support::readFile(files.file("A.ERD")), HasSubstr("Route A2"));
  EXPECT_EQ(named(), "・A");  // the comment is in no file
  page().txt緒元[8]->setText(QString());
  EXPECT_EQ(named(), "");

  page().txt緒元[5]->setText(QStringLiteral("Route A3"));
  EXPECT_EQ(named(), "・A");
}

// "ERD上書き" of a file without a TITLE line writes one where the ERD writer puts it, every other byte
// kept (the panel's position holds the range such a file reads as, 0 to 0); of a file that the
// reader no longer takes (its lines ended by CR alone) it writes nothing and says so. The closing
// question goes by what each file then holds.
TEST_F(ClosingQuestion, TheTitleOverwriteOfAFileWithoutATitleLineOrOfNoErdFile) {
  profiles::installHeaderEditor(*top);
  const std::string routeB = testing_support::readFile(profileFile("b.erd"));
  const size_t title = routeB.find("TITLE");
  const size_t titleEnd = routeB.find("\r\n", title) + 2;
  const std::string untitled =
      testing_support::writeFile(files.file("untitled.erd"), routeB.substr(0, title) + routeB.substr(titleEnd));
  const std::string later = profileFile("b.erd", "later.erd");
  ASSERT_TRUE(add({untitled, later}));
  std::string crOnly = routeB;
  for (size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at)) crOnly.erase(at + 1, 1);
  testing_support::writeFile(later, crOnly);

  // A title and a start KP given, and written into the profile's file.
  const auto writeBack = [&](int row) {
    select(row);
    page().txt緒元[5]->setText(QStringLiteral("Route N"));
    page().txt緒元[7]->setText(QStringLiteral("1.5"));
    ASSERT_TRUE(page().cmdERD上書き->isEnabled());
    messages.clear();
    page().cmdERD上書き->click();
  };
  writeBack(0);
  ASSERT_EQ(messages.count(), 1u);  // the question alone
  EXPECT_EQ(testing_support::readFile(untitled),
            routeB.substr(0, title) + "TITLE   Route N\x81\x62" "1.50000+0\x81\x62" "0.00000,0.00000\r\n" + routeB.substr(titleEnd));
  EXPECT_FALSE(page().cmdERD上書き->isEnabled());
  top->setCurrentPage(2);  // stores the panel
  top->setCurrentPage(1);

  writeBack(1);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "ERDファイルとして読めないファイルのため、タイトルを書き換えませんでした。\n"
            "指定されたファイルは ERD フォマットではありません。\n\nファイル名：" +
                later);
  EXPECT_EQ(testing_support::readFile(later), crOnly);
  EXPECT_TRUE(page().cmdERD上書き->isEnabled());

  EXPECT_EQ(named(), "・later");
}

// "ERD上書き" of a file whose texts CP932 cannot hold: the profile holds stand-ins for them, and so
// does the file as a registration reads it, so the file holds the profile and the closing question
// does not name it.
TEST_F(ClosingQuestion, ATitleWrittenBackToAFileWithTextsCp932CannotHoldIsHeldByIt) {
  profiles::installHeaderEditor(*top);
  const std::string file =
      testing_support::writeFile(files.file("dash.erd"),
                                 "ERDFILEV2.00\r\n      1,      3,      3,      1,      5, 0.250000    ,     -1,\r\n"
                                 "TITLE   測点\r\nSHORTNAM左–右\r\nUNITSNAMmm\r\nGENNAME 縦断–横断\r\nXLABEL  Dist\r\n"
                                 "XUNITS  m\r\nEND\r\n1.0\r\n2.0\r\n3.0\r\n");
  ASSERT_TRUE(add({file}));
  ASSERT_EQ(project().Profiles[1].ERDHeader.ShortName[1], "左〓右");
  ASSERT_EQ(project().Profiles[1].ERDHeader.GenName, "縦断〓横断");
  select(0);
  page().txt緒元[5]->setText(QStringLiteral("Route N"));
  page().txt緒元[7]->setText(QStringLiteral("1.5"));
  EXPECT_EQ(named(), "・dash");

  ASSERT_TRUE(page().cmdERD上書き->isEnabled());
  messages.clear();
  page().cmdERD上書き->click();
  ASSERT_EQ(messages.count(), 1u);  // the question alone
  ASSERT_THAT(testing_support::readFile(file), HasSubstr("TITLE   Route N｜1.50000+0"));
  EXPECT_EQ(named(), "");
}

// The open project's file holds its profiles as they were when it was last saved or opened: only
// what changed or came since, or everything once that file is gone, is named.
class ClosingWithAProject : public WithProjectMenu<ClosingQuestion> {};

TEST_F(ClosingWithAProject, NamesOnlyWhatTheProjectFileDoesNotHold) {
  // Registered from files that are gone since: only the work folder holds them.
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("c.erd")}));
  for (const char* name : {"A.ERD", "c.erd"}) std::filesystem::remove(files.file(name));
  EXPECT_EQ(named(), "・A\n・c");

  const std::string road = store.file("road.prj");
  messages.chooseFiles({road});
  menu(3);
  ASSERT_TRUE(std::filesystem::is_regular_file(road));
  EXPECT_EQ(named(), "");

  // A header stored, then a profile registered: each counts until the next save.
  select(0);
  page().txt緒元[5]->setText(QStringLiteral("Route A, resurveyed"));
  top->setCurrentPage(2);
  top->setCurrentPage(1);
  EXPECT_EQ(named(), "・A");
  messages.cancelFileDialog();  // a save as that saved nothing
  menu(3);
  ASSERT_EQ(core::gProjectFile, road);
  EXPECT_EQ(named(), "・A");
  ASSERT_TRUE(add({profileFile("b.erd")}));
  std::filesystem::remove(files.file("b.erd"));
  EXPECT_EQ(named(), "・A\n・b");
  menu(2);
  EXPECT_EQ(named(), "");

  // Renamed, the file still holds them; gone, it holds nothing.
  messages.enterText("street");
  menu(5);
  const std::string street = store.file("street.prj");
  ASSERT_EQ(core::gProjectFile, street);
  EXPECT_EQ(named(), "");
  std::filesystem::rename(street, store.file("elsewhere.prj"));
  EXPECT_EQ(named(), "・A\n・c\n・b");

  // Saved under another name and opened again after a new project: held as opened, until the
  // start KP typed into the panel is stored by the closing.
  const std::string lane = store.file("lane.prj");
  messages.chooseFiles({lane});
  menu(3);
  EXPECT_EQ(named(), "");
  menu(0);
  ASSERT_EQ(project().ProfileCount, 0);
  messages.chooseFiles({lane});
  menu(1);
  ASSERT_EQ(project().ProfileCount, 3);
  EXPECT_EQ(named(), "");
  select(1);
  page().txt緒元[7]->setText(QStringLiteral("20.5"));
  EXPECT_EQ(named(), "・c");
}

// A profile opened from a project whose title was written back into its own file with "ERD上書き" is
// held by that file. What only the project holds is to be kept by saving the project, which keeps
// the profile name and the comment too: the question names "上書き保存", not the export.
TEST_F(ClosingWithAProject, ATitleWrittenBackIsHeldAndTheProjectSaveIsNamed) {
  profiles::installHeaderEditor(*top);
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  const std::string road = store.file("road.prj");
  messages.chooseFiles({road});
  menu(3);
  menu(0);
  messages.chooseFiles({road});
  menu(1);
  ASSERT_EQ(project().ProfileCount, 1);
  ASSERT_EQ(project().Profiles[1].FullPath, files.file("A.ERD"));

  select(0);
  page().txt緒元[5]->setText(QStringLiteral("Route A2"));
  page().opt上下[0]->setChecked(true);
  EXPECT_EQ(named(), "・A");
  ASSERT_TRUE(page().cmdERD上書き->isEnabled());
  page().cmdERD上書き->click();
  ASSERT_THAT(testing_support::readFile(files.file("A.ERD")), HasSubstr("Route A2"));
  EXPECT_EQ(named(), "");

  edit(8, "再測定");
  const std::string text = closingQuestion().text;
  EXPECT_THAT(text, HasSubstr("）。\n残すにはプロジェクトを「上書き保存」してください。\n\n・A\n\n"));
  EXPECT_THAT(text, Not(HasSubstr("ﾌｧｲﾙ出力")));
}

// After a save, each change of a profile names that profile alone, until the next save: its
// profile name and its comment typed into the header panel (its source file still there), its last
// elevation and its date, given again by the merge tool run on another base or on another day.
TEST_F(ClosingWithAProject, EachChangeSinceTheSaveNamesItsProfileUntilTheNextSave) {
  core::LocalDateTime today{2026, 5, 11, 9, 0, 0};
  struct Clock {
    std::function<core::LocalDateTime()> previous;
    ~Clock() { core::setClockOverride(previous); }
  } const restoreClock{core::setClockOverride([&today] { return today; })};

  ASSERT_TRUE(add({profileFile("A.ERD")}));
  // A (KP 12.345 to 12.34675, rising) laid on a base level up to KP 12.3466, beyond which only its
  // last point lies: the height of the base's last point moves that point alone.
  const std::string base = files.file("level.csv");
  const auto merge = [&](const char* lastPoint) {
    testing_support::writeFile(base, std::string("12.0,0\r\n12.3466,0\r\n") + lastPoint + "\r\n");
    withTool<profiles::frmTools_プロファイル合成>(0, [&base](profiles::frmTools_プロファイル合成& w) {
      w.opt基準Prof[1]->click();
      w.txtFileName->setText(QString::fromStdString(base));
      w.lstProfile->item(0)->setSelected(true);
      w.cmdProfile登録->click();
    });
  };
  merge("12.4,10");
  ASSERT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "A_level_合成"}));
  const std::vector<double> first = project().Profiles[2].ERDHeader.Elevations;
  messages.chooseFiles({store.file("road.prj")});
  menu(3);
  ASSERT_EQ(named(), "");

  const struct {
    const char* change;
    std::function<void()> make;
    const char* named;
  } changes[] = {
      {"profile name",
       [&] {
         select(0);
         edit(0, "国道1号");
       },
       "・A"},
      {"comment",
       [&] {
         select(0);
         edit(8, "わだち掘れ");
       },
       "・A"},
      {"last elevation", [&] { merge("12.4,20"); }, "・A_level_合成"},
      {"date",
       [&] {
         today.day = 12;
         merge("12.4,20");
       },
       "・A_level_合成"},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    c.make();
    EXPECT_EQ(named(), c.named);
    menu(2);
    EXPECT_EQ(named(), "");
  }

  // The merge changed the last elevation alone, and the date to the day of the run.
  const core::typProfile& merged = project().Profiles[2];
  const std::vector<double>& last = merged.ERDHeader.Elevations;
  ASSERT_EQ(last.size(), first.size());
  EXPECT_TRUE(std::equal(first.begin() + 1, first.end() - 1, last.begin() + 1));
  EXPECT_NE(first.back(), last.back());
  EXPECT_EQ(merged.Info.MeasureDate, core::DateSerial(2026, 5, 12));
}

}  // namespace
