#!/usr/bin/env bash
# In a real terminal: the index of programs opens from the main menu, pages and searches by letter,
# Esc goes back; a category opens, one of its listings opens and closes, "Return" goes back; the
# listing and category files are gone afterwards.
source "$(dirname "$0")/lib/tmux.bash"

start_shell
start_demo_at_main_menu

keys Enter
wait_for "Anytime you see a listing"
settle
row_has 2 "→  #1301  ABC MEADOW" || fail "the index's first line is not highlighted on row 2"
[ -e "$FOLDER/Index.Dat" ] || fail "Index.Dat is not extracted while it is browsed"

press PgDn
row_has 2 "→" || fail "PgDn did not bring the highlighted line to the top row"
row_has 2 "↑" || fail "no scroll mark above after PgDn"
row_has 2 "ABC MEADOW" && fail "PgDn did not page"

press m
grep -qE "→  #[0-9]+  M" <<<"$(screen_text)" || fail "m did not find a line whose first capital is M"

keys Escape
wait_for "Press <Enter> to Select"
settle
expect_no_screen "Anytime you see a listing"
[ -e "$FOLDER/Index.Dat" ] && fail "Index.Dat is left after the browse"

keys Down
settle
keys Enter
wait_for "GAMES & PUZZLES"
settle
keys Enter
wait_for "COMET CATCHER"
settle
[ -e "$FOLDER/GAMES1.LST" ] || fail "the listing is not extracted while it is browsed"
keys Escape
wait_for "GAMES & PUZZLES"
settle
expect_no_screen "COMET CATCHER"
keys End
settle
keys Enter
wait_for "LANTERN LANE CATALOG"
settle
remaining=$(ls "$FOLDER" | tr '\n' ' ')
[ "$remaining" = "CATALOG.VRX MainMenu.Dat MainScrn.Dat " ] || fail "left in the folder: $remaining"

keys End
settle
keys Enter
wait_for "EXIT=0"
echo "PASS: index, letter search, a category and its listing in a real terminal"
