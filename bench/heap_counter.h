#pragma once
// The heap a benchmark program holds, counted through its own operator new: the bytes held now
// and at their peak (capacity the allocator gives included). It replaces the program's operator
// new and delete, so only one file of a benchmark program includes it.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::int64_t> gHeld{0};
inline std::atomic<std::int64_t> gPeak{0};

inline void countHeld(std::int64_t bytes) {
  const std::int64_t held = gHeld.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  std::int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
  }
}

// The most bytes held above those held when `work` starts, while it runs.
template <typename Work>
std::int64_t peakOf(Work&& work) {
  const std::int64_t before = gHeld.load();
  gPeak.store(before);
  work();
  return gPeak.load() - before;
}

}  // namespace bench

// Every allocation of the program through operator new (and new[], which comes here) is counted
// by the size the allocator gives it.
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  bench::countHeld(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  bench::countHeld(-static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
