#include "profile_window_fixture.h"

#include "core/settings.h"
#include "mainwindow/output_format_dialogs.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_list_commands.h"
#include "platform/cp932.h"
#include "platform/qt/qt_platform.h"
#include "platform/system_memory.h"
#include "support/file_size_limit.h"
#include "support/guarded_fifo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using platform::Answer;
using profiles::cmdProfileEdit_Click;

// Types names into the program's own file dialog when it opens, once the folder it shows holds
// `rows` entries (it is read in the background), and presses Enter.
void typeIntoTheFileDialog(const QString& typed, int rows) {
  QTimer::singleShot(0, [typed, rows] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    auto* view = dialog->findChild<QTreeView*>();
    if (name && view) {
      const QDeadlineTimer deadline(5000);
      while (view->model()->rowCount(view->rootIndex()) < rows && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      name->setFocus();
      QTest::keyClicks(name, typed);
      QTest::keyClick(name, Qt::Key_Return);
    }
    EXPECT_TRUE(name && view);
    if (dialog->isVisible()) dialog->reject();
  });
}

class ListCommands : public ProfileWindowTest {
 protected:
  void select(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
  void addThree() { add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")}); }
  // The warning at the end of a registration: each file left out, with the reason.
  static std::string leftOut(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string text = "次のファイルは登録できませんでした。";
    for (const auto& [file, reason] : files) text += "\n\nファイル名：" + file + "\n" + reason;
    return text;
  }
  void expectLeftOut(const std::vector<std::pair<std::string, std::string>>& files) {
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text, leftOut(files));
  }
};

// ---- "ERD追加"

TEST_F(ListCommands, AddRegistersTheChosenErdFilesAndRemembersTheirFolder) {
  std::filesystem::create_directories(core::gAppPath);
  const std::string a = profileFile("A.ERD");
  const std::string lower = profileFile("b.erd");
  messages.chooseFiles({a, lower});
  cmdProfileEdit_Click(*top, 0);

  ASSERT_EQ(messages.fileDialogs().size(), 1u);
  const platform::FileDialogRequest& request = messages.fileDialogs().front();
  EXPECT_EQ(request.kind, platform::FileDialogRequest::Kind::Open);
  EXPECT_TRUE(request.multiSelect);
  EXPECT_EQ(request.initialFolder, core::gAppPath);
  EXPECT_EQ(request.filter,
            "ERDファイル (*.ERD)|*.ERD|テキストファイル (*.txt;*.csv)|*.txt;*.csv|すべてのファイル (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル追加"), files.path());

  // The next dialog opens in the remembered folder; cancelling ends quietly.
  messages.cancelFileDialog();
  cmdProfileEdit_Click(*top, 0);
  EXPECT_EQ(messages.fileDialogs().back().initialFolder, files.path());
  EXPECT_EQ(messages.count(), 0u);
}

// A text file, or any file but an ERD file, chosen with others is named with the way to import it
// (alone, through the wizard); the ERD files chosen with it are registered.
TEST_F(ListCommands, AFileThatIsNoErdFileChosenWithOthersIsNamedWithTheWayToImportIt) {
  const std::string notErd =
      "ERDファイルではないため、登録しませんでした。\n"
      "テキストファイル（CSV・TXT）は、このファイルだけを選んで「ERD追加」を押すと、テキスト ファイル "
      "ウィザードで取り込めます。";
  const std::string a = profileFile("A.ERD");
  const std::string csv = profileFile("c.erd", "x.csv");
  const std::string txt = profileFile("c.erd", "Y.TXT");
  const std::string other = profileFile("c.erd", "z.dat");
  const std::string lower = profileFile("b.erd");
  messages.chooseFiles({a, csv, txt, other, lower});
  ASSERT_TRUE(page().cmdProfileEdit[0]->isEnabled());
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b"}));
  expectLeftOut({{csv, notErd}, {txt, notErd}, {other, notErd}});
  EXPECT_FALSE(top->timImport->isActive());
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "b.erd"}));
}

TEST_F(ListCommands, AddWithoutErdFilesRegistersNothingButRemembersTheFolder) {
  const std::string csv = profileFile("c.erd", "sub/b.csv");
  const std::string txt = profileFile("c.erd", "sub/c.txt");
  messages.chooseFiles({csv, txt});
  cmdProfileEdit_Click(*top, 0);
  // Several text files are named: the wizard takes one at a time.
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("ファイル名：" + csv + "\n"), std::string::npos);
  EXPECT_NE(messages.last().text.find("ファイル名：" + txt + "\n"), std::string::npos);
  messages.clear();
  EXPECT_EQ(page().lstProfile->count(), 0);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル追加"), files.file("sub"));
  EXPECT_FALSE(core::gModified);

  EXPECT_FALSE(top->timImport->isActive());

  // A single text or CSV file (any letter case) goes to the import wizard, once this command has
  // returned: the one-shot timer is armed.
  for (const std::string& single : {csv, profileFile("c.erd", "sub/D.TXT")}) {
    profiles::gImportFile.clear();
    messages.chooseFiles({single});
    cmdProfileEdit_Click(*top, 0);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(profiles::gImportFile, single);
    EXPECT_TRUE(top->timImport->isActive());
    EXPECT_EQ(top->timImport->interval(), 1);
    top->timImport->stop();
  }
  EXPECT_EQ(page().lstProfile->count(), 0);
}

// Each profile and its copy in the project hold the bytes that were read, whatever happens to the
// chosen file while the replace question is open: replaced by another profile, or removed.
TEST_F(ListCommands, AFileChangedWhileTheReplaceQuestionIsOpenIsRegisteredAsRead) {
  add({profileFile("A.ERD"), profileFile("c.erd")});
  const std::string routeB = testing_support::readFile(profileFile("b.erd"));
  const std::string replaced = testing_support::writeFile(files.file("other/a.erd"), routeB);
  const std::string removed = testing_support::writeFile(files.file("other/c.erd"), routeB);
  messages.chooseFiles({replaced, removed});
  messages.answer(Answer::Yes, [&] { std::filesystem::copy_file(profileFile("A.ERD"), replaced,
                                                                std::filesystem::copy_options::overwrite_existing); });
  messages.answer(Answer::Yes, [&] { std::filesystem::remove(removed); });
  cmdProfileEdit_Click(*top, 0);

  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "c"}));
  for (int k = 1; k <= 2; ++k) {
    const core::typProfile& profile = project().Profiles[static_cast<size_t>(k)];
    EXPECT_EQ(profile.ERDHeader.Title, "Route B") << k;
    EXPECT_EQ(testing_support::readFile(profileFolder() + "/" + profile.FileName), routeB) << k;
  }
  EXPECT_EQ(copies(), (std::vector<std::string>{"a.erd", "c.erd"}));
}

// A file that cannot be copied into the project (gone since the dialog listed it) is named with the
// reason and not registered; the other files are.
TEST_F(ListCommands, AFileThatCannotBeCopiedIsNamedAndNotRegistered) {
  const std::string gone = files.file("gone.erd");
  messages.chooseFiles({gone, profileFile("b.erd")});
  cmdProfileEdit_Click(*top, 0);
  expectLeftOut({{gone, "プロジェクトにファイルをコピーできませんでした。（No such file or directory）"}});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"b"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"b.erd"}));
}

// A copy that cannot be put in its place in the project (a folder holds its name there) is named
// with the system's reason and not registered; the other files are, and no temporary copy is left.
TEST_F(ListCommands, ACopyThatCannotBeMovedIntoPlaceIsNamedAndNotRegistered) {
  std::filesystem::create_directories(profileFolder() + "/a.erd");
  const std::string a = profileFile("A.ERD", "a.erd");
  messages.chooseFiles({a, profileFile("b.erd")});
  page().cmdProfileEdit[0]->click();
  expectLeftOut({{a, "プロジェクトにファイルをコピーできませんでした。（" + std::string(std::strerror(EISDIR)) + "）"}});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"b"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"a.erd", "b.erd"}));
  EXPECT_TRUE(std::filesystem::is_directory(profileFolder() + "/a.erd"));
}

// A copy that runs out of room names the system's own reason (with the file size limit standing in
// for a full disk: "File too large"), not a generic input/output error.
TEST_F(ListCommands, ACopyOntoAFullDiskNamesTheSystemsReason) {
  // Some 13 KB of profile, for a disk with room for 4 KB.
  std::string bytes = testing_support::readFile(profileFile("A.ERD"));
  for (int i = 0; i < 1000; ++i) bytes += "1.00000000 \r\n";
  const std::string big = testing_support::writeFile(files.file("big.erd"), bytes);
  messages.chooseFiles({big, profileFile("b.erd")});
  {
    testing_support::FileSizeLimit fullDisk(4096);
    page().cmdProfileEdit[0]->click();
  }
  expectLeftOut({{big, "プロジェクトにファイルをコピーできませんでした。（" + std::string(std::strerror(EFBIG)) + "）"}});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"b"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"b.erd"}));
}

// A named pipe, a folder and a device chosen as profiles are refused at once by their kind; the
// ordinary file chosen with them is registered.
TEST_F(ListCommands, ProfilesThatAreNoOrdinaryFilesAreRefusedAtOnce) {
  testing_support::GuardedFifo fifo(files.file("pipe.erd"));
  const std::string folder = files.file("folder.erd");
  std::filesystem::create_directories(folder);
  const std::string device = files.file("null.erd");
  ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
  messages.chooseFiles({fifo.path(), folder, device, profileFile("b.erd")});
  page().cmdProfileEdit[0]->click();
  EXPECT_FALSE(fifo.released());
  expectLeftOut({{fifo.path(), "通常のファイルではありません（名前付きパイプ）。"},
                 {folder, "通常のファイルではありません（フォルダー）。"},
                 {device, "通常のファイルではありません（デバイス）。"}});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"b"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"b.erd"}));
}

// Several files chosen together: every file that can be taken is registered, whatever stands
// between them, and one warning at the end names each of the others with the reason.
TEST_F(ListCommands, AddRegistersEveryFileItCanTakeAndNamesTheOthersAtTheEnd) {
  const std::string first = profileFile("A.ERD", "first.erd");
  const std::string notErd = testing_support::writeFile(files.file("notes.erd"), "memo\r\n");
  const std::string accented = profileFile("b.erd", "Ünï.erd");
  testing_support::GuardedFifo fifo(files.file("pipe.erd"));
  const std::string good = testing_support::readFile(profileFile("A.ERD"));
  const size_t third = good.find("-1.50000");
  const std::string word = testing_support::writeFile(files.file("word.erd"), good.substr(0, third) + "abc\r\n" + good.substr(third));
  const std::string last = profileFile("c.erd", "last.erd");
  messages.chooseFiles({first, notErd, accented, fifo.path(), word, last});
  ASSERT_TRUE(page().cmdProfileEdit[0]->isEnabled());
  page().cmdProfileEdit[0]->click();

  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"first.erd", "last.erd"}));
  EXPECT_FALSE(fifo.released());
  expectLeftOut({{notErd, "指定されたファイルは ERD フォマットではありません。"},
                 {accented, "ファイル名に ANSI コードページ (CP932) で書けない文字が含まれているため、使用できません。\n"
                            "文字：「Ü」(U+00DC)、「ï」(U+00EF)"},
                 {fifo.path(), "通常のファイルではありません（名前付きパイプ）。"},
                 {word, "12 行目のデータが数値ではありません。"}});
}

// The program's own file dialog gives every name typed into it, also that of a named pipe among
// others, which its list does not hold by default: the registration then names it.
TEST_F(ListCommands, ANamedPipeTypedAmongTheNamesInTheDialogIsNamed) {
  const platform::FileDialogHandler scripted = platform::setFileDialogHandler(platform::showQtFileDialog);
  const std::string first = profileFile("A.ERD", "first.erd");
  testing_support::GuardedFifo fifo(files.file("pipe.erd"));
  const std::string last = profileFile("c.erd", "last.erd");
  core::Write前回値("CommonDialogPath", "ERDファイル追加", files.path());
  typeIntoTheFileDialog(QStringLiteral("\"first.erd\" \"pipe.erd\" \"last.erd\""), 2);
  page().cmdProfileEdit[0]->click();
  platform::setFileDialogHandler(scripted);

  EXPECT_FALSE(fifo.released());
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"first", "last"}));
  expectLeftOut({{fifo.path(), "通常のファイルではありません（名前付きパイプ）。"}});
}

// A folder's name typed among other names in the program's own file dialog: the dialog gives them
// all, the files are registered and the folder is named, where the dialog used to open the folder
// and drop every name.
TEST_F(ListCommands, AFolderTypedAmongTheNamesInTheDialogIsNamed) {
  const platform::FileDialogHandler scripted = platform::setFileDialogHandler(platform::showQtFileDialog);
  profileFile("A.ERD", "first.erd");
  const std::string folder = files.file("sub");
  std::filesystem::create_directories(folder);
  profileFile("c.erd", "last.erd");
  core::Write前回値("CommonDialogPath", "ERDファイル追加", files.path());
  typeIntoTheFileDialog(QStringLiteral("\"first.erd\" \"sub\" \"last.erd\""), 3);
  ASSERT_TRUE(page().cmdProfileEdit[0]->isEnabled());
  page().cmdProfileEdit[0]->click();
  platform::setFileDialogHandler(scripted);

  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"first", "last"}));
  expectLeftOut({{folder, "通常のファイルではありません（フォルダー）。"}});
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル追加"), files.path());
}

// The profile is read from its copy in the project, not from the chosen file: a file rewritten
// while it is being read (here from the reader's memory check) leaves the profile as copied.
TEST_F(ListCommands, TheProfileIsReadFromItsCopy) {
  const std::string chosen = profileFile("A.ERD", "a.erd");
  const std::string original = testing_support::readFile(chosen);
  std::string other = original;
  const size_t second = other.find("2.50000");
  ASSERT_NE(second, std::string::npos);
  other.replace(second, 7, "9.75000");
  bool rewritten = false;
  const platform::MemoryProbe system = platform::setMemoryProbe([&] {
    if (!rewritten) {
      // In place, so that a reader holding the chosen file open would read the new bytes.
      std::ofstream(chosen, std::ios::binary | std::ios::trunc) << other;
      rewritten = true;
    }
    return std::uint64_t{1} << 40;
  });
  messages.chooseFiles({chosen});
  page().cmdProfileEdit[0]->click();
  platform::setMemoryProbe(system);
  ASSERT_TRUE(rewritten);
  ASSERT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(project().Profiles[1].ERDHeader.Elevations, (std::vector<double>{0, 1, 2.5, -1.5, 0, 3.25, -2, 0.5, 1.25}));
  EXPECT_EQ(testing_support::readFile(profileFolder() + "/a.erd"), original);
}

// An ERD file written by a Linux tool holds its texts in UTF-8, with or without a byte-order mark;
// the same file in CP932 reads the same.
TEST_F(ListCommands, AnErdFileInUtf8IsReadAsUtf8) {
  const std::string text =
      "ERDFILEV2.00\r\n      1,      3,      3,      1,      5, 0.250000    ,     -1,\r\n"
      "TITLE   距離標高｜1.50000++\r\nSHORTNAM左側\r\nUNITSNAMmm\r\nGENNAME 縦断\r\nXLABEL  Dist\r\nXUNITS  m\r\n"
      "END\r\n1.0\r\n2.0\r\n3.0\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"utf8.erd", text}, {"marked.erd", "\xEF\xBB\xBF" + text}, {"cp932.erd", *platform::tryToCp932(text)}};
  std::vector<std::string> chosen;
  for (const auto& [name, bytes] : cases) chosen.push_back(testing_support::writeFile(files.file(name), bytes));
  messages.chooseFiles(chosen);
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 3);
  for (int k = 1; k <= 3; ++k) {
    const core::typERDHeader& h = project().Profiles[static_cast<size_t>(k)].ERDHeader;
    SCOPED_TRACE(cases[k - 1].first);
    EXPECT_EQ(h.Title, "距離標高");
    EXPECT_EQ(h.StartKP, 1.5);
    EXPECT_EQ(h.Lane, 1);
    EXPECT_EQ(h.ShortName[1], "左側");
    EXPECT_EQ(h.GenName, "縦断");
    EXPECT_EQ(h.Elevations, (std::vector<double>{0, 1, 2, 3}));
  }
}

// CP932 files whose only non-ASCII text is half-width katakana are read as CP932, though many pairs
// of those bytes are well-formed two-byte UTF-8 (ﾄｱ, C4 B1, would be "ı"). Written out with
// "ﾌｧｲﾙ出力" and added again, they read back as written.
TEST_F(ListCommands, HalfWidthTitlesReadBackAsWritten) {
  const struct {
    const char* title;
    std::string cp932;
  } titles[] = {{"ﾄｱ", "\xC4\xB1"},           {"ﾅｶﾊｼ", "\xC5\xB6\xCA\xBC"}, {"ﾆｼ", "\xC6\xBC"},
                {"ﾎｱ", "\xCE\xB1"},           {"ﾋｶﾞｼ", "\xCB\xB6\xDE\xBC"}, {"ﾏｴ", "\xCF\xB4"},
                {"ﾃﾞｰﾀ", "\xC3\xDE\xB0\xC0"}, {"ｺｰｽ", "\xBA\xB0\xBD"}};
  const size_t n = std::size(titles);
  std::vector<std::string> chosen;
  for (size_t i = 0; i < n; ++i)
    chosen.push_back(testing_support::writeFile(
        files.file("t" + std::to_string(i + 1) + ".erd"),
        "ERDFILEV2.00\r\n      1,      3,      3,      1,      5, 0.250000    ,     -1,\r\nTITLE   " + titles[i].cp932 +
            "\r\nSHORTNAMLElev.\r\nUNITSNAMmm\r\nXUNITS  m\r\nEND\r\n1.0\r\n2.0\r\n3.0\r\n"));
  messages.chooseFiles(chosen);
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, static_cast<int>(n));

  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  page().lstProfile->selectAll();
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->optExport[0]->setChecked(true);  // one ERD file per profile
    dialog->cmdOK->click();
  });
  messages.chooseFiles({out});
  page().cmdProfileEdit[2]->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "ERDファイルを保存しました。 \n\n保存先：" + out);

  std::vector<std::string> written;
  for (size_t i = 0; i < n; ++i) {
    written.push_back(out + "/t" + std::to_string(i + 1) + "_(001).ERD");
    EXPECT_NE(testing_support::readFile(written.back()).find("\r\nTITLE   " + titles[i].cp932 + "\r\n"),
              std::string::npos)
        << titles[i].title;
  }
  messages.chooseFiles(written);
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 1u);
  ASSERT_EQ(project().ProfileCount, static_cast<int>(2 * n));
  for (size_t k = 1; k <= 2 * n; ++k)
    EXPECT_EQ(project().Profiles[k].ERDHeader.Title, titles[(k - 1) % n].title) << "profile " << k;
}

// The memory check counts what registering the file holds (the elevations, the working series and
// the band masks), not the reader's array alone: memory for the 8 samples' array (72 bytes) is not
// enough.
TEST_F(ListCommands, AFileWhoseLoadDoesNotFitInMemoryIsRefused) {
  const std::string path = profileFile("A.ERD");
  messages.chooseFiles({path});
  const platform::MemoryProbe system = platform::setMemoryProbe([] { return std::uint64_t{100}; });
  cmdProfileEdit_Click(*top, 0);
  platform::setMemoryProbe(system);
  expectLeftOut({{path, "メモリが足りないため読み込めません。\nファイルの大きさ：273 バイト、データ 8 点（必要なメモリ "
                        "314 バイト、空きメモリ 100 バイト）"}});
  EXPECT_EQ(page().lstProfile->count(), 0);
  EXPECT_TRUE(copies().empty());
}

TEST_F(ListCommands, UnavailableCommandsShowTheNotice) {
  for (int index : {1, 5, -1}) {
    messages.clear();
    cmdProfileEdit_Click(*top, index);
    ASSERT_EQ(messages.count(), 1u) << index;
    EXPECT_EQ(messages.last().text, "この機能は現在対応していません。");
    EXPECT_EQ(messages.last().title, "");
    EXPECT_EQ(messages.last().buttons, platform::Buttons::OK);
  }
}

// ---- "リネーム"

TEST_F(ListCommands, RenameChangesTheNameEverywhereAndTheProjectCopy) {
  addThree();
  select(page().lstProfile, {1});
  top->page3->lstプロファイル分解->item(1)->setSelected(true);
  core::gModified = false;
  messages.enterText("New name");
  cmdProfileEdit_Click(*top, 3);

  ASSERT_EQ(messages.inputBoxes().size(), 1u);
  EXPECT_EQ(messages.inputBoxes()[0].title, "名前の変更");
  EXPECT_EQ(messages.inputBoxes()[0].prompt, "変更後のファイル名を指定してください。");
  EXPECT_EQ(messages.inputBoxes()[0].defaultText, "b");
  EXPECT_EQ(messages.count(), 0u);
  for (QListWidget* list : profiles::pageLists(*top))
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A", "New name", "c"})) << list->objectName().toStdString();
  EXPECT_EQ(profiles::selectedRows(page().lstProfile), std::set<int>{1});
  EXPECT_EQ(profiles::selectedRows(top->page3->lstプロファイル分解), std::set<int>{1});
  EXPECT_EQ(project().Profiles[2].FileName, "New name.ERD");
  EXPECT_EQ(project().Profiles[2].FullPath, files.file("b.erd"));
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "New name.ERD", "c.erd"}));
  EXPECT_TRUE(core::gModified);
  EXPECT_FALSE(top->EventStopLocal);
}

TEST_F(ListCommands, RenameRefusesATakenNameAndAsksAgain) {
  addThree();
  select(page().lstProfile, {0});
  messages.enterText(" B ");
  messages.enterText("");  // Cancel
  cmdProfileEdit_Click(*top, 3);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text, "指定されたファイルは既に存在します。\n指定名称： B \n\n確認してください。");
  ASSERT_EQ(messages.inputBoxes().size(), 2u);
  EXPECT_EQ(messages.inputBoxes()[1].defaultText, " B ");
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"}));

  // The old name in another case ends without change.
  core::gModified = false;
  messages.enterText("a");
  cmdProfileEdit_Click(*top, 3);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_FALSE(core::gModified);
}

TEST_F(ListCommands, RenameToANameThatCannotNameAFileChangesNothing) {
  addThree();
  select(page().lstProfile, {0});
  top->mリネーム対象リスト = page().lstProfile;
  for (const std::string answer : {"x\\y", "c:z", "../up", "a/b", "bad*"}) {
    messages.clear();
    core::gModified = false;
    messages.enterText(answer);
    cmdProfileEdit_Click(*top, 3);
    ASSERT_EQ(messages.count(), 1u) << answer;
    EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
    EXPECT_EQ(messages.last().text, "ファイル名または番号が不正です。\ncmdProfileEdit_Click");
    EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"})) << answer;
    EXPECT_EQ(project().Profiles[1].FileName, "A.ERD");
    EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "b.erd", "c.erd"}));
    EXPECT_FALSE(core::gModified);
    EXPECT_EQ(top->mリネーム対象リスト, page().lstProfile);
  }
}

// A name without a CP932 form is refused as the header boxes refuse such text, naming the profile
// and the characters, and asked for again.
TEST_F(ListCommands, RenameToANameWithoutACp932FormIsRefusedAndAskedAgain) {
  addThree();
  select(page().lstProfile, {1});
  messages.enterText("u–dash");
  messages.enterText("u-dash");
  ASSERT_TRUE(page().cmdProfileEdit[3]->isEnabled());
  page().cmdProfileEdit[3]->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text,
            "ファイル名に ANSI コードページ (CP932) で書けない文字が含まれているため、使用できません。\n"
            "プロファイル名：b\n文字：「–」(U+2013)\n\n確認してください。");
  ASSERT_EQ(messages.inputBoxes().size(), 2u);
  EXPECT_EQ(messages.inputBoxes()[1].defaultText, "u–dash");
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "u-dash", "c"}));
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "c.erd", "u-dash.ERD"}));
}

TEST_F(ListCommands, RenameFromTheStatisticsListFindsTheProfileByName) {
  addThree();
  QListWidget* stats = top->page7->lst統計値;
  // The statistics page keeps an order of its own.
  profiles::refillList(stats, {"c", "A", "b"}, {0}, -1);
  top->mリネーム対象リスト = stats;
  messages.enterText("Z");
  cmdProfileEdit_Click(*top, 3);
  EXPECT_EQ(texts(stats), (std::vector<std::string>{"Z", "A", "b"}));
  EXPECT_EQ(profiles::selectedRows(stats), std::set<int>{0});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "Z"}));
  EXPECT_EQ(texts(top->page14->lst相互相関), (std::vector<std::string>{"A", "b", "Z"}));
  EXPECT_EQ(project().Profiles[3].FileName, "Z.ERD");
  EXPECT_EQ(top->mリネーム対象リスト, nullptr);
}

// ---- "登録解除"

TEST_F(ListCommands, RemoveAnsweredNoChangesNothing) {
  addThree();
  select(page().lstProfile, {1});
  core::gModified = false;
  messages.answer(Answer::No);
  cmdProfileEdit_Click(*top, 4);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text, "選択されているプロファイルをプロジェクトリストから解除します。\n\nよろしいですか？");
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(project().ProfileCount, 3);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_FALSE(core::gModified);
}

TEST_F(ListCommands, RemoveTakesTheProfilesOutOfProjectListsColumnsAndFolder) {
  addThree();
  const std::uint32_t colourOfC = mainwindow::backColor(page().cmdColor_Prof[2]);
  select(page().lstProfile, {1});
  core::gCurProfile = 2;
  page().txt緒元[5]->setText(QStringLiteral("shown"));
  for (int i = 2; i <= 4; ++i) page().cmdProfileEdit[i]->setEnabled(true);
  const double panelHeight = mainwindow::heightOf(page().cmdColor_Prof[0]->parentWidget());
  messages.answer(Answer::Yes);
  cmdProfileEdit_Click(*top, 4);

  for (QListWidget* list : profiles::pageLists(*top))
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A", "c"})) << list->objectName().toStdString();
  EXPECT_TRUE(page().lstProfile->selectedItems().isEmpty());
  ASSERT_EQ(project().ProfileCount, 2);
  ASSERT_EQ(project().Profiles.size(), 3u);
  EXPECT_EQ(project().Profiles[1].FileName, "A.ERD");
  EXPECT_EQ(project().Profiles[2].FileName, "c.erd");
  EXPECT_EQ(copies(), (std::vector<std::string>{"A.ERD", "c.erd"}));
  for (const profiles::ColourColumnSpec& column : profiles::colourColumnTable(*top))
    EXPECT_EQ(column.buttons->indexes(), (std::vector<int>{0, 1})) << column.buttons->name().toStdString();
  // Colours stay with positions: profile c now shows the second colour.
  EXPECT_NE(mainwindow::backColor(page().cmdColor_Prof[1]), colourOfC);
  EXPECT_EQ(mainwindow::heightOf(page().cmdColor_Prof[0]->parentWidget()),
            panelHeight - mainwindow::heightOf(page().cmdColor_Prof[0]));
  for (int i = 2; i <= 4; ++i) EXPECT_FALSE(mainwindow::enabledFlag(page().cmdProfileEdit[i])) << i;
  EXPECT_TRUE(page().txt緒元[5]->text().isEmpty());
  EXPECT_EQ(core::gCurProfile, -1);
  EXPECT_TRUE(core::gModified);
  EXPECT_FALSE(top->EventStopLocal);
}

TEST_F(ListCommands, RemovingEveryProfileEmptiesEveryListAndHidesTheFirstButtons) {
  addThree();
  select(page().lstProfile, {0, 1, 2});
  messages.answer(Answer::Yes);
  cmdProfileEdit_Click(*top, 4);
  for (QListWidget* list : profiles::pageLists(*top)) EXPECT_EQ(list->count(), 0);
  for (const profiles::ColourColumnSpec& column : profiles::colourColumnTable(*top)) {
    EXPECT_EQ(column.buttons->indexes(), std::vector<int>{0});
    EXPECT_TRUE((*column.buttons)[0]->isHidden());
  }
  EXPECT_EQ(project().ProfileCount, 0);
  EXPECT_TRUE(copies().empty());
  // The next profile starts the columns again from button 0.
  add({profileFile("b.erd")});
  EXPECT_FALSE(page().cmdColor_Prof[0]->isHidden());
  EXPECT_EQ(mainwindow::backColor(page().cmdColor_Prof[0]), static_cast<std::uint32_t>(kRed));
}

TEST_F(ListCommands, RemoveClearsAPageOnlyWhenItsSelectionLostAProfile) {
  addThree();
  QListWidget* octave = top->page3->lstプロファイル分解;
  select(octave, {0, 2});
  top->cmdMakeErd[1]->setEnabled(true);
  top->page3->cmdGo_OctBand->setEnabled(false);
  QListWidget* stats = top->page7->lst統計値;
  profiles::refillList(stats, {"c", "A", "b"}, {0}, -1);

  // b is not selected on the octave page: its selection and commands stay.
  select(page().lstProfile, {1});
  messages.answer(Answer::Yes);
  cmdProfileEdit_Click(*top, 4);
  EXPECT_EQ(profiles::selectedRows(octave), (std::set<int>{0, 1}));
  EXPECT_TRUE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page3->cmdGo_OctBand));
  // The statistics list comes back in project order with its selection found by name.
  EXPECT_EQ(texts(stats), (std::vector<std::string>{"A", "c"}));
  EXPECT_EQ(profiles::selectedRows(stats), std::set<int>{1});

  // Removed from the octave list itself (its selection is the source): the page lost its selected
  // profile, so its export is disabled and its run command too, nothing being selected any more.
  top->m解除対象リスト = octave;
  select(octave, {1});
  top->page3->cmdGo_OctBand->setEnabled(true);
  messages.answer(Answer::Yes);
  cmdProfileEdit_Click(*top, 4);
  EXPECT_EQ(texts(octave), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(profiles::selectedRows(octave).empty());
  EXPECT_FALSE(mainwindow::enabledFlag(top->cmdMakeErd[1]));
  EXPECT_FALSE(mainwindow::enabledFlag(top->page3->cmdGo_OctBand));
  EXPECT_EQ(top->m解除対象リスト, nullptr);
}

}  // namespace
