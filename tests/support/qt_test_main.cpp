#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/qt/qt_platform.h"
#include "platform/shell_open.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

// The only QApplication of a window test program, on the offscreen platform. Message boxes and
// dialogs stay scripted: the Qt handlers are not installed, only the event-loop yield.
int main(int argc, char** argv) {
  testing_support::prepareTestEnvironment();
  QApplication app(argc, argv);
  platform::installQtPlatform();
  platform::setMessageHandler({});
  platform::setFileDialogHandler({});
  platform::setColorDialogHandler({});
  platform::setInputHandler({});
  platform::setShellOpenHandler({});
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(testing_support::testHome(), ec);
  return result;
}
