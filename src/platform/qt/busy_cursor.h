#pragma once
// The hourglass pointer over a command's work, with pending window events let run once on entry
// and once on exit (so the pointer shows before the work and the window repaints after it).
#include "platform/event_loop.h"

#include <QApplication>

namespace platform {

class BusyCursor {
 public:
  BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    doEvents();
  }
  ~BusyCursor() {
    QApplication::restoreOverrideCursor();
    doEvents();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace platform
