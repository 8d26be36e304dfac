#pragma once
// The position display options of a window (positions as KP or from zero, metres or kilometres,
// reversed x axis) copied into the axis view before a drawing, read-out or export.
class QWidget;

namespace profiles {

// Sets the three option fields of graph::gAxisView from the window's controls found by name:
// "optKP位置表示(1)" ("ゼロ始まり") chosen, "optKP単位(1)" ("km") chosen, "chkX軸反転" checked.
// Each field is set to 0 before its control is read; a missing control raises a run-time error,
// leaving that field 0 and the later ones as they were.
void getParam_表示オプション(const QWidget& window);

}  // namespace profiles
