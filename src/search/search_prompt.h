// The prompt that "/" opens in a menu, a listing and the found lines: a one-line window that asks
// for the text to find in the catalogue. Keys are read with the console's plain key read, so the
// key hook is not active while it waits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/key_codes.h"

namespace search {

// The key that asks for a text to find.
inline constexpr std::uint8_t kSearchKey = '/';
inline constexpr std::size_t kSearchTextLength = 40;

// Shows the prompt over the screen and returns the text typed (1 to 40 characters, not all
// blanks) once Enter is pressed, or nothing after Esc. Enter on an empty text does nothing. On
// return the screen and the cursor are as they were before and the console window is the whole
// screen.
std::optional<std::string> AskSearchText();

}  // namespace search
