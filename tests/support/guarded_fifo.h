#pragma once
// A named pipe (FIFO) for one test that nothing can wait on for ever: once `patience` has passed, a
// helper thread keeps opening its writing end and closing it again, which ends any open or read
// waiting on it (the reader sees an empty file). released() then says the pipe had to be freed, so
// a reader that waits fails its test instead of hanging the test program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class GuardedFifo {
 public:
  explicit GuardedFifo(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(3))
      : path_(std::move(path)) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0644), 0) << path_;
    helper_ = std::thread([this, patience] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (stop_.wait_for(lock, patience, [this] { return stopping_; })) return;
      while (!stopping_) {
        // Without a reader waiting the open fails (ENXIO) and nothing happens.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          released_ = true;
          ::close(fd);
        }
        stop_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
      }
    });
  }
  ~GuardedFifo() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_all();
    helper_.join();
    ::unlink(path_.c_str());
  }
  GuardedFifo(const GuardedFifo&) = delete;
  GuardedFifo& operator=(const GuardedFifo&) = delete;

  const std::string& path() const { return path_; }
  // True when a reader waited on the pipe until the helper freed it.
  bool released() const { return released_; }

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::atomic<bool> released_{false};
  std::thread helper_;
};

}  // namespace testing_support
