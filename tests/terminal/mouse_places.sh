#!/usr/bin/env bash
# In a real terminal, at 80 x 25 and in a larger window where the screen stands in the middle: the
# mouse acts where it points. In the menus the wheel moves the bar and a click on an item picks it,
# while a click beside the items does nothing; in a listing a click anywhere ends it; on the found
# lines a click opens the line under the pointer, not the highlighted one, and the right button
# goes back. The mouse is reported while a menu, a listing or the found lines wait, not while the
# search's text is typed.
source "$(dirname "$0")/lib/tmux.bash"

LEFT=0 TOP=0 # where the screen's top left corner stands in the window, less one
# A mouse report in the SGR form at (column, row) of the screen: BUTTON 0 the left button, 2 the
# right one, 64 and 65 the wheel turned up and down.
mouse() { keys -l "$(printf '\033[<%d;%d;%dM' "$1" $(($2 + LEFT)) $(($3 + TOP)))"; }
click() { mouse 0 "$1" "$2"; }
reported() { tmux -L "$SOCKET" display -p -t t '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
expect_reported() { [ "$(reported)" = "$2" ] || fail "$1: mouse reporting is '$(reported)', not '$2'"; }
# Sends the events and checks that the screen stays as it was.
expect_nothing_from() {
  local before
  settle
  before=$(screen_with_colours)
  "$@"
  sleep 0.5
  settle
  [ "$(screen_with_colours)" = "$before" ] || fail "$* changed the screen"
}
# The row of the screen that shows TEXT, counted as the screen counts (the window's row less TOP).
row_of() { echo $(($(screen_text | grep -nF -- "$1" | head -n 1 | cut -d: -f1) - TOP)); }

run_checks() {
  start_program
  wait_for "Press <Enter>"
  keys Enter
  wait_for "Index of programs"
  settle
  expect_reported "the main menu" 11

  # The wheel: three down and one up leave the bar on the third item, which Enter opens.
  mouse 65 40 20
  mouse 65 40 20
  mouse 65 40 20
  mouse 64 40 20
  settle
  keys Enter
  wait_for "BUSINESS & OFFICE"
  settle
  keys Escape
  wait_for "Index of programs"
  settle

  # Beside the items: the frame, the title, the hint, a row right of the menu.
  expect_nothing_from click 1 5
  expect_nothing_from click 29 5
  expect_nothing_from click 10 2
  expect_nothing_from click 10 16
  expect_nothing_from click 50 5
  # On "Games & Puzzles", the second item (row 5), then on "Board & Card Games" in its menu.
  click 12 5
  wait_for "GAMES & PUZZLES"
  settle
  expect_reported "a category menu" 11
  click 20 5
  wait_for "HARBOR CHESS"
  wait_for "Anytime you see a listing"
  settle
  expect_reported "a listing" 11
  # In a listing the left button ends it wherever it is pressed.
  click 60 12
  wait_for "GAMES & PUZZLES"
  settle
  click 5 7 # "Return to Main Menu"
  wait_for "Index of programs"
  settle

  # The found lines: the third of them opens its listing at its line.
  keys /
  wait_for "Find in every listing"
  settle
  expect_reported "the search's prompt" 00
  keys -l comet
  keys Enter
  wait_for '"comet": 4 lines found'
  settle
  expect_reported "the found lines" 11
  [ "$(row_of 'Slide the net left and right')" = 4 ] || fail "the third found line is not on row 4"
  expect_nothing_from click 1 4   # the frame
  expect_nothing_from click 10 6  # the bottom frame
  expect_nothing_from click 10 23 # the hint box
  click 30 4
  wait_for "Anytime you see a listing"
  settle
  screen_text | grep -qF "│→       Slide the net left and right to catch comets" ||
    fail "the listing did not open at the line clicked"
  keys Escape
  wait_for '"comet": 4 lines found'
  settle
  screen_text | grep -qF "│→       Slide the net left and right" || fail "the found lines came back elsewhere"
  # The right button goes back wherever it is pressed.
  mouse 2 60 15
  wait_for "Press <Enter> to Select"
  settle
  expect_no_screen "lines found"
  quit_from_main_menu
}

start_shell
cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
run_checks
type_line "clear"
resize 120 35
sleep 0.3
LEFT=20 TOP=5
run_checks
echo "PASS: the mouse acts where it points, at 80 x 25 and in a larger window"
