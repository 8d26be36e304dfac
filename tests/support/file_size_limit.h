#pragma once
// A full disk for one test: every write past a file size fails with EFBIG ("File too large"),
// for root as for any user (a read-only folder does not stop root), and needs no mount.
#include "platform/file_size_signal.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace testing_support {

// While it lives, no file of this process grows beyond `bytes`. The signal the system sends for such
// a write is ignored as the program's start-up ignores it (these tests do not run the start-up), so
// that the write itself fails; it stays ignored, as in the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    platform::ignoreFileSizeSignal();
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace testing_support
