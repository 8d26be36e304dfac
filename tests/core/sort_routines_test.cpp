#include "core/sort_routines.h"

#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The bubble scan as the routine defines it: restart from the first pair after every exchange.
std::vector<int> restartingBubble(int n, std::vector<double> work, bool descending) {
  std::vector<int> index(n + 1);
  for (int i = 1; i <= n; ++i) index[i] = i;
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int i = 1; i <= n - 1; ++i) {
      if (descending ? work[i] < work[i + 1] : work[i] > work[i + 1]) {
        std::swap(work[i], work[i + 1]);
        std::swap(index[i], index[i + 1]);
        exchanged = true;
        break;
      }
    }
  }
  return index;
}

}  // namespace

TEST(SortIndexBubble, OrdersOfTheDocumentedCases) {
  struct Case {
    std::vector<double> keys;
    int descending;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{0, 3, 1, 2}, 0, {2, 3, 1}},
      {{0, 3, 1, 2}, 1, {1, 3, 2}},
      {{0, 5, 5, 1}, 0, {3, 1, 2}},               // the two fives keep their order
      {{0, 1, 5, 5}, 1, {2, 3, 1}},               // likewise descending
      {{0, 2, 2, 2, 2}, 0, {1, 2, 3, 4}},         // all equal: no exchange
      {{0, -1.5, 7, -1.5, 0}, -1, {2, 4, 1, 3}},  // any non-zero flag is descending
      {{0, 42}, 0, {1}},                          // n = 1
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.keys.size()) - 1;
    std::vector<int> index{99};
    const std::vector<double> before = c.keys;
    core::SortIndexBubble(n, c.keys, index, c.descending);
    ASSERT_EQ(index.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(std::vector<int>(index.begin() + 1, index.end()), c.order);
    EXPECT_EQ(c.keys, before);  // keys are not moved
  }
  std::vector<int> index{5, 6};
  core::SortIndexBubble(0, std::vector<int>{0}, index, 0);
  EXPECT_EQ(index, std::vector<int>{0});

  // Keys shorter than 1..n are an error for the caller; the index is left as it was.
  EXPECT_EQ(testing_support::raisedError([&] { core::SortIndexBubble(3, std::vector<double>{0, 1, 2}, index, 0); }),
            core::ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(index, std::vector<int>{0});
}

TEST(SortIndexBubble, SameOrderAsTheRestartingBubbleScanOnManyTies) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + trial % 25;
    std::vector<double> keys(n + 1);
    for (int i = 1; i <= n; ++i) keys[i] = static_cast<double>(random() % 4);  // few distinct values
    for (int descending : {0, 1}) {
      std::vector<int> index;
      core::SortIndexBubble(n, keys, index, descending);
      EXPECT_EQ(index, restartingBubble(n, keys, descending == 1)) << "trial " << trial;
    }
  }
}
