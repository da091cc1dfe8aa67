#!/usr/bin/env bash
# In a real terminal: an address of 54 characters, longer than its field, scrolls within the
# field's columns (36 to 70) while it is typed, so the window's frame and the next prompt stay as
# they are and the cursor stays in the field; the letter has the address exactly as typed.
PRINTED="${TMPDIR:-/tmp}/catalog-long-field-$$.txt"
EXTRA_ENV="CATALOG_PRINTER=file:$PRINTED"
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -f "$PRINTED"' EXIT

ADDRESS="1234 West Riverside Meadows Boulevard, Apartment 17-BC"
[ "${#ADDRESS}" -eq 54 ] || { echo "FAIL: the address is not 54 characters" >&2; exit 1; }
cursor() { tmux -L "$SOCKET" display -p -t '=t:' '#{cursor_x},#{cursor_y}'; }
# The form's window: its frame on rows 11-16 in columns 10 and 71, nothing beside it.
expect_form_whole() {
  local row line
  for row in 11 12 13 14 15 16; do
    line=$(screen_row "$row")
    [ "${line:9:1}" = "│" ] && [ "${line:70:1}" = "│" ] || fail "$1: row $row is '$line'"
    [ -z "$(echo "${line:71}" | tr -d ' ')" ] || fail "$1: row $row goes on past the frame: '$line'"
  done
  row_has 13 "│ Enter your city       : " || fail "$1: the city prompt is overwritten"
}

start_shell
start_demo_at_main_menu
capture_first_line_of_item 1
pick 10
wait_for "Enter your name"
settle
tmux -L "$SOCKET" send-keys -t '=t:' -l "Ada Tester"
keys Enter
tmux -L "$SOCKET" send-keys -t '=t:' -l "$ADDRESS"
wait_until "the field shows the address's end" row_has 12 "${ADDRESS:20}"
settle
expect_form_whole "with the address typed"
[ "$(cursor)" = "69,11" ] || fail "the cursor is at $(cursor), not in the field's last column"
keys Enter
type_fields "Springvale" "OR" "97000" "555-0100"
wait_for "Are the above entries correct?"
settle
expect_form_whole "at the question"
row_has 12 ": ${ADDRESS:0:35}│" || fail "the field does not show the address's start"
keys y
wait_for "Make a copy for your records?"
keys n
wait_for "Press <Enter> to Select"
settle
grep -qxF "$ADDRESS"$'\r' "$PRINTED" || fail "the letter does not have the address as typed"
quit_from_main_menu
echo "PASS: a 54-character address stays in its field and prints whole"
