// How attribute bytes become the terminal's renditions, and which cells look the same on it. The
// palette is chosen from the terminal's colours: 16 foregrounds and 8 backgrounds, 8 colours with
// the bright foregrounds drawn bold, or the monochrome adapter's attributes.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/glyph_table.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/screen/screen.h"

namespace platform {

enum class Palette : std::uint8_t { kSixteen, kEight, kMonochrome };

// A cell's rendition on the terminal. Colours are the terminal's numbers, -1 its default.
struct Look {
  std::int16_t foreground = -1;
  std::int16_t background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool Attributes() const { return bold || blink || reverse || underline; }
  friend bool operator==(const Look&, const Look&) = default;
};

// Equal for equal looks.
std::uint32_t LookKey(const Look& look);

// The look of every attribute byte and glyph keys, worked out once for one terminal.
class CellLooks {
 public:
  // `caps` as UsableCapabilities() gives them.
  CellLooks(const TerminalCapabilities& caps, const GlyphTable& glyphs);

  Palette Colours() const { return palette_; }
  // The look of normal text, light grey on black (0x07).
  const Look& Normal() const { return looks_[0x07]; }
  // The colour capabilities number the colours in PC order (setf and setb), not ANSI order.
  bool PcColours() const { return pc_colours_; }

  const Look& Of(std::uint8_t attr) const { return looks_[attr]; }
  std::uint32_t KeyOf(std::uint8_t attr) const { return look_keys_[attr]; }
  // The look has an attribute that shows on a blank (a reverse, an underline).
  bool ShowsOnBlanks(const Look& look) const {
    return (look.bold && effects_.bold_on_blanks) || (look.blink && effects_.blink_on_blanks) ||
           (look.reverse && effects_.rev_on_blanks) || (look.underline && effects_.smul_on_blanks);
  }
  // Equal for looks in which a blank looks the same: its background, unless an attribute of the
  // look shows on blanks too.
  std::uint32_t BlankKey(const Look& look) const {
    if (ShowsOnBlanks(look)) return 0x8000'0000u | LookKey(look);
    return static_cast<std::uint32_t>(look.background + 1);
  }

  // Cells that look the same on the terminal: the same glyph and rendition, or both blank with
  // the same background, underline and (when reversed) rendition.
  bool Same(const Cell& a, const Cell& b) const {
    if (a == b) return true;
    return glyph_keys_[a.character] == glyph_keys_[b.character] &&
           (look_keys_[a.attr] == look_keys_[b.attr] || BlankIn(a, blank_keys_[b.attr]));
  }
  bool IsBlank(std::uint8_t code) const { return glyph_keys_[code] == blank_glyph_key_; }
  // A blank cell that looks the same in any look whose BlankKey is `blank_key`.
  bool BlankIn(const Cell& cell, std::uint32_t blank_key) const {
    return IsBlank(cell.character) && blank_keys_[cell.attr] == blank_key;
  }
  // The look a cell is written in: the current one for a blank that looks the same in it.
  const Look& WritingLook(const Cell& cell, const Look* current) const {
    if (current != nullptr && BlankIn(cell, BlankKey(*current))) return *current;
    return looks_[cell.attr];
  }

 private:
  Look LookOf(const TerminalCapabilities& caps, std::uint8_t attr) const;
  std::int16_t ColourNumber(int pc_colour) const;

  StringEffects effects_;
  Palette palette_ = Palette::kMonochrome;
  bool pc_colours_ = false;
  std::array<Look, 256> looks_{};
  std::array<std::uint32_t, 256> look_keys_{};
  std::array<std::uint32_t, 256> blank_keys_{};
  std::array<std::uint32_t, 256> glyph_keys_{};  // equal for equal glyphs
  std::uint32_t blank_glyph_key_ = ' ';
};

}  // namespace platform
