#pragma once
// A command that writes files for several profiles goes on past a profile it cannot write, and
// names at its end each profile not written with the reason (the system's, for a failed write).
#include <functional>
#include <string>
#include <vector>

namespace core {

class ProfileWrites {
 public:
  // Runs the writes of one profile. An error they raise is kept with the profile's name, and the
  // command goes on with the next profile; false then.
  bool attempt(const std::string& profile, const std::function<void()>& writes);

  bool anyFailed() const { return !failures_.empty(); }
  // True when some profile's writes all went through.
  bool anyWritten() const { return attempts_ > failures_.size(); }

  // The end of the command. With every profile written: `saved`, the command's completion message,
  // as an information box titled "データ保存" (nothing when it is empty). Otherwise one warning box
  // (titled "データ保存" when it starts with `saved`, else "警告") with `saved` when some profile was
  // written, then
  // "次のプロファイルは書き出せませんでした。" and each profile's name with its reason.
  void showEnd(const std::string& saved = {}) const;

 private:
  struct Failure {
    std::string profile;
    std::string reason;
  };
  std::vector<Failure> failures_;
  std::size_t attempts_ = 0;
};

}  // namespace core
