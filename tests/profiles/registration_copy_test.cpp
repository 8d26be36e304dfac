#include "profile_window_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder on another file system than the test's work folder: under /dev/shm, a tmpfs where the
// system has one (standing in for a USB stick or a network share). Empty path() when there is none.
class OtherFileSystemFolder {
 public:
  explicit OtherFileSystemFolder(const std::string& besides) {
    struct stat shm {};
    struct stat work {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(besides.c_str(), &work) != 0 || shm.st_dev == work.st_dev) return;
    std::string pattern = "/dev/shm/veltrane-other-fs-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OtherFileSystemFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
  OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// An ERD profile of `points` elevations, each line different from its neighbours, so that a piece of
// the file copied twice, left out or out of place shows.
std::string longProfile(int points) {
  char line[80];
  std::snprintf(line, sizeof line, "      1,%7d,%7d,      1,      5, 0.250000    ,     -1,\r\n", points, points);
  std::string bytes =
      std::string("ERDFILEV2.00\r\n") + line +
      "TITLE   Long\r\nSHORTNAMElev\r\nUNITSNAMmm\r\nGENNAME Height\r\nXLABEL  Dist\r\nXUNITS  m\r\nEND\r\n";
  for (int i = 0; i < points; ++i) {
    std::snprintf(line, sizeof line, "%.5f\r\n", (static_cast<long long>(i) * 7919 % 100003 - 50000) / 1000.0);
    bytes += line;
  }
  return bytes;
}

using RegistrationCopy = ProfileWindowTest;

// The kernel cannot copy between two file systems, so such a copy goes through the copy's buffer
// (1 MiB), here two full buffers and part of a third: the copy in the project holds every byte of the
// chosen file, in order.
TEST_F(RegistrationCopy, AProfileFromAnotherFileSystemIsCopiedWhole) {
  const OtherFileSystemFolder other(work.path());
  if (other.path().empty()) GTEST_SKIP() << "no tmpfs at /dev/shm on another file system than " << work.path();
  const int points = 250000;
  const std::string bytes = longProfile(points);
  ASSERT_GT(bytes.size(), size_t{2} << 20);
  ASSERT_NE(bytes.size() % (size_t{1} << 20), 0u);
  const std::string chosen = testing_support::writeFile(other.path() + "/long.erd", bytes);

  messages.chooseFiles({chosen});
  page().cmdProfileEdit[0]->click();
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 1);
  EXPECT_EQ(project().Profiles[1].Analysis.PointCount, points);
  const std::string copy = testing_support::readFile(profileFolder() + "/long.erd");
  ASSERT_EQ(copy.size(), bytes.size());
  const auto [differs, unused] = std::mismatch(copy.begin(), copy.end(), bytes.begin());
  EXPECT_TRUE(differs == copy.end()) << "first differing byte at " << (differs - copy.begin());
}

}  // namespace
