#pragma once
// Which passes of a secondary window's re-layout timer lay the window out: only a size change of
// 100 twips or more, not the restoring of a minimised window to its old size, and not a window
// that is minimised or below its minimum size (it keeps its last layout).
namespace planning {

enum class WindowState : int { Normal = 0, Minimised = 1, Maximised = 2 };

class RelayoutPasses {
 public:
  RelayoutPasses(double minimumWidth, double minimumHeight)
      : minimumWidth_(minimumWidth), minimumHeight_(minimumHeight) {}

  // Records one pass at the given client size (twips) and window state; true when the window is to
  // be laid out at this size.
  bool pass(double width, double height, WindowState state);

 private:
  double minimumWidth_;
  double minimumHeight_;
  double width_ = 0;  // at the last pass
  double height_ = 0;
  double widthBefore_ = 0;  // at the pass before it: the size before a minimising
  double heightBefore_ = 0;
  WindowState state_ = WindowState::Normal;
};

}  // namespace planning
