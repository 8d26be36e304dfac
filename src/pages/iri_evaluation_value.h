#pragma once
// The IRI evaluation length typed on the IRI page (kind 1) or on the S-wave page (kind 2), checked
// against the registered profiles.

namespace mainwindow {
class frmTop;
}

namespace pages {

// True, with the box's value in `value`, when the box holds a number between the largest step of
// the profiles and (smallest available count − 1) × the last profile's step; otherwise a "警告"
// warning, the focus on the box and false with `value` unchanged. Other kinds return true at once.
bool chkDat_IRI評価値(mainwindow::frmTop& top, int kind, double& value);

}  // namespace pages
