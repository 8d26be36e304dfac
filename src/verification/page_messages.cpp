/*
 * Passes the text to the platform message box with a single OK button and the exclamation icon.
 */
#include "verification/page_messages.h"

#include "platform/message_box.h"

namespace verification {

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

}  // namespace verification
