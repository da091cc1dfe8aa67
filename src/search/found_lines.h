// The found lines shown as a listing of their own: the listing browser's screen (its box, colours,
// pointers, scroll marks and keys), the title on the box's top frame saying what was searched and
// how many lines were found, and the hint rows naming the listing of the highlighted line. F1
// shows the help screen; F3 puts the highlighted line on the order exactly as F3 on it in its own
// listing does.
#pragma once

#include <string>

#include "search/catalogue_search.h"

namespace search {

enum class FoundEnd {
  kOpen,         // Enter or the left button: open the highlighted line's listing
  kBack,         // Esc or the right button
  kSearchAgain,  // "/": find another text
};

struct FoundChoice {
  FoundEnd end;
  int index;  // the found line highlighted at the end, counted from 1
};

// Shows `found` (at least one line) with found line `start` highlighted, until the list ends.
// The pick list's settings are as they were on return.
FoundChoice ShowFoundLines(const FoundLines& found, int start);

// The first hint row for found line `index` (counted from 1): its listing, its place there and the
// menu items that lead to it.
std::string ListingHint(const FoundLines& found, int index);

}  // namespace search
