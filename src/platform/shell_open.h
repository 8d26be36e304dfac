#pragma once
// Opening a file with the program the desktop associates with it (the shell's "open" verb). The
// application installs a handler that asks the desktop; tests install a recorder. Without a
// handler nothing is opened.
#include <functional>
#include <string>

namespace platform {

using ShellOpenHandler = std::function<bool(const std::string& path)>;

// True when the desktop accepted the file.
bool shellOpen(const std::string& path);

// Installs the handler; returns the one it replaces.
ShellOpenHandler setShellOpenHandler(ShellOpenHandler handler);

}  // namespace platform
