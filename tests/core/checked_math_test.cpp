#include "core/checked_math.h"

#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing_support::raisedError;

// Halves go to the even neighbour, as the runtime's CLng did, over the whole Long range; beyond it,
// and for a NaN, Overflow.
TEST(CheckedMath, ToLongRoundsHalvesToEvenWithinTheLongRange) {
  const struct {
    double value;
    std::int32_t expected;
  } cases[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {-0.5, 0},
               {-1.5, -2},
               {-2.5, -2},
               {0.49999999999999994, 0},
               {3.7, 4},
               {-3.2, -3},
               {2147483647.4, 2147483647},
               {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
               {1e-300, 0},
               {-0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(core::toLong(c.value), c.expected) << c.value;
  for (const double out : {2147483647.5, -2147483648.6, 1e300, std::nan("")})
    EXPECT_EQ(raisedError([&] { core::toLong(out); }), core::ErrorNumber::Overflow) << out;
}

}  // namespace
