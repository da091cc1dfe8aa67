// The heap arena with mark and release.
#include "platform/heap.h"

#include <cstring>
#include <new>

#include "platform/runtime.h"

namespace platform {
namespace {

// Hands out zeroed blocks from one fixed array by moving `used` up; blocks are given back only
// together, by moving `used` down to a mark or to zero.
alignas(std::max_align_t) unsigned char arena[kHeapSize];
std::size_t used = 0;

}  // namespace

HeapMark MarkHeap() {
  return used;
}

void ReleaseHeap(HeapMark mark) {
  if (mark <= used) used = mark;
}

void* HeapAllocate(std::size_t size) {
  constexpr std::size_t kAlign = alignof(std::max_align_t);
  // Rounds up: with an alignment of 16, `used` 20 gives 32.
  const std::size_t start = (used + kAlign - 1) / kAlign * kAlign;
  // Testing `start` first keeps the subtraction from wrapping; `start + size` could overflow for a
  // huge `size`.
  if (start > kHeapSize || size > kHeapSize - start) RunTimeError(kHeapOverflow, kPlaceHeap);
  used = start + size;
  std::memset(arena + start, 0, size);
  return arena + start;
}

std::size_t HeapUsed() {
  return used;
}

void ResetHeap() {
  used = 0;
}

}  // namespace platform
