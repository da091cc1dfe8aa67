// The virtual screen as terminal output, diffed against a model of what the terminal shows.
#include "platform/render/screen_renderer.h"

#include <algorithm>

#include "platform/render/row_diff.h"
#include "platform/render/scroll_search.h"

namespace platform {
namespace {

// With automatic margins, writing the last column wraps unless they can be switched off.
bool MarginsOff(const TerminalCapabilities& caps) {
  return caps.auto_margins && !caps.rmam.empty() && !caps.smam.empty();
}

}  // namespace

// The bottom right cell: with automatic margins off nothing wraps; with the late wrap the cursor
// waits at the margin, and the next move is absolute. Otherwise it is written at the column
// before and moved there by inserting a character before it, where the terminal can insert.
ScreenRenderer::ScreenRenderer(const TerminalCapabilities& capabilities, const GlyphTable& glyphs)
    : caps_(UsableCapabilities(capabilities)),
      glyphs_(glyphs),
      looks_(caps_, glyphs_),
      writer_(caps_, looks_.PcColours()),
      margins_off_(MarginsOff(caps_)),
      corner_safe_(!caps_.auto_margins || margins_off_ || caps_.late_wrap),
      corner_writable_(corner_safe_),
      corner_insertable_(!caps_.ich1.empty() || !caps_.ich.empty() ||
                         (!caps_.smir.empty() && !caps_.rmir.empty())),
      erase_is_normal_(looks_.Normal().background < 0 || caps_.erases_in_colour),
      shown_(writer_, looks_, glyphs_, margins_off_) {}

// The screen's bottom right cell is the window's only in a window of the screen's size.
void ScreenRenderer::SetTerminalSize(int rows, int columns) {
  terminal_rows_ = rows;
  terminal_columns_ = columns;
  top_ = std::max(0, (rows - kScreenRows) / 2);
  left_ = std::max(0, (columns - kScreenColumns) / 2);
  writer_.SetOrigin(top_, left_);
  shown_.SetAtRightEdge(left_ + kScreenColumns >= columns);
  corner_writable_ = corner_safe_ || top_ + kScreenRows < rows || left_ + kScreenColumns < columns;
  Invalidate();
}

void ScreenRenderer::Begin(std::string& out) const {
  if (margins_off_) out += caps_.rmam;
  if (shown_.UsesAlternate()) out += caps_.enacs;
}

// The reset gives the terminal its own colours back, or op where the reset keeps the colours; the
// usual character set comes back too.
void ScreenRenderer::End(std::string& out) {
  shown_.UseUsualCharset(out);
  const Look* look = shown_.CurrentLook();
  if (look == nullptr || !(*look == Look{})) {
    out += caps_.sgr0;
    if (looks_.Colours() != Palette::kMonochrome && !writer_.Effects().sgr0_resets_colours) {
      out += caps_.op;
    }
  }
  out += writer_.WindowAddress(terminal_rows_, 1);
  if (!shown_.CursorShapeIs(CursorShape::kUnderline)) out += caps_.cnorm;
  if (margins_off_) out += caps_.smam;
}

void ScreenRenderer::Invalidate() {
  shown_.Forget();
}

// Cleared as for a first frame, then the text in the normal look, which a clear that resets the
// rendition has lost.
void ScreenRenderer::ShowNotice(std::span<const std::string> lines, std::string& out) {
  Invalidate();
  ClearAll(out);
  shown_.SetLook(looks_.Normal(), out);
  shown_.UseUsualCharset(out);
  int row = 1;
  for (const std::string& line : lines) {
    out += writer_.WindowAddress(row++, 1);
    out += line;
  }
  out += caps_.civis;
  Invalidate();
}

void ScreenRenderer::Render(const VirtualScreen& screen, std::string& out) {
  const bool cleared = !shown_.Drawn();
  if (cleared) ClearAll(out);
  // A cursor that goes is hidden before the drawing, one that shows is shown after it.
  if (screen.cursor_shape == CursorShape::kHidden) shown_.SetCursorShape(CursorShape::kHidden, out);
  if (!cleared) {
    while (ShiftRows(screen, out)) {
    }
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    DrawRowDiff(shown_, &screen.cells[(row - 1) * kScreenColumns], row, LastColumn(row), out);
  }
  if (!corner_writable_ && corner_insertable_) DrawCorner(screen, out);
  if (screen.cursor_shape != CursorShape::kHidden) {
    shown_.MoveTo(std::clamp(screen.cursor_row, 1, kScreenRows),
                  std::clamp(screen.cursor_column, 1, kScreenColumns), out);
    shown_.SetCursorShape(screen.cursor_shape, out);
  } else if (caps_.civis.empty()) {
    // A cursor the terminal cannot hide waits in one place, not where the last write ended.
    shown_.MoveTo(kScreenRows, kScreenColumns, out);
  }
}

// The corner's cell is written in the column before it, and the cell of that column inserted in
// front of it, which pushes it into the corner without the cursor ever reaching the margin.
void ScreenRenderer::DrawCorner(const VirtualScreen& screen, std::string& out) {
  const Cell& corner = screen.At(kScreenColumns, kScreenRows);
  const Cell& before = screen.At(kScreenColumns - 1, kScreenRows);
  Cell* shown = shown_.Row(kScreenRows);
  if (looks_.Same(shown[kScreenColumns - 1], corner)) return;
  shown_.MoveTo(kScreenRows, kScreenColumns - 1, out);
  shown_.WriteCell(kScreenRows, kScreenColumns - 1, corner, out);
  shown_.MoveTo(kScreenRows, kScreenColumns - 1, out);
  const bool insert_mode = caps_.ich1.empty() && caps_.ich.empty();
  if (insert_mode) {
    out += caps_.smir;
  } else {
    out += !caps_.ich1.empty() ? caps_.ich1 : ExpandCapability(caps_, caps_.ich, 1);
  }
  shown_.WriteCell(kScreenRows, kScreenColumns - 1, before, out);
  if (insert_mode) out += caps_.rmir;
  shown[kScreenColumns - 1] = corner;
}

// The window cleared in the normal look. Where an erase leaves the terminal's own colours
// instead, the screen's rows are written whole at the next drawing and the margins now.
void ScreenRenderer::ClearAll(std::string& out) {
  const StringEffects& effects = writer_.Effects();
  shown_.LookLost();
  shown_.SetLook(looks_.Normal(), out);
  shown_.Cleared();
  if (!caps_.clear.empty()) {
    out += caps_.clear;
    // The clear homes the cursor to the window's top left, which is the screen's only without
    // margins.
    if (top_ == 0 && left_ == 0) {
      shown_.CursorAt(1, 1);
    } else {
      shown_.CursorLost();
    }
    if (effects.clear_renders) shown_.LookLost();
    if (!erase_is_normal_ || effects.clear_renders) {
      for (int row = 1; row <= kScreenRows; ++row) shown_.MarkStale(row);
      BlankMargins(out);
    }
    return;
  }
  // Row by row: erased to its end, or written with blanks.
  const bool erase = !caps_.el.empty() && erase_is_normal_ && !effects.el_renders;
  for (int row = 1; row <= terminal_rows_; ++row) {
    if (erase) {
      out += writer_.WindowAddress(row, 1);
      out += caps_.el;
    } else {
      WriteBlanks(row, 1, terminal_columns_, out);
    }
  }
  shown_.CursorLost();
  // A screen row whose last cell could not be written shows that cell in a look not known.
  if (!erase && !corner_writable_) shown_.MarkStale(kScreenRows);
}

void ScreenRenderer::BlankMargins(std::string& out) {
  if (!Margins()) return;
  for (int row = 1; row <= terminal_rows_; ++row) {
    const int screen_row = row - top_;
    if (screen_row < 1 || screen_row > kScreenRows) {
      WriteBlanks(row, 1, terminal_columns_, out);
      continue;
    }
    if (left_ > 0) WriteBlanks(row, 1, left_, out);
    const int right = left_ + kScreenColumns + 1;
    if (right <= terminal_columns_) WriteBlanks(row, right, terminal_columns_ - right + 1, out);
  }
  shown_.CursorLost();
}

// The window's bottom right cell, where writing it would scroll, is pushed there by a blank
// inserted before it, as DrawCorner() does, where the terminal can insert; left alone otherwise.
void ScreenRenderer::WriteBlanks(int row, int column, int count, std::string& out) {
  const bool corner = row == terminal_rows_ && column + count - 1 == terminal_columns_;
  if (corner && !corner_safe_) --count;
  if (count <= 0) return;
  shown_.SetLook(looks_.Normal(), out);
  shown_.UseUsualCharset(out);
  out += writer_.WindowAddress(row, column);
  out.append(static_cast<std::size_t>(count), ' ');
  if (!corner || corner_safe_ || !corner_insertable_ || terminal_columns_ < 2) return;
  out += writer_.WindowAddress(row, terminal_columns_ - 1);
  const bool insert_mode = caps_.ich1.empty() && caps_.ich.empty();
  if (insert_mode) {
    out += caps_.smir + " " + caps_.rmir;
  } else {
    out += (!caps_.ich1.empty() ? caps_.ich1 : ExpandCapability(caps_, caps_.ich, 1)) + " ";
  }
}

bool ScreenRenderer::ShiftRows(const VirtualScreen& screen, std::string& out) {
  if (caps_.csr.empty()) return false;
  // A scroll string that changes the rendition leaves the row it brings in in a look not known.
  const StringEffects& effects = writer_.Effects();
  const bool scroll_renders = effects.csr_renders || effects.ind_renders || effects.ri_renders;
  // A scroll moves the window's whole rows: with margins beside the screen, the row it brings in
  // must come blank in the normal look, margins and all.
  const bool blank_scrolls_in = erase_is_normal_ && !scroll_renders;
  if (terminal_columns_ > kScreenColumns && !blank_scrolls_in) return false;
  const std::optional<RowShift> shift =
      FindRowShift(looks_, screen.cells.data(), shown_.Row(1), !caps_.ind.empty(),
                   !caps_.ri.empty(), blank_scrolls_in);
  if (!shift) return false;
  const std::string region =
      ExpandCapability(caps_, caps_.csr, top_ + shift->top - 1, top_ + shift->bottom - 1);
  const std::string full = ExpandCapability(caps_, caps_.csr, 0, terminal_rows_ - 1);
  const int edge = shift->Edge();
  const std::size_t cost = region.size() + full.size() + writer_.CupSize(edge, 1) +
                           (shift->up ? caps_.ind : caps_.ri).size() +
                           writer_.LookChange(shown_.CurrentLook(), looks_.Normal(), nullptr);
  if (static_cast<std::size_t>(shift->saving) <= cost) return false;

  // The line scrolled in is blank in the normal look, or stale where the terminal erases in its
  // own colours.
  shown_.SetLook(looks_.Normal(), out);
  out += region;
  shown_.CursorLost();  // where the region leaves the cursor is not defined
  shown_.MoveTo(edge, 1, out);
  const auto row_cells = [this](int row) { return shown_.Row(row); };
  if (shift->up) {
    out += caps_.ind;
    std::copy(row_cells(shift->top + 1), row_cells(shift->bottom + 1), row_cells(shift->top));
    for (int row = shift->top; row < shift->bottom; ++row) {
      shown_.MarkStale(row, shown_.Stale(row + 1));
    }
  } else {
    out += caps_.ri;
    std::copy_backward(row_cells(shift->top), row_cells(shift->bottom),
                       row_cells(shift->bottom + 1));
    for (int row = shift->bottom; row > shift->top; --row) {
      shown_.MarkStale(row, shown_.Stale(row - 1));
    }
  }
  std::fill(row_cells(edge), row_cells(edge + 1), Cell{});
  shown_.MarkStale(edge, !erase_is_normal_ || scroll_renders);
  out += full;
  shown_.CursorLost();
  if (scroll_renders) shown_.LookLost();
  return true;
}

}  // namespace platform
