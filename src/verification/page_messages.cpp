#include "verification/page_messages.h"

#include "core/app_globals.h"
#include "core/run_time_error.h"
#include "platform/message_box.h"

namespace verification {

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

void showError(const std::exception& error, const char* routine) {
  platform::msgBox(core::errorDescription(error) + "\n" + routine, platform::Buttons::OK, platform::Icon::Critical,
                   core::kAppTitle);
}

}  // namespace verification
