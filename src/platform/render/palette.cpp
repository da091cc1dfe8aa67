// Attribute bytes as the terminal's renditions.
#include "platform/render/palette.h"

namespace platform {
namespace {

// The ANSI colour number of each PC colour 0-7: blue and red, cyan and brown swap places.
constexpr std::array<std::int16_t, 8> kAnsiColours = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::uint32_t LookKey(const Look& look) {
  return static_cast<std::uint32_t>(look.foreground + 1) |
         static_cast<std::uint32_t>(look.background + 1) << 9 |
         static_cast<std::uint32_t>(look.bold) << 18 |
         static_cast<std::uint32_t>(look.blink) << 19 |
         static_cast<std::uint32_t>(look.reverse) << 20 |
         static_cast<std::uint32_t>(look.underline) << 21;
}

CellLooks::CellLooks(const TerminalCapabilities& caps, const GlyphTable& glyphs)
    : effects_(EffectsOf(caps)) {
  const bool ansi = !caps.setaf.empty() && !caps.setab.empty();
  const bool pc_order = !caps.setf.empty() && !caps.setb.empty();
  // A terminal of direct colour takes 24-bit values beyond the first 8: it gets those 8.
  if (!caps.sgr0.empty() && (ansi || pc_order)) {
    if (caps.colours >= 16 && caps.colours <= 256) {
      palette_ = Palette::kSixteen;
    } else if (caps.colours >= 8) {
      palette_ = Palette::kEight;
    }
  }
  pc_colours_ = !ansi;
  for (int attr = 0; attr < 256; ++attr) {
    looks_[attr] = LookOf(caps, static_cast<std::uint8_t>(attr));
    look_keys_[attr] = LookKey(looks_[attr]);
    blank_keys_[attr] = BlankKey(looks_[attr]);
  }
  // A glyph's bytes are never 0, so the bytes themselves tell glyphs apart; a byte of the
  // alternate character set (one byte, never followed by a 1) is told from the same byte of the
  // usual one.
  for (int code = 0; code < 256; ++code) {
    std::uint32_t key = 0;
    for (int i = 0; i < glyphs[code].size; ++i) {
      key |= static_cast<std::uint32_t>(static_cast<unsigned char>(glyphs[code].bytes[i]))
             << (8 * i);
    }
    if (glyphs[code].alternate) key |= 1u << 8;
    glyph_keys_[code] = key;
  }
  blank_glyph_key_ = glyph_keys_[' '];
}

std::int16_t CellLooks::ColourNumber(int pc_colour) const {
  const int base = pc_colours_ ? (pc_colour & 7) : kAnsiColours[pc_colour & 7];
  return static_cast<std::int16_t>(base + ((pc_colour & 8) != 0 ? 8 : 0));
}

Look CellLooks::LookOf(const TerminalCapabilities& caps, std::uint8_t attr) const {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  Look look;
  look.blink = (attr & 0x80) != 0 && !caps.blink.empty();
  switch (palette_) {
    case Palette::kSixteen:
      // Every attribute in its own colours, normal text too: the screens look as designed
      // whatever the terminal's own colours are.
      look.foreground = ColourNumber(foreground);
      look.background = ColourNumber(background);
      break;
    case Palette::kEight:
      // Bright foregrounds are the dark ones drawn bold.
      look.foreground = ColourNumber(foreground & 0x07);
      look.background = ColourNumber(background);
      look.bold = (foreground & 0x08) != 0 && !caps.bold.empty();
      break;
    case Palette::kMonochrome:
      // The monochrome adapter's attributes: reverse on any background, underline for blue (1 or
      // 9) on black, bold for the intense foregrounds.
      if (background != 0) {
        look.reverse = !caps.rev.empty();
      } else if ((foreground & 0x07) == 1) {
        look.underline = !caps.smul.empty();
      }
      look.bold = (foreground & 0x08) != 0 && !caps.bold.empty();
      break;
  }
  // Of the attributes whose strings reset everything else, only one can be had at a time: the
  // one that tells most (reverse, underline, bold, blink in that order) is kept.
  bool* const attributes[] = {&look.reverse, &look.underline, &look.bold, &look.blink};
  const bool resetting[] = {effects_.rev_resets, effects_.smul_resets, effects_.bold_resets,
                            effects_.blink_resets};
  bool kept = false;
  for (int i = 0; i < 4; ++i) {
    if (!*attributes[i] || !resetting[i]) continue;
    if (kept) *attributes[i] = false;
    kept = true;
  }
  return look;
}

}  // namespace platform
