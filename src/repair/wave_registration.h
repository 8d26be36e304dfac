#pragma once
// Saving the repair study's waves as new profiles of the project: the S, M and L waves of the
// three-wavelength page, and the ideal shapes of the ideal-shape page (the profile's own or that
// of the chosen study target).
#include "core/profile_records.h"

#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace repair {

// The profile's header with the wave (values 1..n) as its elevations and the mark after its title.
// A wave holding fewer than n values raises SubscriptOutOfRange.
core::typERDHeader derivedHeader(const core::typProfile& profile, const std::vector<double>& wave,
                                 const std::string& titleMark);

void cmdProfile登録_3波分解_Click(mainwindow::frmTop& top);
void cmdProfile登録_理想形状_Click(mainwindow::frmTop& top);

}  // namespace repair
