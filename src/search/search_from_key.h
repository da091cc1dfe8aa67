// A search from the "/" that asks for it to the Esc that goes back there: the text asked for, the
// search with its notices, and the found lines, from which a line's listing opens (extracted,
// browsed and deleted as from its category menu) and after which the found lines come back. "/"
// on the found lines, or in a listing opened from them, finds another text in their place.
#pragma once

#include <string_view>

#include "platform/base/key_codes.h"

namespace search {

// The search's part of the program's key hook: "/" in a listing asks for a text and searches for
// it. The key comes back as 0 when the search has taken it; every other key passes untouched.
void SearchKeyHook(platform::KeyCode& key);

// Searches the catalogue for `text` and shows what was found until Esc; then the screen, the
// working-file names, the pick list's settings and the key hook are as before.
void RunSearch(std::string_view text);

}  // namespace search
