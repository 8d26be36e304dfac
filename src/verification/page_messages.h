#pragma once
// The messages the verification and statistics commands share: the warning box and the report of
// an error that ended a command.
#include <exception>
#include <string>

namespace verification {

// A warning box (exclamation icon) titled "警告".
void warn(const std::string& text);

// A critical box with the error's description, a line break and the routine's name, titled with
// the application title.
void showError(const std::exception& error, const char* routine);

}  // namespace verification
