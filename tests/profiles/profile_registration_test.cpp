#include "profile_window_fixture.h"

#include "core/date_time.h"
#include "core/day_numbers.h"
#include "platform/cp932.h"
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

// A file that cannot be taken is left out and the others are registered; one warning at the end
// names each file left out with the reason (the reader's refusal, or what it could not read, in
// words the user can act on).
TEST_F(Registration, AFileThatCannotBeLoadedIsLeftOutAndTheRestRegistered) {
  const std::string broken = profileFile("broken.erd");
  const std::string unit = profileFile("elevation_unit_dm.erd");
  // A data line that is not a number (line 12 of the file), and an empty file.
  const std::string wordLine = files.file("word.erd");
  const std::string good = testing_support::readFile(profileFile("A.ERD"));
  const size_t third = good.find("-1.50000");
  testing_support::writeFile(wordLine, good.substr(0, third) + "abc\r\n" + good.substr(third));
  const std::string empty = testing_support::writeFile(files.file("empty.erd"), "");
  EXPECT_FALSE(add({profileFile("A.ERD"), broken, unit, wordLine, empty, profileFile("b.erd")}));

  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(project().ProfileCount, 2);
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "b.erd"}));
  EXPECT_TRUE(core::gModified);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "次のファイルは登録できませんでした。"
            "\n\nファイル名：" + broken + "\n指定されたファイルは ERD フォマットではありません。"
            "\n\nファイル名：" + unit + "\n標高の単位「DM」には対応していません。（対応している単位：MM, CM, M, KM, IN, FT）"
            "\n\nファイル名：" + wordLine + "\n12 行目のデータが数値ではありません。"
            "\n\nファイル名：" + empty + "\nファイルが空です。");

  // Nothing taken: nothing changed.
  core::gModified = false;
  messages.clear();
  EXPECT_FALSE(add({broken}));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_FALSE(core::gModified);
  EXPECT_EQ(project().ProfileCount, 2);
}

// A name already registered is not asked about for a file that cannot be taken.
TEST_F(Registration, AFileLeftOutAsksNoReplaceQuestion) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  EXPECT_FALSE(add({profileFile("broken.erd", "other/A.erd")}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(project().Profiles[1].ERDHeader.Title, "Route A");
}

// A file name that cannot name the profile's copy (a separator, a character the file systems refuse,
// one without a CP932 form, no name at all) is left out with the reason; the others are registered.
TEST_F(Registration, AFileNameThatCannotNameTheCopyIsLeftOut) {
  std::vector<std::string> paths;
  for (const std::string name : {"x:y.erd", "a\\b.erd", "\xF0\x9F\x98\x80.erd", ".erd"}) paths.push_back(profileFile("A.ERD", name));
  paths.push_back(profileFile("b.erd"));
  EXPECT_FALSE(add(paths));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のファイルは登録できませんでした。"
            "\n\nファイル名：" + paths[0] + "\nプロファイル名として使用できないファイル名です。"
            "\n\nファイル名：" + paths[1] + "\nプロファイル名として使用できないファイル名です。"
            "\n\nファイル名：" + paths[2] + "\nファイル名に ANSI コードページ (CP932) で書けない文字が含まれているため、"
            "使用できません。\n文字：「\xF0\x9F\x98\x80」(U+1F600)"
            "\n\nファイル名：" + paths[3] + "\nプロファイル名として使用できないファイル名です。");
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"b"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"b.erd"}));
}

// A TITLE whose position field has fewer than the two characters of direction and lane is read as
// far as it goes: the title, no KP number (0) and what characters there are.
TEST_F(Registration, ATitleWithAShortPositionFieldIsRead) {
  const std::string good = testing_support::readFile(profileFile("A.ERD"));
  const size_t title = good.find("TITLE");
  const size_t end = good.find("\r\n", title);
  const std::string path = testing_support::writeFile(
      files.file("up.erd"), good.substr(0, title) + *platform::tryToCp932("TITLE   上り｜B") + good.substr(end));
  messages.chooseFiles({path});
  ASSERT_TRUE(page().cmdProfileEdit[0]->isEnabled());
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 1);
  const core::typERDHeader& h = project().Profiles[1].ERDHeader;
  EXPECT_EQ(h.Title, "上り");
  EXPECT_EQ(h.PositionText, "B");
  EXPECT_EQ(h.StartKP, 0.0);
  EXPECT_EQ(h.KPDirection, 0);
  EXPECT_EQ(h.Lane, 0);
  select(0);
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("上り"));
}

}  // namespace
