#!/usr/bin/env bash
# In a real terminal: a cursor key whose bytes come 150 ms apart is the key when ESCDELAY allows
# for that (the listing's highlight moves down), and Esc followed by typing without it (the
# listing ends). The wait ESCDELAY sets is long, so that a loaded machine stretching the 150 ms
# between the bytes still keeps them inside it.
EXTRA_ENV="ESCDELAY=3000"
source "$(dirname "$0")/lib/tmux.bash"

# The row whose second column, beside the frame, shows the pointer of the highlighted line.
highlighted_row() {
  local text line
  text=$(screen_text)
  line=$(grep -n -m 1 '^│→' <<<"$text" || true)
  echo "${line%%:*}"
}
# True once the program has taken the bytes one way or the other: the highlight moved, or the
# listing ended.
decided() { [ "$(highlighted_row)" != "$before" ] || ! screen_has "Anytime you see a listing"; }

# The bytes of a cursor key, the rest 150 ms after the escape that begins it; the pause is what is
# tested.
slow_down() {
  keys Escape
  sleep 0.15
  tmux -L "$SOCKET" send-keys -t '=t:' -l "OB"
}

start_shell
start_demo_at_main_menu
keys Enter
wait_for "Anytime you see a listing"
settle
before=$(highlighted_row)
slow_down
wait_until "the program takes the slow Down" decided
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
