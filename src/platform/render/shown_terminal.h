// The renderer's model of the terminal: the cells it shows, its current look and character set,
// and the cursor's place and shape. Every write goes through it, so the model stays what the
// terminal shows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/render/change_writer.h"
#include "platform/render/glyph_table.h"
#include "platform/render/palette.h"
#include "platform/screen/screen.h"

namespace platform {

class ShownTerminal {
 public:
  // The objects given outlive this one. With `margins_off` the last column never wraps.
  ShownTerminal(const ChangeWriter& writer, const CellLooks& looks, const GlyphTable& glyphs,
                bool margins_off);

  const ChangeWriter& Writer() const { return writer_; }
  const CellLooks& Looks() const { return looks_; }
  const GlyphTable& Glyphs() const { return glyphs_; }

  // Whether the cells are known: false at first and after Forget().
  bool Drawn() const { return drawn_; }
  // The terminal is cleared in the normal look: every cell blank.
  void Cleared();
  // Nothing of what the terminal shows is known any more.
  void Forget();

  Cell* Row(int row) { return cells_.data() + (row - 1) * kScreenColumns; }
  const Cell* Row(int row) const { return cells_.data() + (row - 1) * kScreenColumns; }

  // A stale row shows cells whose look is not known (blanks an erase left in the terminal's own
  // colours): each of its cells is written again.
  void MarkStale(int row, bool stale = true) { stale_[row] = stale; }
  bool Stale(int row) const { return stale_[row]; }
  // Makes the row's cells ones that look like no cell of `target`, so that each is written.
  void Unlike(int row, const Cell* target);

  // The current look, or nullptr when it is not known.
  const Look* CurrentLook() const { return look_known_ ? &look_ : nullptr; }
  // The look and the character set are no longer known (a string that resets the terminal's
  // rendition was written).
  void LookLost() {
    look_known_ = false;
    charset_ = Charset::kUnknown;
  }
  // The cell's current look serves for it: it is the cell's look, or the cell is a blank that
  // looks the same in it.
  bool CurrentLookServes(const Cell& cell) const {
    return look_known_ &&
           (looks_.KeyOf(cell.attr) == look_key_ || looks_.BlankIn(cell, blank_look_key_));
  }
  void SetLook(const Look& look, std::string& out);

  int CursorRow() const { return cursor_row_; }        // 1..25, 0 when unknown
  int CursorColumn() const { return cursor_column_; }  // 1..80, 0 when unknown
  // Moves the cursor, leaving attributes first where the terminal cannot move in them.
  void MoveTo(int row, int column, std::string& out);
  // The cursor's place is no longer known (a scroll region was set), or known to be (row, column).
  void CursorLost() { cursor_row_ = cursor_column_ = 0; }
  void CursorAt(int row, int column) {
    cursor_row_ = row;
    cursor_column_ = column;
  }
  // Writes `cell` at the cursor, which stands at (row, column).
  void WriteCell(int row, int column, const Cell& cell, std::string& out);
  // Some glyph is written in the alternate character set.
  bool UsesAlternate() const { return uses_alternate_; }
  // Switches to the usual character set, for text written without WriteCell.
  void UseUsualCharset(std::string& out) { UseCharset(false, out); }
  // The bytes that switch the character set for a glyph of the alternate set or not: 0 when the
  // terminal is already in it.
  std::size_t CharsetChange(bool alternate) const;
  // The cells after an erase that leaves them as `target` shows them.
  void Erased(int row, int from, int to, const Cell* target);

  // Whether the screen's right edge is the window's: only then does an erase to the end of the
  // line stay within the screen.
  void SetAtRightEdge(bool at_edge) { at_right_edge_ = at_edge; }
  bool AtRightEdge() const { return at_right_edge_; }

  bool CursorShapeIs(CursorShape shape) const { return cursor_shape_ == static_cast<int>(shape); }
  void SetCursorShape(CursorShape shape, std::string& out);

 private:
  enum class Charset : std::uint8_t { kUsual, kAlternate, kUnknown };
  void UseCharset(bool alternate, std::string& out);
  // After `written`: the character set its last switch chose, if it has one.
  void NoteCharsetSwitches(std::string_view written);

  const ChangeWriter& writer_;
  const CellLooks& looks_;
  const GlyphTable& glyphs_;
  bool margins_off_;
  bool uses_alternate_;  // some glyph is written in the alternate character set
  bool drawn_ = false;   // cells_ holds what the terminal shows
  bool at_right_edge_ = true;
  std::array<Cell, kScreenColumns * kScreenRows> cells_{};
  std::array<bool, kScreenRows + 2> stale_{};  // by row, 1..25
  bool look_known_ = false;
  Look look_;
  std::uint32_t look_key_ = 0;        // LookKey(look_)
  std::uint32_t blank_look_key_ = 0;  // CellLooks::BlankKey(look_)
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  int cursor_shape_ = -1;  // the CursorShape shown, -1 when unknown
  Charset charset_ = Charset::kUnknown;
};

}  // namespace platform
