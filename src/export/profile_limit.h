#pragma once
// The profile limit of the combined tables ("CSV出力プロファイル数制限"): how many of the chosen
// profiles a combined table takes, and the empty places that fill it up to the limit.
#include <string>

namespace exporting {

// The first `limit` of the selected items (all of them when the limit is 0 or less).
int profilesTaken(int limit, int selected);
// The empty places that fill a combined table up to the profile limit: `group` once per profile
// missing below the limit; nothing when the limit is 0 or less.
std::string limitPad(int limit, int taken, const std::string& group);

}  // namespace exporting
