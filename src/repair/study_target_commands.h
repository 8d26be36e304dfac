#pragma once
// The M-wave page's study targets: redraw, save, begin and reset the working target; load one
// from the list; delete and rename targets from either list; the display-order options; and the
// two modes of the page (shape and thickness adjustment) with the repair-plan hand-off.
#include "core/profile_records.h"

#include <functional>
#include <string>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Index 0 "再描画", 1 "保存", 2 "新規作成", 3 "初期化".
void cmd調整波長_Click(mainwindow::frmTop& top, int index);
void optM波表示順序_Click(mainwindow::frmTop& top, int index);
// Enables the Go command, disables both mode buttons and refills the study-target choice for one
// selected profile (empty and disabled otherwise).
void lst中波長_Click(mainwindow::frmTop& top);
// Loads the target named by the selected row into the working target and redraws.
void lst検討対象_Click(mainwindow::frmTop& top);
// Delete (46) removes, F2 (113) renames the target named by the selected row.
void lst検討対象_KeyDown(mainwindow::frmTop& top, int keyCode, int shift);
void lst_M波選択_KeyDown(mainwindow::frmTop& top, int index, int keyCode, int shift);

// Index 0 "<<" switches modes; 1 ">>" opens the repair plan in thickness adjustment and switches
// to it otherwise (after the M-wave results are computed: a failed computation keeps the mode).
void cmd形状調整_Click(mainwindow::frmTop& top, int index);
// True while the page shows its shape-correction (thickness adjustment) panel.
bool inThicknessAdjustment(const mainwindow::frmTop& top);

// Asks for a study target's name until the answer is blank ("" returned), or can be written in the
// project's file and is not yet taken: `taken` tests the name as stored, `prefix` + answer. A name
// refused is offered again in the next question.
std::string askTargetName(const std::string& first, const std::string& prefix,
                          const std::function<bool(const std::string&)>& taken);

// The number (1..count) of the profile's target of that name (case and surrounding blanks
// ignored), or 0.
int findStudyTarget(const core::typMWaveStudyList& targets, const std::string& name);

// Removes target k (1..count): the entries after it move up and the last one is released.
void removeStudyTarget(core::typMWaveStudyList& targets, int k);

}  // namespace repair
