#pragma once
// The header panel of the Profile page: the current profile's header shown in its fields, the
// fields read back into the record, the position text built from them and the warning colours of
// invalid fields.
#include "core/profile_records.h"

#include <string>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The position text of the panel's fields: the start KP formatted "0.00000", "+" for adding KP or
// "-", the lane sign ("+" up, "-" down, "0" none) and, when a range box is not blank, "｜", the range
// start, "," and the range end (a blank box written as "-99999"). Empty when the start KP is blank.
// laneOption: 0 up, 1 down, 2 none.
std::string positionText(const std::string& startKP, bool addKP, int laneOption, const std::string& rangeStart,
                         const std::string& rangeEnd);

// Shows the profile's header in the panel.
void Disp緒元情報(mainwindow::frmTop& top, const core::typProfile& profile);

// Reads the panel into the profile's header and measurement information.
void get緒元情報(mainwindow::frmTop& top, core::typProfile& profile);

// The position text of the panel as it stands.
std::string get位置情報(mainwindow::frmTop& top);

// Colours the invalid fields of the Profile page when bit 1 of `pages` is set; other bits do nothing.
void chkDat_不正項目の色表示(mainwindow::frmTop& top, int pages);

// Colours one field of the header panel (txt緒元 index) by the same rules, from what it holds now.
void colourHeaderField(mainwindow::frmTop& top, int index);

}  // namespace profiles
