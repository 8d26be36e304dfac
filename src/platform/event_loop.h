#pragma once
// Letting pending window events run during long work (the old toolkit's DoEvents).
#include <functional>

namespace platform {

// Runs pending events once; does nothing until the application installs its hook, and nothing on
// a thread other than the one that installed it.
void doEvents();
void setDoEventsHook(std::function<void()> hook);

// While a hold is open (on any thread), doEvents leaves user input (mouse, keys) waiting and runs
// only the other events, painting among them: work running on other threads meanwhile cannot be
// re-entered by a command.
class UserInputHold {
 public:
  UserInputHold();
  ~UserInputHold();
  UserInputHold(const UserInputHold&) = delete;
  UserInputHold& operator=(const UserInputHold&) = delete;
};
bool userInputHeld();

// Sleeps the calling thread for the given milliseconds.
void sleepMs(int milliseconds);

}  // namespace platform
