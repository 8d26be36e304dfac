#pragma once
// A full disk for one test: every write past a file size fails with EFBIG ("File too large"),
// for root as for any user (a read-only folder does not stop root), and needs no mount.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// While it lives, no file of this process grows beyond `bytes`; the signal the system sends for
// such a write is ignored, so that the write itself fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace testing_support
