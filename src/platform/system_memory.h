#pragma once
// How much memory the program may still take, so that a reader can refuse a file whose data would
// not fit before it allocates, rather than meet the out-of-memory killer.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Bytes that can be allocated without pushing the machine into swap or the killer: the system's
// available memory (MemAvailable), or less when a control group limits this process.
std::uint64_t availableMemory();

// Installs the probe availableMemory() asks (tests make memory scarce with it); an empty probe
// restores the system's. Returns the probe it replaces.
using MemoryProbe = std::function<std::uint64_t()>;
MemoryProbe setMemoryProbe(MemoryProbe probe);

// Whole bytes as a short size for messages: "812 KB", "2.15 GB" (units of 1000).
std::string sizeText(std::uint64_t bytes);

}  // namespace platform
