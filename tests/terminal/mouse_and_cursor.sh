#!/usr/bin/env bash
# In a real terminal: the mouse is reported only while a menu or a listing waits for a key, so
# that elsewhere (the opening screen, the help screen, the form, the notices) it selects text as in
# the shell; the cursor shows only while a field of the order form is typed.
PRINTED="${TMPDIR:-/tmp}/catalog-modes-$$.txt"
EXTRA_ENV="CATALOG_PRINTER=file:$PRINTED"
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -f "$PRINTED"' EXIT

modes() { tmux -L "$SOCKET" display -p -t '=t:' 'mouse #{mouse_standard_flag}#{mouse_sgr_flag} cursor #{cursor_flag}'; }
# expect_modes WHERE MOUSE CURSOR: MOUSE and CURSOR are 1 (on) or 0 (off).
expect_modes() {
  local wanted="mouse $2$2 cursor $3"
  [ "$(modes)" = "$wanted" ] || fail "$1: $(modes), expected $wanted"
}
cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
start_program
wait_for "Press <Enter>"
settle
expect_modes "the opening screen" 0 0
press Enter
wait_for "Index of programs"
settle
expect_modes "the main menu" 1 0

keys Enter
wait_for "Anytime you see a listing"
settle
expect_modes "the index" 1 0
press F1
expect_modes "the help screen" 0 0
press Enter
expect_modes "the index after the help screen" 1 0
press_f3
keys Escape
wait_for "Press <Enter> to Select"
settle
expect_modes "the main menu after a listing" 1 0

pick 2
wait_for "Arcade & Action"
settle
expect_modes "a category menu" 1 0
keys Enter
wait_for "Anytime you see a listing"
settle
expect_modes "a category's listing" 1 0
keys Escape
wait_for "Arcade & Action"
settle
expect_modes "the category menu after its listing" 1 0
keys End
settle
keys Enter
wait_for "Press <Enter> to Select"
settle

pick 10
wait_for "Enter your name"
settle
expect_modes "the form's first field" 0 1
type_fields "Ada Tester" "12 Elm Street" "Springvale" "OR" "97000" "555-0100"
wait_for "Are the above entries correct?"
settle
expect_modes "the form's question" 0 0
keys y
wait_for "Make a copy for your records?"
settle
expect_modes "the copy question" 0 0
keys n
wait_for "Press <Enter> to Select"
settle
pick 10
wait_for "You must first first go thru the"
settle
expect_modes "the notice of no order" 0 0
keys Enter
wait_for "Press <Enter> to Select"
settle
quit_from_main_menu
expect_modes "the shell after the run" 0 1
echo "PASS: the mouse reported only in menus and listings, the cursor only in the form's fields"
