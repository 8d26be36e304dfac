#pragma once
// What a write past a file-size limit (ulimit -f) does to the program.
#include <csignal>

namespace platform {

// The system ends a process that writes past its file-size limit with SIGXFSZ unless the signal is
// ignored; ignored, the write fails with EFBIG ("File too large") and its writer names it as any
// other failed write. The start-up calls this before it writes anything.
inline void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
