// The glyphs of the code page 437 codes.
#include "platform/render/glyph_table.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/cp437.h"

namespace platform {
namespace {

// The VT100 line graphic that stands for a code: double and mixed lines are drawn as single ones,
// the three shadings as the checkerboard, the pointers and arrows as the arrows.
constexpr std::pair<std::uint8_t, char> kLineGraphics[] = {
    {4, '`'},   {7, '~'},   {16, '+'},  {17, ','},  {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},
    {30, '-'},  {31, '.'},  {156, '}'}, {176, 'a'}, {177, 'a'}, {178, 'a'}, {179, 'x'}, {180, 'u'},
    {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'}, {187, 'k'}, {188, 'j'},
    {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'}, {195, 't'}, {196, 'q'},
    {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'}, {203, 'w'}, {204, 't'},
    {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'}, {211, 'm'}, {212, 'm'},
    {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'}, {219, '0'}, {227, '{'},
    {241, 'g'}, {242, 'z'}, {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'},
};

char LineGraphicOf(std::uint8_t code) {
  for (const auto& [graphic_code, graphic] : kLineGraphics) {
    if (graphic_code == code) return graphic;
  }
  return 0;
}

}  // namespace

AlternateCharacters AlternateCharactersOf(const TerminalCapabilities& caps) {
  AlternateCharacters characters{};
  const std::string smacs = WithoutPadding(caps.smacs);
  const std::string rmacs = WithoutPadding(caps.rmacs);
  if (smacs.empty() || rmacs.empty()) return characters;
  if (smacs.find("\x1b[") != std::string::npos || rmacs.find("\x1b[") != std::string::npos) {
    return characters;
  }
  // acsc is pairs: the VT100's character, then the terminal's.
  for (std::size_t at = 0; at + 1 < caps.acsc.size(); at += 2) {
    const auto name = static_cast<unsigned char>(caps.acsc[at]);
    const char byte = caps.acsc[at + 1];
    // A byte that is not printable ASCII would be read as a control or as text in the locale.
    if (name < 128 && byte > ' ' && byte < 127) characters[name] = byte;
  }
  return characters;
}

GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t), const AlternateCharacters* alternate,
                          const LocaleBytes* locale) {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t glyph = GlyphOf(byte);
    const bool printable_ascii = code >= 32 && code <= 126;
    const char graphic = LineGraphicOf(byte);
    const char alternate_byte = alternate != nullptr && graphic != 0 ? (*alternate)[graphic] : 0;
    const std::uint8_t locale_byte = locale != nullptr && !utf8 ? (*locale)[code] : 0;
    // Frames keep the terminal's line graphics, which join up where the locale's may not.
    const bool frame = code >= 176 && code <= 223;
    Glyph& entry = table[code];
    std::string text;
    if (printable_ascii || (utf8 && (shows == nullptr || shows(glyph)))) {
      AppendUtf8(text, glyph);
    } else if (alternate_byte != 0 && (frame || locale_byte == 0)) {
      text.push_back(alternate_byte);
      entry.alternate = true;
    } else if (locale_byte != 0) {
      text.push_back(static_cast<char>(locale_byte));
    } else {
      text.push_back(AsciiStandIn(byte));
    }
    entry.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), entry.bytes.begin());
  }
  return table;
}

}  // namespace platform
