// The locale's character set, both ways: how typed characters arrive (UTF-8, or a single-byte set
// such as Latin-1, Latin-9, KOI8-R or Windows-1252, whose bytes are looked up once) and, for a
// single-byte set, the byte each code page 437 glyph is written as where the set has it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// How typed characters arrive: UTF-8, or one byte each in a single-byte character set whose
// bytes 128-255 have the code page 437 codes in `high` (0 for a character without one). `shown`
// is the same table the other way: the byte of the set that shows each code's glyph, 0 for a
// code whose glyph the set has not (and for printable ASCII, which is itself everywhere).
struct TypedCharset {
  bool utf8 = true;
  std::array<std::uint8_t, 128> high{};
  std::array<std::uint8_t, 256> shown{};
};

// A single-byte set from the character each byte 128-255 stands for (0 for a byte that is none).
TypedCharset SingleByteCharset(const std::array<char32_t, 128>& characters);

// The locale's set; setlocale(LC_CTYPE, ...) has run. In a multibyte locale other than UTF-8 only
// ASCII is read and shown: its other characters are dropped.
TypedCharset LocaleCharset();

}  // namespace platform
