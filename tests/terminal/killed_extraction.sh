#!/usr/bin/env bash
# In a real terminal, a run killed (SIGKILL) in the middle of an extraction: held by the debugger
# at the rename that would put the first member in place, it is killed, and its temporary file
# stays. The next start removes it, and after Quit the folder holds only the archive.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
# The marker is written so that the typed command line does not show it.
type_line "gdb -q -batch -nx -ex 'set breakpoint pending on' -ex 'break rename' -ex run -ex kill --args $PROGRAM; echo KILLED-\$((1 + 1))"
wait_for "KILLED-2"
expect_screen "(process "
left=$(cd "$FOLDER" && ls -A .catalog-extract-* 2>/dev/null || true)
[ -n "$left" ] || fail "the killed run left no temporary file: $(ls -A "$FOLDER")"
# The killed run left the terminal in its modes, on the alternate screen.
type_line "stty sane; tput rmcup; clear"
settle
start_demo_at_main_menu
[ ! -e "$FOLDER/$left" ] || fail "the new start left $left"
quit_from_main_menu
[ "$(ls -A "$FOLDER")" = "CATALOG.VRX" ] || fail "after Quit the folder holds: $(ls -A "$FOLDER")"
echo "PASS: the temporary file of a killed extraction is removed at the next start"
