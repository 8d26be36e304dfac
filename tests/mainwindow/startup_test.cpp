#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/print_option.h"
#include "core/project_records.h"
#include "core/startup.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/startup.h"
#include "platform/cp932.h"
#include "platform/single_instance.h"
#include "support/message_recorder.h"
#include "support/qt_test_helpers.h"
#include "support/test_copies.h"
#include "support/test_environment.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <utility>

using testing_support::expectPassed;
using testing_support::MessageRecorder;
using testing_support::ProgramFolder;
using testing_support::readFile;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

std::string workRoot() { return core::GetSpecialFolder(28) + "/Veltrane"; }

// The user the copies of the work-folder lock tests run as: this one, or "nobody" when the tests run
// as root, whom file modes do not stop.
struct OrdinaryUser {
  bool switchTo = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

std::optional<OrdinaryUser> ordinaryUser() {
  if (::geteuid() != 0) return OrdinaryUser{false, ::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return std::nullopt;
  return OrdinaryUser{true, nobody->pw_uid, nobody->pw_gid};
}

// Waits until the copy has written the line; what it wrote so far goes to `output`.
bool waitForLine(QProcess& copy, const char* line, QString& output) {
  while (!output.contains(QString::fromLatin1(line))) {
    if (!copy.waitForReadyRead(60000)) return false;
    output += QString::fromLocal8Bit(copy.readAllStandardOutput());
  }
  return true;
}

// Runs the suite's test in a second process of this test program, with one more environment
// variable, and checks that it ran there and passed.
void expectPassedInSecondProcess(const char* suite, const char* variable, const char* value) {
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(variable), QString::fromLocal8Bit(value));
  second.setProcessEnvironment(environment);
  second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1.*").arg(suite)});
  expectPassed(second);
}

// A local application-data folder of its own for the copies of a test, owned by the user they run as,
// with a copy of the defaults file beside the work root.
class SharedAppData {
 public:
  explicit SharedAppData(const OrdinaryUser& user) : user_(user) {
    std::string pattern = (fs::temp_directory_path() / "veltrane-shared-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot create " << pattern;
    std::error_code ec;
    fs::copy_file(std::string(RESOURCES_DIR) + "/Default.ini", defaults(), ec);
    giveToUser(path_);
  }
  ~SharedAppData() {
    std::error_code ec;
    fs::permissions(workRoot(), fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  SharedAppData(const SharedAppData&) = delete;
  SharedAppData& operator=(const SharedAppData&) = delete;
  const std::string& path() const { return path_; }
  std::string workRoot() const { return path_ + "/Veltrane"; }
  std::string defaults() const { return path_ + "/Default.ini"; }
  // Makes the folder and everything in it the copies' user's.
  void giveToUser(const std::string& folder) const {
    if (!user_.switchTo) return;
    EXPECT_EQ(::lchown(folder.c_str(), user_.uid, user_.gid), 0) << folder;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      EXPECT_EQ(::lchown(it->path().c_str(), user_.uid, user_.gid), 0) << it->path();
  }

 private:
  OrdinaryUser user_;
  std::string path_;
};

// The exit status of a copy whose `prepare` failed before it ran (startCopy).
constexpr int kNotPrepared = 125;

// Starts the suite's test in a copy that runs as the user and works in the folder, handed to it in
// the variable, with the `more` variables too. Run as another user, the copy is started through
// /proc/self/exe, which reaches this program even where that user cannot enter the folders on its
// path. `prepare` runs in the copy before it becomes that user; when it fails, the copy ends with
// kNotPrepared.
void startCopy(QProcess& copy, const char* suite, const OrdinaryUser& user, const SharedAppData& appData,
               const char* variable, const QProcessEnvironment& more = {}, const std::function<bool()>& prepare = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(variable), QString::fromStdString(appData.path()));
  environment.insert(more);
  environment.insert(QStringLiteral("VELTRANE_TEST_DEFAULT_INI"), QString::fromStdString(appData.defaults()));
  copy.setProcessEnvironment(environment);
  copy.setWorkingDirectory(QString::fromStdString(appData.path()));
  QString program = QCoreApplication::applicationFilePath();
  if (user.switchTo) {
    program = QStringLiteral("/proc/self/exe");
    // A sanitizer build's leak suppressions may lie where the other user cannot read them, and the
    // leak checker ends a process whose suppressions file it cannot read: hand the copy its own.
    QString leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]*)"));
    const QRegularExpressionMatch match = suppressions.match(leakOptions);
    if (match.hasMatch()) {
      const std::string copied = appData.path() + "/sanitize.supp";
      std::error_code ec;
      fs::copy_file(match.captured(1).toStdString(), copied, fs::copy_options::overwrite_existing, ec);
      appData.giveToUser(copied);
      leakOptions.replace(match.capturedStart(1), match.capturedLength(1), QString::fromStdString(copied));
      environment.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions);
      copy.setProcessEnvironment(environment);
    }
  }
  copy.setChildProcessModifier([prepare, switchTo = user.switchTo, uid = user.uid, gid = user.gid] {
    if (prepare && !prepare()) ::_exit(kNotPrepared);
    if (switchTo && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(127);
  });
  copy.start(program, {QStringLiteral("--gtest_filter=%1.*").arg(suite)});
}

constexpr const char* kFirstCopyWorks = "FIRST COPY WORKS IN THE FOLDER";

}  // namespace

TEST(Startup, ResetsTheWorkFoldersWritesTheLogStartAndOpensTheMainWindow) {
  MessageRecorder messages;
  const std::string root = workRoot();
  writeFile(root + "/left.txt", "x");
  writeFile(root + "/Project/User.dat", "x");
  writeFile(root + "/Temp/old.erd", "x");
  writeFile(root + "/Resource/前回値.ini", "x");
  ProgramFolder program(true);
  const auto top = mainwindow::Main("", program.path());
  ASSERT_TRUE(top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(core::gUserLocalPath, root);
  EXPECT_EQ(core::gAppPath, program.path());
  EXPECT_EQ(core::gTempPath, root + "/Temp");
  EXPECT_EQ(core::gDebugPath, root + "/Debug");
  EXPECT_EQ(core::gTempBmpFile, root + "/Temp/temp.bmp");
  EXPECT_EQ(core::gPublicPath, core::GetSpecialFolder(46) + "/Veltrane_Public");
  EXPECT_TRUE(fs::is_directory(core::gPublicPath + "/Resource"));
  EXPECT_TRUE(fs::is_directory(core::GetSpecialFolder(5) + "/Veltrane"));
  EXPECT_TRUE(fs::is_directory(core::GetSpecialFolder(39) + "/Veltrane"));
  EXPECT_FALSE(fs::exists(root + "/left.txt"));
  EXPECT_FALSE(fs::exists(root + "/Project/User.dat"));
  EXPECT_FALSE(fs::exists(root + "/Temp/old.erd"));
  EXPECT_TRUE(fs::is_directory(root + "/Project/Screening"));
  EXPECT_EQ(readFile(root + "/Resource/前回値.ini"), "x");
  const std::string log = readFile(root + "/debug.log");
  EXPECT_TRUE(std::regex_match(log, std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d : \[START\]\r\n)"))) << log;
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->windowTitle(), QStringLiteral(" KORVEL ruzuveraziva"));
  EXPECT_EQ(core::g計算条件.LongCutOff, core::gDefCutOff.LongCutOff);
}

TEST(Startup, WithoutTheDefaultsFileShowsItsMessageAndOpensNoWindow) {
  MessageRecorder messages;
  const std::string root = workRoot();
  writeFile(root + "/debug.log", "old");
  writeFile(root + "/Project/User.dat", "x");
  ProgramFolder program(false);
  const auto top = mainwindow::Main("", program.path());
  EXPECT_FALSE(top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "設定ファイル");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text, "下記の設定ファイルが見つかりませんでした。\n\n設定ファイル名：" + program.path() +
                                      "/Default.ini\n\n確認してください。");
  // The work root was emptied all the same, and no log start was written.
  EXPECT_FALSE(fs::exists(root + "/debug.log"));
  EXPECT_FALSE(fs::exists(root + "/Project/User.dat"));
  EXPECT_TRUE(fs::is_directory(root + "/Project/Profile"));
  // The calculation conditions hold the built-in defaults.
  EXPECT_EQ(core::g計算条件.LongCutOff, 50);
  EXPECT_EQ(core::g計算条件.ShortCutOff, 10);
  EXPECT_EQ(core::g計算条件.IRI.EvalLength, 10.0);
}

TEST(Startup, TheDebugSwitchIsReadInAnyLetterCase) {
  MessageRecorder messages;
  ProgramFolder program(false);
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"SWDEBUG", true},
      {"swdebug", true},
      {"other SwDebug", true},
      {"x\tswdebug", true},
      {"/SWDEBUG", false},
      {"SWDEBUGX", false},
      {"1 2 3 4 5 6 7 8 9 10 SWDEBUG", false},  // only the first ten arguments count
      {"1 2 3 4 5 6 7 8 9 SWDEBUG", true},
  };
  for (auto [line, expected] : cases) {
    core::gSwDebug = !expected;
    mainwindow::Main(line, program.path());
    EXPECT_EQ(core::gSwDebug, expected) << line;
  }
}

TEST(Startup, WorkingDataResetClearsTheProjectAndKeepsTheFrameDirections) {
  core::gProjectFile = "/tmp/a.prj";
  core::gModified = true;
  core::gCurProfile = 2;
  core::gProjectData.ProfileCount = 2;
  core::gProjectData.Profiles.assign(3, {});
  core::gProjectData.Profiles[1].ERDHeader.Elevations.assign(100, 1.0);
  core::gProjectData.OctGraphScale[3].VerticalMode = 1;
  core::gProjectData.OctGraphScale[3].VerticalMax = 5.0;
  core::gProjectData.OctGraphScale[0].VerticalMax = 7.0;
  core::g計算条件.LongCutOff = 3;
  core::gPrintOption.PrintStatistics = 1;
  graph::gFrameIRI[13].ScaleWidth = 100;
  graph::gFrameIRI[13].XMax = 5;
  graph::gFrameIRI[13].XReversed = 1;
  graph::gFrameIRI[0].XMax = 9;
  graph::gFrameProfile.PlotWidth = 50;
  graph::gFrameProfile.KPDescending = 1;
  mainwindow::InitData();
  EXPECT_TRUE(core::gProjectFile.empty());
  EXPECT_FALSE(core::gModified);
  EXPECT_EQ(core::gCurProfile, -1);
  EXPECT_EQ(core::gProjectData.ProfileCount, 0);
  EXPECT_TRUE(core::gProjectData.Profiles.empty());
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(core::gProjectData.OctGraphScale[i].VerticalMode, 0) << i;
    EXPECT_EQ(core::gProjectData.OctGraphScale[i].VerticalMax, -99999.0) << i;
    EXPECT_EQ(core::gProjectData.OctGraphScale2[i].HorizontalMin, -99999.0) << i;
  }
  EXPECT_EQ(core::gProjectData.OctGraphScale[0].VerticalMax, 7.0);
  EXPECT_EQ(core::g計算条件.IRI.EvalLength, 10.0);
  EXPECT_EQ(core::gPrintOption.PrintStatistics, 0);
  EXPECT_EQ(graph::gFrameIRI[13].ScaleWidth, 0);
  EXPECT_EQ(graph::gFrameIRI[13].XMax, 0);
  EXPECT_EQ(graph::gFrameIRI[13].XReversed, 1);
  EXPECT_EQ(graph::gFrameIRI[0].XMax, 9);
  EXPECT_EQ(graph::gFrameProfile.PlotWidth, 0);
  EXPECT_EQ(graph::gFrameProfile.KPDescending, 1);
}

// The start of a second copy: refused with the one message, and nothing else shown.
static void expectRefusedAsASecondCopy() {
  MessageRecorder messages;
  ProgramFolder program(true);
  EXPECT_FALSE(mainwindow::Main("", program.path()));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "このアプリケーションはすでに開かれています。");
  EXPECT_EQ(messages.last().title, "APP Load Error");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().buttons, platform::Buttons::OK);
}

// Run by SecondStart below in a second process of this test program: another instance holds the lock.
TEST(SecondStartChild, IsRefusedWithTheMessage) {
  const char* lockFolder = std::getenv("VELTRANE_HELD_LOCK_DIR");
  if (!lockFolder) GTEST_SKIP() << "runs only as the second process of SecondStart";
  setenv("VELTRANE_RUNTIME_DIR", lockFolder, 1);
  expectRefusedAsASecondCopy();
}

TEST(SecondStart, IsRefusedWhileTheFirstRuns) {
  ASSERT_TRUE(platform::acquireSingleInstanceLock());
  expectPassedInSecondProcess("SecondStartChild", "VELTRANE_HELD_LOCK_DIR", std::getenv("VELTRANE_RUNTIME_DIR"));
}

// Run by SecondStart.IsRefusedFromAnotherRuntimeFolderWhileTheFirstWorksInTheFolders in a second
// process: the first one's work folders, under a runtime folder of its own (this process's home).
TEST(SecondStartElsewhereChild, IsRefusedWithTheMessage) {
  const char* appData = std::getenv("VELTRANE_SHARED_APPDATA_DIR");
  if (!appData) GTEST_SKIP() << "runs only as the second process of SecondStart";
  setenv("VELTRANE_LOCAL_APPDATA_DIR", appData, 1);
  if (const char* runtime = std::getenv("VELTRANE_SHARED_RUNTIME_DIR")) setenv("VELTRANE_RUNTIME_DIR", runtime, 1);
  expectRefusedAsASecondCopy();
}

// Two logins of one user whose runtime folders differ, or two machines sharing the home: the
// second start finds the work folders taken and leaves them alone, also after the first has
// emptied them again for a new project.
TEST(SecondStart, IsRefusedFromAnotherRuntimeFolderWhileTheFirstWorksInTheFolders) {
  MessageRecorder messages;
  ProgramFolder program(true);
  const auto top = mainwindow::Main("", program.path());
  ASSERT_TRUE(top);
  core::InitCreateFolder();  // as a new or opened project does
  const std::string profile = workRoot() + "/Project/Profile/a.ERD";
  writeFile(profile, "profile");
  writeFile(workRoot() + "/Temp/t.bmp", "picture");

  expectPassedInSecondProcess("SecondStartElsewhereChild", "VELTRANE_SHARED_APPDATA_DIR",
                              std::getenv("VELTRANE_LOCAL_APPDATA_DIR"));
  EXPECT_EQ(readFile(profile), "profile");
  EXPECT_EQ(readFile(workRoot() + "/Temp/t.bmp"), "picture");
}

// Run by the work-folder lock tests below in a process of its own: the first copy, which works in the
// shared folder with a profile of its own until the test closes its input.
TEST(FirstCopyChild, WorksInTheFolderUntilItsInputCloses) {
  const char* appData = std::getenv("VELTRANE_FIRST_COPY_APPDATA_DIR");
  if (!appData) GTEST_SKIP() << "runs only as the first copy of SecondStart";
  setenv("VELTRANE_LOCAL_APPDATA_DIR", appData, 1);
  if (const char* runtime = std::getenv("VELTRANE_SHARED_RUNTIME_DIR")) setenv("VELTRANE_RUNTIME_DIR", runtime, 1);
  MessageRecorder messages;
  ProgramFolder program(true);
  const auto top = mainwindow::Main("", program.path());
  ASSERT_TRUE(top);
  writeFile(workRoot() + "/Project/Profile/a.ERD", "profile");
  std::cout << kFirstCopyWorks << std::endl;
  while (std::cin.get() != EOF) {
  }
  EXPECT_EQ(messages.count(), 0u);
}

// Whatever is done to the lock file while the first copy runs, a second start, as the same ordinary
// user and from a runtime folder of its own, is refused and leaves the first copy's profile alone.
TEST(SecondStart, IsRefusedWhateverBecomesOfTheLockFile) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  ASSERT_TRUE(user) << "running as root, the copies need the user nobody";
  using Tamper = void (*)(const fs::path& lock);
  const std::pair<const char*, Tamper> cases[] = {
      {"deleted", [](const fs::path& lock) { fs::remove(lock); }},
      {"replaced by a folder",
       [](const fs::path& lock) {
         fs::remove(lock);
         fs::create_directory(lock);
       }},
      {"replaced by a link to another file",
       [](const fs::path& lock) {
         const fs::path other = lock.parent_path().parent_path() / "other.lock";
         writeFile(other.string(), "");
         fs::remove(lock);
         fs::create_symlink(other, lock);
       }},
      {"renamed and replaced by a link to itself",
       [](const fs::path& lock) {
         fs::rename(lock, lock.string() + ".old");
         fs::create_symlink(lock.filename().string() + ".old", lock);
       }},
      {"made unreadable", [](const fs::path& lock) { fs::permissions(lock, fs::perms::none); }},
      {"made read-only",
       [](const fs::path& lock) {
         fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
  };
  for (const auto& [name, tamper] : cases) {
    SCOPED_TRACE(name);
    const SharedAppData appData(*user);
    QProcess first;
    startCopy(first, "FirstCopyChild", *user, appData, "VELTRANE_FIRST_COPY_APPDATA_DIR");
    QString firstOutput;
    ASSERT_TRUE(waitForLine(first, kFirstCopyWorks, firstOutput)) << firstOutput.toStdString();
    const fs::path lock = appData.workRoot() + "/" + platform::kWorkFolderLockName;
    ASSERT_TRUE(fs::is_regular_file(lock));
    tamper(lock);

    QProcess second;
    startCopy(second, "SecondStartElsewhereChild", *user, appData, "VELTRANE_SHARED_APPDATA_DIR");
    expectPassed(second);
    EXPECT_EQ(readFile(appData.workRoot() + "/Project/Profile/a.ERD"), "profile");
    first.closeWriteChannel();
    expectPassed(first, firstOutput);
  }
}

// A lock file in the runtime folder that names no process, as a start killed between making and
// writing it leaves (empty), or a crash before its bytes reached the disk (zeros): the next start
// opens the window, and a second copy started while it runs is refused as before.
TEST(SecondStart, ARuntimeLockFileThatNamesNoProcessDoesNotRefuseTheStart) {
  const OrdinaryUser self{false, ::geteuid(), ::getegid()};
  for (const std::string& left : {std::string(), std::string(32, '\0')}) {
    SCOPED_TRACE(left.size());
    const SharedAppData appData(self);
    const std::string runtime = appData.path() + "/runtime";
    writeFile(runtime + "/veltrane.lock", left);
    QProcessEnvironment more;
    more.insert(QStringLiteral("VELTRANE_SHARED_RUNTIME_DIR"), QString::fromStdString(runtime));
    QProcess first;
    startCopy(first, "FirstCopyChild", self, appData, "VELTRANE_FIRST_COPY_APPDATA_DIR", more);
    QString firstOutput;
    ASSERT_TRUE(waitForLine(first, kFirstCopyWorks, firstOutput)) << firstOutput.toStdString();

    QProcess second;
    startCopy(second, "SecondStartElsewhereChild", self, appData, "VELTRANE_SHARED_APPDATA_DIR", more);
    expectPassed(second);
    first.closeWriteChannel();
    expectPassed(first, firstOutput);
  }
}

// Run by WorkFolderWithoutLock below in a process of its own, as the ordinary user.
TEST(WorkFolderWithoutLockChild, SaysWhyAndOpensNoWindow) {
  const char* appData = std::getenv("VELTRANE_UNLOCKABLE_APPDATA_DIR");
  if (!appData) GTEST_SKIP() << "runs only as the start of WorkFolderWithoutLock";
  setenv("VELTRANE_LOCAL_APPDATA_DIR", appData, 1);
  MessageRecorder messages;
  ProgramFolder program(true);
  EXPECT_FALSE(mainwindow::Main("", program.path()));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "作業フォルダーをロックできませんでした。（Permission denied）\nフォルダー名：" +
                                      std::string(appData) + "/Veltrane\n\n作業フォルダーを初期化せずに終了します。");
  EXPECT_EQ(messages.last().title, "APP Load Error");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().buttons, platform::Buttons::OK);
}

// A work folder its user may write in but not read (mode 0300) cannot be opened to be locked: the start
// ends with the reason, and what is in the folder stays.
TEST(WorkFolderWithoutLock, IsNotEmptiedAndTheStartSaysWhy) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  ASSERT_TRUE(user) << "running as root, the copies need the user nobody";
  const SharedAppData appData(*user);
  const std::string profile = writeFile(appData.workRoot() + "/Project/Profile/a.ERD", "profile");
  writeFile(appData.workRoot() + "/debug.log", "log");
  appData.giveToUser(appData.path());
  fs::permissions(appData.workRoot(), fs::perms::owner_write | fs::perms::owner_exec);

  QProcess start;
  startCopy(start, "WorkFolderWithoutLockChild", *user, appData, "VELTRANE_UNLOCKABLE_APPDATA_DIR");
  expectPassed(start);
  fs::permissions(appData.workRoot(), fs::perms::owner_all);
  EXPECT_EQ(readFile(profile), "profile");
  EXPECT_EQ(readFile(appData.workRoot() + "/debug.log"), "log");
}

// Run by the work-folder tests below in a process of its own: a start in the folder handed to it. It
// sees the folder on the file system that VELTRANE_START_FILE_SYSTEM names (the magic number statfs
// gives) when that is set, sees the lock file's lock refused with the error number
// VELTRANE_START_LOCK_ERROR holds when that is set, or interrupted by a signal once when
// VELTRANE_START_LOCK_INTERRUPTED is set, and ends with the one message
// VELTRANE_START_REFUSAL holds, or without it opens the main window.
TEST(WorkFolderStartChild, EndsWithTheMessageOrOpensTheWindow) {
  const char* appData = std::getenv("VELTRANE_START_APPDATA_DIR");
  if (!appData) GTEST_SKIP() << "runs only as the start of the work-folder tests";
  setenv("VELTRANE_LOCAL_APPDATA_DIR", appData, 1);
  if (const char* type = std::getenv("VELTRANE_START_FILE_SYSTEM")) {
    static const long seen = std::strtol(type, nullptr, 0);
    platform::setFileSystemTypeQuery([](int) { return seen; });
  }
  if (const char* error = std::getenv("VELTRANE_START_LOCK_ERROR")) {
    static const int refused = std::atoi(error);
    platform::setLockFileCall([](int, int) {
      errno = refused;
      return -1;
    });
  }
  if (std::getenv("VELTRANE_START_LOCK_INTERRUPTED")) {
    platform::setLockFileCall([](int fileDescriptor, int operation) {
      static bool interrupted = false;
      if (std::exchange(interrupted, true)) return ::flock(fileDescriptor, operation);
      errno = EINTR;
      return -1;
    });
  }
  MessageRecorder messages;
  ProgramFolder program(true);
  const auto top = mainwindow::Main("", program.path());
  const char* refusal = std::getenv("VELTRANE_START_REFUSAL");
  if (!refusal) {
    EXPECT_TRUE(top);
    EXPECT_EQ(messages.count(), 0u);
    return;
  }
  EXPECT_FALSE(top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, refusal);
  EXPECT_EQ(messages.last().title, "APP Load Error");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().buttons, platform::Buttons::OK);
}

namespace {

// A start in the shared folder: what it is to end with (see WorkFolderStartChild), and how it sees the
// folder.
struct WorkFolderStart {
  const char* refusal = nullptr;       // the one message; nullptr: the main window opens
  const char* fileSystem = nullptr;    // the file system's magic number; nullptr: the real one
  int lockError = 0;                   // the error the lock file's lock fails with; 0: the real lock
  bool lockInterrupted = false;        // the lock file's lock is interrupted by a signal once
  std::function<bool()> prepare = {};  // run in the copy first (startCopy)
};

// Runs the start in a copy as the user; false when its `prepare` failed.
bool runStart(const OrdinaryUser& user, const SharedAppData& appData, const WorkFolderStart& start) {
  QProcessEnvironment more;
  if (start.refusal) more.insert(QStringLiteral("VELTRANE_START_REFUSAL"), QString::fromUtf8(start.refusal));
  if (start.fileSystem)
    more.insert(QStringLiteral("VELTRANE_START_FILE_SYSTEM"), QString::fromLatin1(start.fileSystem));
  if (start.lockError) more.insert(QStringLiteral("VELTRANE_START_LOCK_ERROR"), QString::number(start.lockError));
  if (start.lockInterrupted) more.insert(QStringLiteral("VELTRANE_START_LOCK_INTERRUPTED"), QStringLiteral("1"));
  QProcess copy;
  startCopy(copy, "WorkFolderStartChild", user, appData, "VELTRANE_START_APPDATA_DIR", more, start.prepare);
  EXPECT_TRUE(copy.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(copy.readAllStandardOutput());
  if (copy.exitCode() == kNotPrepared && output.isEmpty()) return false;
  expectPassed(copy, output);
  return true;
}

std::string workFolderMessage(const std::string& first, const SharedAppData& appData, const std::string& reason) {
  return first + "（" + reason + "）\nフォルダー名：" + appData.workRoot() +
         "\n\n作業フォルダーを初期化せずに終了します。";
}

// A work root holding a profile and a log, as a copy that ran in it leaves it.
void fillWorkRoot(const SharedAppData& appData) {
  writeFile(appData.workRoot() + "/Project/Profile/a.ERD", "profile");
  writeFile(appData.workRoot() + "/debug.log", "log");
}

void expectWorkRootKept(const SharedAppData& appData) {
  EXPECT_EQ(readFile(appData.workRoot() + "/Project/Profile/a.ERD"), "profile");
  EXPECT_EQ(readFile(appData.workRoot() + "/debug.log"), "log");
}

// In the copy's own mount namespace, so that no other process sees it: the folder bound read-only
// onto itself.
bool mountReadOnly(const std::string& folder) {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

constexpr const char* kCannotWrite = "作業フォルダーに書き込みできませんでした。";
constexpr const char* kCannotLock = "作業フォルダーをロックできませんでした。";

}  // namespace

// A work folder that can be locked but not written, here one its user may read but not write in
// (mode 0500): the start ends with one message naming the folder and the reason, and what is in the
// folder stays as it was.
TEST(UnwritableWorkFolder, IsNotEmptiedAndTheStartSaysWhy) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  ASSERT_TRUE(user) << "running as root, the copies need the user nobody";
  const SharedAppData appData(*user);
  fillWorkRoot(appData);
  appData.giveToUser(appData.path());
  fs::permissions(appData.workRoot(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string refusal = workFolderMessage(kCannotWrite, appData, "Permission denied");
  ASSERT_TRUE(runStart(*user, appData, {.refusal = refusal.c_str()}));
  fs::permissions(appData.workRoot(), fs::perms::owner_all);
  expectWorkRootKept(appData);
}

// A read-only mount refuses writes to every user, root included: the start as this user ends with the
// reason.
TEST(UnwritableWorkFolder, OnAReadOnlyMountTheStartSaysWhy) {
  const OrdinaryUser self{false, ::geteuid(), ::getegid()};
  const SharedAppData appData(self);
  fillWorkRoot(appData);
  const std::string refusal = workFolderMessage(kCannotWrite, appData, "Read-only file system");
  const std::string folder = appData.workRoot();
  if (!runStart(self, appData, {.refusal = refusal.c_str(), .prepare = [folder] { return mountReadOnly(folder); }}))
    GTEST_SKIP() << "no read-only bind mount can be made here (it needs CAP_SYS_ADMIN)";
  expectWorkRootKept(appData);
}

// On a network file system (NFS, SMB/CIFS) only the lock file keeps the work folder from a copy on
// another machine: a lock file that cannot be opened or locked there (a lock the server refuses, as an
// NFS mount without a lock manager does) refuses the start with the reason and leaves the folder as it
// is. On a local file system the folder's own lock suffices: the start goes on as before, and so it
// does on a network file system whose lock file can be locked.
TEST(NetworkWorkFolder, ALockFileThatCannotBeLockedThereRefusesTheStart) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  ASSERT_TRUE(user) << "running as root, the copies need the user nobody";
  using Tamper = void (*)(const fs::path& lock);
  const Tamper readOnly = [](const fs::path& lock) {
    fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  };
  const Tamper folder = [](const fs::path& lock) {
    fs::remove(lock);
    fs::create_directory(lock);
  };
  const Tamper link = [](const fs::path& lock) {
    fs::remove(lock);
    fs::create_symlink("other.lock", lock);
  };
  const Tamper none = [](const fs::path&) {};
  // The magic numbers of linux/magic.h.
  const struct {
    const char* name;
    const char* fileSystem;
    Tamper tamper;
    const char* reason;            // nullptr: the start goes on
    int lockError = 0;             // the error the lock file's lock fails with; 0: the real lock
    bool lockInterrupted = false;  // the lock file's lock is interrupted by a signal once, then taken
  } cases[] = {
      {"NFS, a read-only lock file", "0x6969", readOnly, "Permission denied"},
      {"SMB, a folder in place of the lock file", "0x517B", folder, "Is a directory"},
      {"CIFS, a link in place of the lock file", "0xFF534D42", link, "Too many levels of symbolic links"},
      {"SMB2, a read-only lock file", "0xFE534D42", readOnly, "Permission denied"},
      {"NFS, a lock the server refuses", "0x6969", none, "No locks available", ENOLCK},
      {"CIFS, a lock the server refuses", "0xFF534D42", none, "No locks available", ENOLCK},
      {"NFS, a lock file that can be locked", "0x6969", none, nullptr},
      {"NFS, a lock interrupted once", "0x6969", none, nullptr, 0, true},
      {"ext4, a read-only lock file", "0xEF53", readOnly, nullptr},
      {"ext4, a lock file whose lock is refused", "0xEF53", none, nullptr, ENOLCK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SharedAppData appData(*user);
    const fs::path lock = appData.workRoot() + "/" + platform::kWorkFolderLockName;
    writeFile(lock.string(), "");
    fillWorkRoot(appData);
    c.tamper(lock);
    appData.giveToUser(appData.path());
    const std::string refusal = c.reason ? workFolderMessage(kCannotLock, appData, c.reason) : std::string();
    ASSERT_TRUE(runStart(*user, appData,
                         {.refusal = c.reason ? refusal.c_str() : nullptr,
                          .fileSystem = c.fileSystem,
                          .lockError = c.lockError,
                          .lockInterrupted = c.lockInterrupted}));
    if (c.reason) {
      expectWorkRootKept(appData);
    } else {
      EXPECT_FALSE(fs::exists(appData.workRoot() + "/Project/Profile/a.ERD"));
      EXPECT_NE(readFile(appData.workRoot() + "/debug.log"), "log");
    }
  }
}

// A copy on another machine sharing the home over a network file system holds only the lock file (its
// lock of the folder stays on that machine), as this test process does here: a start, on a local or a
// network file system, is refused as a second copy and leaves the folder alone.
TEST(SecondStart, IsRefusedWhileAnotherProcessHoldsOnlyTheLockFile) {
  const std::optional<OrdinaryUser> user = ordinaryUser();
  ASSERT_TRUE(user) << "running as root, the copies need the user nobody";
  for (const char* fileSystem : {"0xEF53", "0x6969"}) {
    SCOPED_TRACE(fileSystem);
    const SharedAppData appData(*user);
    const std::string lock = writeFile(appData.workRoot() + "/" + platform::kWorkFolderLockName, "");
    fillWorkRoot(appData);
    appData.giveToUser(appData.path());
    const int held = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(runStart(*user, appData,
                         {.refusal = "このアプリケーションはすでに開かれています。", .fileSystem = fileSystem}));
    ::close(held);
    expectWorkRootKept(appData);
  }
}

// Under Xvfb (QT_QPA_PLATFORM=xcb): the program starts as the user sees it; the screen is kept as a
// picture in the test output.
TEST(StartupOnScreen, ShowsTheMainWindowInItsStartUpConfiguration) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs a display (xvfb-run)";
  MessageRecorder messages;
  ProgramFolder program(true);
  const auto top = mainwindow::Main("", program.path());
  ASSERT_TRUE(top);
  for (int i = 0; i < 200 && !(top->windowHandle() && top->windowHandle()->isExposed()); ++i)
    testing_support::processEventsFor(10);
  ASSERT_TRUE(top->windowHandle()->isExposed());
  top->timResize_Timer();  // the first re-layout, as the timer armed by the first resize runs it
  testing_support::processEventsFor(200);
  EXPECT_EQ(top->currentPage(), 1);
  EXPECT_FALSE(top->pageVisible(0));
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  const std::string file = testing_support::testOutputDir() + "/main_window_start_up.png";
  ASSERT_TRUE(screen.save(QString::fromStdString(file)));
  const QPixmap window = top->grab();
  ASSERT_TRUE(window.save(QString::fromStdString(testing_support::testOutputDir() + "/main_window_start_up_window.png")));
  EXPECT_GT(window.width(), 1000);
}
