#!/usr/bin/env bash
# In a real terminal, a key typed with Alt (the terminal sends an escape and the key at once):
# the "/" prompt, a listing and a category menu stay as they were and take the next key; the
# prompt types nothing for it. Esc alone still leaves each of them.
source "$(dirname "$0")/lib/tmux.bash"

# Sends Alt with each key given, then waits for the screen to settle; the screen must not change.
expect_alt_ignored() {
  local where=$1 before key
  shift
  settle
  before=$(screen_with_colours)
  for key in "$@"; do keys "M-$key"; done
  sleep 0.3
  settle
  [ "$(screen_with_colours)" = "$before" ] || fail "Alt+$* changed the $where"
}

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
start_demo_at_main_menu
expect_alt_ignored "main menu" x q 1

keys /
wait_for "Find in every listing"
expect_alt_ignored "prompt" x q m
tmux -L "$SOCKET" send-keys -t t -l "zzz"
keys M-x
tmux -L "$SOCKET" send-keys -t t -l "y"
wait_for "zzzy"
keys Escape
deadline=$((SECONDS + 5))
while ((SECONDS < deadline)) && screen_text | grep -qF "Find in every listing"; do sleep 0.1; done
expect_no_screen "Find in every listing"
settle

pick 2
wait_for "Arcade & Action"
expect_alt_ignored "category menu" x q
keys Enter
wait_for "Anytime you see a listing"
expect_alt_ignored "listing" x a q
keys Escape
wait_for "Arcade & Action"
settle
keys Escape
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
echo "PASS: keys typed with Alt leave no screen and type nothing"
