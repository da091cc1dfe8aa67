// The program's heap: an arena of 150,000 bytes taken from by allocation and given back only by
// releasing to a mark, which frees everything taken since. Running out ends the program with
// run-time error 203.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t kHeapSize = 150'000;
// Every block starts at a multiple of this, so that it can hold any record.
inline constexpr std::size_t kHeapAlignment = alignof(std::max_align_t);

// How many blocks of `size` bytes (at least 1) an empty heap gives before it runs out.
constexpr std::size_t HeapBlocksThatFit(std::size_t size) {
  if (size > kHeapSize) return 0;
  const std::size_t step = (size + kHeapAlignment - 1) / kHeapAlignment * kHeapAlignment;
  return (kHeapSize - size) / step + 1;
}

using HeapMark = std::size_t;

HeapMark MarkHeap();
void ReleaseHeap(HeapMark mark);

// `size` bytes, zero-filled, aligned for any record.
void* HeapAllocate(std::size_t size);

template <typename T>
T* HeapNew() {
  return new (HeapAllocate(sizeof(T))) T();
}

// Bytes in use; for tests and measurements.
std::size_t HeapUsed();

// Empties the arena at the start of a run.
void ResetHeap();

}  // namespace platform
