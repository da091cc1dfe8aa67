// The character set typed characters arrive in, taken from the locale's character type: UTF-8,
// or a single-byte set (Latin-1, Latin-9, KOI8-R, ...) whose bytes are looked up once.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// How typed characters arrive: UTF-8, or one byte each in a single-byte character set whose
// bytes 128-255 have the code page 437 codes in `high` (0 for a character without one).
struct TypedCharset {
  bool utf8 = true;
  std::array<std::uint8_t, 128> high{};
};

// The locale's set; setlocale(LC_CTYPE, ...) has run. In a multibyte locale other than UTF-8 only
// ASCII is read: its other characters are dropped.
TypedCharset LocaleCharset();

}  // namespace platform
