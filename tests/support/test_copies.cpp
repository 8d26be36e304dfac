/*
 * Prepares program folders for copies of the test program and judges how such a copy ended.
 */
#include "support/test_copies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

ProgramFolder::ProgramFolder(bool withDefaults) {
  // A copy run as another user is handed a defaults file it can reach.
  const char* defaults = std::getenv("VELTRANE_TEST_DEFAULT_INI");
  if (withDefaults)
    std::filesystem::copy_file(defaults ? std::string(defaults) : std::string(RESOURCES_DIR) + "/Default.ini",
                               folder_.file("Default.ini"));
}

void expectPassed(QProcess& copy, QString output) {
  ASSERT_TRUE(copy.state() == QProcess::NotRunning || copy.waitForFinished(60000));
  output += QString::fromLocal8Bit(copy.readAllStandardOutput());
  EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit) << "ended by signal " << copy.exitCode() << "\n"
                                                     << output.toStdString();
  EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  // Both the PASSED summary and the absence of SKIPPED are required, so a copy that only skipped
  // its test fails here.
  EXPECT_FALSE(output.contains(QStringLiteral("SKIPPED"))) << output.toStdString();
}

}  // namespace testing_support
