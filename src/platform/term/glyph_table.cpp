// The glyphs of the code page 437 codes.
#include "platform/term/glyph_table.h"

#include <algorithm>
#include <string>

#include "platform/base/cp437.h"

namespace platform {

GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t)) {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t glyph = GlyphOf(byte);
    const bool printable_ascii = code >= 32 && code <= 126;
    std::string text;
    // The null test comes before the call, so a null `shows` accepts every glyph.
    if (printable_ascii || (utf8 && (shows == nullptr || shows(glyph)))) {
      AppendUtf8(text, glyph);
    } else {
      text.push_back(AsciiStandIn(byte));
    }
    Glyph& entry = table[code];
    entry.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), entry.bytes.begin());
  }
  return table;
}

}  // namespace platform
