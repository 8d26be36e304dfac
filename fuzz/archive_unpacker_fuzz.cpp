// The project-archive unpacker on any bytes, with small limits so that each run stays quick.
// Nothing may appear outside the destination, and in it nothing but "Project" (no staging folder,
// no symbolic link). An archive that unpacks is packed again from what it gave and unpacked
// elsewhere: both trees must be the same.
#include "core/project_archive.h"
#include "core/run_time_error.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr core::UnpackLimits kLimits{std::uint64_t{8} << 20, 2000};

// The scratch folder's own names besides the destinations.
bool onlyExpectedNames(const std::map<std::string, std::string>& names) {
  for (const auto& [name, content] : names) {
    const bool fixed = name == "input.prj" || name == "again.prj" || name.starts_with("app") ||
                       name.starts_with("Veltrane") || name.starts_with("first") || name.starts_with("second");
    if (!fixed) return false;
  }
  return true;
}

// True when the destination holds nothing, or "Project" with real files and folders only.
bool onlyTheProjectFolder(const std::map<std::string, std::string>& names) {
  for (const auto& [name, content] : names)
    if ((name != "Project" && !name.starts_with("Project/")) || content == "->") return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  const std::string input = fuzzing::scratchFile("input.prj");
  const std::string first = fuzzing::scratchFile("first"), second = fuzzing::scratchFile("second");
  fuzzing::emptyFolder(first);
  fuzzing::emptyFolder(second);
  fuzzing::writeBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));

  const int result = core::uUnZip(input, "", first, kLimits);
  expect(onlyExpectedNames(fuzzing::tree(fuzzing::scratch())), "nothing is written outside the destination");
  const std::map<std::string, std::string> unpacked = fuzzing::tree(first);
  expect(onlyTheProjectFolder(unpacked), "the destination holds only the Project folder");
  if (result != core::kArchiveOk) {
    expect(unpacked.empty(), "a failed unpack leaves nothing behind");
    return 0;
  }
  expect(unpacked.count("Project") == 1, "a successful unpack gives the Project folder");

  const std::string again = fuzzing::scratchFile("again.prj");
  try {
    core::uZip(first, "Project", "", again);
  } catch (const core::RunTimeError&) {
    return 0;  // an empty Project folder is not packed
  }
  expect(core::uUnZip(again, "", second, kLimits) == core::kArchiveOk, "a packed project unpacks");
  expect(fuzzing::tree(second) == unpacked, "pack and unpack give the same tree");
  return 0;
}
