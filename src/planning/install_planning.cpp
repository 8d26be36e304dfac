/*
 * Hooks the planning windows into the main window. Tool-window index 4 opens the screening window
 * modally, and any other index goes on to the routine that was installed before. The repair-study
 * pages get two hand-offs: one opens the repair-plan window, and the other fills the tool profile
 * list and then shows the construction-quantity window.
 */
#include "planning/install_planning.h"

#include "core/logs.h"
#include "mainwindow/main_window.h"
#include "planning/construction_quantity_window.h"
#include "planning/repair_plan_window.h"
#include "planning/screening_window.h"
#include "repair/study_page_state.h"

#include <exception>
#include <functional>

namespace planning {

namespace {
constexpr int kScreeningMenuIndex = 4;
}

void installPlanning(mainwindow::frmTop& top) {
  std::function<void(int)> previous = top.routines.showToolWindow;
  top.routines.showToolWindow = [&top, previous](int index) {
    if (index != kScreeningMenuIndex) {
      if (previous) previous(index);
      return;
    }
    frmスクリーニング window(top, &top);
    window.exec();
  };

  // The two hand-offs of the repair-study pages.
  repair::StudyPageState& state = repair::studyState(top);
  state.openRepairPlan = [&top](core::typProject&, core::typMWaveStudy& target) {
    showRepairPlanWindow(top, target);
  };
  state.openConstructionQuantity = [&top](const core::typProfile& profile, const std::string& displayName,
                                          const std::string& idealName, const std::vector<double>& ideal) {
    // Refused inputs, such as an ideal shape that is too short, end in an error box and no window
    // is opened.
    try {
      setConstructionQuantityInputs(profile, displayName, idealName, ideal);
    } catch (const std::exception&) {
      core::ShowErrorBox("施工数量算出");
      return;
    }
    showConstructionQuantityWindow(&top);
  };
}

}  // namespace planning
