// The model of the terminal, kept in step with every write.
#include "platform/render/shown_terminal.h"

#include <algorithm>

namespace platform {

ShownTerminal::ShownTerminal(const ChangeWriter& writer, const CellLooks& looks,
                             const GlyphTable& glyphs, bool margins_off)
    : writer_(writer),
      looks_(looks),
      glyphs_(glyphs),
      margins_off_(margins_off),
      uses_alternate_(std::any_of(glyphs.begin(), glyphs.end(),
                                  [](const Glyph& glyph) { return glyph.alternate; })) {}

void ShownTerminal::Cleared() {
  cells_.fill(Cell{});
  stale_.fill(false);
  drawn_ = true;
}

void ShownTerminal::Unlike(int row, const Cell* target) {
  Cell* cells = Row(row);
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell x{'X', target[column].attr};
    cells[column] = looks_.Same(x, target[column]) ? Cell{'Y', x.attr} : x;
  }
}

void ShownTerminal::Forget() {
  drawn_ = false;
  look_known_ = false;
  charset_ = Charset::kUnknown;
  cursor_row_ = 0;
  cursor_column_ = 0;
  cursor_shape_ = -1;
}

void ShownTerminal::SetLook(const Look& look, std::string& out) {
  const std::size_t start = out.size();
  writer_.LookChange(CurrentLook(), look, &out);
  NoteCharsetSwitches(std::string_view(out).substr(start));
  look_ = look;
  look_key_ = LookKey(look);
  blank_look_key_ = looks_.BlankKey(look);
  look_known_ = true;
}

void ShownTerminal::MoveTo(int row, int column, std::string& out) {
  if (row == cursor_row_ && column == cursor_column_) return;
  if (!writer_.Caps().moves_in_attributes && look_known_ && look_.Attributes()) {
    Look plain = look_;
    plain.bold = plain.blink = plain.reverse = plain.underline = false;
    SetLook(plain, out);
  }
  writer_.Move(cursor_row_, cursor_column_, row, column, &out);
  cursor_row_ = row;
  cursor_column_ = column;
}

void ShownTerminal::WriteCell(int row, int column, const Cell& cell, std::string& out) {
  if (!CurrentLookServes(cell)) SetLook(looks_.Of(cell.attr), out);
  const Glyph& glyph = glyphs_[cell.character];
  UseCharset(glyph.alternate, out);
  out.append(glyph.bytes.data(), glyph.size);
  Row(row)[column - 1] = cell;
  if (column < kScreenColumns) {
    cursor_column_ = column + 1;
    return;
  }
  // At the margin the cursor stays or waits to wrap, depending on the terminal: not relied on.
  cursor_column_ = 0;
  if (writer_.Caps().auto_margins && !margins_off_) cursor_row_ = 0;
}

std::size_t ShownTerminal::CharsetChange(bool alternate) const {
  const Charset wanted = alternate ? Charset::kAlternate : Charset::kUsual;
  if (charset_ == wanted || !uses_alternate_) return 0;
  return (alternate ? writer_.Caps().smacs : writer_.Caps().rmacs).size();
}

void ShownTerminal::UseCharset(bool alternate, std::string& out) {
  // A terminal whose glyphs never use the alternate set is never switched.
  const Charset wanted = alternate ? Charset::kAlternate : Charset::kUsual;
  if (!uses_alternate_ || charset_ == wanted) return;
  out += alternate ? writer_.Caps().smacs : writer_.Caps().rmacs;
  charset_ = wanted;
}

// A reset of the rendition that also ends the alternate set ("\E(B\E[m", "\E[m^O") leaves the
// usual one; a full reset does too.
void ShownTerminal::NoteCharsetSwitches(std::string_view written) {
  if (written.empty() || !uses_alternate_) return;
  const TerminalCapabilities& caps = writer_.Caps();
  const std::size_t off = written.rfind(caps.rmacs);
  const std::size_t on = written.rfind(caps.smacs);
  const std::size_t reset = written.rfind(
      "\x1b"
      "c");
  std::size_t last = std::string_view::npos;
  for (const std::size_t at : {off, on, reset}) {
    if (at != std::string_view::npos && (last == std::string_view::npos || at > last)) last = at;
  }
  if (last == std::string_view::npos) return;
  charset_ = last == on ? Charset::kAlternate : Charset::kUsual;
}

void ShownTerminal::Erased(int row, int from, int to, const Cell* target) {
  std::copy(target + (from - 1), target + to, Row(row) + (from - 1));
}

void ShownTerminal::SetCursorShape(CursorShape shape, std::string& out) {
  const int level = static_cast<int>(shape);
  if (level == cursor_shape_) return;
  const TerminalCapabilities& caps = writer_.Caps();
  switch (shape) {
    case CursorShape::kHidden:
      out += caps.civis;
      break;
    case CursorShape::kUnderline:
      out += caps.cnorm;
      break;
    case CursorShape::kBlock:
      // The block starts from the normal cursor: some terminals' "very visible" sequence does not
      // show a hidden cursor, and a terminal without one keeps the normal cursor.
      if (cursor_shape_ != static_cast<int>(CursorShape::kUnderline)) out += caps.cnorm;
      out += caps.cvvis;
      break;
  }
  cursor_shape_ = level;
}

}  // namespace platform
