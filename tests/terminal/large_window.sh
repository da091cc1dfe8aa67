#!/usr/bin/env bash
# In a real terminal larger than the screen: the 80 x 25 screen stands in the middle of the
# window, cell for cell as it shows in a window of its own size, with blanks on black around it and
# nothing written there (the banner's cyan stops at the screen's edge); a resize moves it; a mouse
# click beside the screen is not on it, one on it ends the listing; where the cursor cannot be
# hidden it waits in the screen's bottom right corner.
source "$(dirname "$0")/lib/tmux.bash"

CELLS="$(dirname "$0")/lib/pane_cells.py"
capture() { tmux -L "$SOCKET" capture-pane -t '=t:' -p -e -N >"$WORK/$1"; }
# True when the pane of COLUMNS x ROWS shows the screen captured at 80 x 25 as REFERENCE, moved by
# LEFT columns and TOP rows; the differences are in diff.txt.
centred() {
  local reference=$1 columns=$2 rows=$3 left=$4 top=$5
  capture "now.txt"
  python3 "$CELLS" compare "$WORK/$reference" "$WORK/now.txt" "$columns" "$rows" "$left" "$top" \
    >"$WORK/diff.txt"
}
expect_centred() {
  centred "$@" ||
    fail "at $2 x $3 the screen is not $1 moved to the middle: $(cat "$WORK/diff.txt")"
}
cursor() { tmux -L "$SOCKET" display -p -t '=t:' '#{cursor_x},#{cursor_y}'; }
# A left-button press reported in the SGR form at (column, row) of the window, counted from 1.
click() { tmux -L "$SOCKET" send-keys -t '=t:' -l "$(printf '\033[<0;%d;%dM' "$1" "$2")"; }
CLICK_BESIDE=$(printf '\033[<0;%d;%dM' 5 3)

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell

# The screens at 80 x 25: the opening screen, the main menu, the index.
start_program
wait_for "Press <Enter>"
settle
capture opening.txt
press Enter
wait_for "Index of programs"
settle
capture menu.txt
keys Enter
wait_for "Anytime you see a listing"
settle
capture listing.txt
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu

# The same screens at 120 x 35, in its middle.
type_line "clear"
resize 120 35
wait_until "the pane is 120 x 35" pane_is 120 35
start_program
wait_for "Press <Enter>"
settle
expect_centred opening.txt 120 35 20 5
press Enter
wait_for "Index of programs"
settle
expect_centred menu.txt 120 35 20 5
keys Enter
wait_for "Anytime you see a listing"
settle
expect_centred listing.txt 120 35 20 5

# A click beside the screen is not on it: the listing stays; one on it ends the listing.
pid=$(program_pid)
read_before=$(bytes_read "$pid")
click 5 3
keys_read "$pid" "$read_before" ${#CLICK_BESIDE}
settle
expect_centred listing.txt 120 35 20 5
click 60 12
wait_for "Press <Enter> to Select"
settle
expect_centred menu.txt 120 35 20 5

# A resize moves the screen to the middle of the new window and clears the margins.
resize 200 60
wait_until "the main menu stands in the middle of 200 x 60" centred menu.txt 200 60 60 17
settle
expect_centred menu.txt 200 60 60 17
keys Enter
wait_for "Anytime you see a listing"
settle
expect_centred listing.txt 200 60 60 17
screen_text >"$WORK/listing-200x60.txt"
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
[ "$(ls "$FOLDER")" = "CATALOG.VRX" ] || fail "working files left behind: $(ls "$FOLDER")"

# A terminal that cannot hide the cursor parks it in the screen's bottom right corner.
type_line "clear"
resize 120 35
wait_until "the pane is 120 x 35" pane_is 120 35
type_line "echo shell-before; TERM=ansi $PROGRAM; echo EXIT=\$?"
wait_for "Press <Enter>"
press Enter
wait_for "Index of programs"
settle
[ "$(cursor)" = "99,29" ] || fail "the parked cursor is at $(cursor), not at the screen's corner 99,29"
quit_from_main_menu
echo "PASS: the screen centred in windows of 120 x 35 and 200 x 60"
