// The process entry: the start-up of the program.
#include "platform/qt/qt_platform.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::installQtPlatform();
  return 0;
}
