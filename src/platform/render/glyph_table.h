// How each code page 437 code is written to the terminal: its glyph in UTF-8 where the locale and
// the terminal show it in one column; in a locale with a single-byte character set, the frames,
// shading and blocks through the terminal's alternate character set where it has them, every
// other glyph the set has (letters, signs) as its byte, and the arrows and the rest of the line
// graphics through the alternate set; an ASCII stand-in for what is left.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/terminal_capabilities.h"

namespace platform {

struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  bool alternate = false;  // the byte is written in the alternate character set (smacs .. rmacs)
};
using GlyphTable = std::array<Glyph, 256>;

// The alternate character set of a terminal: for each of the VT100's line graphics as terminfo
// names them ('q' a horizontal line, 'l' an upper left corner, 'a' a checkerboard, '+' an arrow
// pointing right, ...), the byte the terminal takes for it; 0 where it has none. All 0 for a
// terminal without acsc, smacs and rmacs, and for one whose smacs or rmacs is a rendition (a font
// change "\E[11m", which a reset also undoes) rather than a change of character set.
using AlternateCharacters = std::array<char, 128>;
AlternateCharacters AlternateCharactersOf(const TerminalCapabilities& caps);

// For each code page 437 code, the byte of the locale's single-byte character set that shows its
// glyph; 0 where the set has none.
using LocaleBytes = std::array<std::uint8_t, 256>;

// Each code's glyph as UTF-8 when `utf8` and `shows` accepts it (every glyph when `shows` is
// null). Otherwise: a frame, shading or block (codes 176-223) as its line graphic in `alternate`,
// else its byte in `locale`; any other code as its byte in `locale`, else its line graphic; its
// ASCII stand-in where neither has it. Printable ASCII is always itself and code 0 a blank.
GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t) = nullptr,
                          const AlternateCharacters* alternate = nullptr,
                          const LocaleBytes* locale = nullptr);

}  // namespace platform
