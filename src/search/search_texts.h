// The texts the search shows about a search: the title of the found lines and what could not be
// read.
#pragma once

#include <cstddef>
#include <string>

#include "search/catalogue_search.h"

namespace search {

// The widest title the found lines' top frame holds, from column 3 on.
inline constexpr std::size_t kTitleWidth = 76;

// "2 listings and 1 menu could not be read", "the archive is damaged" (or both, in that order),
// or "" when everything could be read.
std::string UnreadableText(const FoundLines& found);

// ' "comet": 3 lines found ', with what could not be read; the text searched for is cut to keep
// the title within kTitleWidth.
std::string FoundTitle(const FoundLines& found);

}  // namespace search
