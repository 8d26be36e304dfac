/*
 * Holds one process-wide open handler, made on first use, which shellOpen calls with each path;
 * with no handler installed, shellOpen returns false.
 */
#include "platform/shell_open.h"

namespace platform {
namespace {
ShellOpenHandler& handler() {
  static ShellOpenHandler h;
  return h;
}
}  // namespace

bool shellOpen(const std::string& path) { return handler() ? handler()(path) : false; }

ShellOpenHandler setShellOpenHandler(ShellOpenHandler h) {
  ShellOpenHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

}  // namespace platform
