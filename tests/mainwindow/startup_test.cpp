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
#include "support/test_environment.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <regex>

using testing_support::MessageRecorder;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// A program folder with or without the shipped defaults file (and without the settings file, so
// that no splash window waits).
class ProgramFolder {
 public:
  explicit ProgramFolder(bool withDefaults) {
    if (withDefaults) fs::copy_file(std::string(RESOURCES_DIR) + "/Default.ini", folder_.file("Default.ini"));
  }
  const std::string& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

std::string workRoot() { return core::GetSpecialFolder(28) + "/Veltrane"; }

// Runs the suite's test in a second process of this test program, with one more environment
// variable, and checks that it ran there and passed.
void expectPassedInSecondProcess(const char* suite, const char* variable, const char* value) {
  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(variable), QString::fromLocal8Bit(value));
  second.setProcessEnvironment(environment);
  second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1.*").arg(suite)});
  ASSERT_TRUE(second.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(second.readAllStandardOutput());
  EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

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
