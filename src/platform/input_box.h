#pragma once
// The input box (a prompt, a title and one line of text) behind one interface: the application
// shows a Qt dialog, tests answer from a script.
#include <functional>
#include <string>

namespace platform {

struct InputRequest {
  std::string prompt;
  std::string title;
  std::string defaultText;
};

// The entered text; "" when the box is cancelled.
using InputHandler = std::function<std::string(const InputRequest&)>;

// Shows the box with the default text and returns what was entered; "" on Cancel, as the old
// runtime's input box did. Without a handler the box is cancelled.
std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText = {});

// Installs the handler; returns the one it replaces.
InputHandler setInputHandler(InputHandler handler);

}  // namespace platform
