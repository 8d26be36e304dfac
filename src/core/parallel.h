#pragma once
// Independent pieces of work spread over the machine's cores through OpenMP. A piece never waits
// for another and its result must not depend on the thread that runs it, so a run gives the same
// bits on one thread as on many.
#include "platform/message_box.h"

#include <exception>
#include <functional>
#include <vector>

namespace core {

// Runs body(i) for i = 0..count-1 and returns when all are done: on several threads, or on this
// thread alone when the call is already inside parallel work or the diagnostic dumps are on (their
// files have fixed names). On several threads, the messages a
// piece shows through platform::msgBox are held (answered with their first button) and shown here
// afterwards in index order, up to the first piece that raised; that piece's exception is then
// rethrown, as if the pieces had run one after the other.
void parallelFor(int count, const std::function<void(int)>& body);

// Runs body(i) for i = 0..count-1 like parallelFor, and after(i) on the calling thread in index
// order, each as soon as pieces 0..i are done; between them the calling thread runs pieces itself.
// Messages a piece shows through platform::msgBox are held (answered with their first button) and
// shown on the calling thread just before its after(i). A piece that raised rethrows its exception
// in place of after(i). after(i) returning false, or raising, ends the run: pieces not yet started
// do not start, no later after() is called, and the call returns (or rethrows) once the pieces
// under way are done. User input waits while pieces run; events that only paint still pass.
// With oneThread, and while the diagnostic dumps are on (their files have fixed names), body(i)
// and after(i) simply alternate on the calling thread, messages shown as they come: also for
// pieces that show progress of their own.
void parallelForInOrder(int count, const std::function<void(int)>& body, const std::function<bool(int)>& after,
                        bool oneThread = false);

// Runs body(i) as every piece of a run off the calling thread runs: the messages it shows through
// platform::msgBox held in `messages` (answered with their first button) and what it raises kept
// in `error`, for the caller to show and rethrow where the piece is taken in.
void runHeld(const std::function<void(int)>& body, int i, std::vector<platform::MessageRequest>& messages,
             std::exception_ptr& error);

// The number of threads a run may use, at least 1.
int parallelThreads();
// Limits later runs to `threads` threads; 0 restores the machine's default.
void setParallelThreads(int threads);

}  // namespace core
