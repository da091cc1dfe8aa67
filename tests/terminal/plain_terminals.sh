#!/usr/bin/env bash
# In a real terminal that describes itself as ANSI (automatic margins without the late wrap, no
# way to hide the cursor): the listing's hint box keeps its bottom right corner, and the cursor
# waits in the bottom right corner after each update instead of where the last write ended.
EXTRA_ENV="TERM=ansi"
source "$(dirname "$0")/lib/tmux.bash"

cursor() { tmux -L "$SOCKET" display -p -t '=t:' '#{cursor_x},#{cursor_y}'; }

start_shell
start_demo_at_main_menu
[ "$(cursor)" = "79,24" ] || fail "the cursor is at $(cursor) on the main menu, not in the corner"
press Down
[ "$(cursor)" = "79,24" ] || fail "the cursor is at $(cursor) after a bar move, not in the corner"
press Up

keys Enter
wait_for "Anytime you see a listing"
settle
corner=$(screen_row 25 | sed 's/.*\(.\)$/\1/')
[ "$corner" = "┘" ] || fail "the hint box's bottom right corner shows '$corner'"
[ "$(screen_row 24 | sed 's/.*\(.\)$/\1/')" = "│" ] || fail "the row above the corner changed"
[ "$(cursor)" = "79,24" ] || fail "the cursor is at $(cursor) in the listing, not in the corner"
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
echo "PASS: the bottom right cell and a parked cursor on an ANSI terminal"
