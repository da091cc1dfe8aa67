#!/usr/bin/env bash
# In a real terminal, at 80 x 25 and in a larger window where the screen stands in the middle: the
# order form's fields edit as a shell's line does (Left, Right, Home, End, Delete, Backspace,
# Ctrl+U), a long field scrolls to where the cursor is, and Esc at a field or at the question goes
# back to the main menu with nothing printed and ORDER.DAT as it was; N asks again, Y prints.
PRINTED="${TMPDIR:-/tmp}/catalog-form-editing-$$.txt"
EXTRA_ENV="CATALOG_PRINTER=file:$PRINTED"
source "$(dirname "$0")/lib/tmux.bash"
export LC_ALL=C.UTF-8 # the rows are cut by characters
trap 'cleanup; rm -f "$PRINTED"' EXIT

LEFT=0 TOP=0 # where the screen's top left corner stands in the window, less one
ADDRESS="1234 West Riverside Meadows Boulevard, Apartment 17-BC"
# The cursor as the screen counts it, from 1.
cursor() {
  local at
  at=$(tmux -L "$SOCKET" display -p -t t '#{cursor_x},#{cursor_y}')
  echo "$((${at%,*} + 1 - LEFT)),$((${at#*,} + 1 - TOP))"
}
expect_cursor() { [ "$(cursor)" = "$2" ] || fail "$1: the cursor is at $(cursor), not $2"; }
# The form's row ROW from its prompt's colon to the frame, counted in characters.
field_row() {
  local line
  line=$(screen_row $(($1 + TOP)))
  echo "${line:$((33 + LEFT)):38}"
}
expect_field() { [ "$(field_row "$1")" = "$2" ] || fail "$3: row $1 shows '$(field_row "$1")'"; }
typed() { keys -l "$1"; }
open_form() {
  pick 10
  wait_for "Enter your name"
  settle
}
expect_back_unprinted() {
  wait_for "Press <Enter> to Select"
  settle
  expect_no_screen "Enter your name"
  cmp -s "$FOLDER/ORDER.DAT" "$WORK/order.before" || fail "$1: ORDER.DAT changed"
  [ -e "$PRINTED" ] && fail "$1: something was printed"
  return 0
}

run_checks() {
  rm -f "$FOLDER/ORDER.DAT" "$PRINTED"
  start_demo_at_main_menu
  capture_first_line_of_item 1
  cp "$FOLDER/ORDER.DAT" "$WORK/order.before"

  # The editing keys, in the name and the address.
  open_form
  typed "Jxane"
  keys Home Right DC End
  typed " Q. Public"
  sleep 0.3
  settle
  expect_field 11 ": Jane Q. Public.................... │" "the name edited"
  expect_cursor "after the name" "50,11"
  keys Left Left Left Left Left Left BSpace
  settle
  expect_field 11 ": Jane Q.Public..................... │" "Backspace in the middle"
  expect_cursor "after Backspace" "43,11"
  keys C-u
  settle
  expect_field 11 ": Public............................ │" "Ctrl+U"
  expect_cursor "after Ctrl+U" "36,11"
  keys End Enter
  typed "$ADDRESS"
  sleep 0.3
  keys Home
  settle
  expect_field 12 ": ${ADDRESS:0:35}│" "Home in a long field"
  expect_cursor "Home in a long field" "36,12"
  keys End
  settle
  expect_field 12 ": ${ADDRESS:20} │" "End in a long field"
  expect_cursor "End in a long field" "70,12"
  # Esc at the third field: back to the main menu, nothing printed.
  keys Enter
  typed "Spring"
  keys Escape
  expect_back_unprinted "Esc at a field"

  # Esc at the question.
  open_form
  type_fields "Ada Tester" "12 Elm Street" "Springvale" "OR" "97000" "555-0100"
  wait_for "Are the above entries correct?"
  settle
  keys Escape
  expect_back_unprinted "Esc at the question"

  # N asks again with an empty form; Y prints.
  open_form
  type_fields "Wrong" "Wrong" "Wrong" "WR" "00000" "000"
  wait_for "Are the above entries correct?"
  keys n
  sleep 0.3
  settle
  expect_field 11 ": .................................. │" "the form again after N"
  type_fields "Ada Tester" "12 Elm Street" "Springvale" "OR" "97000" "555-0100"
  wait_for "Are the above entries correct?"
  keys y
  wait_for "Make a copy for your records?"
  keys n
  wait_for "Press <Enter> to Select"
  settle
  grep -qxF $'Ada Tester\r' "$PRINTED" || fail "the letter does not have the name typed"
  grep -qF "Wrong" "$PRINTED" && fail "the letter has the first pass's details"
  [ -e "$FOLDER/ORDER.DAT" ] && fail "the printed order is still there"
  quit_from_main_menu
}

start_shell
run_checks
type_line "clear"
resize 120 35
sleep 0.3
LEFT=20 TOP=5
run_checks
echo "PASS: the form's fields edit as a shell's line and Esc leaves the form, in two window sizes"
