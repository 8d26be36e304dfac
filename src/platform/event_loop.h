#pragma once
// Letting pending window events run during long work (the old toolkit's DoEvents).
#include <functional>

namespace platform {

// Runs pending events once; does nothing until the application installs its hook.
void doEvents();
void setDoEventsHook(std::function<void()> hook);

// Sleeps the calling thread for the given milliseconds.
void sleepMs(int milliseconds);

}  // namespace platform
