#pragma once
// The run-time error a call raises, for tests of routines that trap nothing.
#include "core/run_time_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// The number of the core::RunTimeError the call raised; fails the test (and gives
// ApplicationDefined) when it raised nothing.
inline core::ErrorNumber raisedError(const std::function<void()>& call) {
  try {
    call();
  } catch (const core::RunTimeError& e) {
    return e.number();
  }
  ADD_FAILURE() << "no error raised";
  return core::ErrorNumber::ApplicationDefined;
}

}  // namespace testing_support
