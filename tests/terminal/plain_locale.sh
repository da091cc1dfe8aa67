#!/usr/bin/env bash
# In a real terminal with a locale without UTF-8 (LANG=C, as over many ssh sessions): the frames,
# the listing's pointers and the scroll marks are drawn through the terminal's alternate character
# set, not as "+ = |" stand-ins; the text between them is text, and the shell gets the usual
# character set back.
EXTRA_ENV="LANG=C"
source "$(dirname "$0")/lib/tmux.bash"

CELLS="$(dirname "$0")/lib/pane_cells.py"
# The pane with each cell of the alternate set shown as the line graphic it is, written whole to
# graphics.txt before anything reads it.
graphics() {
  tmux -L "$SOCKET" capture-pane -t '=t:' -p -e -N >"$WORK/pane.txt"
  python3 "$CELLS" graphics "$WORK/pane.txt" 80 25 >"$WORK/graphics.txt"
}
graphics_row() {
  graphics
  sed -n "${1}p" "$WORK/graphics.txt"
}
graphics_row_has() {
  local row
  row=$(graphics_row "$1")
  [[ $row == *"$2"* ]]
}
expect_row() {
  [ "$(graphics_row "$1")" = "$2" ] || fail "row $1 is '$(graphics_row "$1")', expected '$2'"
}

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
start_demo_at_main_menu
# The main menu's double frame (drawn with single lines), its title and first item.
expect_row 1 "┌───────────────────────────┐  ┌──────────────────────────────────────────────┐"
expect_row 2 "│   LANTERN LANE CATALOG    │  │            LANTERN LANE SOFTWARE             │"
expect_row 4 "│ Index of programs         │  │ ──────────────────────────────────────────── │"
expect_row 16 "│ ↓↑ PgUp PgDn → highlites  │  │                                              │"
expect_row 18 "└───────────────────────────┘  │ to check your choices, then Print Order Form │"

keys Enter
wait_for "Anytime you see a listing"
settle
# The highlighted line between its pointers, the scroll mark on the frame.
graphics_row_has 2 "│→  #1301  ABC MEADOW" || fail "the left pointer: '$(graphics_row 2)'"
graphics_row_has 2 "←│" || fail "the right pointer: '$(graphics_row 2)'"
[ "$(graphics_row 19 | tail -c 4)" = "↓" ] || fail "the scroll mark: '$(graphics_row 19)'"
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
# The usual set is back: what the shell writes now is text.
type_line "echo lqqk-after"
wait_for "lqqk-after"
graphics
grep -qxF "lqqk-after" "$WORK/graphics.txt" || fail "the shell was left in the line graphics"
echo "PASS: line graphics through the alternate character set with LANG=C"
