// The project user-data reader on any bytes. A file it accepts is written, read and written again:
// the written file must read back without a message, and writing what was read from it must give
// its bytes again. A refused file must leave the caller's records untouched.
#include "core/calc_conditions.h"
#include "core/date_time.h"
#include "core/project_records.h"
#include "core/user_data_file.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A project and conditions the reader starts from, recognisable when a refusal must keep them.
core::typProject startingProject() {
  core::typProject project;
  project.User = "before";
  return project;
}

core::typCalcCond startingConditions() {
  core::typCalcCond conditions;
  conditions.LongCutOff = 123;
  conditions.ShortCutOff = 4;
  return conditions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  static const bool clockFixed = [] {
    core::setClockOverride([] { return core::LocalDateTime{2024, 1, 2, 3, 4, 5}; });
    return true;
  }();
  (void)clockFixed;
  const std::string input = fuzzing::scratchFile("Veltrane/Project/User.dat");
  fuzzing::writeBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
  core::typProject project = startingProject();
  core::typCalcCond conditions = startingConditions();
  fuzzing::messagesShown();
  if (!core::funReadUserData(input, project, conditions)) {
    expect(fuzzing::messagesShown() > 0, "a refusal says why");
    expect(project.ProfileCount == 0 && project.Profiles.empty() && project.User == "before",
           "a refused file leaves the project as it was");
    expect(conditions.LongCutOff == 123 && conditions.ShortCutOff == 4, "a refused file leaves the conditions");
    return 0;
  }
  expect(fuzzing::messagesShown() == 0, "an accepted file shows no message");
  expect(project.ProfileCount == 0 || project.Profiles.size() >= static_cast<std::size_t>(project.ProfileCount) + 1,
         "every counted profile has its record");
  expect(project.ProfileCount <= core::kMaxProfiles, "the profile count stays within its limit");
  for (int i = 1; i <= project.ProfileCount; ++i)
    expect(!project.Profiles[static_cast<std::size_t>(i)].FileName.empty(), "every profile has a file name");

  const std::string first = fuzzing::scratchFile("first.dat"), second = fuzzing::scratchFile("second.dat");
  if (!core::funWriteUserData(first, project, conditions)) return 0;  // text with no CP932 form
  core::typProject again = startingProject();
  core::typCalcCond againConditions = startingConditions();
  expect(core::funReadUserData(first, again, againConditions), "a written file reads back");
  expect(fuzzing::messagesShown() == 0, "reading a written file shows no message");
  expect(again.ProfileCount == project.ProfileCount, "the profile count survives writing");
  expect(core::funWriteUserData(second, again, againConditions), "what was read from a written file writes");
  expect(fuzzing::readBytes(first) == fuzzing::readBytes(second), "write, read, write gives the same bytes");
  return 0;
}
