/*
 * For the recorder's lifetime, the four platform dialog handlers are replaced by closures over
 * this object, and the destructor puts the earlier handlers back. Each closure records its request
 * where one is given, then answers from the front of its script.
 */
#include "support/message_recorder.h"

namespace testing_support {

MessageRecorder::MessageRecorder() {
  previousMessages_ = platform::setMessageHandler([this](const platform::MessageRequest& request) {
    messages_.push_back(request);
    if (answers_.empty()) return platform::firstButton(request.buttons);
    const ScriptedAnswer a = answers_.front();
    answers_.pop_front();
    // The answer is popped before meanwhile runs, so a box opened inside meanwhile takes the next
    // scripted answer, not this one.
    if (a.meanwhile) a.meanwhile();
    return a.answer;
  });
  previousFiles_ = platform::setFileDialogHandler([this](const platform::FileDialogRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty()) return platform::FileDialogResult{};
    platform::FileDialogResult r = files_.front();
    files_.pop_front();
    return r;
  });
  // The starting colour is ignored; an empty script gives nullopt.
  previousColours_ = platform::setColorDialogHandler([this](std::uint32_t) -> std::optional<std::uint32_t> {
    if (colours_.empty()) return std::nullopt;
    const auto c = colours_.front();
    colours_.pop_front();
    return c;
  });
  previousInputs_ = platform::setInputHandler([this](const platform::InputRequest& request) {
    inputRequests_.push_back(request);
    if (inputs_.empty()) return std::string();
    std::string text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
  });
}

MessageRecorder::~MessageRecorder() {
  platform::setMessageHandler(std::move(previousMessages_));
  platform::setFileDialogHandler(std::move(previousFiles_));
  platform::setColorDialogHandler(std::move(previousColours_));
  platform::setInputHandler(std::move(previousInputs_));
}

}  // namespace testing_support
