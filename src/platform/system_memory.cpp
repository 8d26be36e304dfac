/*
 * Reports how much memory the process may still allocate and formats byte counts for messages. A
 * probe kept in one function-local static is asked first; when it is empty, /proc/meminfo's
 * MemAvailable is read and capped by any control-group v2 limit less current use.
 */
#include "platform/system_memory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

namespace platform {
namespace {

// Empty until setMemoryProbe installs one; availableMemory then reads the system.
MemoryProbe& installedProbe() {
  static MemoryProbe probe;
  return probe;
}

// A number from a file of the control group; false when it is absent or says "max" (no limit).
bool readCgroupValue(const char* path, std::uint64_t& value) {
  std::ifstream in(path);
  std::string text;
  if (!(in >> text) || text == "max") return false;
  try {
    value = std::stoull(text);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::uint64_t systemAvailableMemory() {
  // Stays at the maximum when MemAvailable is never found, unless the control group caps it.
  std::uint64_t available = std::numeric_limits<std::uint64_t>::max();
  std::ifstream meminfo("/proc/meminfo");
  for (std::string key; meminfo >> key;) {
    std::uint64_t kilobytes = 0;
    meminfo >> kilobytes;
    if (key == "MemAvailable:") {
      available = kilobytes * 1024;
      break;
    }
    // Skips the rest of the line, such as its "kB" unit.
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  // A container's limit (control groups v2) ends the process long before the machine runs out.
  std::uint64_t limit = 0, used = 0;
  if (readCgroupValue("/sys/fs/cgroup/memory.max", limit) && readCgroupValue("/sys/fs/cgroup/memory.current", used))
    available = std::min(available, limit > used ? limit - used : 0);
  return available;
}

}  // namespace

std::uint64_t availableMemory() {
  const MemoryProbe& probe = installedProbe();
  return probe ? probe() : systemAvailableMemory();
}

MemoryProbe setMemoryProbe(MemoryProbe probe) { return std::exchange(installedProbe(), std::move(probe)); }

std::string sizeText(std::uint64_t bytes) {
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 1000) return std::to_string(bytes) + " バイト";
  double value = static_cast<double>(bytes) / 1000;
  size_t unit = 0;
  while (value >= 1000 && unit + 1 < std::size(kUnits)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  // 2150000000 bytes: /1000 gives 2150000, then 2150 and 2.15 in GB, printed "2.15 GB".
  std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : value < 100 ? "%.1f %s" : "%.0f %s", value, kUnits[unit]);
  return text;
}

}  // namespace platform
