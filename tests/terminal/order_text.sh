#!/usr/bin/env bash
# In a real terminal: F3 on an ORDER.DAT as an editor may leave it, its text ending at a character
# 26 or its last line without its end, adds the line after every line the text holds, and "Review
# Your Order" shows them all. An ORDER.DAT that cannot be read (mode 0200, run as an ordinary
# user) ends the capture with the run-time error and keeps its line.
source "$(dirname "$0")/lib/tmux.bash"

ORDER="$FOLDER/ORDER.DAT"
cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell

for before in $'old line\r\n\x1a' 'old line'; do
  printf '%s' "$before" >"$ORDER"
  type_line "clear"
  start_demo_at_main_menu
  capture_first_line_of_item 1
  pick 9
  wait_for "Anytime you see a listing"
  settle
  row_has 2 "old line " || fail "the review does not show the old line alone on its row"
  row_has 3 "#1301  ABC MEADOW" || fail "the review does not show the captured line"
  keys Escape
  wait_for "Press <Enter> to Select"
  settle
  quit_from_main_menu
  [ "$(head -c 10 "$ORDER" | od -An -c | tr -s ' ')" = " o l d l i n e \r \n" ] ||
    fail "ORDER.DAT does not begin with the old line and its end: $(od -c "$ORDER")"
  [ "$(wc -c <"$ORDER")" -eq $((10 + 71)) ] || fail "ORDER.DAT holds $(wc -c <"$ORDER") bytes"
done

printf 'kept line\r\n' >"$ORDER"
chmod 0200 "$ORDER"
type_line "clear"
RUN_AS=$AS_ORDINARY_USER start_demo_at_main_menu
keys Enter
wait_for "Anytime you see a listing"
settle
keys F3
expect_exit 5 "F3 on an order file that cannot be read"
expect_screen "Runtime error 005 at 0004:0140."
chmod 0600 "$ORDER"
[ "$(cat "$ORDER")" = $'kept line\r' ] || fail "the order file changed: $(od -c "$ORDER")"
echo "PASS: the captured line follows every line of the order text"
