// Glyphs in a locale with a single-byte character set (Latin-1, Latin-9, KOI8-R, Windows-1252):
// the letters and signs the set has are written as its bytes, through the same table that reads
// them when typed; the frames keep the terminal's line graphics; stand-ins remain only where
// neither has the glyph. Checked on libvterm behind a converter from the set to UTF-8, as a
// terminal working in that set shows the bytes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/typed_charset.h"
#include "support/hand_written_terminals.h"
#include "support/named_cases.h"
#include "support/vterm_model.h"

namespace {

using platform::GlyphTable;
using platform::TypedCharset;
using testing_support::PrintTo;

// The character each byte 128-255 of `charset` stands for, as the C library converts it; 0 for a
// byte that is no character.
std::array<char32_t, 128> CharactersOf(const char* charset) {
  std::array<char32_t, 128> characters{};
  iconv_t convert = iconv_open("UTF-32LE", charset);
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1)) << charset;
  if (convert == reinterpret_cast<iconv_t>(-1)) return characters;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* in_at = &in;
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (iconv(convert, &in_at, &in_left, &out_at, &out_left) == 0 && out_left == 0) {
      const char32_t character = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
      // The C1 controls of the ISO sets are not characters a terminal shows.
      if (character >= 0xA0) characters[byte - 0x80] = character;
    }
  }
  iconv_close(convert);
  return characters;
}

// The glyph table of the program in a locale of `charset` on xterm.
GlyphTable GlyphsIn(const TypedCharset& charset) {
  const platform::AlternateCharacters alternate =
      platform::AlternateCharactersOf(testing_support::XtermCapabilities());
  return platform::MakeGlyphTable(false, nullptr, &alternate, &charset.shown);
}

std::string Written(const platform::Glyph& glyph) {
  std::string text = glyph.alternate ? "alternate " : "";
  for (int i = 0; i < glyph.size; ++i) {
    const auto byte = static_cast<unsigned char>(glyph.bytes[static_cast<std::size_t>(i)]);
    if (byte >= 0x80) {
      static const char kHex[] = "0123456789abcdef";
      text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    } else {
      text.push_back(static_cast<char>(byte));
    }
  }
  return text;
}

struct CodeWritten {
  std::uint8_t code;
  const char* as;
};

struct CharsetCase {
  const char* name;
  const char* charset;
  std::vector<CodeWritten> codes;
  // How the terminal shows kRow; libvterm draws the line graphic for "≥" as "⩾".
  const char* row;
};

// A frame, typed letters and signs: "┌──┐ Straße Zürich José £ ± ≥ √ ┌" in code page 437.
const std::string kRow =
    "\xda\xc4\xc4\xbf Stra\xe1"
    "e Z\x81rich Jos\x82 \x9c \xf1 \xf2 \xfb \xda";

const CharsetCase kCharsets[] = {
    {.name = "Latin1",
     .charset = "ISO-8859-1",
     .codes = {{130, "\\xe9"},        // é
               {129, "\\xfc"},        // ü
               {225, "\\xdf"},        // ß
               {156, "\\xa3"},        // £, which the alternate set also has
               {241, "\\xb1"},        // ±
               {248, "\\xb0"},        // °
               {21, "\\xa7"},         // §
               {171, "\\xbd"},        // ½
               {255, "\\xa0"},        // the no-break blank
               {218, "alternate l"},  // ┌
               {205, "alternate q"},  // ═, drawn as a single line
               {176, "alternate a"},  // ░
               {242, "alternate z"},  // ≥: not in the set, in the alternate set
               {251, "v"},            // √: in neither
               {16, ">"},             // ►: xterm lists no arrows
               {'e', "e"}},
     .row = "┌──┐ Straße Zürich José £ ± ⩾ v ┌"},
    {.name = "Latin9",
     .charset = "ISO-8859-15",
     .codes = {{130, "\\xe9"},
               {225, "\\xdf"},
               {156, "\\xa3"},
               {218, "alternate l"},
               {155, "\\xa2"},  // ¢
               {171, "?"}},     // ½: the set has œ in its place
     .row = "┌──┐ Straße Zürich José £ ± ⩾ v ┌"},
    {.name = "Koi8R",
     .charset = "KOI8-R",
     .codes = {{242, "\\x99"},        // ≥
               {243, "\\x98"},        // ≤
               {251, "\\x96"},        // √
               {248, "\\x9c"},        // °
               {246, "\\x9f"},        // ÷
               {218, "alternate l"},  // ┌: the set has it, the line graphics come first
               {219, "\\x8d"},        // █: not in xterm's alternate set
               {130, "e"}},           // é: not in the set
     .row = "┌──┐ Stra?e Zurich Jose £ ± ≥ √ ┌"},
    {.name = "Windows1252",
     .charset = "CP1252",
     .codes = {{130, "\\xe9"}, {159, "\\x83"}, {241, "\\xb1"}, {218, "alternate l"}},
     .row = "┌──┐ Straße Zürich José £ ± ⩾ v ┌"},
};

class LocaleGlyphs : public testing::TestWithParam<CharsetCase> {};

TEST_P(LocaleGlyphs, AreTheSetsOwnBytesWhereItHasThem) {
  const GlyphTable glyphs = GlyphsIn(platform::SingleByteCharset(CharactersOf(GetParam().charset)));
  for (const CodeWritten& c : GetParam().codes) {
    EXPECT_EQ(Written(glyphs[c.code]), c.as) << "code " << int(c.code);
  }
}

// What the set's bytes read as when typed is what they show: each byte the table writes reads
// back as its code.
TEST_P(LocaleGlyphs, ReadBackAsTheCodesTheyShow) {
  const TypedCharset charset = platform::SingleByteCharset(CharactersOf(GetParam().charset));
  platform::KeyDecoder decoder({}, charset);
  int written = 0;
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t byte = charset.shown[static_cast<std::size_t>(code)];
    if (byte == 0) continue;
    ++written;
    std::deque<platform::InputEvent> events;
    decoder.Feed(std::string(1, static_cast<char>(byte)), events);
    ASSERT_EQ(events.size(), 1u) << "code " << code;
    EXPECT_EQ(events[0].code, code);
  }
  EXPECT_GT(written, 10);
}

// A row with a frame, typed letters and signs, drawn for a terminal working in the set.
TEST_P(LocaleGlyphs, ShowOnATerminalInTheSet) {
  const std::array<char32_t, 128> characters = CharactersOf(GetParam().charset);
  platform::ScreenRenderer renderer(testing_support::XtermCapabilities(),
                                    GlyphsIn(platform::SingleByteCharset(characters)));
  platform::VirtualScreen screen;
  for (std::size_t i = 0; i < kRow.size(); ++i) {
    screen.At(static_cast<int>(i) + 1, 1) = {static_cast<std::uint8_t>(kRow[i]), 0x07};
  }
  std::string bytes;
  renderer.Begin(bytes);
  renderer.Render(screen, bytes);
  // The terminal converts the set's bytes to the characters it shows.
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      shown.push_back(c);
    } else {
      ASSERT_NE(characters[byte - 0x80], 0u) << "a byte the set has no character for";
      platform::AppendUtf8(shown, characters[byte - 0x80]);
    }
  }
  testing_support::VtermModel model;
  model.Feed(shown);
  std::string row;
  for (int column = 1; column <= static_cast<int>(kRow.size()); ++column) {
    platform::AppendUtf8(row, model.At(column, 1).glyph);
  }
  EXPECT_EQ(row, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Charsets, LocaleGlyphs, testing::ValuesIn(kCharsets),
                         testing_support::CaseName());

}  // namespace
