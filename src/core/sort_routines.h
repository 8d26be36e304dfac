#pragma once
// Index sorts: the order of a key array without moving the keys.
#include "core/run_time_error.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace core {

// Fills index (resized 0..n, element 0 unused) with the positions 1..n of keys(1..n) in sorted
// order: ascending when descending is 0, descending otherwise. Neighbours are exchanged only when
// strictly out of order, so equal keys keep their initial order (the sort is stable). Keys
// shorter than 1..n raise SubscriptOutOfRange before the index is touched.
template <class Key>
void SortIndexBubble(int n, const std::vector<Key>& keys, std::vector<int>& index, int descending) {
  if (n < 0) n = 0;
  if (keys.size() <= static_cast<std::size_t>(n)) raise(ErrorNumber::SubscriptOutOfRange);
  index.assign(static_cast<std::size_t>(n) + 1, 0);
  std::vector<Key> work(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    index[i] = i;
    work[i] = keys[i];
  }
  // Every step exchanges two neighbours that are strictly out of order, as the bubble scan does, so
  // the order is the same; it only avoids rescanning from the start after each exchange.
  for (int i = 2; i <= n; ++i) {
    for (int j = i - 1; j >= 1; --j) {
      const bool outOfOrder = descending == 0 ? work[j] > work[j + 1] : work[j] < work[j + 1];
      if (!outOfOrder) break;
      std::swap(work[j], work[j + 1]);
      std::swap(index[j], index[j + 1]);
    }
  }
}

}  // namespace core
