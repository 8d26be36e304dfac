/*
 * Builds the text of the combined profile CSV file, one column per profile, from the profile names
 * and ERD headers the caller passes. Every text cell is quoted and converted to CP932 before any
 * output is assembled, so unconvertible text raises an error before any row is built.
 */
#include "profiles/profile_export.h"

#include "core/csv_fields.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"

#include <algorithm>

namespace profiles {

namespace {

// Returns the CP932 bytes of the text, or raises an ApplicationDefined error whose message ends
// with the text that has no CP932 form.
std::string cp932OrRaise(const std::string& text) {
  auto bytes = platform::tryToCp932(text);
  if (!bytes)
    core::raise(core::ErrorNumber::ApplicationDefined,
                "ANSI コードページ (CP932) で書けない文字が含まれています: " + text);
  return *bytes;
}

}  // namespace

// Each column gets its header cells first: the name, then every line of erdHeaderLines. The row
// count is the longest profile's NumSamples plus 12. For example, with 3 and 5 samples there are
// 17 rows, and the first column's cells in rows 16 and 17 stay empty.
std::string combinedProfileCsv(const std::vector<ExportedProfile>& profiles, int columns) {
  constexpr int kHeaderRows = 12;
  const size_t count = profiles.size();
  // The twelve text cells of every column, quoted and in the code page.
  std::vector<std::vector<std::string>> heads(count);
  int rows = 0;
  for (size_t k = 0; k < count; ++k) {
    const core::typERDHeader& h = *profiles[k].header;
    heads[k].push_back(cp932OrRaise(core::csvQuoted(profiles[k].name)));
    for (const std::string& line : core::erdHeaderLines(h)) heads[k].push_back(cp932OrRaise(core::csvQuoted(line)));
    rows = std::max(rows, h.NumSamples + kHeaderRows);
  }
  // Example: with columns 5 and three profiles, every line ends with ",,". When columns is 0 or no
  // more than the count, there is no padding.
  const std::string padding(static_cast<size_t>(std::max(0, columns - static_cast<int>(count))), ',');

  std::string out;
  size_t estimate = 0;
  // The reserve is only a size hint of about 14 characters per elevation, plus the padding, the
  // line ends and a margin.
  for (size_t k = 0; k < count; ++k) estimate += static_cast<size_t>(profiles[k].header->NumSamples) * 14;
  out.reserve(estimate + static_cast<size_t>(rows) * (padding.size() + 2) + 4096);
  for (int r = 1; r <= rows; ++r) {
    for (size_t k = 0; k < count; ++k) {
      if (k > 0) out += ',';
      if (r <= kHeaderRows) {
        out += heads[k][static_cast<size_t>(r - 1)];
      } else {
        const core::typERDHeader& h = *profiles[k].header;
        // Row 13 gives i = 1, so Elevations is read from index 1 up to NumSamples; a row past a
        // profile's last sample writes nothing between the commas.
        const int i = r - kHeaderRows;
        if (i <= h.NumSamples) core::AppendFormatFixed(out, h.Elevations[static_cast<size_t>(i)], 8);
      }
    }
    out += padding;
    out += "\r\n";
  }
  return out;
}

}  // namespace profiles
