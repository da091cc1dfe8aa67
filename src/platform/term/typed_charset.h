// The character set typed characters arrive in, taken from the locale's character type: UTF-8,
// or a single-byte set (Latin-1, Latin-9, KOI8-R, ...) whose bytes are looked up once.
#pragma once

#include "platform/term/key_decoder.h"

namespace platform {

// The locale's set; setlocale(LC_CTYPE, ...) has run. In a multibyte locale other than UTF-8 only
// ASCII is read: its other characters are dropped.
TypedCharset LocaleCharset();

}  // namespace platform
