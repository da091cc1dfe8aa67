#!/usr/bin/env bash
# In a real terminal, keys and signals that reach a program past its key reads: Ctrl+\ (the
# terminal's quit key) ends the run as Ctrl+C does, on every kind of screen, with the terminal
# given back (modes, shell screen, cursor, mouse) and only the order left in the folder; a stop
# (SIGTSTP, or SIGSTOP) from the shell's job control gives the terminal back before the program
# stops, and "fg" takes it again and draws the screen anew, keys read at once; Ctrl+S does not
# freeze the screen.
PRINTED="${TMPDIR:-/tmp}/catalog-quit-$$.txt"
EXTRA_ENV="CATALOG_PRINTER=file:$PRINTED"
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -f "$PRINTED"' EXIT

# The program started by this pane's shell (other tests may run the same program at the time).
program_pid() { pgrep -P "$(tmux -L "$SOCKET" display-message -p -t t '#{pane_pid}')" -x catalog; }
# What the pane's program has switched on: the shell screen or the alternate one, the cursor, the
# mouse reports, the cursor keys' application mode.
pane_modes() {
  tmux -L "$SOCKET" display -p -t t \
    'alternate #{alternate_on} cursor #{cursor_flag} mouse #{mouse_any_flag}#{mouse_sgr_flag} keypad #{keypad_cursor_flag}'
}
# The terminal modes as the shell's next command finds them.
TTY_MODES="stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig|ixon)' | tr '\n' ' '"
# The bar is black on light grey.
bar_on() { [[ "$(screen_with_colours | sed -n "$1p")" == *$'\e[47m '"$2"* ]]; }

expect_given_back() {
  [ "$(pane_modes)" = "$SHELL_MODES" ] || fail "after $1 the pane has '$(pane_modes)', not '$SHELL_MODES'"
}

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
SHELL_MODES=$(pane_modes)

# Ctrl+\ on each kind of screen: a menu, a listing (mouse reported), the "/" prompt, a field of
# the order form (cursor shown).
to_main_menu() { :; }
to_listing() {
  keys Enter
  wait_for "Anytime you see a listing"
  settle
}
to_prompt() {
  keys /
  wait_for "Find in every listing"
  settle
}
to_form() {
  capture_first_line_of_item 1
  pick 10
  wait_for "Enter your name"
  settle
}
for screen in main_menu listing prompt form; do
  type_line "clear"
  type_line "echo shell-before; $PROGRAM; echo EXIT=\$? \$($TTY_MODES)"
  wait_for "Press <Enter>"
  keys Enter
  wait_for "Index of programs"
  settle
  "to_$screen"
  keys 'C-\'
  expect_exit 255 "Ctrl+\\ in the $screen"
  expect_screen "EXIT=255 ixon isig icanon echo"
  expect_no_screen "Index of programs"
  expect_given_back "Ctrl+\\ in the $screen"
  left=$(ls "$FOLDER" | tr '\n' ' ')
  [ "$left" = "CATALOG.VRX " ] || [ "$left" = "CATALOG.VRX ORDER.DAT " ] ||
    fail "after Ctrl+\\ in the $screen the folder holds: $left"
done

# Stopped by job control in a menu, then "fg": the shell gets its screen and modes while the
# program is stopped (a SIGSTOP, which no program can catch, stops it at once), and the program
# gets the terminal back with its screen drawn anew.
type_line "clear"
type_line "echo shell-before; $PROGRAM; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "Index of programs"
settle
press Down
bar_on 5 "Games & Puzzles" || fail "Down did not move the bar onto row 5"
for stop in TSTP STOP; do
  pid=$(program_pid)
  [ -n "$pid" ] || fail "the program is not running"
  kill -s "$stop" "$pid"
  wait_for "Stopped"
  settle
  if [ "$stop" = TSTP ]; then
    expect_given_back "SIG$stop"
    expect_no_screen "Index of programs"
  fi
  type_line "fg"
  deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)) && screen_text | grep -qF "Stopped"; do sleep 0.1; done
  wait_for "Press <Enter> to Select"
  settle
  expect_no_screen "Stopped"
  expect_no_screen "fg"
  bar_on 5 "Games & Puzzles" || fail "after SIG$stop and fg the bar is not where it was"
  [ "$(pane_modes)" != "$SHELL_MODES" ] || fail "after SIG$stop and fg the terminal was not taken back"
  # A cursor key reaches the program at once, not echoed by the terminal.
  press Down
  bar_on 6 "Business & Office" || fail "after SIG$stop and fg Down did not move the bar: $(screen_row 6)"
  expect_no_screen "^[O"
  press Up
  bar_on 5 "Games & Puzzles" || fail "after SIG$stop and fg Up did not move the bar back"
done
# In a listing the mouse is reported again after the stop.
keys Enter
wait_for "Arcade & Action"
settle
keys Enter
wait_for "Anytime you see a listing"
settle
listing_modes=$(pane_modes)
kill -s TSTP "$(program_pid)"
wait_for "Stopped"
settle
expect_given_back "SIGTSTP in a listing"
type_line "clear; fg"
wait_for "Anytime you see a listing"
settle
[ "$(pane_modes)" = "$listing_modes" ] || fail "after fg the listing has '$(pane_modes)', not '$listing_modes'"
keys Escape
wait_for "Arcade & Action"
settle
keys End
settle
keys Enter
wait_for "Press <Enter> to Select"
settle

# Ctrl+S does not stop the output: the bar moves at once, and Ctrl+Q changes nothing. (Back from
# a category menu the bar may stand on the first item already.)
keys Home
settle
bar_on 4 "Index of programs" || fail "Home did not move the bar onto the first item"
keys C-s
keys Down
wait_for_bar() {
  local deadline=$((SECONDS + 5))
  while ((SECONDS < deadline)); do
    bar_on "$1" "$2" && return 0
    sleep 0.1
  done
  fail "$3"
}
wait_for_bar 5 "Games & Puzzles" "after Ctrl+S the screen froze: Down did not move the bar"
keys C-q
settle
bar_on 5 "Games & Puzzles" || fail "Ctrl+Q moved the bar"
# "Quit" (the shell that took the stopped program back with "fg" prints no exit code for it).
keys End
settle
keys Enter
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)) && [ -n "$(program_pid)" ]; do sleep 0.1; done
[ -z "$(program_pid)" ] || fail "the program still runs after Quit"
expect_given_back "Quit"

# Started with stops ignored (as where there is no job control to go on with), a stop is ignored
# too: the program goes on with the terminal.
type_line "clear"
type_line "echo shell-before; bash -c \"trap '' TSTP; exec $PROGRAM\"; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "Index of programs"
settle
kill -s TSTP "$(program_pid)"
sleep 0.5
press Down
bar_on 5 "Games & Puzzles" || fail "with stops ignored, the program did not go on after SIGTSTP"
expect_no_screen "Stopped"
quit_from_main_menu
echo "PASS: Ctrl+\\, a stop and fg, and Ctrl+S leave a working terminal"
