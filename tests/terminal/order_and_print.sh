#!/usr/bin/env bash
# In a real terminal: F3 on two listings, "Review Your Order", "Print Order Form" to a file with the
# form filled in and a copy; the file holds two identical letters and ORDER.DAT is gone. Then an
# order captured before "Quit" is still there after a restart.
EXTRA_ENV="CATALOG_PRINTER=file:${TMPDIR:-/tmp}/catalog-printed-$$.txt"
PRINTED="${TMPDIR:-/tmp}/catalog-printed-$$.txt"
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -f "$PRINTED"' EXIT

start_shell
start_demo_at_main_menu
capture_first_line_of_item 1

pick 2
wait_for "GAMES & PUZZLES"
settle
keys Enter
wait_for "COMET CATCHER"
settle
press_f3
keys Escape
wait_for "GAMES & PUZZLES"
settle
keys End
settle
keys Enter
wait_for "Press <Enter> to Select"
settle
[ "$(wc -l < "$FOLDER/ORDER.DAT")" -eq 2 ] || fail "ORDER.DAT does not hold two lines"

pick 9
wait_for "Anytime you see a listing"
settle
expect_screen "ABC MEADOW"
expect_screen "COMET CATCHER"
keys Escape
wait_for "Press <Enter> to Select"
settle

pick 10
wait_for "Enter your name"
settle
type_fields "Ada Tester" "12 Elm Street" "Springvale" "OR" "97000" "555-0100"
wait_for "Are the above entries correct?"
keys y
wait_for "Make a copy for your records?"
keys Y
wait_for "Press <Enter> to Select"
settle
[ -e "$FOLDER/ORDER.DAT" ] && fail "ORDER.DAT is left after printing"
[ -s "$PRINTED" ] || fail "nothing was printed"
letters=$(tr -cd '\f' < "$PRINTED" | wc -c)
[ "$letters" -eq 2 ] || fail "expected two letters, found $letters"
grep -q "Ada Tester" "$PRINTED" || fail "the name is not in the letter"
grep -q "Springvale OR 97000" "$PRINTED" || fail "the city line is not in the letter"
grep -q "_________   #1301  ABC MEADOW" "$PRINTED" || fail "the first order line is missing"
grep -q "_________   #1001  COMET CATCHER" "$PRINTED" || fail "the second order line is missing"
half=$(($(wc -c < "$PRINTED") / 2))
cmp -s <(head -c "$half" "$PRINTED") <(tail -c "$half" "$PRINTED") ||
  fail "the two letters differ"

# An order captured before "Quit" outlives the run.
capture_first_line_of_item 1
pick 11
wait_for "EXIT=0"
[ "$(wc -l < "$FOLDER/ORDER.DAT")" -eq 1 ] || fail "the captured line is not kept after Quit"
type_line clear
start_demo_at_main_menu
pick 9
wait_for "Anytime you see a listing"
settle
expect_screen "ABC MEADOW"
keys Escape
wait_for "Press <Enter> to Select"
settle
pick 11
wait_for "EXIT=0"
echo "PASS: capture, review, print with a copy, and an order kept across runs"
