#pragma once
// The band-wise reduction page: every octave band of the selected profiles reduced lobe by lobe to
// its reduction line, the reduced bands summed, and up to eleven stacked graphs (the profile with
// its reduction sum, the sum alone, each band before and after with its reduction lines).
#include "core/profile_records.h"

#include <array>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace pages {

// Reduces the bands of each listed profile whose reduction is not valid or was made with other line
// texts (texts[1..9]); a profile without a complete decomposition is left as it is. A reduction that
// fails (reported by the reduction routine) leaves the profile without a valid result. True when
// every listed profile holds a valid reduction made with these texts.
bool ensureBandReductions(mainwindow::frmTop& top, const std::vector<int>& profiles,
                          const std::array<std::string, 10>& texts);

// Computes what is stale of the selection, then draws the page; clears the page's redraw flag only
// when it has drawn. Errors are shown in a critical box ending in "ReDraw_バンド別低減".
void ReDraw_バンド別低減(mainwindow::frmTop& top);

void picバンド別低減_MouseMove(mainwindow::frmTop& top, int index, int button, int shift, double x, double y);

// Installs the page's redraw into the main window and connects its panes.
void installBandReductionPage(mainwindow::frmTop& top);

}  // namespace pages
