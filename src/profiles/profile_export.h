#pragma once
// The files the profile list's export writes: the combined profile CSV file, one column per
// profile holding its name, its ERD header lines and its elevations.
#include "core/erd_file.h"

#include <string>
#include <vector>

namespace profiles {

struct ExportedProfile {
  std::string name;  // the profile name as listed
  const core::typERDHeader* header = nullptr;
};

// The combined profile CSV file as written (system code page, CR LF). Row 1 holds each profile's
// name, rows 2 to 12 its ERD header lines (both between double quotes, inner quotes doubled),
// rows 12 + k its elevation k formatted "0.00000000"; a shorter profile leaves its cells empty
// below its last value. With `columns` above the number of profiles every line ends with one comma
// per missing column. Text without a CP932 form raises an error.
std::string combinedProfileCsv(const std::vector<ExportedProfile>& profiles, int columns);

}  // namespace profiles
