#pragma once
// "KORVELへ登録(選択)" and "KORVELへ登録(全て)" of the Filter page: the filter results of the chosen
// profiles (or of every profile) registered as new profiles, named after the filter's process code.
#include <string>

namespace mainwindow {
class frmTop;
}

namespace pages {

// Index 0 registers the profiles chosen in the register dialog, index 1 every profile (at most 50).
void cmdProfile登録_Click(mainwindow::frmTop& top, int index);

void installFilterRegistration(mainwindow::frmTop& top);

}  // namespace pages
