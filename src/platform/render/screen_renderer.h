// Works out the bytes that bring a terminal from what it shows to a new virtual screen: only the
// cells that look different (the row diff), the cheapest cursor moves and attribute changes, and
// the terminal's scroll region for rows that shift by one (the scroll search). In a window larger
// than the screen, the screen stands in its middle; the margins around it are cleared in the
// normal look with the window and never written otherwise. Pure: it keeps its own model of the
// terminal.
#pragma once

#include <span>
#include <string>

#include "platform/render/change_writer.h"
#include "platform/render/glyph_table.h"
#include "platform/render/palette.h"
#include "platform/render/shown_terminal.h"
#include "platform/render/terminal_capabilities.h"
#include "platform/screen/screen.h"

namespace platform {

class ScreenRenderer {
 public:
  ScreenRenderer(const TerminalCapabilities& capabilities, const GlyphTable& glyphs);
  ScreenRenderer(const ScreenRenderer&) = delete;
  ScreenRenderer& operator=(const ScreenRenderer&) = delete;

  Palette Colours() const { return looks_.Colours(); }
  // The window's size (80 x 25 until set). The screen stands at (LeftMargin() + 1, TopMargin() +
  // 1): the margins are the window less the screen, halved and rounded down. The next Render()
  // draws the window whole.
  void SetTerminalSize(int rows, int columns);
  int TopMargin() const { return top_; }
  int LeftMargin() const { return left_; }

  // Appends the bytes that start the session: automatic margins off where they are used to write
  // the bottom right cell without scrolling, the alternate character set enabled where it is used.
  void Begin(std::string& out) const;
  // Appends the bytes that bring the terminal to `screen`. The first time, and the first time
  // after Invalidate(), the terminal is cleared and drawn whole.
  void Render(const VirtualScreen& screen, std::string& out);
  // The terminal's screen, attributes and cursor are no longer known (something else wrote to it).
  void Invalidate();
  // Appends the bytes that clear the terminal and show `lines` from its top left in the normal
  // attributes, with the cursor hidden; the next Render() draws the screen whole. Each line must
  // fit in the window.
  void ShowNotice(std::span<const std::string> lines, std::string& out);
  // Appends the bytes that end the session: normal attributes and character set, the normal
  // cursor at the bottom left, automatic margins back on.
  void End(std::string& out);

 private:
  void ClearAll(std::string& out);
  // Writes blanks in the normal look over the window's cells around the screen, where a clear
  // leaves them in the terminal's own colours.
  void BlankMargins(std::string& out);
  // Writes `count` blanks in the normal look from the window's (row, column); the window's bottom
  // right cell is never written where that would scroll.
  void WriteBlanks(int row, int column, int count, std::string& out);
  // Scrolls a band of rows by one where that saves more than it costs; false if none does.
  bool ShiftRows(const VirtualScreen& screen, std::string& out);
  // Writes the bottom right cell where it differs, on a terminal whose margin would scroll.
  void DrawCorner(const VirtualScreen& screen, std::string& out);
  // The last column of `row` that can be written without scrolling the screen.
  int LastColumn(int row) const {
    return row == kScreenRows && !corner_writable_ ? kScreenColumns - 1 : kScreenColumns;
  }
  bool Margins() const {
    return terminal_rows_ > kScreenRows || terminal_columns_ > kScreenColumns;
  }

  TerminalCapabilities caps_;
  GlyphTable glyphs_;
  CellLooks looks_;
  ChangeWriter writer_;
  bool margins_off_ = false;     // rmam is sent at the start: the last column never wraps
  bool corner_safe_ = true;      // the window's bottom right cell can be written without a scroll
  bool corner_writable_ = true;  // so can the screen's
  bool corner_insertable_ = false;  // or through inserting the cell before it
  bool erase_is_normal_ = true;     // erasing leaves blanks in the normal look
  ShownTerminal shown_;
  int terminal_rows_ = kScreenRows;
  int terminal_columns_ = kScreenColumns;
  int top_ = 0;   // the window's rows above the screen
  int left_ = 0;  // and columns left of it
};

}  // namespace platform
