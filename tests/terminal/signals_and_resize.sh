#!/usr/bin/env bash
# In a real terminal, while the program waits for a key: a smaller window shows the notice and the
# screen comes back whole when it fits again; the break key ends the run with "^C" and exit code
# 255; SIGTERM and SIGHUP end it at once with 255; closing the window ends it too. Each end gives
# the shell screen back and, as "Quit" does, leaves only the archive and the order in the folder:
# the main menu, the main screen, the open category menu and its listing are removed.
source "$(dirname "$0")/lib/tmux.bash"

# From the main menu: "Games & Puzzles", its first listing, and F3 on its first line; the run
# then has the main screen, the main menu, the category menu and the listing extracted.
into_a_category_listing_with_an_order() {
  press Down
  keys Enter
  wait_for "Arcade & Action"
  settle
  keys Enter
  wait_for "Anytime you see a listing"
  settle
  press_f3
  [ -e "$FOLDER/GAMES1.LST" ] && [ -e "$FOLDER/GAMES.MNU" ] && [ -e "$FOLDER/MainMenu.Dat" ] ||
    fail "the working files are not there: $(ls "$FOLDER" | tr '\n' ' ')"
}

expect_folder_as_after_quit() {
  local left
  left=$(ls "$FOLDER" | tr '\n' ' ')
  [ "$left" = "CATALOG.VRX ORDER.DAT " ] || fail "after $1 the folder holds: $left"
}

start_shell
start_demo_at_main_menu
resize 70 20
wait_for "This window is 70 x 20; the catalogue needs at least 80 x 25."
expect_no_screen "Index of programs"
resize 80 25
wait_for "Index of programs"
settle
expect_screen "Press <Enter> to Select"
expect_no_screen "This window is"

into_a_category_listing_with_an_order
keys C-c
expect_exit 255 "the break key"
expect_screen "^C"
expect_no_screen "Index of programs"
expect_folder_as_after_quit "the break key"

for signal in TERM HUP; do
  type_line "clear"
  start_demo_at_main_menu
  into_a_category_listing_with_an_order
  pid=$(program_pid)
  [ -n "$pid" ] || fail "the program is not running"
  wait_until "the program waits for a key" sleeping "$pid"
  kill -s "$signal" "$pid"
  expect_exit 255 "SIG$signal"
  expect_no_screen "Index of programs"
  expect_folder_as_after_quit "SIG$signal"
done

# The window closed: the pane and its shell go, the program with them.
type_line "clear"
start_demo_at_main_menu
into_a_category_listing_with_an_order
pid=$(program_pid)
[ -n "$pid" ] || fail "the program is not running"
tmux -L "$SOCKET" kill-server
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until "the program ends with its window" ended
expect_folder_as_after_quit "closing the window"

echo "PASS: resize, break key, SIGTERM, SIGHUP and a closed window while waiting for a key"
