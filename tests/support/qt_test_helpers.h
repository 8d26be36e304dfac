#pragma once
// Finding controls by object name in window tests.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QImage;
class QWidget;

namespace testing_support {

// The child of the given type and object name; fails the test (naming the control) when missing.
template <class T>
T* child(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromUtf8(name));
  if (!found) ADD_FAILURE() << "control not found: " << name;
  return found;
}

// A left-button click on a widget that has no click of its own (a label used as a link).
void clickWidget(QWidget* widget);

// One turn of the mouse wheel over a widget (120 per notch, positive away from the user), delivered
// as the window system delivers it: a widget that takes no wheel passes it on to its parents.
void wheelOver(QWidget* widget, int delta);

// The number of pixels of an image that are not white: how much a graph painted.
int nonWhitePixels(const QImage& image);

// Every text element of an SVG page file, in order, as written.
std::vector<std::string> svgTexts(const std::string& path);

// Lets queued events and timers run for the given time.
void processEventsFor(int milliseconds);

// Saves a picture of the widget as it shows now into the test output folder, under the file name,
// and prints where it went.
void saveScreenshot(QWidget* widget, const std::string& name);

}  // namespace testing_support
