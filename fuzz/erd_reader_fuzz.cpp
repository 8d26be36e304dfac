// The ERD reader on any bytes. A file it accepts is written, read and written again: every written
// file must read back, and the second writing must give the bytes of the first (the reader trims
// what the writer copies, so the first reading may normalise).
#include "core/erd_file.h"
#include "core/run_time_error.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  const std::string input = fuzzing::scratchFile("input.erd");
  fuzzing::writeBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
  core::typERDHeader read;
  try {
    const bool accepted = core::ReadERD(input, read);
    fuzzing::messagesShown();  // a refusal's warning is expected
    if (!accepted) return 0;
  } catch (const core::RunTimeError&) {
    return 0;  // a damaged file is reported to the caller as a run-time error
  }
  expect(read.NumSamples >= 1 && read.Elevations.size() == static_cast<std::size_t>(read.NumSamples) + 1,
         "the elevation count matches the array");
  expect(read.Step > 0.0, "an accepted step is above zero");

  const std::string first = fuzzing::scratchFile("first.erd"), second = fuzzing::scratchFile("second.erd"),
                    third = fuzzing::scratchFile("third.erd");
  try {
    core::WriteERD(first, read);
  } catch (const core::RunTimeError&) {
    return 0;  // text with no CP932 form is refused on writing
  }
  core::typERDHeader again;
  expect(core::ReadERD(first, again), "a written file reads back");
  expect(again.NumSamples == read.NumSamples, "the sample count survives writing");
  core::WriteERD(second, again);
  core::typERDHeader settled;
  expect(core::ReadERD(second, settled), "a file written twice reads back");
  core::WriteERD(third, settled);
  expect(fuzzing::readBytes(second) == fuzzing::readBytes(third), "write, read, write gives the same bytes");
  expect(fuzzing::messagesShown() == 0, "reading a written file shows no message");
  return 0;
}
