// The heap arena: every block comes zero-filled, also where an earlier block was written.
#include "platform/base/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

bool AllZero(const unsigned char* bytes, std::size_t size) {
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

TEST(Heap, BlocksAreZeroAfterEarlierBlocksWereWrittenAndReleased) {
  platform::ResetHeap();
  const platform::HeapMark mark = platform::MarkHeap();
  auto* first = static_cast<unsigned char*>(platform::HeapAllocate(5000));
  ASSERT_TRUE(AllZero(first, 5000));
  std::memset(first, 0xAA, 5000);
  platform::ReleaseHeap(mark);

  // Shorter, then longer than the written stretch: both must read as zero throughout.
  auto* shorter = static_cast<unsigned char*>(platform::HeapAllocate(100));
  EXPECT_EQ(shorter, first);
  EXPECT_TRUE(AllZero(shorter, 100));
  std::memset(shorter, 0x55, 100);
  platform::ReleaseHeap(mark);
  auto* longer = static_cast<unsigned char*>(platform::HeapAllocate(9000));
  EXPECT_TRUE(AllZero(longer, 9000));
  platform::ReleaseHeap(mark);

  // A new run starts from an empty arena whose old contents are gone too.
  std::memset(platform::HeapAllocate(3000), 0x77, 3000);
  platform::ResetHeap();
  EXPECT_TRUE(AllZero(static_cast<unsigned char*>(platform::HeapAllocate(6000)), 6000));
  platform::ResetHeap();
}

}  // namespace
