#pragma once
// The one application object a benchmark program that draws needs, on the offscreen platform.
#include <QApplication>

inline QApplication& offscreenApplication() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}
