#!/usr/bin/env bash
# In a real terminal: started in a folder without the catalogue, the program shows its messages
# once, ends by itself with exit code 1, the shell screen comes back and one line on standard
# error says what is missing where.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
start_program
wait_for "Press <Enter>" 10
expect_screen "File was not found!"
keys Enter
wait_for "EXIT=1" 30
expect_screen "shell-before"
expect_screen "MainMenu.Dat"
expect_screen "CATALOG.VRX"
[ -z "$(ls "$FOLDER")" ] || fail "files left behind: $(ls "$FOLDER")"
echo "PASS: an empty folder ends the run by itself"
