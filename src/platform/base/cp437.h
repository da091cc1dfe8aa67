// The PC character set (code page 437): the glyph of every code as a Unicode character, the same
// table inverted for the way back (typed characters, texts written outside), and UTF-8, the form
// glyphs take outside the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character shown for `code`; 0-31 and 127 are shown as their glyphs.
char32_t GlyphOf(std::uint8_t code);

// An ASCII stand-in for `code`, for terminals without UTF-8.
char AsciiStandIn(std::uint8_t code);

// The code whose glyph is `character`, if any: the glyph table inverted. Plain ASCII maps to
// itself; the blank, which codes 0 and 32 both show, maps to 32.
std::optional<std::uint8_t> CodeOf(char32_t character);

// `character` as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// The character whose UTF-8 form starts at `position` of `text` (which must be inside it), and
// `position` moved past it; nothing, with `position` unchanged, when the bytes there are not
// UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& position);

}  // namespace platform
