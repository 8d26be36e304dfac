#include "core/profile_writes.h"

#include "core/run_time_error.h"
#include "platform/message_box.h"

#include <exception>

namespace core {

bool ProfileWrites::attempt(const std::string& profile, const std::function<void()>& writes) {
  ++attempts_;
  try {
    writes();
    return true;
  } catch (const std::exception& e) {
    failures_.push_back({profile, errorDescription(e)});
    return false;
  }
}

void ProfileWrites::showEnd(const std::string& saved) const {
  if (failures_.empty()) {
    if (!saved.empty()) platform::msgBox(saved, platform::Buttons::OK, platform::Icon::Information, "データ保存");
    return;
  }
  const bool savedSome = anyWritten() && !saved.empty();
  std::string text = savedSome ? saved + "\n\n" : std::string();
  text += "次のプロファイルは書き出せませんでした。";
  for (const Failure& f : failures_) text += "\n\nプロファイル名：" + f.profile + "\n" + f.reason;
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, savedSome ? "データ保存" : "警告");
}

}  // namespace core
