/*
 * Tests the debug log, the error log and the error box of core/logs.h. FixedClock pins the time
 * stamps. logError throws a RunTimeError and calls ErrLogWrite inside the catch, so the logger
 * reads the error being handled. Each error adds one CP932 line to the error log under Temp and
 * shows an exclamation box. A missing or blocked Temp folder must never make the logger throw.
 */
#include "core/logs.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/run_time_error.h"
#include "core/work_folders.h"
#include "platform/cp932.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;
using testing_support::readFile;

namespace {

// A fixed clock for the time stamps of one test.
class FixedClock {
 public:
  // Installs a clock that returns the given time and keeps the one it replaces. The destructor
  // puts that back, so clocks nest by scope.
  explicit FixedClock(LocalDateTime time) {
    previous_ = setClockOverride([time] { return time; });
  }
  ~FixedClock() { setClockOverride(previous_); }

 private:
  std::function<LocalDateTime()> previous_;
};

// The two-argument ErrLogWrite takes its description from the exception in flight, so it has to be
// called inside the catch.
void logError(const std::string& label, const std::string& routine, const RunTimeError& error) {
  try {
    throw error;
  } catch (const std::exception&) {
    ErrLogWrite(label, routine);
  }
}

}  // namespace

TEST(DebugLog, EachStartRewritesTheOneLine) {
  testing_support::WorkFolders folders;
  {
    // After an earlier start and then a later one, the file holds only the later line, so each
    // start rewrites the file instead of appending to it.
    FixedClock clock({2024, 1, 2, 3, 4, 5});
    ASSERT_TRUE(DebugLogStart());
  }
  FixedClock clock({2024, 12, 31, 23, 59, 58});
  ASSERT_TRUE(DebugLogStart());
  EXPECT_EQ(readFile(folders.root("debug.log")), "2024/12/31 23:59:58 : [START]\r\n");
}

TEST(ErrorLog, AppendsOneLinePerErrorAndShowsTheWarning) {
  testing_support::WorkFolders folders;
  testing_support::MessageRecorder recorder;
  FixedClock clock({2024, 3, 9, 7, 5, 1});
  logError("bas共通", "uToken", RunTimeError(ErrorNumber::Overflow));
  // An explicit empty description leaves nothing after "ERROR : ".
  logError("LibFile", "flGetFileName", RunTimeError(ErrorNumber::DivisionByZero, ""));
  const std::string expected =
      "2024/03/09 07:05:01  [ bas共通 : uToken ]  ERROR : オーバーフローしました。\r\n"
      "2024/03/09 07:05:01  [ LibFile : flGetFileName ]  ERROR : \r\n";
  // The file is compared with the CP932 encoding of the expected text, with CRLF line endings.
  EXPECT_EQ(readFile(folders.root("Temp/Drevo_Err.log")), *platform::tryToCp932(expected));
  ASSERT_EQ(recorder.count(), 2u);
  const platform::MessageRequest& first = recorder.messages()[0];
  EXPECT_EQ(first.text, "ERROR : オーバーフローしました。");
  EXPECT_EQ(first.title, "[ bas共通 : uToken ]");
  EXPECT_EQ(first.icon, platform::Icon::Exclamation);
  EXPECT_EQ(first.buttons, platform::Buttons::OK);
  EXPECT_EQ(recorder.messages()[1].text, "ERROR : ");
}

TEST(ErrorLog, NeverRaisesWhenTheLogCannotBeWritten) {
  testing_support::WorkFolders folders;
  testing_support::MessageRecorder recorder;
  // The Temp folder was removed: it is recreated and the line written.
  std::filesystem::remove_all(core::gTempPath);
  EXPECT_NO_THROW(ErrLogWrite("mathLib", "mlDistPointToPoint", "x"));
  EXPECT_NE(readFile(folders.root("Temp/Drevo_Err.log")).find("[ mathLib : mlDistPointToPoint ]  ERROR : x"),
            std::string::npos);
  // A Temp "folder" that is a file cannot be recreated: the line is skipped, the box still shown.
  std::filesystem::remove_all(core::gTempPath);
  testing_support::writeFile(core::gTempPath, "not a folder");
  EXPECT_NO_THROW(ErrLogWrite("mathLib", "mlDistPointToPoint", "y"));
  // Two boxes so far, one for each call, including the call whose line could not be written.
  EXPECT_EQ(recorder.count(), 2u);
  EXPECT_EQ(recorder.last().text, "ERROR : y");
  // The quiet form logs without a box.
  std::filesystem::remove(core::gTempPath);
  ErrLogWrite("mathLib", "x", "z", false);
  EXPECT_EQ(recorder.count(), 2u);
}

TEST(ErrorBox, ShowsDescriptionAndRoutineName) {
  testing_support::MessageRecorder recorder;
  try {
    throw RunTimeError(ErrorNumber::FileNotFound);
  } catch (const std::exception&) {
    ShowErrorBox("DeleteFolder");
  }
  ASSERT_EQ(recorder.count(), 1u);
  // The description of the current error is shown above the routine name, under the program title
  // with a critical icon. Afterwards the description reads empty, so the error has been cleared.
  EXPECT_EQ(recorder.last().text, "ファイルが見つかりません。\nDeleteFolder");
  EXPECT_EQ(recorder.last().title, core::kAppTitle);
  EXPECT_EQ(recorder.last().icon, platform::Icon::Critical);
  EXPECT_EQ(currentErrorDescription(), "");
}
