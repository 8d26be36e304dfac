/*
 * Collects the failures of a command over several profiles and shows them in one end box, and
 * builds the too-short texts such commands report. Both attempt and leaveOut count an attempt, so
 * anyWritten compares attempts with failures. attemptOwnFile relies on attempt having just pushed
 * the failure it trims.
 */
#include "core/profile_writes.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/message_box.h"

#include <exception>

namespace core {

// Only std::exception is caught, and the attempt is counted before the writes run, so a failed one
// still counts.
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

bool ProfileWrites::attemptOwnFile(const std::string& profile, const std::function<void()>& writes) {
  if (attempt(profile, writes)) return true;
  // A failed write's description ends in a line naming its file; that file is no name to the user.
  std::string& reason = failures_.back().reason;
  // Erases from the break before the file-name line up to the next break. When no break follows,
  // npos minus line exceeds the rest, so erase stops at the string's end.
  const size_t line = reason.find("\nファイル名：");
  if (line != std::string::npos) reason.erase(line, reason.find('\n', line + 1) - line);
  return false;
}

void ProfileWrites::leaveOut(const std::string& profile, const std::string& reason) {
  ++attempts_;
  failures_.push_back({profile, reason});
}

void ProfileWrites::showEnd(const std::string& saved, const std::string& heading) const {
  if (failures_.empty()) {
    if (!saved.empty()) platform::msgBox(saved, platform::Buttons::OK, platform::Icon::Information, "データ保存");
    return;
  }
  // With nothing written, or no completion message, the box starts with the heading and is titled
  // as a warning.
  const bool savedSome = anyWritten() && !saved.empty();
  std::string text = savedSome ? saved + "\n\n" : std::string();
  text += heading.empty() ? std::string("次のプロファイルは書き出せませんでした。") : heading;
  for (const Failure& f : failures_) text += "\n\n" + label_ + f.profile + "\n" + f.reason;
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, savedSome ? "データ保存" : "警告");
}

// For example, 5 samples at 0.25 m give 4 × 0.25 = 1 m.
double profileLength(int samples, double pitch) { return samples < 2 ? 0.0 : (samples - 1) * pitch; }

namespace {
std::string lengths(const std::string& noun, double need, double length) {
  return noun + "には " + uFormatTrimZero(need) + " m 以上の長さが必要です（このプロファイルは " +
         uFormatTrimZero(length) + " m）。";
}
}  // namespace

std::string tooShortReason(const std::string& action, const std::string& noun, double need, double length) {
  return "短すぎるため、" + action + "できません。\n" + lengths(noun, need, length);
}

std::string tooShortMessage(const std::string& profile, const std::string& action, const std::string& noun,
                            double need, double length) {
  return "プロファイル「" + profile + "」は短すぎるため、" + action + "できません。\n\n" + lengths(noun, need, length);
}

}  // namespace core
