// Text that CP932 cannot hold, where it comes into a profile: from a file when it is registered,
// and typed into the header boxes. No profile may then hold text that its files cannot be written
// with, and what is read again stays what the user was shown.
#include "profile_window_fixture.h"

#include "core/erd_file.h"
#include "core/project_records.h"
#include "core/startup.h"
#include "mainwindow/output_format_dialogs.h"
#include "platform/cp932.h"
#include "profiles/project_commands.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <filesystem>

namespace {

using testing_support::writeFile;

// An ERD file of three samples with the texts given (UTF-8 here, as Linux tools write them).
std::string erdText(const std::string& title, const std::string& shortName = "LElev.",
                    const std::string& genName = "Height") {
  return "ERDFILEV2.00\r\n      1,      3,      3,      1,      5, 0.250000    ,     -1,\r\nTITLE   " + title +
         "\r\nSHORTNAM" + shortName + "\r\nUNITSNAMmm\r\nGENNAME " + genName +
         "\r\nXLABEL  Dist\r\nXUNITS  m\r\nEND\r\n1.0\r\n2.0\r\n3.0\r\n";
}

class UnwritableText : public ProfileWindowTest {
 protected:
  // "ERD追加" with the files chosen in its dialog.
  void addByCommand(const std::vector<std::string>& paths) {
    messages.chooseFiles(paths);
    page().cmdProfileEdit[0]->click();
  }
  // "ﾌｧｲﾙ出力" of every profile as ERD files into the folder.
  void writeOut(const std::string& folder) {
    page().lstProfile->selectAll();
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->optExport[0]->setChecked(true);
      dialog->cmdOK->click();
    });
    messages.chooseFiles({folder});
    page().cmdProfileEdit[2]->click();
  }
  const core::typERDHeader& header(int k) { return project().Profiles[static_cast<size_t>(k)].ERDHeader; }
};

// Each character without a CP932 form in a file's texts (a UTF-8 file's, or a damaged byte of a CP932
// file) takes the stand-in "〓": one message names every such profile and its characters, and the
// profiles are written out, a header change included, as the user sees them.
TEST_F(UnwritableText, AFilesTextsTakeAStandInEachAndAreNamedOnce) {
  const std::string r1 = writeFile(files.file("R1.erd"), erdText("R1 – 上り 5°C｜1.50000++"));
  const std::string r2 = writeFile(files.file("R2.erd"), erdText("R2", "左\xF0\x9F\x98\x80", "縦断–"));
  const std::string r3 = writeFile(files.file("R3.erd"), erdText("A\x80"
                                                                 "B"));
  const std::string r4 = writeFile(files.file("R4.erd"), erdText("plain"));
  addByCommand({r1, r2, r3, r4});

  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルには ANSI コードページ (CP932) "
            "で書けない文字が含まれていたため、その文字を「〓」に置き換えました。"
            "\n\nプロファイル名：R1\n文字：「–」(U+2013)"
            "\n\nプロファイル名：R2\n文字：「\xF0\x9F\x98\x80」(U+1F600)、「–」(U+2013)"
            "\n\nプロファイル名：R3\n文字：「\xEF\xBF\xBD」(U+FFFD)");
  ASSERT_EQ(project().ProfileCount, 4);
  EXPECT_EQ(header(1).Title, "R1 〓 上り 5°C");
  EXPECT_EQ(header(1).StartKP, 1.5);
  EXPECT_EQ(header(2).ShortName[1], "左〓");
  EXPECT_EQ(header(2).GenName, "縦断〓");
  EXPECT_EQ(header(3).Title, "A〓B");
  EXPECT_EQ(header(4).Title, "plain");
  select(0);
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("R1 〓 上り 5°C"));

  // A header change is kept and written out with the rest.
  page().txt緒元[7]->setText(QStringLiteral("2.5"));
  top->setCurrentPage(2);
  top->setCurrentPage(1);
  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  messages.clear();
  writeOut(out);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "ERDファイルを保存しました。 \n\n保存先：" + out);
  core::typERDHeader read[5];
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(core::ReadERD(out + "/R" + std::to_string(k) + "_(001).ERD", read[k]));
  EXPECT_EQ(read[1].Title, "R1 〓 上り 5°C");
  EXPECT_EQ(read[1].StartKP, 2.5);
  EXPECT_EQ(read[2].ShortName[1], "左〓");
  EXPECT_EQ(read[2].GenName, "縦断〓");
  EXPECT_EQ(read[3].Title, "A〓B");
}

// Each of the six texts a file brings takes the stand-in for a character of its own: the title, the
// short name, the general name, XLABEL, the position and the range texts of the TITLE line. Each is
// then written as the program writes it, and reads back as the user was shown it: the ERD export
// writes the first four, the title overwrite the position box, which shows the last two.
TEST_F(UnwritableText, EveryTextAFileBringsTakesAStandInThatIsWrittenAndReadBack) {
  std::string text = erdText("R1 é｜1.50000+ñ｜12.00000,13.00000,ø", "左ü", "縦断Ä");
  text.replace(text.find("XLABEL  Dist"), 12, "XLABEL  Dist–");
  addByCommand({writeFile(files.file("R1.erd"), text)});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルには ANSI コードページ (CP932) "
            "で書けない文字が含まれていたため、その文字を「〓」に置き換えました。"
            "\n\nプロファイル名：R1\n文字：「é」(U+00E9)、「ü」(U+00FC)、「Ä」(U+00C4)、「–」(U+2013)、「ñ」(U+00F1)、"
            "「ø」(U+00F8)");
  ASSERT_EQ(project().ProfileCount, 1);
  const auto expectStandIns = [](const core::typERDHeader& h) {
    EXPECT_EQ(h.Title, "R1 〓");
    EXPECT_EQ(h.ShortName[1], "左〓");
    EXPECT_EQ(h.GenName, "縦断〓");
    EXPECT_EQ(h.XLabel, "Dist〓");
    EXPECT_EQ(h.PositionText, "1.50000+〓");
    EXPECT_EQ(h.RangeText, "12.00000,13.00000,〓");
    EXPECT_EQ(h.StartKP, 1.5);
  };
  const core::typERDHeader& h = header(1);
  expectStandIns(h);
  select(0);
  const std::string positionBox = page().txt緒元[9]->text().toStdString();
  EXPECT_EQ(positionBox, "1.50000+〓｜12.00000,13.00000,〓");

  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  messages.clear();
  writeOut(out);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "ERDファイルを保存しました。 \n\n保存先：" + out);
  const std::string written = out + "/R1_(001).ERD";
  ASSERT_TRUE(core::UpdateERD(written, h.Title + "｜" + positionBox, false));
  core::typERDHeader read;
  ASSERT_TRUE(core::ReadERD(written, read));
  expectStandIns(read);
}

// The header boxes take no text that the profile's files cannot hold: one warning names the boxes,
// the profile and the characters, every box keeps what the record holds, and the page change that
// stored them does not take place.
TEST_F(UnwritableText, HeaderBoxesKeepTheirTextWhenTheNewOneCannotBeWritten) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  select(0);
  page().txt緒元[0]->setText(QStringLiteral("路線–1"));
  page().txt緒元[5]->setText(QStringLiteral("Route – A"));
  page().txt緒元[8]->setText(QString::fromUtf8("メモ\xF0\x9F\x98\x80"));
  messages.clear();
  top->setCurrentPage(2);

  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text,
            "プロファイル名称、タイトル、コメントに ANSI コードページ (CP932) "
            "で書けない文字が含まれているため、使用できません。"
            "\nプロファイル名：A\n文字：「–」(U+2013)、「\xF0\x9F\x98\x80」(U+1F600)\n\n確認してください。");
  EXPECT_EQ(top->currentPage(), 1);
  const core::typProfile& profile = project().Profiles[1];
  EXPECT_EQ(profile.Info.RouteName, "A");
  EXPECT_EQ(profile.ERDHeader.Title, "Route A");
  EXPECT_EQ(profile.Info.Comment, "");
  EXPECT_EQ(page().txt緒元[0]->text(), QStringLiteral("A"));
  EXPECT_EQ(page().txt緒元[5]->text(), QStringLiteral("Route A"));
  EXPECT_EQ(page().txt緒元[8]->text(), QString());
  EXPECT_EQ(profile.Held.Source.HeaderLines, core::heldContentOf(profile.ERDHeader).HeaderLines);

  // Text that can be written is taken as before.
  page().txt緒元[5]->setText(QStringLiteral("Route A 5°C"));
  messages.clear();
  top->setCurrentPage(2);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(profile.ERDHeader.Title, "Route A 5°C");
}

// A project of such profiles is saved, the source file's path too, which a folder named on Linux
// keeps out of CP932: it is saved without it. Opened again, the profile holds what the user was
// shown, without a second message.
class UnwritableTextInAProject : public WithProjectMenu<UnwritableText> {};

TEST_F(UnwritableTextInAProject, ASavedProjectOpensWithTheTextsTheUserWasShown) {
  const std::string folder = files.file("測定–1");
  std::filesystem::create_directories(folder);
  addByCommand({writeFile(folder + "/R1.erd", erdText("R1 – 上り｜1.50000++"))});
  ASSERT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(project().Profiles[1].FullPath, folder + "/R1.erd");

  const std::string road = store.file("road.prj");
  messages.clear();
  messages.chooseFiles({road});
  menu(3);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "プロジェクトファイルを保存しました。\n\n保存先：" + road);

  messages.clear();
  messages.chooseFiles({road});
  menu(1);
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(header(1).Title, "R1 〓 上り");
  EXPECT_EQ(header(1).StartKP, 1.5);
  EXPECT_EQ(project().Profiles[1].FullPath, "");
}

}  // namespace
