// How each code page 437 code is written to the terminal: its glyph in UTF-8 where the locale and
// the terminal show it in one column, its ASCII stand-in otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
};
using GlyphTable = std::array<Glyph, 256>;

// Each code's glyph as UTF-8 when `utf8` and `shows` accepts it (every glyph when `shows` is
// null), its ASCII stand-in otherwise; printable ASCII is always itself and code 0 a blank.
GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t) = nullptr);

}  // namespace platform
