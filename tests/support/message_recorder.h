#pragma once
// Records every message box and answers from a script; answers file and colour dialogs and input
// boxes from scripts too. Installed for the lifetime of the object (one per test).
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // Answers of the next message boxes, in order; when the script is empty a box is answered
  // with its first button.
  void answer(platform::Answer next) { answers_.push_back({next, {}}); }
  // The same, running `meanwhile` while the box is open, before it is answered (what the user
  // does elsewhere while a question waits).
  void answer(platform::Answer next, std::function<void()> meanwhile) {
    answers_.push_back({next, std::move(meanwhile)});
  }
  // Results of the next file dialogs, in order; when the script is empty a dialog is cancelled.
  void chooseFiles(std::vector<std::string> paths, int filterIndex = 1) {
    platform::FileDialogResult r;
    r.paths = std::move(paths);
    r.filterIndex = filterIndex;
    files_.push_back(std::move(r));
  }
  void cancelFileDialog() { files_.push_back({}); }
  void chooseColor(std::optional<std::uint32_t> colour) { colours_.push_back(colour); }
  // Texts of the next input boxes, in order ("" answers Cancel); when the script is empty a box is
  // cancelled.
  void enterText(std::string text) { inputs_.push_back(std::move(text)); }

  const std::vector<platform::MessageRequest>& messages() const { return messages_; }
  const std::vector<platform::FileDialogRequest>& fileDialogs() const { return fileRequests_; }
  const std::vector<platform::InputRequest>& inputBoxes() const { return inputRequests_; }
  size_t count() const { return messages_.size(); }
  const platform::MessageRequest& last() const { return messages_.back(); }
  void clear() { messages_.clear(); }

 private:
  std::vector<platform::MessageRequest> messages_;
  std::vector<platform::FileDialogRequest> fileRequests_;
  struct ScriptedAnswer {
    platform::Answer answer;
    std::function<void()> meanwhile;
  };
  std::deque<ScriptedAnswer> answers_;
  std::deque<platform::FileDialogResult> files_;
  std::deque<std::optional<std::uint32_t>> colours_;
  std::vector<platform::InputRequest> inputRequests_;
  std::deque<std::string> inputs_;
  platform::MessageHandler previousMessages_;
  platform::FileDialogHandler previousFiles_;
  platform::ColorDialogHandler previousColours_;
  platform::InputHandler previousInputs_;
};

}  // namespace testing_support
