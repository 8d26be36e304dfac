/*
 * Keeps one process-wide event hook, with the thread that installed it, and an atomic count of
 * open user-input holds that any thread may change.
 */
#include "platform/event_loop.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {
std::function<void()>& hook() {
  static std::function<void()> h;
  return h;
}
std::thread::id& hookThread() {
  static std::thread::id id;
  return id;
}
std::atomic<int> inputHolds{0};
}  // namespace

void doEvents() {
  if (hook() && std::this_thread::get_id() == hookThread()) hook()();
}

void setDoEventsHook(std::function<void()> h) {
  hook() = std::move(h);
  // Each install rebinds doEvents to the calling thread; on any other thread it then runs nothing.
  hookThread() = std::this_thread::get_id();
}

UserInputHold::UserInputHold() { ++inputHolds; }
UserInputHold::~UserInputHold() { --inputHolds; }
bool userInputHeld() { return inputHolds.load() > 0; }

void sleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
