// Typed characters in the locale's own encoding.
#include "platform/terminal/typed_charset.h"

#include <langinfo.h>
#include <strings.h>

#include <cwchar>

#include "platform/base/cp437.h"

namespace platform {

TypedCharset LocaleCharset() {
  TypedCharset charset;
  const char* codeset = nl_langinfo(CODESET);
  charset.utf8 = strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
  if (charset.utf8) return charset;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char text = static_cast<char>(byte);
    std::mbstate_t state{};
    wchar_t character = 0;
    if (std::mbrtowc(&character, &text, 1, &state) != 1) continue;
    if (const auto code = CodeOf(static_cast<char32_t>(character))) {
      charset.high[byte - 0x80] = *code;
    }
  }
  return charset;
}

}  // namespace platform
