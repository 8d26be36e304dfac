/*
 * Routes input-box prompts to one installed handler held in a function-local static; without a
 * handler, inputBox returns an empty string, and setInputHandler returns the previous handler.
 */
#include "platform/input_box.h"

namespace platform {
namespace {
InputHandler& handler() {
  static InputHandler h;
  return h;
}
}  // namespace

std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  if (!handler()) return {};
  return handler()(InputRequest{prompt, title, defaultText});
}

InputHandler setInputHandler(InputHandler h) {
  InputHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

}  // namespace platform
