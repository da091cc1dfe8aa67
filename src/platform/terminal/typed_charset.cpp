// The locale's character set, read once from the C library's conversion of each byte.
#include "platform/terminal/typed_charset.h"

#include <langinfo.h>
#include <strings.h>

#include <cwchar>
#include <cwctype>

#include "platform/base/cp437.h"

namespace platform {

TypedCharset SingleByteCharset(const std::array<char32_t, 128>& characters) {
  TypedCharset charset;
  charset.utf8 = false;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t character = characters[byte - 0x80];
    if (character == 0) continue;
    const auto code = CodeOf(character);
    if (!code) continue;
    charset.high[byte - 0x80] = *code;
    // Each glyph is one code's, so a code has at most one byte; ASCII stays itself.
    if (*code >= 0x80 || *code < 0x20 || *code == 0x7F) {
      charset.shown[*code] = static_cast<std::uint8_t>(byte);
    }
  }
  return charset;
}

TypedCharset LocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  if (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0) return {};
  // A byte counts where the locale reads it as one printable character of one column.
  std::array<char32_t, 128> characters{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char text = static_cast<char>(byte);
    std::mbstate_t state{};
    wchar_t character = 0;
    if (std::mbrtowc(&character, &text, 1, &state) != 1) continue;
    if (!std::iswprint(static_cast<wint_t>(character)) || wcwidth(character) != 1) continue;
    characters[byte - 0x80] = static_cast<char32_t>(character);
  }
  return SingleByteCharset(characters);
}

}  // namespace platform
