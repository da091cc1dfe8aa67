// The row diff: brings one row of the terminal to the virtual screen's row, writing only the
// cells that look different, erasing runs of blanks where that is cheaper than writing them, and
// writing over short gaps of unchanged cells where that is cheaper than moving past them.
#pragma once

#include <string>

#include "platform/render/palette.h"
#include "platform/render/shown_terminal.h"
#include "platform/screen/screen.h"

namespace platform {

// Draws the cells of `target` (row `row`, 80 cells) that differ from what the terminal shows, up
// to column `last_column`.
void DrawRowDiff(ShownTerminal& terminal, const Cell* target, int row, int last_column,
                 std::string& out);

// About the bytes that bring a row showing `shown` to `wanted`: each cell that looks different,
// and a move for each run of them.
int RowCost(const CellLooks& looks, const Cell* wanted, const Cell* shown);

// Rows with the very same cells (most rows of most updates).
bool RowsEqual(const Cell* a, const Cell* b);

}  // namespace platform
