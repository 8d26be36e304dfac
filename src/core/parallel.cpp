#include "core/parallel.h"

#include "core/settings.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"

#if defined(_OPENMP)
#include <omp.h>
#define PARALLEL_REGION(...) _Pragma(#__VA_ARGS__)
#else
// Built without OpenMP: a region is run by the calling thread alone.
#define PARALLEL_REGION(...)
namespace {
int omp_in_parallel() { return 0; }
int omp_get_max_threads() { return 1; }
int omp_get_thread_num() { return 0; }
}  // namespace
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace core {

namespace {

std::atomic<int> threadLimit{0};

// Threads for a run of `count` pieces: one inside parallel work (its caller already has a core).
int teamSize(int count) {
  if (count <= 1 || omp_in_parallel()) return 1;
  return std::min(count, parallelThreads());
}

}  // namespace

void runHeld(const std::function<void(int)>& body, int i, std::vector<platform::MessageRequest>& messages,
             std::exception_ptr& error) {
  const platform::MessageHold hold(messages);
  try {
    body(i);
  } catch (...) {
    error = std::current_exception();
  }
}

int parallelThreads() {
  const int limit = threadLimit.load();
  return limit > 0 ? limit : std::max(omp_get_max_threads(), 1);
}

void setParallelThreads(int threads) { threadLimit.store(std::max(threads, 0)); }

void parallelFor(int count, const std::function<void(int)>& body) {
  if (count <= 0) return;
  const int threads = gGeneral.DebugLevel > 0 ? 1 : teamSize(count);
  if (threads == 1) {
    for (int i = 0; i < count; ++i) body(i);
    return;
  }
  std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
  std::vector<std::vector<platform::MessageRequest>> messages(static_cast<size_t>(count));
  PARALLEL_REGION(omp parallel for schedule(dynamic, 1) num_threads(threads))
  for (int i = 0; i < count; ++i) runHeld(body, i, messages[static_cast<size_t>(i)], errors[static_cast<size_t>(i)]);
  // What one thread would have shown and raised: the pieces' messages in order up to the first
  // piece that raised, then its exception.
  for (int i = 0; i < count; ++i) {
    platform::showHeldMessages(messages[static_cast<size_t>(i)]);
    if (errors[static_cast<size_t>(i)]) std::rethrow_exception(errors[static_cast<size_t>(i)]);
  }
}

namespace {

struct Piece {
  std::atomic<bool> done{false};
  std::exception_ptr error;
  std::vector<platform::MessageRequest> messages;
};

}  // namespace

void parallelForInOrder(int count, const std::function<void(int)>& body, const std::function<bool(int)>& after,
                        bool oneThread) {
  if (count <= 0) return;
  if (oneThread || gGeneral.DebugLevel > 0) {
    for (int i = 0; i < count; ++i) {
      body(i);
      if (!after(i)) return;
    }
    return;
  }
  const std::unique_ptr<Piece[]> pieces(new Piece[static_cast<size_t>(count)]);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  int reported = 0;          // pieces whose after() has run; the calling thread's alone
  std::exception_ptr ended;  // what ended the run early, rethrown at the end
  const platform::UserInputHold holdInput;

  const auto runPiece = [&](int i) {
    Piece& piece = pieces[static_cast<size_t>(i)];
    runHeld(body, i, piece.messages, piece.error);
    piece.done.store(true, std::memory_order_release);
  };
  // After() for every piece done in order since the last call; the calling thread only.
  const auto report = [&] {
    while (!stop.load() && reported < count &&
           pieces[static_cast<size_t>(reported)].done.load(std::memory_order_acquire)) {
      Piece& piece = pieces[static_cast<size_t>(reported)];
      try {
        platform::showHeldMessages(piece.messages);
        if (piece.error) std::rethrow_exception(piece.error);
        if (!after(reported)) stop.store(true);
      } catch (...) {
        ended = std::current_exception();
        stop.store(true);
      }
      ++reported;
    }
  };

  PARALLEL_REGION(omp parallel num_threads(teamSize(count)))
  {
    const bool caller = omp_get_thread_num() == 0;
    for (;;) {
      if (stop.load()) break;
      const int i = next.fetch_add(1);
      if (i >= count) break;
      runPiece(i);
      if (caller) report();
    }
    if (caller) {
      // The pieces still running on other threads: their after() in order as they finish.
      while (!stop.load() && reported < count) {
        report();
        if (!stop.load() && reported < count) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
  }
  if (ended) std::rethrow_exception(ended);
}

}  // namespace core
