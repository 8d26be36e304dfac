#pragma once
// Finding controls by object name in window tests.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace testing_support {

// The child of the given type and object name; fails the test (naming the control) when missing.
template <class T>
T* child(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromUtf8(name));
  if (!found) ADD_FAILURE() << "control not found: " << name;
  return found;
}

// Lets queued events and timers run for the given time.
void processEventsFor(int milliseconds);

}  // namespace testing_support
