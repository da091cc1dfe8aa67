// Works out the bytes that bring a terminal from what it shows to a new virtual screen: only the
// cells that look different, the cheapest cursor moves and attribute changes, and the terminal's
// scroll region for rows that shift by one. Pure: it keeps its own model of the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/term/screen.h"

namespace platform {

// What the renderer uses of the terminal: terminfo strings (empty where the terminal has none;
// the parameterised ones as terminfo templates), the number of colours and four flags.
struct TerminalCapabilities {
  // Cursor movement: absolute, carriage return, one step, n steps, to a column or row.
  std::string cup, cr, cub1, cuf1, cuu1, cud1, cub, cuf, cuu, cud, hpa, vpa;
  // Clearing, erasing, the scroll region and scrolling it.
  std::string clear, el, ech, csr, ind, ri;
  // Attributes: reset, default colours, colours (ANSI order, or PC order for setf and setb).
  std::string sgr0, op, setaf, setab, setf, setb, bold, blink, rev, smul;
  // Cursor visibility: hidden, normal, very visible.
  std::string civis, cnorm, cvvis;
  // Automatic margins off and on.
  std::string rmam, smam;
  int colours = -1;
  bool auto_margins = false;         // am: writing the last column wraps
  bool late_wrap = false;            // xenl: the wrap waits for the next character
  bool erases_in_colour = false;     // bce: erasing fills with the current background
  bool moves_in_attributes = false;  // msgr: the cursor may move while attributes are on
};

// `text` without terminfo's padding ("$<5>"), a delay for slow lines that must not be written.
std::string WithoutPadding(std::string text);

// How one code page 437 code is written to the terminal.
struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
};
using GlyphTable = std::array<Glyph, 256>;

// Each code's glyph as UTF-8 when `utf8` and `shows` accepts it (every glyph when `shows` is
// null), its ASCII stand-in otherwise; printable ASCII is always itself and code 0 a blank.
GlyphTable MakeGlyphTable(bool utf8, bool (*shows)(char32_t) = nullptr);

class ScreenRenderer {
 public:
  // How attribute bytes become the terminal's colours: 16 foregrounds and 8 backgrounds, 8
  // colours with bright foregrounds drawn bold, or the monochrome adapter's attributes.
  enum class Palette : std::uint8_t { kSixteen, kEight, kMonochrome };

  ScreenRenderer(const TerminalCapabilities& capabilities, const GlyphTable& glyphs);

  Palette Colours() const { return palette_; }
  // The terminal's height, which the scroll region is set back to after each scroll.
  void SetTerminalRows(int rows) { terminal_rows_ = rows; }

  // Appends the bytes that start the session: automatic margins off where they are used to write
  // the bottom right cell without scrolling.
  void Begin(std::string& out) const;
  // Appends the bytes that bring the terminal to `screen`. The first time, and the first time
  // after Invalidate(), the terminal is cleared and drawn whole.
  void Render(const VirtualScreen& screen, std::string& out);
  // The terminal's screen, attributes and cursor are no longer known (something else wrote to it).
  void Invalidate();
  // Appends the bytes that clear the terminal and show `text` at its top left in the normal
  // attributes, with the cursor hidden; the next Render() draws the screen whole.
  void ShowNotice(std::string_view text, std::string& out);
  // Appends the bytes that end the session: normal attributes, the normal cursor at the bottom
  // left, automatic margins back on.
  void End(std::string& out) const;

 private:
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

  Look LookOf(std::uint8_t attr) const;
  std::int16_t ColourNumber(int pc_colour) const;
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
  static std::uint32_t LookKey(const Look& look);
  static std::uint32_t BlankKey(const Look& look);
  int RowCost(const Cell* wanted, const Cell* shown) const;

  // The size of the attribute changes from `from` (nullptr: unknown) to `to`, appended to `out`
  // unless it is null.
  std::size_t LookChange(const Look* from, const Look& to, std::string* out) const;
  std::size_t Additions(const Look& base, const Look& to, std::string* out) const;
  const std::string& ColourCode(bool background, int colour) const;
  void SetLook(const Look& look, std::string& out);
  // The look a cell is written in: the current one for a blank that looks the same in it.
  const Look& WritingLook(const Cell& cell, const Look* current) const;
  // The capabilities with one count, expanded once for each count they are used with: the
  // library's expansion is slow next to everything else a frame needs.
  enum Capability : std::uint8_t { kCuf, kCub, kCud, kCuu, kHpa, kVpa, kEch, kCapabilities };
  struct ShortText {
    std::uint8_t size = 0;  // 0: not expanded yet
    std::array<char, 7> bytes{};
  };
  const ShortText& CountedText(Capability which, int count) const;
  std::size_t CountedSize(Capability which, int count) const;
  void AppendCounted(Capability which, int count, std::string& out) const;
  // One part of a cursor move: a carriage return or not, then a single step repeated or a
  // counted move; kImpossible size when the terminal has neither.
  struct Step {
    std::size_t size = static_cast<std::size_t>(-1);
    bool return_first = false;
    const std::string* single = nullptr;
    Capability counted = kCapabilities;
    int count = 0;
  };
  Step Steps(const std::string& single, Capability counted, int count, bool return_first) const;
  Step VerticalStep(int from_row, int to_row) const;
  Step HorizontalStep(int from_column, int to_column) const;
  void AppendStep(const Step& step, std::string& out) const;
  // The bytes of the cheapest way from (from_row, from_column) to (row, column), and the way
  // itself; 0 is an unknown row or column.
  std::size_t MoveCost(int from_row, int from_column, int row, int column) const;
  void AppendMove(int from_row, int from_column, int row, int column, std::string& out) const;
  void MoveTo(int row, int column, std::string& out);
  void SetCursorShape(CursorShape shape, std::string& out);

  void ClearAll(std::string& out);
  // Scrolls a band of rows by one where that saves more than it costs; false if none does.
  bool ShiftRows(const VirtualScreen& screen, std::string& out);
  void DrawRow(const VirtualScreen& screen, int row, std::string& out);
  void WriteCell(int row, int column, const Cell& cell, std::string& out);
  // Erases from (row, column) when that is cheaper than writing blanks; the column after the
  // erased cells, or 0 when nothing was erased.
  int Erase(const Cell* target, int row, int column, std::string& out);
  std::size_t GapCost(const Cell* cells, int from, int to, const Cell& next) const;

  std::size_t CupSize(int row, int column) const;
  std::string Expand(const std::string& capability, int first, int second = 0) const;

  TerminalCapabilities caps_;
  GlyphTable glyphs_;
  Palette palette_ = Palette::kMonochrome;
  bool pc_colours_ = false;  // setf and setb, which number the colours in PC order
  mutable std::array<std::string, 16> foreground_codes_;  // expanded when first needed
  mutable std::array<std::string, 8> background_codes_;
  bool margins_off_ = false;       // rmam is sent at the start: the last column never wraps
  bool corner_writable_ = true;    // the bottom right cell can be written without a scroll
  std::size_t shortest_move_ = 0;  // the fewest bytes any move to the right takes
  int terminal_rows_ = kScreenRows;
  std::array<Look, 256> looks_{};
  std::array<std::uint32_t, 256> look_keys_{};   // equal for equal looks
  std::array<std::uint32_t, 256> blank_keys_{};  // equal for looks in which blanks look alike
  std::array<std::uint32_t, 256> glyph_keys_{};  // equal for equal glyphs
  std::uint32_t blank_glyph_key_ = ' ';
  std::array<const std::string*, kCapabilities> counted_caps_{};
  mutable std::array<std::array<ShortText, kScreenColumns + 1>, kCapabilities> counted_{};
  mutable std::array<std::uint8_t, kScreenColumns * kScreenRows> cup_sizes_{};  // 0: not known

  // The model of the terminal.
  bool drawn_ = false;  // shown_ holds what the terminal shows
  std::array<Cell, kScreenColumns * kScreenRows> shown_{};
  bool look_known_ = false;
  Look look_;
  std::uint32_t look_key_ = 0;        // LookKey(look_)
  std::uint32_t blank_look_key_ = 0;  // BlankKey(look_)
  int cursor_row_ = 0;                // 1..25, 0 when unknown
  int cursor_column_ = 0;             // 1..80, 0 when unknown
  int cursor_shape_ = -1;             // the CursorShape shown, -1 when unknown
};

}  // namespace platform
