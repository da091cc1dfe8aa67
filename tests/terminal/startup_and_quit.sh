#!/usr/bin/env bash
# In a real terminal: the program starts on the packed demo, shows the opening screen with its
# banner, Enter shows the main menu, Down moves the bar, "Quit" ends with exit code 0, the shell
# screen comes back and no working file is left.
source "$(dirname "$0")/lib/tmux.bash"

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
start_program
wait_for "Press <Enter>"
settle
expect_screen "S  O  F  T  W  A  R  E"
[ "$(screen_text | wc -l)" -ge 25 ] || fail "the screen has fewer than 25 rows"
row_has 24 "CATALOGUE BROWSER" || fail "the title banner is not on row 24"
row_has 25 "Press <Enter>" || fail "the contact line is not on row 25"

keys Enter
wait_for "Index of programs"
settle
expect_screen "Press <Enter> to Select"
# The bar is black on light grey; the item it leaves is light grey on black again.
bar_on() { [[ "$(screen_with_colours | sed -n "$1p")" == *$'\e[47m '"$2"* ]]; }
bar_on 4 "Index of programs" || fail "the bar is not on the first item, row 4"
press Down
bar_on 5 "Games & Puzzles" || fail "Down did not move the bar onto row 5"
bar_on 4 "Index of programs" && fail "the bar is still on row 4 after Down"

keys End
settle
keys Enter
wait_for "EXIT=0"
expect_screen "shell-before"
expect_no_screen "Index of programs"
remaining=$(ls "$FOLDER")
[ "$remaining" = "CATALOG.VRX" ] || fail "working files left behind: $remaining"
echo "PASS: start-up, main menu and Quit in a real terminal"
