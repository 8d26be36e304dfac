/*
 * Diagnostic dumps are built in memory: DumpWriter collects the lines, and write() joins them as
 * CP932 and writes the whole file under the debug path in one call, raising on failure.
 */
#include "analysis/debug_dump.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/text_file.h"

namespace analysis {

bool debugDumpsOn() { return core::gGeneral.DebugLevel > 0; }

void DumpWriter::write() {
  bool ok = true;
  const std::string bytes = platform::joinCp932Lines(lines_, ok);
  // A line that cannot be joined as CP932 raises here, before any file is written.
  if (!ok) core::raise(core::ErrorNumber::BadFileNameOrNumber);
  const std::string path = core::nativePath(core::flAddDirSep(core::gDebugPath) + fileName_);
  if (const platform::WriteResult written = platform::writeWholeFileAtomic(path, bytes); !written)
    core::raiseWriteError(path, written.error);
}

void writeProfileDump(const std::string& fileName, int n, const std::vector<double>& values) {
  DumpWriter dump(fileName);
  // Room for the header plus n value lines.
  dump.reserve(static_cast<size_t>(n) + 1);
  dump.line("No, Profile");
  // The values are 1-based, so element 0 is never written.
  for (int i = 1; i <= n; ++i) dump.line(std::to_string(i) + "," + core::FormatNumber(values[i], "0.000000"));
  dump.write();
}

}  // namespace analysis
