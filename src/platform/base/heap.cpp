// The heap arena with mark and release.
#include "platform/base/heap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/base/runtime.h"

namespace platform {
namespace {

alignas(std::max_align_t) unsigned char arena[kHeapSize];
std::size_t used = 0;
// Bytes from the start that have ever been handed out. Above them the arena has never been
// written, so it is still zero and its pages need not be touched before they are used.
std::size_t written = 0;

}  // namespace

HeapMark MarkHeap() {
  return used;
}

void ReleaseHeap(HeapMark mark) {
  if (mark <= used) used = mark;
}

void* HeapAllocate(std::size_t size) {
  const std::size_t start = (used + kHeapAlignment - 1) / kHeapAlignment * kHeapAlignment;
  if (start > kHeapSize || size > kHeapSize - start) RunTimeError(kHeapOverflow, kPlaceHeap);
  used = start + size;
  if (written > start) std::memset(arena + start, 0, std::min(size, written - start));
  written = std::max(written, used);
  return arena + start;
}

std::size_t HeapUsed() {
  return used;
}

void ResetHeap() {
  used = 0;
}

}  // namespace platform
