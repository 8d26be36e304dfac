#pragma once
// What the main window keeps for its repair-study pages: the working study target of the M-wave
// page with its reference copy, the shape-correction view record, and the busy mark that makes the
// pages' commands ignore input while one of them runs (long runs let window events through).
#include "core/profile_records.h"
#include "repair/m_wave_view.h"

namespace mainwindow {
class frmTop;
}

namespace repair {

struct StudyPageState {
  core::typMWaveStudy workingTarget;    // the study target being edited on the M-wave page
  core::typMWaveStudy referenceTarget;  // its copy as last begun, loaded or saved
  typMWaveView view;                    // the M-wave page's shape-correction view
  bool busy = false;                    // a repair-study command is running
};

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
