#pragma once
// The warning box the verification and statistics commands share.
#include <string>

namespace verification {

// A warning box (exclamation icon) titled "警告".
void warn(const std::string& text);

}  // namespace verification
