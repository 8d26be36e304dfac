#include "profile_window_fixture.h"

#include "core/date_time.h"
#include "core/day_numbers.h"
#include "support/test_folders.h"

namespace {

using platform::Answer;

const char* kReplaceQuestion =
    "指定されたプロファイル名は既に登録されています。\nプロファイル名：a\n\n置き換えますか？";

class Registration : public ProfileWindowTest {
 protected:
  void TearDown() override { core::setClockOverride({}); }
};

TEST_F(Registration, RegistersIntoProjectListsColoursAndProfileFolder) {
  // Registered in the afternoon: the date is still the day of registration.
  core::setClockOverride([] { return core::LocalDateTime{2026, 12, 12, 15, 30, 0}; });
  const std::string a = profileFile("A.ERD");
  const std::string b = profileFile("b.erd");
  EXPECT_TRUE(add({a, b}));

  EXPECT_TRUE(core::gModified);
  EXPECT_EQ(core::gCurProfile, -1);
  EXPECT_EQ(messages.count(), 0u);
  for (QListWidget* list : profiles::pageLists(*top))
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A", "b"})) << list->objectName().toStdString();
  ASSERT_EQ(project().ProfileCount, 2);
  ASSERT_EQ(project().Profiles.size(), 3u);
  const core::typProfile& first = project().Profiles[1];
  EXPECT_EQ(first.FileName, "A.ERD");
  EXPECT_EQ(first.FullPath, a);
  EXPECT_EQ(first.FileType, 0);
  EXPECT_EQ(first.Reserved, 0);
  EXPECT_EQ(first.ERDHeader.Title, "Route A");
  EXPECT_EQ(first.Analysis.PointCount, 8);
  EXPECT_EQ(first.Info.RouteName, "A");
  EXPECT_EQ(first.Info.MeasureDate, core::DateSerial(2026, 12, 12));
  EXPECT_EQ(first.Info.Comment, "");
  EXPECT_EQ(project().Profiles[2].FileName, "b.erd");
  EXPECT_EQ(project().Profiles[2].Info.RouteName, "b");
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "b.erd"}));
  EXPECT_EQ(testing_support::readFile(profileFolder() + "/b.erd"), testing_support::readFile(b));
  // Nothing was selected, so nothing was shown.
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(page().txt緒元[5]->text().isEmpty());
}

TEST_F(Registration, ColourColumnsGrowOneButtonPerProfileAndWrapTheirPalettes) {
  add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd"), profileFile("c.erd", "d.erd")});
  const int palette1[] = {kRed, kGreen, kBlue, kRed};
  const int palette2[] = {kGrey1, kGrey2, kGrey1, kGrey2};
  for (const profiles::ColourColumnSpec& column : profiles::colourColumnTable(*top)) {
    const std::string name = column.buttons->name().toStdString();
    ASSERT_EQ(column.buttons->indexes(), (std::vector<int>{0, 1, 2, 3})) << name;
    const double h = mainwindow::heightOf((*column.buttons)[0]);
    EXPECT_EQ(mainwindow::heightOf(column.panel), 4 * h) << name;
    // One step per profile: the button height less the overlapping unit, in whole pixels.
    const int step = mainwindow::toPixels(h - 1);
    for (int k = 0; k < 4; ++k) {
      QPushButton* button = (*column.buttons)[k];
      EXPECT_EQ(button->y(), step * k) << name << k;
      EXPECT_FALSE(button->isHidden()) << name << k;
      EXPECT_TRUE(button->text().isEmpty()) << name << k;
      EXPECT_EQ(mainwindow::backColor(button),
                static_cast<std::uint32_t>(column.palette == 1 ? palette1[k] : palette2[k]))
          << name << k;
    }
  }
  EXPECT_EQ(profiles::colourColumnTable(*top).size(), 12u);
  // Each entry of a list with a colour column is one button step high, level with its button.
  for (const mainwindow::ColourColumn& column : top->colourColumns) {
    const int step = mainwindow::toPixels(mainwindow::heightOf((*column.first)[0]) - 1);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(column.list->item(k)->sizeHint().height(), step) << "page " << column.page << " row " << k;
  }
}

TEST_F(Registration, ASameNameInOtherCaseAsksBeforeReplacing) {
  add({profileFile("A.ERD"), profileFile("c.erd")});
  const std::string other = profileFile("b.erd", "other/a.erd");

  messages.answer(Answer::No);
  EXPECT_TRUE(add({other, profileFile("b.erd")}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(messages.last().text, kReplaceQuestion);
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages.last().icon, platform::Icon::Question);
  EXPECT_EQ(messages.last().defaultButton, 2);
  // Skipped; the next file went on.
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "c", "b"}));
  EXPECT_EQ(project().Profiles[1].ERDHeader.Title, "Route A");

  core::gModified = false;
  messages.answer(Answer::Yes);
  EXPECT_TRUE(add({other}));
  // Same position, name and colours; new record, copy and measurement information.
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "c", "b"}));
  EXPECT_EQ(project().ProfileCount, 3);
  const core::typProfile& replaced = project().Profiles[1];
  EXPECT_EQ(replaced.ERDHeader.Title, "Route B");
  EXPECT_EQ(replaced.FileName, "a.erd");
  EXPECT_EQ(replaced.FullPath, other);
  EXPECT_EQ(replaced.Info.RouteName, "a");
  EXPECT_EQ(mainwindow::backColor(page().cmdColor_Prof[0]), static_cast<std::uint32_t>(kRed));
  EXPECT_EQ(page().cmdColor_Prof.count(), 3);
  EXPECT_EQ(copies(), (std::vector<std::string>{"a.erd", "b.erd", "c.erd"}));
  EXPECT_EQ(testing_support::readFile(profileFolder() + "/a.erd"), testing_support::readFile(other));
  EXPECT_TRUE(core::gModified);

  // Without the question the file replaces at once.
  messages.clear();
  EXPECT_TRUE(add({profileFile("A.ERD")}, false));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(project().Profiles[1].ERDHeader.Title, "Route A");
}

TEST_F(Registration, ReplacingTheOneSelectedProfileShowsItAtOnce) {
  add({profileFile("A.ERD"), profileFile("c.erd")});
  page().lstProfile->item(0)->setSelected(true);
  add({profileFile("b.erd", "x/A.erd")}, false);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("Route B"));
  EXPECT_EQ(page().txt緒元[0]->text(), QStringLiteral("A"));

  // Two selected: nothing is shown or redrawn.
  page().lstProfile->item(1)->setSelected(true);
  add({profileFile("A.ERD")}, false);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("Route B"));
}

TEST_F(Registration, AFileThatCannotBeLoadedStopsTheRegistration) {
  EXPECT_FALSE(add({profileFile("A.ERD"), profileFile("broken.erd"), profileFile("b.erd")}));
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A"}));
  EXPECT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "読み込みエラー");
  EXPECT_TRUE(core::gModified == false);
}

TEST_F(Registration, AFileInAnUnknownUnitIsNotRegistered) {
  const std::string path = profileFile("elevation_unit_dm.erd");
  EXPECT_FALSE(add({path}));
  EXPECT_EQ(project().ProfileCount, 0);
  EXPECT_TRUE(texts(page().lstProfile).empty());
  EXPECT_TRUE(copies().empty());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "読み込みエラー");
  EXPECT_EQ(messages.last().text.rfind("標高の単位「DM」には対応していません。", 0), 0u);
  EXPECT_NE(messages.last().text.find("ファイル名：" + path), std::string::npos);
}

TEST_F(Registration, AReadErrorNamesTheFailingFileAndItsDataLine) {
  // A data line that is not a number (line 12 of the file), and an empty file, each added
  // together with a good file: the message names the file (and the line); the good file before it
  // stays registered, nothing after it is registered.
  const std::string wordLine = files.file("word.erd");
  const std::string good = testing_support::readFile(profileFile("A.ERD"));
  const size_t third = good.find("-1.50000");
  testing_support::writeFile(wordLine, good.substr(0, third) + "abc\r\n" + good.substr(third));
  const std::string empty = testing_support::writeFile(files.file("empty.erd"), "");
  const struct {
    std::vector<std::string> paths;
    std::string message;
    std::vector<std::string> listed;
  } cases[] = {
      {{profileFile("b.erd"), wordLine}, "型が一致しません。\nAddProfileList\n\nファイル名：" + wordLine + "\n行番号：12", {"b"}},
      {{empty, profileFile("c.erd")}, "ファイルにこれ以上データがありません。\nAddProfileList\n\nファイル名：" + empty, {"b"}},
  };
  for (const auto& c : cases) {
    messages.clear();
    EXPECT_FALSE(add(c.paths));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, core::kAppTitle);
    EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
    EXPECT_EQ(messages.last().text, c.message);
    EXPECT_EQ(texts(page().lstProfile), c.listed);
    EXPECT_EQ(project().ProfileCount, 1);
    EXPECT_EQ(copies(), (std::vector<std::string>{"b.erd"}));
  }
}

TEST_F(Registration, AFileNameThatCannotNameTheCopyIsRefused) {
  for (const std::string name : {"x:y.erd", "a\\b.erd", "\xF0\x9F\x98\x80.erd", ".erd"}) {
    messages.clear();
    EXPECT_FALSE(add({profileFile("A.ERD", name)})) << name;
    ASSERT_EQ(messages.count(), 1u) << name;
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().text,
              "プロファイル名として使用できないファイル名です。\nファイル名：" + name + "\n\n確認してください。");
  }
  EXPECT_EQ(page().lstProfile->count(), 0);
  EXPECT_TRUE(copies().empty());
  EXPECT_FALSE(core::gModified);
}

}  // namespace
