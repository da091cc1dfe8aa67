// One item of a menu file as the file menu holds it: the items of one menu form a ring of these
// records in file order, each taken from the heap, all released together when the menu ends. So
// the heap bounds the items a menu can have.
#pragma once

#include <cstddef>

#include "catalogue/format.h"
#include "platform/base/heap.h"
#include "platform/base/text.h"

namespace catalogue {

struct MenuLine {
  platform::Text<kMenuLineCapacity> text;
  MenuLine* next = nullptr;
  MenuLine* prev = nullptr;
};

// The most items a menu can have: their records fill the heap, which holds nothing else while a
// menu is shown. A menu file of more lines (the title and the items) ends the program with a heap
// overflow when it is opened.
inline constexpr std::size_t kMenuItemsTheHeapHolds = platform::HeapBlocksThatFit(sizeof(MenuLine));

}  // namespace catalogue
