#pragma once
// A command over several profiles goes on past a profile it cannot compute or write, and names at
// its end each profile left out with the reason (the system's, for a failed write).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core {

// The heading of the end box of a command that computes without writing: showEnd({}, kNotComputedHeading).
inline constexpr const char* kNotComputedHeading = "次のプロファイルは計算できませんでした。";
// The heading of the end box of a command that registers profiles made from the chosen ones.
inline constexpr const char* kNotRegisteredHeading = "次のプロファイルからはプロファイルを登録できませんでした。";
// The heading of the end box of a profile tool, which makes new profiles from the chosen ones.
inline constexpr const char* kNotMadeHeading = "次のプロファイルからはプロファイルを作成できませんでした。";

class ProfileWrites {
 public:
  // `label` leads each name in the end box: a command over files the user chose names them as
  // "ファイル名：".
  explicit ProfileWrites(std::string label = "プロファイル名：") : label_(std::move(label)) {}

  // Runs the writes of one profile. An error they raise is kept with the profile's name, and the
  // command goes on with the next profile; false then.
  bool attempt(const std::string& profile, const std::function<void()>& writes);
  // The same for writes into a file of the program's own, which the user never chose (a temporary
  // file of a registration): a failure is named by the profile and the system's reason alone.
  bool attemptOwnFile(const std::string& profile, const std::function<void()>& writes);
  // A profile the command leaves out before writing anything of it (too short for the
  // computation, say), with the reason the user is told.
  void leaveOut(const std::string& profile, const std::string& reason);

  bool anyFailed() const { return !failures_.empty(); }
  // True when some profile's writes all went through.
  bool anyWritten() const { return attempts_ > failures_.size(); }

  // The end of the command. With every profile written: `saved`, the command's completion message,
  // as an information box titled "データ保存" (nothing when it is empty). Otherwise one warning box
  // (titled "データ保存" when it starts with `saved`, else "警告") with `saved` when some profile was
  // written, then `heading` ("次のプロファイルは書き出せませんでした。" unless given) and each
  // profile's name with its reason.
  void showEnd(const std::string& saved = {}, const std::string& heading = {}) const;

 private:
  struct Failure {
    std::string profile;
    std::string reason;
  };
  std::string label_;
  std::vector<Failure> failures_;
  std::size_t attempts_ = 0;
};

// The length (m) a profile of n samples at the pitch (m) covers: (n − 1) × pitch, 0 for fewer than two.
double profileLength(int samples, double pitch);

// Why a profile is too short for a computation, in words the user can act on: `action` names what
// cannot be done ("フィルター処理", "IRIを計算"), `noun` the computation ("フィルター処理",
// "IRIの計算"), with the length it needs beside the profile's own, in metres:
// "短すぎるため、<action>できません。\n<noun>には <need> m 以上の長さが必要です（このプロファイルは <length> m）。"
std::string tooShortReason(const std::string& action, const std::string& noun, double need, double length);
// The same as a message of its own, the profile named first and a blank line before the lengths.
std::string tooShortMessage(const std::string& profile, const std::string& action, const std::string& noun,
                            double need, double length);

}  // namespace core
