/*
 * Works out how many profiles a combined table takes and the padding that fills it up to the
 * limit.
 */
#include "export/profile_limit.h"

#include <algorithm>

namespace exporting {

int profilesTaken(int limit, int selected) { return limit > 0 ? std::min(limit, selected) : selected; }

std::string limitPad(int limit, int taken, const std::string& group) {
  std::string pad;
  // With limit 5 and 3 taken, `group` is appended twice.
  for (int i = taken; i < limit; ++i) pad += group;
  return pad;
}

}  // namespace exporting
