/*
 * Calls each main-window tool's install step, one after another.
 */
#include "mainwindow/main_window_tools.h"

namespace mainwindow {

void installTools(frmTop& top) {
  installParameterBoxes(top);
  installCalcConditions(top);
  installOctaveGraphScale(top);
  installRubberBand(top);
}

}  // namespace mainwindow
