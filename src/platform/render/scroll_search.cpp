// The band of rows whose shift by one saves the most.
#include "platform/render/scroll_search.h"

#include <algorithm>
#include <array>

#include "platform/render/row_diff.h"

namespace platform {
namespace {

// About what a row costs that is erased rather than written: a move and an erase to its end.
constexpr int kBlankRowCost = 10;
// About what a row costs that is written whole: a move and every cell.
constexpr int kWholeRowCost = 5 + kScreenColumns;

}  // namespace

// Rows t..b of the new screen that equal the shown rows t+1..b (an upward shift: ind at the
// bottom of the region t..b) or t-1..b-1 (downward: ri at its top) are moved by the terminal.
// Of the bands that make more rows right, the one that saves the most bytes is taken.
std::optional<RowShift> FindRowShift(const CellLooks& looks, const Cell* wanted, const Cell* shown,
                                     bool up_possible, bool down_possible, bool blank_scrolls_in) {
  if (!up_possible && !down_possible) return std::nullopt;
  const auto new_row = [wanted](int row) { return wanted + (row - 1) * kScreenColumns; };
  const auto shown_row = [shown](int row) { return shown + (row - 1) * kScreenColumns; };
  // What each row costs to write: from what it shows, from blank, or from the row below or above.
  // A shift moves a band of at least three rows: it can only pay when that many change, and when
  // some changed row is what a neighbouring row shows.
  std::array<bool, kScreenRows + 2> changed{};
  int changed_rows = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    changed[row] = !RowsEqual(new_row(row), shown_row(row));
    if (changed[row]) ++changed_rows;
  }
  if (changed_rows < 3) return std::nullopt;
  bool shifted = false;
  for (int row = 1; row <= kScreenRows && !shifted; ++row) {
    if (!changed[row]) continue;
    shifted = (row < kScreenRows && RowsEqual(new_row(row), shown_row(row + 1))) ||
              (row > 1 && RowsEqual(new_row(row), shown_row(row - 1)));
  }
  if (!shifted) return std::nullopt;
  using Counts = std::array<int, kScreenRows + 2>;
  Counts same{};
  for (int row = 1; row <= kScreenRows; ++row) {
    if (changed[row]) same[row] = RowCost(looks, new_row(row), shown_row(row));
  }
  std::array<Cell, kScreenColumns> blank_cells;
  blank_cells.fill(Cell{});
  Counts blank{}, up{}, down{}, scrolled_in{};
  for (int row = 1; row <= kScreenRows; ++row) {
    blank[row] = RowCost(looks, new_row(row), blank_cells.data());
    scrolled_in[row] = blank_scrolls_in ? blank[row] : kWholeRowCost;
    if (row < kScreenRows) up[row] = RowCost(looks, new_row(row), shown_row(row + 1));
    if (row > 1) down[row] = RowCost(looks, new_row(row), shown_row(row - 1));
  }
  // Cost and right rows over the rows from..to of `counts`, from running sums. A row that is to
  // be blank is cheap to erase wherever the shift leaves it: it neither counts as made right nor
  // costs much.
  struct Tally {
    int cost = 0;
    int right_rows = 0;
  };
  using Sums = std::array<Tally, kScreenRows + 1>;
  const auto running_sums = [&blank](const Counts& counts) {
    Sums sums{};
    for (int row = 1; row <= kScreenRows; ++row) {
      sums[row] = sums[row - 1];
      if (blank[row] == 0) {
        sums[row].cost += std::min(counts[row], kBlankRowCost);
      } else {
        sums[row].cost += counts[row];
        if (counts[row] == 0) ++sums[row].right_rows;
      }
    }
    return sums;
  };
  const Sums same_sums = running_sums(same);
  const Sums up_sums = running_sums(up);
  const Sums down_sums = running_sums(down);
  const Sums scrolled_in_sums = running_sums(scrolled_in);
  const auto tally = [](const Sums& sums, int from, int to) {
    return Tally{sums[to].cost - sums[from - 1].cost,
                 sums[to].right_rows - sums[from - 1].right_rows};
  };
  RowShift best;
  int best_rows = 0;
  const auto consider = [&](Tally before, Tally moved, Tally scrolled_in, int top, int bottom,
                            bool upward) {
    const int rows = moved.right_rows + scrolled_in.right_rows - before.right_rows;
    const int saving = before.cost - moved.cost - scrolled_in.cost;
    if (rows > 0 && (saving > best.saving || (saving == best.saving && rows > best_rows))) {
      best_rows = rows;
      best = {top, bottom, upward, saving};
    }
  };
  for (int top = 1; top <= kScreenRows; ++top) {
    for (int bottom = top + 2; bottom <= kScreenRows; ++bottom) {
      const Tally before = tally(same_sums, top, bottom);
      if (up_possible) {
        consider(before, tally(up_sums, top, bottom - 1), tally(scrolled_in_sums, bottom, bottom),
                 top, bottom, true);
      }
      if (down_possible) {
        consider(before, tally(down_sums, top + 1, bottom), tally(scrolled_in_sums, top, top), top,
                 bottom, false);
      }
    }
  }
  if (best.saving <= 0) return std::nullopt;
  return best;
}

}  // namespace platform
