#include "planning/window_relayout.h"

#include <cmath>

namespace planning {

bool RelayoutPasses::pass(double width, double height, WindowState state) {
  if (std::abs(width - width_) < 100 && std::abs(height - height_) < 100) return false;
  if (state_ == WindowState::Minimised && std::abs(width - widthBefore_) <= 10 &&
      std::abs(height - heightBefore_) <= 10) {
    // Restored to the size it had before it was minimised: its layout still fits.
    width_ = width;
    height_ = height;
    return false;
  }
  widthBefore_ = width_;
  heightBefore_ = height_;
  width_ = width;
  height_ = height;
  state_ = state;
  return state != WindowState::Minimised && width >= minimumWidth_ && height >= minimumHeight_;
}

}  // namespace planning
