#include "platform/message_box.h"

#include <cstdio>

namespace platform {
namespace {
MessageHandler& handler() {
  static MessageHandler h;
  return h;
}
}  // namespace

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
