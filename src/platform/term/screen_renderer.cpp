// The virtual screen as terminal output, diffed against a model of what the terminal shows.
#include "platform/term/screen_renderer.h"

#include <algorithm>

#include "platform/term/row_diff.h"
#include "platform/term/scroll_search.h"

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
      corner_writable_(!caps_.auto_margins || margins_off_ || caps_.late_wrap),
      corner_insertable_(!caps_.ich1.empty() || !caps_.ich.empty() ||
                         (!caps_.smir.empty() && !caps_.rmir.empty())),
      erase_is_normal_(looks_.Normal().background < 0 || caps_.erases_in_colour),
      shown_(writer_, looks_, glyphs_, margins_off_) {}

void ScreenRenderer::Begin(std::string& out) const {
  if (margins_off_) out += caps_.rmam;
}

// The reset gives the terminal its own colours back, or op where the reset keeps the colours.
void ScreenRenderer::End(std::string& out) const {
  const Look* look = shown_.CurrentLook();
  if (look == nullptr || !(*look == Look{})) {
    out += caps_.sgr0;
    if (looks_.Colours() != Palette::kMonochrome && !writer_.Effects().sgr0_resets_colours) {
      out += caps_.op;
    }
  }
  out += ExpandCapability(caps_.cup, terminal_rows_ - 1, 0);
  if (!shown_.CursorShapeIs(CursorShape::kUnderline)) out += caps_.cnorm;
  if (margins_off_) out += caps_.smam;
}

void ScreenRenderer::Invalidate() {
  shown_.Forget();
}

// Cleared as for a first frame, then the text in the normal look, which a clear that resets the
// rendition has lost.
void ScreenRenderer::ShowNotice(std::string_view text, std::string& out) {
  Invalidate();
  ClearAll(out);
  shown_.MoveTo(1, 1, out);
  shown_.SetLook(looks_.Normal(), out);
  out += text;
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
    out += !caps_.ich1.empty() ? caps_.ich1 : ExpandCapability(caps_.ich, 1);
  }
  shown_.WriteCell(kScreenRows, kScreenColumns - 1, before, out);
  if (insert_mode) out += caps_.rmir;
  shown[kScreenColumns - 1] = corner;
}

// Cleared in the normal look. Where an erase leaves the terminal's own colours instead, every
// row is written whole.
void ScreenRenderer::ClearAll(std::string& out) {
  const StringEffects& effects = writer_.Effects();
  shown_.LookLost();
  shown_.SetLook(looks_.Normal(), out);
  shown_.Cleared();
  if (!caps_.clear.empty()) {
    out += caps_.clear;
    shown_.CursorAt(1, 1);
    if (effects.clear_renders) shown_.LookLost();
    if (!erase_is_normal_ || effects.clear_renders) {
      for (int row = 1; row <= kScreenRows; ++row) shown_.MarkStale(row);
    }
    return;
  }
  const Cell blank{};
  for (int row = 1; row <= kScreenRows; ++row) {
    shown_.MoveTo(row, 1, out);
    if (!caps_.el.empty() && erase_is_normal_ && !effects.el_renders) {
      out += caps_.el;
      continue;
    }
    for (int column = 1; column <= LastColumn(row); ++column) {
      shown_.WriteCell(row, column, blank, out);
    }
    if (LastColumn(row) < kScreenColumns) shown_.MarkStale(row);
  }
}

bool ScreenRenderer::ShiftRows(const VirtualScreen& screen, std::string& out) {
  if (caps_.csr.empty()) return false;
  // A scroll string that changes the rendition leaves the row it brings in in a look not known.
  const StringEffects& effects = writer_.Effects();
  const bool scroll_renders = effects.csr_renders || effects.ind_renders || effects.ri_renders;
  const std::optional<RowShift> shift =
      FindRowShift(looks_, screen.cells.data(), shown_.Row(1), !caps_.ind.empty(),
                   !caps_.ri.empty(), erase_is_normal_ && !scroll_renders);
  if (!shift) return false;
  const std::string region = ExpandCapability(caps_.csr, shift->top - 1, shift->bottom - 1);
  const std::string full = ExpandCapability(caps_.csr, 0, terminal_rows_ - 1);
  const int edge = shift->Edge();
  const std::size_t cost = region.size() + full.size() +
                           ExpandCapability(caps_.cup, edge - 1, 0).size() +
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
