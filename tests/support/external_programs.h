#pragma once
// The programs some tests start (the PDF rasteriser, the Python interpreter, the office): a test
// checks first that its program is installed, so that a missing package fails with its name
// rather than as a process that never started or never answered.
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Success when the program can be run: a path (holding "/") that is an executable file, or a name
// found as one in a folder of PATH. Otherwise a failure reading
// "<program> is missing: install the Debian package <package>".
::testing::AssertionResult programInstalled(const std::string& program, const std::string& package);

}  // namespace testing_support
