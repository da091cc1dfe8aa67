// The one virtual screen of 80 x 25 cells, each a code page 437 character and a colour attribute,
// with the cursor's position and shape. Console output, the kit's direct writes, windows and screen
// slots all work on it; the terminal only ever presents it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

enum class CursorShape : std::uint8_t { kHidden, kUnderline, kBlock };

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct VirtualScreen {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursor_column = 1;  // 1..80
  int cursor_row = 1;     // 1..25
  CursorShape cursor_shape = CursorShape::kUnderline;

  // The cell at (column, row), both counted from 1; the caller keeps them on the screen.
  Cell& At(int column, int row) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int column, int row) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
  static bool OnScreen(int column, int row) {
    return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
  }

  // Row `row` as UTF-8 glyphs, trailing blanks kept; for tests and diagnostics.
  std::string RowText(int row) const;
  // Columns `from` to `to` of `row` as UTF-8 glyphs.
  std::string RowText(int row, int from, int to) const;
  // Every row joined with line breaks, trailing blanks of each row removed.
  std::string ToString() const;
};

// The program's screen.
VirtualScreen& Screen();

}  // namespace platform
