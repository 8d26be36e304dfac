// The process entry: the start-up of the program. The program lives as long as the main window.
#include "application/install_routines.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/startup.h"
#include "platform/qt/qt_platform.h"
#include "platform/special_folders.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::installQtPlatform();
  core::setCommandLine(argc, argv);
  const std::unique_ptr<mainwindow::frmTop> top =
      mainwindow::Main(core::gCommandLine, platform::programFolder(), application::installAllRoutines);
  if (!top) return 0;
  return app.exec();
}
