#pragma once
// Every message box of the program goes through msgBox. The application installs a handler that
// shows a QMessageBox; tests install a recorder that keeps each message and answers from a script.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Numbered as the Windows message-box results.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
  std::string title;
  std::string text;  // lines joined by "\n"
  Icon icon = Icon::None;
  Buttons buttons = Buttons::OK;
  int defaultButton = 1;  // 1-based position of the default button
};

using MessageHandler = std::function<Answer(const MessageRequest&)>;

// Shows the message and returns the button pressed.
Answer msgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title, int defaultButton = 1);

// Installs the handler; returns the one it replaces. Without a handler a message is written to
// standard error and answered with its first button.
MessageHandler setMessageHandler(MessageHandler handler);

// The answer of the first (leftmost) button of a button set.
Answer firstButton(Buttons buttons);

// While a hold is open on a thread, the messages that thread shows are appended to `held`, each
// answered with its first button, and shown later with showHeldMessages on the window's thread.
// Holds nest; the innermost one keeps the messages.
class MessageHold {
 public:
  explicit MessageHold(std::vector<MessageRequest>& held);
  ~MessageHold();
  MessageHold(const MessageHold&) = delete;
  MessageHold& operator=(const MessageHold&) = delete;

 private:
  std::vector<MessageRequest>* previous_;
};

// Shows held messages in order, as msgBox would have.
void showHeldMessages(const std::vector<MessageRequest>& messages);

}  // namespace platform
