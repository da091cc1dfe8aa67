// One row of the terminal brought to the virtual screen's.
#include "platform/render/row_diff.h"

#include <cstring>

namespace platform {
namespace {

// About the bytes of a cursor move, and the shortest gap between changed cells that needs one.
constexpr int kMoveCost = 5;
constexpr int kRunGap = 4;

static_assert(sizeof(Cell) == 2, "a cell is its two bytes");

// Bytes to write the cells from..to-1 of `cells` and then change to the look of `next`, starting
// in the look `current`.
std::size_t GapCost(const ShownTerminal& terminal, Look current, const Cell* cells, int from,
                    int to, const Cell& next) {
  const CellLooks& looks = terminal.Looks();
  const ChangeWriter& writer = terminal.Writer();
  std::size_t cost = 0;
  bool alternate = false;
  for (int column = from; column < to; ++column) {
    const Cell& cell = cells[column - 1];
    const Look& look = looks.WritingLook(cell, &current);
    if (!(look == current)) {
      cost += writer.LookChange(&current, look, nullptr);
      current = look;
    }
    const Glyph& glyph = terminal.Glyphs()[cell.character];
    if (column == from) {
      cost += terminal.CharsetChange(glyph.alternate);
    } else if (glyph.alternate != alternate) {
      cost += (glyph.alternate ? writer.Caps().smacs : writer.Caps().rmacs).size();
    }
    alternate = glyph.alternate;
    cost += glyph.size;
  }
  return cost + writer.LookChange(&current, looks.WritingLook(next, &current), nullptr);
}

// Blanks that an erase leaves as they should look: to the end of the row with el, or a run with
// ech, where that is cheaper than writing them. An erase fills with the current background where
// the terminal does that (bce), with the default one otherwise. Returns the column after the
// erased cells, or 0 when nothing was erased.
int Erase(ShownTerminal& terminal, const Cell* target, int row, int column, std::string& out) {
  const CellLooks& looks = terminal.Looks();
  const ChangeWriter& writer = terminal.Writer();
  const TerminalCapabilities& caps = writer.Caps();
  const Cell& first = target[column - 1];
  if (!looks.IsBlank(first.character) || (caps.el.empty() && caps.ech.empty())) return 0;
  const Look look = looks.WritingLook(first, terminal.CurrentLook());
  if (looks.ShowsOnBlanks(look)) return 0;
  if (look.background >= 0 && !caps.erases_in_colour) return 0;
  const std::uint32_t key = looks.BlankKey(look);
  const Cell* shown = terminal.Row(row);
  int end = column;
  int last_changed = column;
  while (end <= kScreenColumns && looks.BlankIn(target[end - 1], key)) {
    if (!looks.Same(shown[end - 1], target[end - 1])) last_changed = end;
    ++end;
  }
  // An erase string that also changes the rendition would erase in a look not known.
  const StringEffects& effects = writer.Effects();
  std::string erase;
  if (end > kScreenColumns && !caps.el.empty() && !effects.el_renders && terminal.AtRightEdge()) {
    erase = caps.el;
  } else if (!caps.ech.empty() && !effects.ech_renders && end - column > 1) {
    writer.EraseCharacters(end - column, &erase);
  } else {
    return 0;
  }
  // Writing the blanks leaves the cursor after the last changed one, erasing where it is.
  int next = end;
  while (next <= kScreenColumns && looks.Same(shown[next - 1], target[next - 1])) ++next;
  const bool more = next <= kScreenColumns;
  const std::size_t written = static_cast<std::size_t>(last_changed - column + 1) +
                              (more ? writer.Move(row, last_changed + 1, row, next, nullptr) : 0);
  const std::size_t erased =
      erase.size() + (more ? writer.Move(row, column, row, next, nullptr) : 0);
  if (erased >= written) return 0;
  terminal.SetLook(look, out);
  out += erase;
  terminal.Erased(row, column, end - 1, target);
  return end;
}

}  // namespace

bool RowsEqual(const Cell* a, const Cell* b) {
  return std::memcmp(a, b, kScreenColumns * sizeof(Cell)) == 0;
}

int RowCost(const CellLooks& looks, const Cell* wanted, const Cell* shown) {
  if (RowsEqual(wanted, shown)) return 0;
  int cost = 0;
  int gap = kRunGap;
  for (int column = 0; column < kScreenColumns; ++column) {
    if (looks.Same(wanted[column], shown[column])) {
      ++gap;
      continue;
    }
    cost += 1 + (gap >= kRunGap ? kMoveCost : 0);
    gap = 0;
  }
  return cost;
}

void DrawRowDiff(ShownTerminal& terminal, const Cell* target, int row, int last_column,
                 std::string& out) {
  if (terminal.Stale(row)) {
    terminal.Unlike(row, target);
    terminal.MarkStale(row, false);
  }
  const Cell* shown = terminal.Row(row);
  if (RowsEqual(target, shown)) return;
  const CellLooks& looks = terminal.Looks();
  const ChangeWriter& writer = terminal.Writer();
  const auto next_change = [&](int from) {
    int column = from;
    while (column <= last_column && looks.Same(shown[column - 1], target[column - 1])) ++column;
    return column;
  };
  int column = next_change(1);
  while (column <= last_column) {
    terminal.MoveTo(row, column, out);
    if (const int after = Erase(terminal, target, row, column, out); after != 0) {
      column = next_change(after);
      continue;
    }
    terminal.WriteCell(row, column, target[column - 1], out);
    const int next = next_change(column + 1);
    if (next > last_column) break;
    // A short gap of unchanged cells is written over when that is cheaper than moving past it.
    if (next > column + 1) {
      const Cell& next_cell = target[next - 1];
      const Look current = *terminal.CurrentLook();  // known: a cell was just written
      const std::size_t gap = GapCost(terminal, current, target, column + 1, next, next_cell);
      if (gap <= writer.ShortestMove() ||
          gap <= writer.Move(terminal.CursorRow(), terminal.CursorColumn(), row, next, nullptr) +
                     writer.LookChange(&current, looks.WritingLook(next_cell, &current), nullptr)) {
        for (int over = column + 1; over < next; ++over) {
          terminal.WriteCell(row, over, target[over - 1], out);
        }
      }
    }
    column = next;
  }
}

}  // namespace platform
