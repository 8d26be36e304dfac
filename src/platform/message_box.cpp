/*
 * Routes every message box through msgBox. While the calling thread has a MessageHold open, the
 * message is appended to that hold's vector and answered with its first button. Otherwise the
 * installed handler answers, and without one the text goes to standard error. The handler is
 * shared by all threads, while the hold pointer is per thread.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace platform {
namespace {
MessageHandler& handler() {
  static MessageHandler h;
  return h;
}
thread_local std::vector<MessageRequest>* heldMessages = nullptr;
}  // namespace

// Keeps the enclosing hold so the destructor puts it back; holds must therefore close in reverse
// order of opening.
MessageHold::MessageHold(std::vector<MessageRequest>& held) : previous_(heldMessages) { heldMessages = &held; }
MessageHold::~MessageHold() { heldMessages = previous_; }

void showHeldMessages(const std::vector<MessageRequest>& messages) {
  for (const MessageRequest& m : messages) msgBox(m.text, m.buttons, m.icon, m.title, m.defaultButton);
}

Answer firstButton(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK:
    case Buttons::OKCancel: return Answer::OK;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::YesNoCancel:
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
  }
  return Answer::OK;
}

Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title, int defaultButton) {
  const MessageRequest request{title, text, icon, buttons, defaultButton};
  if (heldMessages) {
    heldMessages->push_back(request);
    return firstButton(buttons);
  }
  if (handler()) return handler()(request);
  std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
  return firstButton(buttons);
}

MessageHandler setMessageHandler(MessageHandler h) {
  MessageHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

}  // namespace platform
