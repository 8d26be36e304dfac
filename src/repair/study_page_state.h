#pragma once
// What the main window keeps for its repair-study pages: the working study target of the M-wave
// page with its reference copy, the shape-correction view record, and the busy mark that makes the
// pages' commands ignore input while one of them runs (long runs let window events through).
#include "core/profile_records.h"
#include "core/project_records.h"
#include "repair/m_wave_view.h"

#include <functional>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace repair {

// Row 0 of the study-target choices: no study target.
inline constexpr const char* kNoAdjustment = "----------【 調整なし 】----------";

struct StudyPageState {
  core::typMWaveStudy workingTarget;    // the study target being edited on the M-wave page
  core::typMWaveStudy referenceTarget;  // its copy as last begun, loaded or saved
  typMWaveView view;                    // the M-wave page's shape-correction view
  bool busy = false;                    // a repair-study command is running
  int pickedTop = 0;                    // top row under the pointer on the M-wave graph (0: none)
  int pickedValley = 0;                 // valley row under the pointer on the thickness graph
  // The planning windows, installed by them; while absent their commands show the not-yet notice.
  // The repair plan works on the project and the target and gives both back when it closes.
  std::function<void(core::typProject& project, core::typMWaveStudy& target)> openRepairPlan;
  // The construction quantities between the profile's original shape and the ideal shape given.
  std::function<void(const core::typProfile& profile, const std::string& displayName, const std::string& idealName,
                     const std::vector<double>& ideal)>
      openConstructionQuantity;
};

// The display-option key of graph g (0 the whole wave, 1..9 its octave bands) of a repair-study
// page's profile or IRI view: "Profile", "Profile_3-Oct", "IRI", "IRI_9-Oct".
std::string studyGraphOptionKey(bool iriView, int g);

// The window's state, made on first use and kept for the window's lifetime.
StudyPageState& studyState(mainwindow::frmTop& top);

// Marks a repair-study command as running for its lifetime. A command that finds another one
// running (an event let through while it yields) does nothing: check refused() first.
class StudyCommand {
 public:
  explicit StudyCommand(mainwindow::frmTop& top);
  ~StudyCommand();
  StudyCommand(const StudyCommand&) = delete;
  StudyCommand& operator=(const StudyCommand&) = delete;
  bool refused() const { return refused_; }

 private:
  StudyPageState& state_;
  bool refused_ = false;
};

}  // namespace repair
