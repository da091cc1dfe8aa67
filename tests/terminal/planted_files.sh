#!/usr/bin/env bash
# In a real terminal, working files that are not plain files: ORDER.DAT as a link to /dev/zero is
# named at "Review Your Order" and never read, and the break key still ends the run at once; a
# named pipe as ORDER.DAT ends a capture at once with its line and the run-time error, not a wait;
# a named pipe as CATALOG.VRX is not waited for, and the start ends at once with its line.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
ln -s /dev/zero "$FOLDER/ORDER.DAT"
start_demo_at_main_menu
for _ in $(seq 8); do keys Down; done
settle
keys Enter
wait_for "File doesn't exist"
expect_screen "ORDER.DAT: a symbolic link, not a plain file"
keys C-c
expect_exit 255 "the break key"
[ -L "$FOLDER/ORDER.DAT" ] || fail "the link was removed"

rm "$FOLDER/ORDER.DAT"
mkfifo "$FOLDER/ORDER.DAT"
type_line "clear"
start_demo_at_main_menu
keys Enter
wait_for "Anytime you see a listing"
settle
keys F3
expect_exit 5 "F3 with a named pipe as ORDER.DAT"
expect_screen "catalog: ORDER.DAT: a named pipe, not a plain file"
expect_screen "Runtime error 005 at 0004:0140."

# The run-time error left the main menu's texts; a start on an archive that is a named pipe ends
# at once with its line, before the terminal is taken over.
rm -f "$FOLDER"/*
mkfifo "$FOLDER/CATALOG.VRX"
type_line "clear"
log_pane
expect_refusal archive-fifo 1 \
  "catalog: cannot read the catalogue in $FOLDER: CATALOG.VRX: a named pipe, not a plain file." \
  "$PROGRAM"
[ "$(ls -A "$FOLDER")" = "CATALOG.VRX" ] || fail "files left behind: $(ls -A "$FOLDER")"
echo "PASS: planted working files are named, not followed or waited for"
