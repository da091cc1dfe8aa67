// An independent model of a terminal for the renderer's tests: the bytes the renderer writes are
// fed to libvterm, an ECMA-48 terminal emulator of 80 x 25 (or a window of another size, with the
// screen in its middle), and what it then shows is compared with the virtual screen. How each cell
// must look is worked out from the terminal's capabilities alone (its colours, and what each
// attribute string shows on the emulator), not from the renderer. Shared by the renderer's tests
// and its fuzz target.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/render/glyph_table.h"
#include "platform/render/screen_renderer.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/screen/screen.h"

struct VTerm;

namespace testing_support {

// A cell as a terminal shows it. Colours are the terminal's numbers, -1 its default.
struct ShownCell {
  char32_t glyph = U' ';
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

// Cells that look alike: a blank shows only its background, underline and reverse.
bool LookAlike(const ShownCell& a, const ShownCell& b);
std::string Describe(const ShownCell& cell);

class VtermModel {
 public:
  // An emulator of `rows` x `columns`.
  explicit VtermModel(int rows = platform::kScreenRows, int columns = platform::kScreenColumns);
  ~VtermModel();
  VtermModel(const VtermModel&) = delete;
  VtermModel& operator=(const VtermModel&) = delete;

  void Feed(std::string_view bytes);

  // (column, row) counted from 1.
  ShownCell At(int column, int row) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursor_visible_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  struct Callbacks;
  int rows_;
  int columns_;
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  bool cursor_visible_ = true;
};

// How the cells of the virtual screen must look on a terminal with `caps` and `glyphs`.
class ExpectedLooks {
 public:
  ExpectedLooks(const platform::TerminalCapabilities& caps, const platform::GlyphTable& glyphs);

  ShownCell Of(const platform::Cell& cell) const;
  // How the emulator shows a cursor the program hides: hidden (the entry hides it the ECMA-48
  // way), visible (the entry cannot hide it), or not known (the entry's own way).
  enum class HiddenCursor { kHidden, kVisible, kUnknown };
  HiddenCursor Hidden() const { return hidden_cursor_; }
  // The entry shows the cursor again the ECMA-48 way.
  bool CursorShowsKnown() const { return cursor_shows_known_; }
  // The bottom right cell can be drawn without the screen scrolling.
  bool CornerDrawn() const { return corner_drawn_; }

 private:
  enum class Colours { kSixteen, kEight, kNone };
  Colours colours_ = Colours::kNone;
  // What the colour strings show after a reset, by PC colour.
  std::array<ShownCell, 16> foregrounds_{};
  std::array<ShownCell, 8> backgrounds_{};
  // What the reset shows, and what each attribute string shows after it: bold, blink, reverse,
  // underline in that order.
  ShownCell base_;
  struct Attribute {
    bool exists = false;  // the entry has the string, and a reset
    ShownCell shows;      // what the string shows after the reset
    bool resets = false;  // it also switches off what was on before it
    bool sets_foreground = false, sets_background = false;
  };
  std::array<Attribute, 4> attributes_{};
  HiddenCursor hidden_cursor_ = HiddenCursor::kVisible;
  bool cursor_shows_known_ = true;
  bool corner_drawn_ = true;
  // The look of each attribute byte, and the character of each code, worked out from the above.
  ShownCell LookOf(std::uint8_t attr) const;
  static char32_t CharacterOf(const platform::Glyph& glyph);
  std::array<ShownCell, 256> by_attr_{};
  std::array<char32_t, 256> characters_{};
};

// The entry's strings are the ECMA-48 controls libvterm takes them for: each is made of control
// sequences and control characters only, and the ones with parameters put them where ECMA-48
// does (cursor address "\E[5;10H", ...). Only for such an entry can the emulator stand for the
// terminal.
bool SpeaksEcma48(const platform::TerminalCapabilities& caps);

// The differences between what `model` shows and `screen`, whose top left cell stands at
// (left + 1, top + 1) of the window (empty when there is none): cells that do not look alike (the
// window's bottom right one only where it can be drawn), cells around the screen that are not
// blanks in the normal look, the cursor's place and visibility (a cursor the terminal cannot hide
// waits in the screen's bottom right corner).
std::string Differences(const VtermModel& model, const platform::VirtualScreen& screen,
                        const ExpectedLooks& expected, int top = 0, int left = 0);

// Renders `screen`, feeds the bytes to `model` and returns the Differences() at the renderer's
// place of the screen in the window.
std::string RenderAndCompare(platform::ScreenRenderer& renderer, VtermModel& model,
                             const platform::VirtualScreen& screen, const ExpectedLooks& expected);

// Screens for the comparisons: random cells, and one random change of the kinds the program
// makes (cells, spans in one attribute, blank areas, rows shifted by one within a band, the
// cursor's place and shape).
platform::VirtualScreen RandomScreen(std::mt19937& random);
void ChangeAtRandom(platform::VirtualScreen& screen, std::mt19937& random);

}  // namespace testing_support
