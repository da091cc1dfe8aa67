#!/usr/bin/env bash
# In a real terminal: back from a search, the menu is as it was where "/" was pressed, after the
# found lines and after the notice that nothing was found, under which the menu stays on view; and
# Esc in the main menu after a category menu left without a pick shows the main menu again, never
# the listing last opened there as a menu.
source "$(dirname "$0")/lib/tmux.bash"

find_text() {
  keys /
  wait_for "Find in every listing"
  keys -l "$1"
  keys Enter
  wait_for "$2"
  settle
}
down() {
  local i
  for ((i = 0; i < $1; i++)); do keys Down; done
  settle
}

start_shell
start_demo_at_main_menu
MENU=$(screen_text)

# Down four times: the bar on "Utilities". The found lines, then Esc.
down 4
BEFORE=$(screen_with_colours)
find_text comet '"comet": 4 lines found'
keys Escape
wait_for "Press <Enter> to Select"
settle
[ "$(screen_with_colours)" = "$BEFORE" ] || fail "the main menu did not come back as it was"
# Nothing found: the menu stays under the notice, and comes back as it was.
find_text xyzzy "Nothing in the catalogue matches"
screen_row 2 | grep -qF "║   LANTERN LANE CATALOG    ║" || fail "the menu's title is not under the notice"
screen_row 7 | grep -qF "║ Education                 ║" || fail "the menu's items are not under the notice"
keys x
sleep 0.3
settle
[ "$(screen_with_colours)" = "$BEFORE" ] || fail "the main menu did not come back after the notice"
keys Enter
wait_for "UTILITIES"
settle

# The same in a category menu: the bar on "Programming Tools" after the found lines.
down 2
find_text comet '"comet": 4 lines found'
keys Escape
wait_for "UTILITIES"
settle
keys Enter
wait_for "Anytime you see a listing"
settle
screen_row 2 | grep -qF "#1501  HEX LENS" || fail "Enter did not open the third listing"

# A listing, Esc; Ctrl+Enter in the category menu; Esc in the main menu: the main menu again.
keys Escape
wait_for "UTILITIES"
settle
keys C-j
wait_for "Index of programs"
settle
keys Escape
sleep 0.5
settle
[ "$(screen_text)" = "$MENU" ] || fail "Esc in the main menu did not show the main menu again"
expect_no_screen "Anytime you see a listing"
quit_from_main_menu
echo "PASS: back from a search the menu is as it was, and Esc after a category shows the main menu"
