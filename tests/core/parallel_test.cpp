#include "core/parallel.h"

#include "core/run_time_error.h"
#include "core/settings.h"
#include "platform/message_box.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#if defined(_OPENMP)
#include <omp.h>
#endif

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four threads whatever the machine has, restored afterwards.
class ParallelRuns : public testing::Test {
 protected:
  void SetUp() override { core::setParallelThreads(4); }
  void TearDown() override {
    core::setParallelThreads(0);
    core::gGeneral.DebugLevel = 0;
  }
  testing_support::MessageRecorder messages;

  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const platform::MessageRequest& m : messages.messages()) texts.push_back(m.text);
    return texts;
  }
};

// Pieces end in any order (the early ones last), yet each piece's messages and then its after()
// come out on the calling thread in index order.
TEST_F(ParallelRuns, AfterEachPieceRunsInIndexOrderOnTheCallingThreadWithThePiecesMessages) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> events;
  std::vector<std::atomic<bool>> done(8);
  core::parallelForInOrder(
      8,
      [&](int i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (8 - i)));
        platform::msgBox("piece " + std::to_string(i), platform::Buttons::OK, platform::Icon::Critical, "t");
        done[static_cast<size_t>(i)] = true;
      },
      [&](int i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_TRUE(done[static_cast<size_t>(i)]);
        events.push_back("after " + std::to_string(i));
        EXPECT_EQ(messages.count(), static_cast<size_t>(i) + 1);
        return true;
      });
  std::vector<std::string> want;
  for (int i = 0; i < 8; ++i) want.push_back("after " + std::to_string(i));
  EXPECT_EQ(events, want);
  ASSERT_EQ(messages.count(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(messages.messages()[static_cast<size_t>(i)].text, "piece " + std::to_string(i));
}

// A run ends at the first piece that fails, in index order, as one thread would: its exception is
// rethrown, or after() returned false; nothing after it is reported, and its messages come first.
TEST_F(ParallelRuns, RunEndsAtTheFirstPieceThatFailsInIndexOrder) {
  for (const bool byException : {true, false}) {
    SCOPED_TRACE(byException ? "exception" : "after() false");
    messages.clear();
    std::vector<int> reported;
    const auto run = [&] {
      core::parallelForInOrder(
          40,
          [&](int i) {
            if (i == 5 || i == 9) {
              platform::msgBox("failing " + std::to_string(i), platform::Buttons::OK, platform::Icon::Critical, "t");
              if (byException) core::raise(core::ErrorNumber::Overflow);
            }
          },
          [&](int i) {
            reported.push_back(i);
            return byException || i != 5;
          });
    };
    if (byException) {
      EXPECT_THROW(run(), core::RunTimeError);
      EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4}));
    } else {
      run();
      EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"failing 5"});
  }
}

TEST_F(ParallelRuns, ParallelForShowsMessagesUpToAndRaisesTheFirstFailingPiece) {
  std::vector<std::atomic<bool>> ran(16);
  try {
    core::parallelFor(16, [&](int i) {
      ran[static_cast<size_t>(i)] = true;
      platform::msgBox("piece " + std::to_string(i), platform::Buttons::OK, platform::Icon::Critical, "t");
      if (i == 3) core::raise(core::ErrorNumber::DivisionByZero);
      if (i == 11) core::raise(core::ErrorNumber::Overflow);
    });
    FAIL() << "no exception";
  } catch (const core::RunTimeError& e) {
    EXPECT_EQ(e.number(), core::ErrorNumber::DivisionByZero);
  }
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(ran[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"piece 0", "piece 1", "piece 2", "piece 3"}));
}

// OpenMP nesting turned on, as OMP_MAX_ACTIVE_LEVELS=4 would: a nested region then gets threads
// of its own unless the runs keep it on its thread themselves. Restored afterwards.
class NestingOn {
 public:
#if defined(_OPENMP)
  NestingOn() : previous_(omp_get_max_active_levels()) { omp_set_max_active_levels(4); }
  ~NestingOn() { omp_set_max_active_levels(previous_); }

 private:
  int previous_;
#endif
};

// Inside a piece, and while the diagnostic dumps are on (their files have fixed names), a run
// stays on the thread that calls it; also where OpenMP would nest parallel regions.
TEST_F(ParallelRuns, NestedRunsAndRunsWithDumpsStayOnTheCallingThread) {
  const NestingOn nesting;
  core::parallelFor(4, [&](int) {
    const std::thread::id piece = std::this_thread::get_id();
    core::parallelFor(8, [&](int) { EXPECT_EQ(std::this_thread::get_id(), piece); });
    core::parallelForInOrder(
        8, [&](int) { EXPECT_EQ(std::this_thread::get_id(), piece); }, [](int) { return true; });
  });
  core::gGeneral.DebugLevel = 1;
  const std::thread::id caller = std::this_thread::get_id();
  core::parallelFor(8, [&](int) { EXPECT_EQ(std::this_thread::get_id(), caller); });
  core::parallelForInOrder(
      8, [&](int) { EXPECT_EQ(std::this_thread::get_id(), caller); }, [](int) { return true; });
}

}  // namespace
