#!/usr/bin/env bash
# In a real terminal: started in a folder without the catalogue, the program ends at once with
# exit code 1 and one line on standard error that says what is missing where, before it takes the
# terminal over (the pane receives no switch to the alternate screen) and without a file left.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
log_pane
expect_refusal empty-folder 1 "catalog: no catalogue archive CATALOG.VRX in $FOLDER." "$PROGRAM"
expect_no_screen "File was not found"
[ -z "$(ls -A "$FOLDER")" ] || fail "files left behind: $(ls -A "$FOLDER")"
echo "PASS: an empty folder ends the start at once"
