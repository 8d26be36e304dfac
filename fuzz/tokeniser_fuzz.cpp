// The field splitter on any text read from a file. Fields written back as CSV fields and split
// again must be the same fields; a text without quotes joins back from its fields.
#include "core/csv_fields.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  if (size == 0) return 0;
  // The first byte picks the delimiter; the rest is file text, decoded as every reader decodes it.
  static const char* const kDelimiters[] = {",", "\t", " ", ".", "｜"};
  const std::string delimiter = kDelimiters[data[0] % 5];
  const std::string text = platform::fromCp932(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  std::vector<std::string> fields;
  int count = 0;
  core::uToken(text, delimiter, fields, count);
  expect(count >= 1 && fields.size() == static_cast<std::size_t>(count) + 1, "the array ends at the last field");

  const std::vector<std::string> split(fields.begin(), fields.begin() + count);
  if (text.find('"') == std::string::npos) {
    std::string joined;
    for (int k = 0; k < count; ++k) joined += (k ? delimiter : "") + split[static_cast<std::size_t>(k)];
    expect(joined == text, "a text without quotes joins back from its fields");
  }
  std::vector<std::string> again;
  int againCount = 0;
  core::uToken(core::csvLine(split), ",", again, againCount);
  expect(againCount == count, "CSV fields split into as many fields");
  again.resize(static_cast<std::size_t>(againCount));
  expect(again == split, "CSV fields split into the same fields");

  // A minimum upper index pads the array without changing the fields.
  std::vector<std::string> padded;
  int paddedCount = 0;
  core::uToken(text, delimiter, padded, paddedCount, count + 3);
  expect(paddedCount == count && padded.size() == static_cast<std::size_t>(count) + 4, "padding keeps the count");
  return 0;
}
