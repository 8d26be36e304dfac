/*
 * A profile tool whose computation reverses the header in place with reverseProfile and reports
 * success with kReversalSuffix; the constructor loads the tool's frame.
 */
#include "profiles/profile_tools.h"

namespace profiles {

frmTools_始終点逆転::frmTools_始終点逆転(mainwindow::frmTop& top, QWidget* parent)
    : frmProfileTool(top, "frmTools_始終点逆転", " プロファイルの反転", 4440, 5235, {120, 120, 4200, 4320}, 4560,
                     parent) {
  loadFrame();
}

ToolOutcome frmTools_始終点逆転::computeProfile(const std::string&, const mainwindow::typToolProfile&,
                                                core::typERDHeader& header) {
  reverseProfile(header);
  return {true, kReversalSuffix, {}};
}

}  // namespace profiles
