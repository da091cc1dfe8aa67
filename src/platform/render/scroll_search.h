// The scroll search: finds the band of rows that, scrolled by one row within a scroll region,
// saves the most bytes of an update. A shift up moves rows top+1..bottom to top..bottom-1 and
// brings in a blank bottom row; a shift down the other way. Pure: it only compares rows.
#pragma once

#include <optional>

#include "platform/render/palette.h"
#include "platform/screen/screen.h"

namespace platform {

struct RowShift {
  int top = 0;  // the scroll region, rows top..bottom
  int bottom = 0;
  bool up = true;  // ind at the bottom of the region; false: ri at its top
  int saving = 0;  // about the bytes the shift saves, before the bytes of the shift itself
  int Edge() const { return up ? bottom : top; }  // the row the scroll brings in blank
};

// The shift of `shown` (what the terminal shows) that brings the most rows to `wanted` (the new
// screen), each 80 x 25 cells; none when no shift makes a row right for less than it saves.
// `up` and `down` tell which directions the terminal can scroll; `blank_scrolls_in` that the row
// a scroll brings in is blank in the normal look (otherwise it is written whole).
std::optional<RowShift> FindRowShift(const CellLooks& looks, const Cell* wanted, const Cell* shown,
                                     bool up, bool down, bool blank_scrolls_in);

}  // namespace platform
