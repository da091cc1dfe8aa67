// A screen file as the program shows it: its first 24 lines, each cut to 255 characters, written
// one after the other at the cursor from the top left of a blank screen of 25 rows of 80, as the
// console writes text: a character goes into the cursor's cell and moves the cursor on, from the
// last column to the first of the next row; a CR goes back to the first column, an LF down a
// row, a backspace back a column, a bell shows nothing; going down from the last row scrolls the
// screen up by a row.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/format.h"

namespace pack::texts {

struct ScreenLayout {
  static constexpr int kRows = 25;
  static constexpr std::size_t kColumns = catalogue::kScreenLineWidth;

  // A place on the screen: rows counted from 1 before any scrolling, columns from 1.
  struct Place {
    int row = 1;
    int column = 1;
  };
  struct ShownLine {
    Place start;             // where the line's first character goes
    Place end;               // where the cursor stands after the line
    std::size_t length = 0;  // characters written, the line cut to 255
  };
  // The cell's character: the shown line it comes from (counted from 0, -1 for none) and its
  // column in that line (from 1).
  struct Owner {
    int line = -1;
    int column = 0;
  };

  std::vector<ShownLine> lines;  // the lines shown, at most 24
  int scrolled = 0;              // rows the screen scrolled up by
  // The rows as the screen shows them at the end: 80 codes each, blank where nothing was written.
  std::array<std::string, kRows> rows;
  std::array<std::array<Owner, kColumns>, kRows> owners;
};

ScreenLayout LayOutScreen(const std::vector<std::string_view>& lines);

}  // namespace pack::texts
