#pragma once
// Every test program runs with HOME, the XDG folders, the special folders and the runtime folder
// pointed at one temporary folder, so no test touches the real home.
#include <string>

namespace testing_support {

// Creates the temporary home and sets the environment; called first by every test main().
void prepareTestEnvironment();

// The temporary home of this test process.
const std::string& testHome();

// Where tests leave files for a person to look at (PNG renderings, screenshots).
std::string testOutputDir();

}  // namespace testing_support
