#include "planning/install_planning.h"

#include "mainwindow/main_window.h"
#include "planning/screening_window.h"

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
}

}  // namespace planning
