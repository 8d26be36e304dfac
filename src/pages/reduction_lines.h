#pragma once
// The nine reduction-line boxes of a page (bands 1..9 in members 0..8), read and checked before a
// band-wise reduction.
#include "mainwindow/controls.h"

#include <array>
#include <string>

class QLineEdit;

namespace pages {

// Reads the trimmed texts of boxes 0..8 into texts[1..9]. A box whose text is not a number or is
// negative is refused with a warning titled "警告" and the focus put on it; false then. A blank
// box is a band without a line.
bool getReductionLines(const mainwindow::ControlArray<QLineEdit>& boxes, std::array<std::string, 10>& texts);

}  // namespace pages
