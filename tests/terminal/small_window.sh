#!/usr/bin/env bash
# In a real terminal of the usual 80 x 24: the notice names the size needed and the size now, how
# to make the window larger and that Ctrl+C leaves; keys typed at it are thrown away, and once the
# window is large enough the opening screen comes back and waits for a fresh key. The same for a
# window made too small later. A terminal of the xterm family is asked once to grow to 80 x 25,
# and for its old size at the end if it grew; one that ignores the request gets the notice.
PANE_SIZE="80 24"
source "$(dirname "$0")/lib/tmux.bash"

PANE_LOG="$WORK/pane.log"
GROW_REQUEST=$(printf '\033[8;25;80t')
SHRINK_REQUEST=$(printf '\033[8;24;80t')
# How often the program sent `bytes` since the log was emptied.
sent() { grep -o -F -- "$1" "$PANE_LOG" | wc -l; }
# The bar is black on light grey.
bar_on() { [[ "$(screen_with_colours | sed -n "$1p")" == *$'\e[47m '"$2"* ]]; }

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
tmux -L "$SOCKET" pipe-pane -t '=t:' -o "cat >> '$PANE_LOG'"

# A terminal type that takes no window requests: the notice at once.
start_program
wait_for "This window is 80 x 24; the catalogue needs at least 80 x 25."
expect_screen "Make it larger: drag a corner, maximise the window or choose a smaller font."
expect_screen "Keys typed meanwhile are ignored. Press Ctrl+C to leave."
[ "$(sent "$GROW_REQUEST")" -eq 0 ] || fail "a tmux window was asked to grow"
# The keys reach the program before the window grows: Enter, Enter, Down (3 bytes), Enter.
pid=$(program_pid)
read_before=$(bytes_read "$pid")
keys Enter Enter Down Enter
keys_read "$pid" "$read_before" 6
resize 80 25
wait_for "Press <Enter>"
settle
expect_no_screen "This window is"
expect_no_screen "Index of programs"
expect_screen "S  O  F  T  W  A  R  E"
press Enter
wait_for "Index of programs"
settle
bar_on 4 "Index of programs" || fail "the keys typed at the notice moved the bar"
press Down
bar_on 5 "Games & Puzzles" || fail "Down did not move the bar onto row 5"

# Too small again later: the keys typed meanwhile are thrown away too.
resize 70 20
wait_for "This window is 70 x 20; the catalogue needs at least 80 x 25."
read_before=$(bytes_read "$pid")
keys Enter Up
keys_read "$pid" "$read_before" 4
resize 80 25
wait_for "Press <Enter> to Select"
settle
expect_no_screen "Arcade & Action"
bar_on 5 "Games & Puzzles" || fail "the keys typed at the notice were acted on"
quit_from_main_menu
[ "$(ls "$FOLDER")" = "CATALOG.VRX" ] || fail "working files left behind: $(ls "$FOLDER")"

# An xterm type is asked once to grow; this one does, as xterm would, and is asked back at the end.
type_line "clear"
resize 80 24
wait_until "the pane is 80 x 24" pane_is 80 24
: >"$PANE_LOG"
type_line "echo shell-before; TERM=xterm-256color $PROGRAM; echo EXIT=\$?"
wait_for "This window is 80 x 24"
[ "$(sent "$GROW_REQUEST")" -eq 1 ] || fail "the window was asked to grow $(sent "$GROW_REQUEST") times"
resize 80 25
wait_for "Press <Enter>"
settle
press Enter
wait_for "Index of programs"
settle
quit_from_main_menu
[ "$(sent "$GROW_REQUEST")" -eq 1 ] || fail "the window was asked to grow again"
[ "$(sent "$SHRINK_REQUEST")" -eq 1 ] || fail "the window that grew was not asked for its old size"

# One that ignores the request: the notice, and Ctrl+C leaves; no old size is asked for.
type_line "clear"
resize 80 24
wait_until "the pane is 80 x 24" pane_is 80 24
: >"$PANE_LOG"
type_line "echo shell-before; TERM=xterm-256color $PROGRAM; echo EXIT=\$?"
wait_for "Press Ctrl+C to leave."
[ "$(sent "$GROW_REQUEST")" -eq 1 ] || fail "the window was asked to grow $(sent "$GROW_REQUEST") times"
keys C-c
wait_for "EXIT=255"
expect_screen "^C"
[ "$(sent "$SHRINK_REQUEST")" -eq 0 ] || fail "a window that did not grow was asked to shrink"
[ "$(ls "$FOLDER")" = "CATALOG.VRX" ] || fail "working files left behind: $(ls "$FOLDER")"
echo "PASS: an 80 x 24 window: the notice, keys thrown away, the request to grow"
