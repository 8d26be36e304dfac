#include "platform/event_loop.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
std::function<void()>& hook() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void doEvents() {
  if (hook()) hook()();
}

void setDoEventsHook(std::function<void()> h) { hook() = std::move(h); }

void sleepMs(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace platform
