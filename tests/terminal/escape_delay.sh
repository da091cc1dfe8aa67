#!/usr/bin/env bash
# In a real terminal: a cursor key whose bytes come 150 ms apart is the key when ESCDELAY allows
# for that (the listing's highlight moves down), and Esc followed by typing without it (the
# listing ends).
EXTRA_ENV="ESCDELAY=600"
source "$(dirname "$0")/lib/tmux.bash"

# The row whose second column shows the pointer of the highlighted line.
highlighted_row() { screen_text | grep -n '^.→' | head -1 | cut -d: -f1; }

slow_down() {
  keys Escape
  sleep 0.15
  tmux -L "$SOCKET" send-keys -t t -l "OB"
}

start_shell
start_demo_at_main_menu
keys Enter
wait_for "Anytime you see a listing"
settle
before=$(highlighted_row)
slow_down
sleep 0.8
settle
expect_screen "Anytime you see a listing"
after=$(highlighted_row)
[ -n "$before" ] && [ "$after" = $((before + 1)) ] ||
  fail "the slow Down did not move the highlight from row $before (now ${after:-none})"
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu

# Without ESCDELAY the wait is short: the same bytes are Esc, which ends the listing.
type_line "clear; ESCDELAY= $PROGRAM; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "Index of programs"
settle
keys Enter
wait_for "Anytime you see a listing"
settle
slow_down
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
echo "PASS: the escape wait follows ESCDELAY"
