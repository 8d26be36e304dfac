/*
 * Drives the project commands (0 new, 1 open, 2 save, 3 save as, 4 rename, 5 copy, 6 delete) on a
 * window set up by ProfileWindowTest, with the project commands and the header editor installed.
 * Before each command, the message recorder is scripted with answers, chosen files and typed text,
 * which the command's boxes consume in order; the recorded messages are checked afterwards. The
 * tests cover the save question, the content of the archives, the refusal of crafted archives and
 * of non-regular files, a failing save, the naming rules, and the field-by-field change check of
 * IsProjectChanged.
 */
#include "profiles/project_commands.h"

#include "core/startup.h"
#include "profile_window_fixture.h"
#include "profiles/header_editor.h"
#include "support/crafted_archives.h"
#include "support/guarded_fifo.h"

#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using testing_support::readFile;
using testing_support::tree;

// The save question is compared verbatim; any command that leaves a changed project shows it as
// the first message.
constexpr const char* kSaveQuestion = "プロジェクトデータが変更されています。保存しますか？";
// The window title of a project that has no file.
constexpr const char* kNewTitle = " veltrane : [ 新規作成 ]";

class ProjectCommands : public ProfileWindowTest {
 protected:
  // Each test starts from a project without a file, so that save asks for one and rename, copy and
  // delete warn.
  void SetUp() override {
    ProfileWindowTest::SetUp();
    core::gProjectFile.clear();
    core::InitCreateFolder();
    profiles::installProjectCommands(*top);
    profiles::installHeaderEditor(*top);
  }

  // Calls the click handler directly, so it does not depend on which page is shown; QTest clicks
  // on the buttons do depend on it.
  void run(int index) { profiles::cmdProject_Click(*top, index); }
  std::string title() const { return top->windowTitle().toStdString(); }
  std::string archive(const std::string& name) const { return store.file(name); }
  // Save as, choosing the file in the save dialog.
  void saveAs(const std::string& file) {
    messages.chooseFiles({file});
    run(3);
  }
  void openArchive(const std::string& file) {
    messages.chooseFiles({file});
    run(1);
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> result;
    for (const platform::MessageRequest& m : messages.messages()) result.push_back(m.title);
    return result;
  }
  int countTitled(const std::string& wanted) const {
    int n = 0;
    for (const std::string& t : titles()) n += t == wanted;
    return n;
  }
  // The state left by new, or by a refused open: no profiles, an empty list, no file, unmodified,
  // the new-project title, and an existing but empty profile folder.
  void expectNewProject() {
    EXPECT_EQ(project().ProfileCount, 0);
    EXPECT_EQ(page().lstProfile->count(), 0);
    EXPECT_EQ(core::gProjectFile, "");
    EXPECT_FALSE(core::gModified);
    EXPECT_EQ(title(), kNewTitle);
    EXPECT_TRUE(fs::is_directory(profileFolder()));
    EXPECT_TRUE(copies().empty());
  }

  testing_support::TempFolder store;
};

TEST_F(ProjectCommands, TheSaveQuestionDecidesWhatHappensToAChangedProject) {
  struct Case {
    const char* label;
    bool savedBefore;   // the project has a file
    Answer answer;      // to the save question
    bool cancelDialog;  // the save dialog of a project without a file
    bool kept;          // the project is still loaded afterwards
    int saveBoxes;      // "SAVE" confirmations shown
  } const cases[] = {
      {"cancel keeps everything", true, Answer::Cancel, false, true, 0},
      {"no discards", true, Answer::No, false, false, 0},
      {"yes saves quietly into the file", true, Answer::Yes, false, false, 0},
      {"yes without a file asks for one and confirms", false, Answer::Yes, false, false, 1},
      {"yes without a file, dialog cancelled, goes on", false, Answer::Yes, true, false, 0},
  };
  // Each case starts afresh: profile A, optionally saved, then profile b added as the change, then
  // "new" run with the scripted answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Start from a new project without being asked about the previous case's.
    top->savedProject = profiles::projectRecords(project());
    core::gModified = false;
    run(0);
    const std::string file = archive(std::string(c.label) + ".prj");
    ASSERT_TRUE(add({profileFile("A.ERD")}));
    if (c.savedBefore) saveAs(file);
    ASSERT_TRUE(add({profileFile("b.erd")}));  // the change
    messages.clear();
    messages.answer(c.answer);
    // Only a project without a file opens the save dialog after Yes, so only these cases script
    // it.
    if (!c.savedBefore) {
      if (c.cancelDialog)
        messages.cancelFileDialog();
      else
        messages.chooseFiles({file});
    }
    run(0);
    ASSERT_GE(messages.count(), 1u);
    EXPECT_EQ(messages.messages()[0].text, kSaveQuestion);
    EXPECT_EQ(messages.messages()[0].buttons, platform::Buttons::YesNoCancel);
    // Only the path through the save dialog shows the "SAVE" confirmation; a save into the
    // existing file is silent.
    EXPECT_EQ(countTitled("SAVE"), c.saveBoxes);
    // Only Cancel keeps both profiles; No, Yes, and Yes with the dialog cancelled all end in a new
    // project.
    EXPECT_EQ(project().ProfileCount, c.kept ? 2 : 0);
    if (!c.kept) expectNewProject();
    // Both Yes cases that save must have written b.erd into the archive.
    if (c.answer == Answer::Yes && !c.cancelDialog) {
      // The archive holds both profiles.
      const std::vector<std::string> entries = testing_support::entryNames(file);
      EXPECT_NE(std::find(entries.begin(), entries.end(), "Project/Profile/b.erd"), entries.end());
    }
  }
  // Nothing changed since the last reset: no question.
  messages.clear();
  // The last case left a new, unchanged project, so this run asks nothing.
  run(0);
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ProjectCommands, CraftedArchivesAreRefusedWithNothingWrittenOutsideTheWorkRoot) {
  testing_support::TempFolder sandbox;
  // A real project's user data, to name a profile file that leaves its folder.
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  saveAs(archive("good.prj"));
  const std::string userData = readFile(core::gUserLocalPath + "/Project/User.dat");
  const std::string erd = readFile(profileFolder() + "/A.ERD");
  // The profile name in User.dat is swapped for one that climbs out of the profile folder, while
  // the archive itself stays well formed.
  std::string escaping = userData;
  escaping.replace(escaping.find("A.ERD"), 5, "..\\x.ERD");

  using testing_support::CraftedEntry;
  const std::string absolute = sandbox.file("abs");
  const struct Case {
    const char* label;
    std::vector<CraftedEntry> entries;
    const char* firstTitle;  // the message that explains the refusal
    bool readError;          // the open command's own "ReadError" follows
    std::string named;       // what the last message names
  } cases[] = {
      {"parent entry", {{"Project/User.dat", userData}, {"../x", "evil"}}, core::kAppTitle, true, ""},
      {"absolute entry", {{"Project/User.dat", userData}, {absolute, "evil"}}, core::kAppTitle, true, ""},
      {"climbing entry", {{"Project/User.dat", userData}, {"Project/../../x", "evil"}}, core::kAppTitle, true, ""},
      {"drive letter", {{"Project/User.dat", userData}, {"C:\\x", "evil"}}, core::kAppTitle, true, ""},
      {"profile file outside its folder",
       {{"Project/User.dat", escaping}, {"Project/Profile/A.ERD", erd}},
       "",
       false,
       "..\\x.ERD"},
      {"profile file missing", {{"Project/User.dat", userData}}, "", false, "Project/Profile/A.ERD"},
  };
  // Lists the work folder without everything under "Veltrane/", the user-local root; an open may
  // write there, but any change elsewhere counts as a write outside it.
  const auto outsideWorkRoot = [this] {
    std::set<std::string> names = tree(work.path());
    for (auto it = names.begin(); it != names.end();)
      it = it->rfind("Veltrane/", 0) == 0 ? names.erase(it) : std::next(it);
    return names;
  };
  const std::set<std::string> outsideBefore = outsideWorkRoot();
  const std::set<std::string> sandboxBefore = tree(sandbox.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = sandbox.file("crafted.prj");
    testing_support::craftArchive(file, c.entries);
    // Adding b.erd makes the project changed, so the save question comes first, and No discards it
    // before the open.
    ASSERT_TRUE(add({profileFile("b.erd")}));
    messages.clear();
    messages.answer(Answer::No);
    openArchive(file);
    ASSERT_GE(messages.count(), 2u);
    EXPECT_EQ(messages.messages()[0].text, kSaveQuestion);
    // An empty firstTitle skips the title check; the two profile-file cases are checked only by
    // what the last message names.
    if (*c.firstTitle) {
      EXPECT_EQ(messages.messages()[1].title, c.firstTitle);
    }
    // Only the entry-path cases also end with the open command's "ReadError" naming the archive.
    EXPECT_EQ(countTitled("ReadError"), c.readError ? 1 : 0);
    if (c.readError) {
      EXPECT_EQ(messages.last().text, "プロジェクトファイルの読み込みに失敗しました。\n\nファイル名：" + file);
    } else {
      EXPECT_NE(messages.last().text.find(c.named), std::string::npos) << messages.last().text;
    }
    expectNewProject();
    EXPECT_EQ(outsideWorkRoot(), outsideBefore);
    // The sandbox may only gain the crafted archive itself.
    std::set<std::string> sandboxNow = tree(sandbox.path());
    sandboxNow.erase("crafted.prj");
    EXPECT_EQ(sandboxNow, sandboxBefore);
    EXPECT_FALSE(fs::exists(core::gUserLocalPath + "/x"));
  }
  // A file that is no archive at all.
  messages.clear();
  // The previous case left an unchanged new project, so the only message is the "ReadError".
  openArchive(testing_support::writeFile(sandbox.file("plain.prj"), "not a zip"));
  EXPECT_EQ(titles(), std::vector<std::string>{"ReadError"});
  expectNewProject();
}

// A named pipe, a folder or a device chosen as the project to open is refused at once by its kind,
// as ERD追加 refuses it, and leaves a new project.
TEST_F(ProjectCommands, OpeningWhatIsNoOrdinaryFileSaysSoAtOnce) {
  testing_support::GuardedFifo fifo(store.file("pipe.prj"));
  const std::string folder = store.file("folder.prj");
  fs::create_directories(folder);
  const std::string device = store.file("null.prj");
  // The link leads to /dev/null and is reported as a device, so its target is what is judged.
  ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
  const std::pair<std::string, std::string> cases[] = {
      {fifo.path(), "名前付きパイプ"}, {folder, "フォルダー"}, {device, "デバイス"}};
  for (const auto& [file, kind] : cases) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(add({profileFile("A.ERD")}));
    messages.clear();
    messages.answer(Answer::No);
    openArchive(file);
    // Two messages: the save question, then the "ReadError" naming the file and its kind.
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().title, "ReadError");
    EXPECT_EQ(messages.last().text, "プロジェクトファイルの読み込みに失敗しました。\n\nファイル名：" + file +
                                        "\n\n通常のファイルではありません（" + kind + "）。");
    expectNewProject();
  }
  EXPECT_FALSE(fifo.released());
}

// Saving into a folder and then moving that folder away makes the next save fail on a missing
// path.
TEST_F(ProjectCommands, AFailedPackKeepsTheProjectModifiedAndStopsTheNewCommand) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  fs::create_directories(store.file("gone"));
  saveAs(store.file("gone/p.prj"));
  ASSERT_EQ(core::gProjectFile, store.file("gone/p.prj"));
  fs::rename(store.file("gone"), store.file("moved"));
  ASSERT_TRUE(add({profileFile("b.erd")}));

  messages.clear();
  run(2);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  // The ZIP library words the reason ("...: No such file or directory").
  const std::string text = messages.last().text;
  EXPECT_TRUE(text.starts_with("プロジェクトを保存できませんでした。（")) << text;
  // The reason comes from strerror(ENOENT), so the check holds whatever the platform's wording.
  EXPECT_TRUE(text.ends_with(std::string(std::strerror(ENOENT)) + "）\nファイル名：" + store.file("gone/p.prj")))
      << text;
  EXPECT_TRUE(core::gModified);
  // The failed save does not re-create the vanished folder.
  EXPECT_FALSE(fs::exists(store.file("gone")));
  EXPECT_FALSE(profiles::SaveProjectData(*top, store.file("gone/p.prj"), true));

  // Yes to the save question of the new command: the save fails, so nothing is discarded.
  messages.clear();
  messages.answer(Answer::Yes);
  // With Yes, the save fails, so "new" stops: both profiles, the list and the title of p remain.
  run(0);
  EXPECT_EQ(project().ProfileCount, 2);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(title(), " veltrane : [ p ]");
}

TEST_F(ProjectCommands, SaveWritesEveryProfileFromMemoryWithoutBinFiles) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd")}));
  // The title is changed only in memory; the saved archive and the profile folder must still carry
  // it.
  project().Profiles[2].ERDHeader.Title = "Corrected";
  // These stray .bin files must not reach the archive, whose entries are listed exactly below.
  testing_support::writeFile(core::gUserLocalPath + "/Project/Profile/cache.bin", "x");
  testing_support::writeFile(core::gUserLocalPath + "/Project/cache.bin", "x");
  // Rename has no project file to work on yet, so its button is off.
  EXPECT_FALSE(mainwindow::enabledFlag(top->page0->cmdProject[4]));

  const std::string file = archive("p.prj");
  saveAs(file);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "SAVE");
  EXPECT_EQ(messages.last().text, "プロジェクトファイルを保存しました。\n\n保存先：" + file);
  EXPECT_EQ(title(), " veltrane : [ p ]");
  EXPECT_FALSE(core::gModified);
  // After the save, buttons 3 to 6 are enabled.
  for (int i = 3; i <= 6; ++i) EXPECT_TRUE(mainwindow::enabledFlag(top->page0->cmdProject[i])) << i;
  const std::vector<std::string> entries = testing_support::entryNames(file);
  EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
            (std::set<std::string>{"Project/Profile/", "Project/Profile/A.ERD", "Project/Profile/b.erd",
                                   "Project/Screening/", "Project/User.dat"}));
  EXPECT_NE(readFile(profileFolder() + "/b.erd").find("TITLE   Corrected"), std::string::npos);

  // Saved and unchanged: nothing to ask.
  messages.clear();
  run(0);
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ProjectCommands, ATitleWithTheBarStopsSavingAndSaveAsKeepsTheFile) {
  ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")}));
  saveAs(archive("p.prj"));
  const std::string before = readFile(archive("p.prj"));
  // Both titles hold the full-width bar; the message names only b.erd, profile 2, the first one in
  // list order.
  project().Profiles[3].ERDHeader.Title = "C｜x";
  project().Profiles[2].ERDHeader.Title = "B｜y";
  top->setCurrentPage(0);
  for (int command : {2, 3}) {
    SCOPED_TRACE(command);
    messages.clear();
    run(command);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "プロファイルデータ不正");
    EXPECT_EQ(messages.last().text,
              "プロファイルのタイトル文字列に  \"｜\" (0x8162) "
              "は使用できません。\n\nファイル名：b.erd\n\n確認してください。");
    // The refusal switches to page 1, and neither the project file nor the archive's bytes change.
    EXPECT_EQ(top->currentPage(), 1);
    EXPECT_EQ(core::gProjectFile, archive("p.prj"));
    EXPECT_EQ(readFile(archive("p.prj")), before);
  }
  // Yes to the save question of the new command meets the same check and keeps the project.
  core::gModified = true;
  messages.clear();
  messages.answer(Answer::Yes);
  run(0);
  // The save question, titled "確認", comes first, then the same refusal; the three profiles stay
  // loaded.
  EXPECT_EQ(titles(), (std::vector<std::string>{"確認", "プロファイルデータ不正"}));
  EXPECT_EQ(project().ProfileCount, 3);
  EXPECT_EQ(readFile(archive("p.prj")), before);
}

TEST_F(ProjectCommands, RenameAsksForAPlainNewNameAndOverwritesOnlyWhenTold) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  saveAs(archive("p.prj"));
  testing_support::writeFile(archive("q.prj"), "another project");
  messages.clear();

  // "P" differs from the current name only in letter case, so rename does nothing and the file
  // stays.
  messages.enterText("P");  // the same name in other letters: nothing happens
  run(4);
  EXPECT_TRUE(fs::exists(archive("p.prj")));

  // A name with a folder part is refused and asked again; an existing name asks before it is
  // replaced, and Cancel proposes the typed name again.
  messages.enterText("../evil");
  messages.answer(Answer::OK);  // the refusal
  messages.enterText("q");
  messages.answer(Answer::Cancel);
  messages.enterText("q");
  messages.answer(Answer::OK);
  run(4);
  const auto& boxes = messages.inputBoxes();
  // Four input boxes in all, counting the "P" run; the first box after it proposes the current
  // name "p".
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1].title, "名前の変更");
  EXPECT_EQ(boxes[1].prompt, "変更後のプロジェクト名を指定してください。");
  EXPECT_EQ(boxes[1].defaultText, "p");
  EXPECT_EQ(boxes[2].defaultText, "../evil");
  EXPECT_EQ(boxes[3].defaultText, "q");
  // Three warnings: the refusal and two overwrite questions. The "P" run showed none, so
  // messages()[1] is the first overwrite question, with button 2 as the default.
  EXPECT_EQ(titles(), (std::vector<std::string>{"警告", "警告", "警告"}));
  EXPECT_EQ(messages.messages()[1].text, "指定されたプロジェクト名は既に存在します。\n指定名称：q\n\n上書きしますか？");
  EXPECT_EQ(messages.messages()[1].defaultButton, 2);
  EXPECT_FALSE(fs::exists(store.file("../evil.prj")));
  EXPECT_FALSE(fs::exists(archive("p.prj")));
  // q.prj now holds the renamed archive, p.prj is gone, and the open project follows the new name.
  EXPECT_NE(readFile(archive("q.prj")), "another project");
  EXPECT_EQ(core::gProjectFile, archive("q.prj"));
  EXPECT_EQ(title(), " veltrane : [ q ]");
}

TEST_F(ProjectCommands, CopyLeavesTheOpenProjectAndDeleteAsksTwice) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  saveAs(archive("p.prj"));
  messages.clear();

  // A name with "|" is refused with one warning; the second run copies the archive.
  messages.chooseFiles({archive("bad|name.prj")});
  run(5);
  messages.chooseFiles({archive("copy.prj")});
  run(5);
  EXPECT_EQ(titles(), std::vector<std::string>{"警告"});
  EXPECT_FALSE(fs::exists(archive("bad|name.prj")));
  // The copy dialog opens in the folder of the open project, and the project stays p.
  EXPECT_EQ(messages.fileDialogs().back().initialFolder, store.path());
  EXPECT_EQ(readFile(archive("copy.prj")), readFile(archive("p.prj")));
  EXPECT_EQ(core::gProjectFile, archive("p.prj"));
  EXPECT_EQ(title(), " veltrane : [ p ]");

  // Delete asks twice, an exclamation and then a critical question; No to the second keeps the
  // file.
  messages.clear();
  messages.answer(Answer::Yes);
  messages.answer(Answer::No);
  run(6);
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.messages()[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.messages()[1].icon, platform::Icon::Critical);
  EXPECT_EQ(messages.messages()[1].text,
            "削除したプロジェクトは元に戻りません。\n\nプロジェクト名：p\n\n本当によろしいですか？");
  EXPECT_TRUE(fs::exists(archive("p.prj")));

  // Yes to both deletes the archive and leaves a new project.
  messages.answer(Answer::Yes);
  messages.answer(Answer::Yes);
  run(6);
  EXPECT_FALSE(fs::exists(archive("p.prj")));
  expectNewProject();
}

// A name typed without extension in the save dialog of save (a project never saved), save as and
// copy: the archive is written with ".prj", which the open dialog's project filter lists and the
// open command reads back. A name that has its extension, in any letters, keeps it.
TEST_F(ProjectCommands, AProjectNamedWithoutExtensionIsWrittenWithPrj) {
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  // Copy writes walk2.prj but leaves walk1.prj open; a typed extension in capitals is kept as
  // typed.
  top->setCurrentPage(0);  // the project buttons take clicks on their own page only
  struct Case {
    const char* command;
    int button;
    const char* typed;
    const char* written;
    const char* projectFile;  // the open project afterwards
  } const cases[] = {
      {"save", 2, "walk0", "walk0.prj", "walk0.prj"},
      {"save as", 3, "walk1", "walk1.prj", "walk1.prj"},
      {"copy", 5, "walk2", "walk2.prj", "walk1.prj"},
      {"save as, extension in capitals", 3, "walk3.PRJ", "walk3.PRJ", "walk3.PRJ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    messages.clear();
    messages.chooseFiles({archive(c.typed)});
    QTest::mouseClick(top->page0->cmdProject[c.button], Qt::LeftButton);
    EXPECT_TRUE(fs::is_regular_file(archive(c.written)));
    if (std::string(c.typed) != c.written) {
      EXPECT_FALSE(fs::exists(archive(c.typed)));
    }
    EXPECT_EQ(core::gProjectFile, archive(c.projectFile));
  }
  EXPECT_EQ(title(), " veltrane : [ walk3 ]");

  // The project is unchanged after the last save as, so the open asks nothing and loads the one
  // profile of walk1.
  messages.clear();
  messages.chooseFiles({archive("walk1.prj")});
  QTest::mouseClick(top->page0->cmdProject[1], Qt::LeftButton);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(title(), " veltrane : [ walk1 ]");
}

TEST_F(ProjectCommands, CommandsWithoutProfilesOrWithoutAFileOnlyWarn) {
  // With no profiles, every command from save to delete only warns.
  for (int command : {2, 3, 4, 5, 6}) {
    messages.clear();
    run(command);
    ASSERT_EQ(messages.count(), 1u) << command;
    EXPECT_EQ(messages.last().text, "プロファイルデータが１個も指定されていません。\n\n保存処理は中止します。");
  }
  ASSERT_TRUE(add({profileFile("A.ERD")}));
  // The menu reaches rename, copy and delete even before the project has a file.
  for (int item : {5, 6, 8}) {
    messages.clear();
    profiles::mnuFileSub_Click(*top, item);
    ASSERT_EQ(messages.count(), 1u) << item;
    EXPECT_EQ(messages.last().text, "プロジェクトはまだ保存されていません。\n\n先に保存してください。");
  }
  EXPECT_EQ(project().ProfileCount, 1);
}

// Each case changes one field of profile 2, and `counts` says whether IsProjectChanged must see
// it: file name and title are compared letter for letter, step and start KP within 1e-9, and
// FullPath, NumSamplesHeader, RangeStart, GenName and the analysis results are ignored.
TEST(ProjectChangeCheck, ComparesTheSavedRecordsFieldByField) {
  core::typProfile base;
  base.FileName = "A.ERD";
  base.FullPath = "/data/A.ERD";
  core::typERDHeader& h = base.ERDHeader;
  h.NumChannels = 1;
  h.NumSamples = 3;
  h.NumSamplesHeader = 3;
  h.StorageCode = 5;
  h.Step = 0.25;
  h.Title = "Route";
  h.Elevations = {0, 1.5, -2.25, 3};
  h.StartKP = 12.5;
  h.RangeStart = 12.0;
  base.Info.RouteName = "A";
  base.Info.MeasureDate = 45000;

  struct Case {
    const char* label;
    std::function<void(core::typProfile&)> change;
    bool counts;
  } const cases[] = {
      {"file name", [](core::typProfile& p) { p.FileName = "a.ERD"; }, true},
      {"title in other letters", [](core::typProfile& p) { p.ERDHeader.Title = "route"; }, true},
      {"one elevation", [](core::typProfile& p) { p.ERDHeader.Elevations[3] = 3.0000000001; }, true},
      {"step within 1e-9", [](core::typProfile& p) { p.ERDHeader.Step += 1e-10; }, false},
      {"step beyond 1e-9", [](core::typProfile& p) { p.ERDHeader.Step += 1e-8; }, true},
      {"start KP beyond 1e-9", [](core::typProfile& p) { p.ERDHeader.StartKP += 1e-8; }, true},
      {"lane", [](core::typProfile& p) { p.ERDHeader.Lane = -1; }, true},
      {"KP direction", [](core::typProfile& p) { p.ERDHeader.KPDirection = 1; }, true},
      {"short name of channel 1", [](core::typProfile& p) { p.ERDHeader.ShortName[1] = "RElev"; }, true},
      {"comment", [](core::typProfile& p) { p.Info.Comment = "x"; }, true},
      {"measurement date", [](core::typProfile& p) { p.Info.MeasureDate += 1; }, true},
      {"full path", [](core::typProfile& p) { p.FullPath = "/elsewhere/A.ERD"; }, false},
      {"samples in the header", [](core::typProfile& p) { p.ERDHeader.NumSamplesHeader = 9; }, false},
      {"repair-plan range", [](core::typProfile& p) { p.ERDHeader.RangeStart = 13.0; }, false},
      {"general name", [](core::typProfile& p) { p.ERDHeader.GenName = "Height"; }, false},
      {"computed results",
       [](core::typProfile& p) {
         p.Analysis.PSD.Values = {0, 1};
       },
       false},
  };
  core::gModified = false;
  core::typProject saved;
  saved.ProfileCount = 2;
  saved.Profiles = {core::typProfile{}, base, base};
  // Records taken from a project compare equal to it while gModified is false.
  EXPECT_FALSE(profiles::IsProjectChanged(saved, profiles::projectRecords(saved)));
  for (const Case& c : cases) {
    core::typProject current = saved;
    c.change(current.Profiles[2]);
    EXPECT_EQ(profiles::IsProjectChanged(saved, current), c.counts) << c.label;
  }
  core::typProject reordered = saved;
  // Profiles 1 and 2 start as identical copies, so one is renamed first to make the swap a real
  // change of order.
  reordered.Profiles[1].FileName = "B.ERD";
  std::swap(reordered.Profiles[1], reordered.Profiles[2]);
  EXPECT_TRUE(profiles::IsProjectChanged(reordered, saved));
  core::typProject fewer = saved;
  fewer.ProfileCount = 1;
  fewer.Profiles.pop_back();
  EXPECT_TRUE(profiles::IsProjectChanged(saved, fewer));
  // gModified alone makes even identical records count as changed; it is cleared afterwards.
  core::gModified = true;
  EXPECT_TRUE(profiles::IsProjectChanged(saved, saved));
  core::gModified = false;
}

}  // namespace
