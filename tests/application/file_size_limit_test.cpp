// The program started under a file-size limit (a shell's `ulimit -f`, as some shared machines set
// it): the limit and the system's default action for its signal, which ends the process, are in
// force from the start. The program itself, and copies of this test program going through the
// program's start-up, run under it; whatever this process ignores, they do not inherit.
#include "application/install_routines.h"
#include "core/app_globals.h"
#include "core/erd_file.h"
#include "mainwindow/main_window.h"
#include "mainwindow/output_format_dialogs.h"
#include "mainwindow/pages.h"
#include "mainwindow/startup.h"
#include "support/message_recorder.h"
#include "support/test_copies.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::MessageRecorder;
using testing_support::ProgramFolder;
using testing_support::TempFolder;

// Starts the program under a limit of `bytes` on every file it writes.
void startUnderLimit(QProcess& process, const QString& program, const QStringList& arguments, rlim_t bytes,
                     const QProcessEnvironment& environment) {
  process.setProcessEnvironment(environment);
  process.setChildProcessModifier([bytes] {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
  });
  process.start(program, arguments);
}

// The test's copy of this program under the limit, handed the folders in its environment.
void startCopyUnderLimit(QProcess& copy, const char* test, rlim_t bytes, const QProcessEnvironment& folders) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(folders);
  startUnderLimit(copy, QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1").arg(test)}, bytes,
                  environment);
}

std::vector<std::string> names(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// A one-channel ERD file of n samples whose elevations are written as whole numbers: the program
// writes each back with eight decimals, a file some four times as long.
std::string compactProfile(const std::string& folder, const std::string& name, int n) {
  std::string text = "ERDFILEV2.00\r\n      1," + std::to_string(n) + "," + std::to_string(n) +
                     ",      1,      5, 0.250000    ,     -1,\r\nTITLE   " + name +
                     "\r\nSHORTNAMElev\r\nUNITSNAMmm\r\nEND\r\n";
  for (int i = 0; i < n; ++i) text += std::to_string(i % 47 - 23) + "\r\n";
  return testing_support::writeFile(folder + "/" + name + ".erd", text);
}

// A one-channel ERD file of n samples whose elevations have four varying decimals: written back with
// eight, some 15 bytes a sample that compress little.
std::string noisyProfile(const std::string& folder, const std::string& name, int n, unsigned seed) {
  std::string text = "ERDFILEV2.00\r\n      1," + std::to_string(n) + "," + std::to_string(n) +
                     ",      1,      5, 0.250000    ,     -1,\r\nTITLE   " + name +
                     "\r\nSHORTNAMElev\r\nUNITSNAMmm\r\nEND\r\n";
  char value[32];
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::snprintf(value, sizeof value, "%.4f\r\n", static_cast<int>((seed >> 8) % 400000) / 10000.0 - 20.0);
    text += value;
  }
  return testing_support::writeFile(folder + "/" + name + ".erd", text);
}

const char* const kProfiles[] = {"near1", "far1", "near2", "far2"};
constexpr int kSamples[] = {1000, 6000, 1000, 6000};
constexpr rlim_t kExportLimit = 65536;  // the near profiles' files fit, the far ones' do not

const char* folderFrom(const char* variable) { return std::getenv(variable); }

}  // namespace

// Run by FileSizeLimit.TheStartUnderATinyLimitOpensTheWindow in a copy of this program under the limit.
TEST(FileSizeLimitChild, TheStartOpensTheWindowWithoutAMessage) {
  const char* program = folderFrom("VELTRANE_LIMITED_PROGRAM_DIR");
  if (!program) GTEST_SKIP() << "runs only in a copy started by FileSizeLimit";
  MessageRecorder messages;
  const auto top = mainwindow::Main("", program, application::installAllRoutines);
  EXPECT_TRUE(top);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

// A limit of 16 bytes refuses the program's first writes (the runtime lock file's contents and the
// log's first line): they fail, and the window opens as without a limit.
TEST(FileSizeLimit, TheStartUnderATinyLimitOpensTheWindow) {
  const ProgramFolder program(true);
  QProcessEnvironment folders;
  folders.insert(QStringLiteral("VELTRANE_LIMITED_PROGRAM_DIR"), QString::fromStdString(program.path()));
  QProcess copy;
  startCopyUnderLimit(copy, "FileSizeLimitChild.TheStartOpensTheWindowWithoutAMessage", 16, folders);
  testing_support::expectPassed(copy);
}

// Run by FileSizeLimit.AnExportOfFourProfilesWritesWhatFitsAndNamesTheRest in a copy of this
// program under the limit: the profiles registered with ERD追加 and all four exported with ﾌｧｲﾙ出力.
TEST(FileSizeLimitChild, AnExportOfFourProfilesWritesWhatFitsAndNamesTheRest) {
  const char* program = folderFrom("VELTRANE_LIMITED_PROGRAM_DIR");
  const char* sources = folderFrom("VELTRANE_LIMITED_PROFILES_DIR");
  const char* out = folderFrom("VELTRANE_LIMITED_OUT_DIR");
  if (!program || !sources || !out) GTEST_SKIP() << "runs only in a copy started by FileSizeLimit";
  MessageRecorder messages;
  const auto top = mainwindow::Main("", program, application::installAllRoutines);
  ASSERT_TRUE(top);
  mainwindow::ProfilePage& page = *top->page1;

  std::vector<std::string> files;
  for (const char* name : kProfiles) files.push_back(std::string(sources) + "/" + name + ".erd");
  messages.chooseFiles(files);
  page.cmdProfileEdit[0]->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_EQ(page.lstProfile->count(), 4);

  for (int row = 0; row < 4; ++row) page.lstProfile->item(row)->setSelected(true);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->optExport[0]->setChecked(true);
    dialog->cmdOK->click();
  });
  messages.chooseFiles({out});
  ASSERT_TRUE(page.cmdProfileEdit[2]->isEnabled());
  page.cmdProfileEdit[2]->click();

  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  std::string expected =
      "ERDファイルを保存しました。 \n\n保存先：" + std::string(out) + "\n\n次のプロファイルは書き出せませんでした。";
  for (const char* far : {"far1", "far2"})
    expected += std::string("\n\nプロファイル名：") + far +
                "\nファイルを作成できませんでした。（Write error: File too large）\nファイル名：" + out + "/" + far +
                "_(001).ERD";
  EXPECT_EQ(messages.last().text, expected);
}

// ﾌｧｲﾙ出力 of four profiles, two of whose files the limit cannot take: the two that fit are written,
// the others named, and no temporary file is left in the user's folder.
TEST(FileSizeLimit, AnExportOfFourProfilesWritesWhatFitsAndNamesTheRest) {
  const ProgramFolder program(true);
  const TempFolder sources;
  const TempFolder out;
  for (size_t k = 0; k < 4; ++k) {
    const std::string file = compactProfile(sources.path(), kProfiles[k], kSamples[k]);
    ASSERT_LT(fs::file_size(file), kExportLimit) << file;  // it can be registered under the limit
  }
  QProcessEnvironment folders;
  folders.insert(QStringLiteral("VELTRANE_LIMITED_PROGRAM_DIR"), QString::fromStdString(program.path()));
  folders.insert(QStringLiteral("VELTRANE_LIMITED_PROFILES_DIR"), QString::fromStdString(sources.path()));
  folders.insert(QStringLiteral("VELTRANE_LIMITED_OUT_DIR"), QString::fromStdString(out.path()));
  QProcess copy;
  startCopyUnderLimit(copy, "FileSizeLimitChild.AnExportOfFourProfilesWritesWhatFitsAndNamesTheRest", kExportLimit,
                      folders);
  testing_support::expectPassed(copy);

  EXPECT_EQ(names(out.path()), (std::vector<std::string>{"near1_(001).ERD", "near2_(001).ERD"}));
  for (const char* near : {"near1", "near2"}) {
    core::typERDHeader read;
    ASSERT_TRUE(core::ReadERD(out.file(std::string(near) + "_(001).ERD"), read)) << near;
    EXPECT_EQ(read.NumSamples, 1000) << near;
  }
}

// Run by FileSizeLimit.AProjectSaveThatFailsSaysSoAndKeepsTheSavedFile in a copy of this program under
// the limit: the profile "near" registered and the project saved as p.prj, then the change the case
// names (VELTRANE_LIMITED_CHANGE: "profiles" registers every file of the profiles folder's "more",
// "comment" types a long comment for "near") and 上書き保存.
TEST(FileSizeLimitChild, AProjectSaveThatFailsSaysSoAndKeepsTheSavedFile) {
  const char* program = folderFrom("VELTRANE_LIMITED_PROGRAM_DIR");
  const char* sources = folderFrom("VELTRANE_LIMITED_PROFILES_DIR");
  const char* out = folderFrom("VELTRANE_LIMITED_OUT_DIR");
  const char* change = std::getenv("VELTRANE_LIMITED_CHANGE");
  const char* named = std::getenv("VELTRANE_LIMITED_NAMED");
  if (!program || !sources || !out || !change || !named) GTEST_SKIP() << "runs only in a copy started by FileSizeLimit";
  MessageRecorder messages;
  const auto top = mainwindow::Main("", program, application::installAllRoutines);
  ASSERT_TRUE(top);
  mainwindow::ProfilePage& page = *top->page1;
  // The File menu, hidden in this edition: 2 上書き保存, 3 名前を付けて保存.
  const auto menu = [&top](int item) {
    QAction* action = top->mnuFileSub[item];
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
  };

  messages.chooseFiles({std::string(sources) + "/near.erd"});
  page.cmdProfileEdit[0]->click();
  const std::string project = std::string(out) + "/p.prj";
  messages.chooseFiles({project});
  menu(3);
  ASSERT_EQ(messages.count(), 1u);
  ASSERT_EQ(messages.last().title, "SAVE");
  const std::string saved = testing_support::readFile(project);

  if (std::string(change) == "profiles") {
    std::vector<std::string> more;
    for (const std::string& name : names(std::string(sources) + "/more"))
      more.push_back(std::string(sources) + "/more/" + name);
    messages.chooseFiles(more);
    page.cmdProfileEdit[0]->click();
    ASSERT_EQ(page.lstProfile->count(), static_cast<int>(more.size()) + 1);
  } else {
    page.lstProfile->setCurrentRow(0);
    page.txt緒元[8]->setText(QString(20000, QLatin1Char('x')));
  }
  messages.clear();
  menu(2);

  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, core::kAppTitle);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  // The project was not saved, for the system's reason (worded by the ZIP library for the archive).
  const std::string& text = messages.last().text;
  const std::string head = "プロジェクトを保存できませんでした。（";
  const std::string tail = std::string(std::strerror(EFBIG)) + "）" + named;
  ASSERT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
  EXPECT_EQ(text.substr(head.size(), text.size() - head.size() - tail.size()).find('\n'), std::string::npos) << text;
  // The project file is the one saved before, and the project still names it.
  EXPECT_EQ(testing_support::readFile(project), saved);
  EXPECT_EQ(names(out), std::vector<std::string>{"p.prj"});
  EXPECT_EQ(core::gProjectFile, project);
}

// 上書き保存 under a file-size limit, of a project saved before: a profile whose file the limit cannot
// take, an archive it cannot take, a "User.dat" it cannot take. The box says that the project was not
// saved, names the profile and the project file and the system's reason, and never the work folder
// or a routine; the project file stays as it was saved.
TEST(FileSizeLimit, AProjectSaveThatFailsSaysSoAndKeepsTheSavedFile) {
  struct Case {
    const char* label;
    const char* change;
    rlim_t limit;
    std::function<void(const std::string& more)> profiles;
    std::string profileNamed;  // the profile the box names, if any
  } const cases[] = {
      {"a profile's file", "profiles", kExportLimit, [](const std::string& more) { compactProfile(more, "le", 6000); },
       "le"},
      {"the archive", "profiles", kExportLimit,
       [](const std::string& more) {
         for (unsigned k = 1; k <= 8; ++k) noisyProfile(more, "n" + std::to_string(k), 3800, k);
       },
       ""},
      {"User.dat", "comment", 16384, [](const std::string&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ProgramFolder program(true);
    const TempFolder sources;
    const TempFolder out;
    compactProfile(sources.path(), "near", 1000);
    fs::create_directories(sources.file("more"));
    c.profiles(sources.file("more"));
    for (const std::string& name : names(sources.file("more")))
      ASSERT_LT(fs::file_size(sources.file("more/" + name)), c.limit) << name;  // it can be registered
    std::string named = c.profileNamed.empty() ? "" : "\nプロファイル名：" + c.profileNamed;
    named += "\nファイル名：" + out.file("p.prj");
    QProcessEnvironment folders;
    folders.insert(QStringLiteral("VELTRANE_LIMITED_PROGRAM_DIR"), QString::fromStdString(program.path()));
    folders.insert(QStringLiteral("VELTRANE_LIMITED_PROFILES_DIR"), QString::fromStdString(sources.path()));
    folders.insert(QStringLiteral("VELTRANE_LIMITED_OUT_DIR"), QString::fromStdString(out.path()));
    folders.insert(QStringLiteral("VELTRANE_LIMITED_CHANGE"), QString::fromLatin1(c.change));
    folders.insert(QStringLiteral("VELTRANE_LIMITED_NAMED"), QString::fromStdString(named));
    QProcess copy;
    startCopyUnderLimit(copy, "FileSizeLimitChild.AProjectSaveThatFailsSaysSoAndKeepsTheSavedFile", c.limit, folders);
    testing_support::expectPassed(copy);
  }
}

// The program itself under a limit of 16 bytes: its first writes past the limit (the runtime lock
// file's contents, the log's first line) fail, and it goes on running until it is ended.
TEST(FileSizeLimit, TheProgramStartedUnderATinyLimitGoesOn) {
  const TempFolder home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                               "VELTRANE_DOCUMENTS_DIR", "VELTRANE_PICTURES_DIR", "VELTRANE_LOCAL_APPDATA_DIR",
                               "VELTRANE_COMMON_DOCUMENTS_DIR", "VELTRANE_RUNTIME_DIR"}) {
    const std::string folder = home.file(variable);
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    environment.insert(QString::fromLatin1(variable), QString::fromStdString(folder));
  }
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess program;
  startUnderLimit(program, QStringLiteral(VELTRANE_PROGRAM), {}, 16, environment);
  ASSERT_TRUE(program.waitForStarted());

  // The log's first line comes after the lock files and the emptying of the work folder.
  const std::string log = home.file("VELTRANE_LOCAL_APPDATA_DIR") + "/Veltrane/debug.log";
  for (int wait = 0; wait < 1200 && !fs::exists(log) && !program.waitForFinished(50); ++wait) {
  }
  ASSERT_TRUE(fs::exists(log) || program.state() != QProcess::Running) << "no log after a minute";
  ASSERT_EQ(program.state(), QProcess::Running)
      << "ended at start-up: " << (program.exitStatus() == QProcess::CrashExit ? "signal " : "status ")
      << program.exitCode();
  EXPECT_FALSE(program.waitForFinished(1000)) << "ended after the log's first line: " << program.exitCode();
  program.terminate();
  program.waitForFinished();
}
