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
// waits at the margin, and the next move is absolute. Otherwise that cell is left out.
ScreenRenderer::ScreenRenderer(const TerminalCapabilities& capabilities, const GlyphTable& glyphs)
    : caps_(UsableCapabilities(capabilities)),
      glyphs_(glyphs),
      looks_(caps_, glyphs_),
      writer_(caps_, looks_.PcColours()),
      margins_off_(MarginsOff(caps_)),
      corner_writable_(!caps_.auto_margins || margins_off_ || caps_.late_wrap),
      shown_(writer_, looks_, glyphs_, margins_off_) {}

void ScreenRenderer::Begin(std::string& out) const {
  if (margins_off_) out += caps_.rmam;
}

void ScreenRenderer::End(std::string& out) const {
  const Look* look = shown_.CurrentLook();
  if (look == nullptr || !(*look == Look{})) out += caps_.sgr0;
  out += ExpandCapability(caps_.cup, terminal_rows_ - 1, 0);
  if (!shown_.CursorShapeIs(CursorShape::kUnderline)) out += caps_.cnorm;
  if (margins_off_) out += caps_.smam;
}

void ScreenRenderer::Invalidate() {
  shown_.Forget();
}

void ScreenRenderer::ShowNotice(std::string_view text, std::string& out) {
  Invalidate();
  shown_.SetLook(Look{}, out);
  out += !caps_.clear.empty() ? caps_.clear : ExpandCapability(caps_.cup, 0, 0);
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
  if (screen.cursor_shape != CursorShape::kHidden) {
    shown_.MoveTo(std::clamp(screen.cursor_row, 1, kScreenRows),
                  std::clamp(screen.cursor_column, 1, kScreenColumns), out);
    shown_.SetCursorShape(screen.cursor_shape, out);
  }
}

void ScreenRenderer::ClearAll(std::string& out) {
  shown_.LookLost();
  shown_.SetLook(Look{}, out);
  shown_.Cleared();
  if (!caps_.clear.empty()) {
    out += caps_.clear;
    shown_.CursorAt(1, 1);
    return;
  }
  const Cell blank{};
  for (int row = 1; row <= kScreenRows; ++row) {
    shown_.MoveTo(row, 1, out);
    if (!caps_.el.empty()) {
      out += caps_.el;
      continue;
    }
    for (int column = 1; column <= LastColumn(row); ++column) {
      shown_.WriteCell(row, column, blank, out);
    }
  }
}

bool ScreenRenderer::ShiftRows(const VirtualScreen& screen, std::string& out) {
  if (caps_.csr.empty()) return false;
  const std::optional<RowShift> shift = FindRowShift(looks_, screen.cells.data(), shown_.Row(1),
                                                     !caps_.ind.empty(), !caps_.ri.empty());
  if (!shift) return false;
  const std::string region = ExpandCapability(caps_.csr, shift->top - 1, shift->bottom - 1);
  const std::string full = ExpandCapability(caps_.csr, 0, terminal_rows_ - 1);
  const int edge = shift->Edge();
  const std::size_t cost = region.size() + full.size() +
                           ExpandCapability(caps_.cup, edge - 1, 0).size() +
                           (shift->up ? caps_.ind : caps_.ri).size() +
                           writer_.LookChange(shown_.CurrentLook(), Look{}, nullptr);
  if (static_cast<std::size_t>(shift->saving) <= cost) return false;

  // The line scrolled in is blank in the normal colours.
  shown_.SetLook(Look{}, out);
  out += region;
  shown_.CursorLost();  // where the region leaves the cursor is not defined
  shown_.MoveTo(edge, 1, out);
  const auto row_cells = [this](int row) { return shown_.Row(row); };
  if (shift->up) {
    out += caps_.ind;
    std::copy(row_cells(shift->top + 1), row_cells(shift->bottom + 1), row_cells(shift->top));
  } else {
    out += caps_.ri;
    std::copy_backward(row_cells(shift->top), row_cells(shift->bottom),
                       row_cells(shift->bottom + 1));
  }
  std::fill(row_cells(edge), row_cells(edge + 1), Cell{});
  out += full;
  shown_.CursorLost();
  return true;
}

}  // namespace platform
