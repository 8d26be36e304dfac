/*
 * Drives Qt widgets from tests with hand-built events and reads back what was drawn, as SVG texts
 * or pixel counts. Events go straight to the target widget rather than through a window, so they
 * work on the offscreen platform.
 */
#include "support/qt_test_helpers.h"

#include "support/test_environment.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <QElapsedTimer>
#include <QFile>
#include <QXmlStreamReader>
#include <QThread>

#include <iostream>

namespace testing_support {

void clickWidget(QWidget* widget) {
  const QPointF inside(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // After a release no button is held, hence NoButton as the buttons state while LeftButton is the
  // button that changed.
  QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

void wheelOver(QWidget* widget, int delta) {
  const QPointF inside(10, 10);
  // The pixel delta is empty and the angle delta is vertical only, as a plain wheel notch reports
  // it.
  QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // sendEvent would clear the spontaneous mark, and only a spontaneous wheel goes on to the parents.
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::instance()->notify(widget, &event);
}

std::vector<std::string> svgTexts(const std::string& path) {
  std::vector<std::string> texts;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return texts;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
      texts.push_back(xml.readElementText().toStdString());
  return texts;
}

int nonWhitePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
  return n;
}

void processEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  // At least one pass runs even for 0 ms; each pass handles events for up to 10 ms, then sleeps 1
  // ms so the wait does not spin.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  } while (timer.elapsed() < milliseconds);
}

void saveScreenshot(QWidget* widget, const std::string& name) {
  const std::string path = testOutputDir() + "/" + name;
  EXPECT_TRUE(widget->grab().save(QString::fromStdString(path))) << path;
  std::cout << "screenshot: " << path << std::endl;
}

}  // namespace testing_support
