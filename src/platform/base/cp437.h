// The PC character set (code page 437): the glyph of every code as a Unicode character, and the
// way back for typed characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The Unicode character shown for `code`; 0-31 and 127 are shown as their glyphs.
char32_t GlyphOf(std::uint8_t code);

// An ASCII stand-in for `code`, for terminals without UTF-8.
char AsciiStandIn(std::uint8_t code);

// The code whose glyph is `character`, if any. Plain ASCII maps to itself.
std::optional<std::uint8_t> CodeOf(char32_t character);

// `character` as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace platform
