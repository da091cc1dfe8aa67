#!/usr/bin/env bash
# In a real terminal: "/" finds a text in every listing of the demo catalogue from the main menu,
# from a category menu and from a listing; the found lines show as a listing with their title and
# the highlighted line's listing; Enter opens that listing at that line and the found lines come
# back; F3 on a found line writes the bytes F3 on it in its own listing writes; a text found
# nowhere gets a notice; case and accents are folded; searching writes nothing into the folder.
# Then the same on an archive of another name, named on the command line, and the demo's folder
# named on the command line.
source "$(dirname "$0")/lib/tmux.bash"

# Types "/", the text and Enter, and waits for the found lines (their title) or the notice.
find_text() {
  keys /
  wait_for "Find in every listing"
  tmux -L "$SOCKET" send-keys -t '=t:' -l "$1"
  keys Enter
  wait_for "${2:-found}"
  settle
}

start_shell
start_demo_at_main_menu
before=$(ls "$FOLDER" | tr '\n' ' ')

# From the main menu.
find_text comet
row_has 1 '┌─ "comet": 4 lines found ─' || fail "the title of the found lines"
row_has 2 "│→  #1001  COMET CATCHER ............. Games & Puzzles    disk  1        NEW! ←│" ||
  fail "the index's line is not the first, highlighted"
row_has 3 "│   #1001  COMET CATCHER        v2.1   Scoop falling comets into a net." ||
  fail "the listing's line is not the second"
row_has 22 "│ Index.Dat line 36 of 182: Index of programs" || fail "the hint for the index's line"
expect_screen "Press F1 key for a help screen."
[ "$(ls "$FOLDER" | tr '\n' ' ')" = "$before" ] || fail "the search wrote into the folder: $(ls "$FOLDER")"
FOUND_SCREEN=$(screen_text)

# F3 on the found line, then the same line in its own listing.
press Down
row_has 22 "│ GAMES1.LST line 1 of 62: Games & Puzzles, Arcade & Action" ||
  fail "the hint does not name the highlighted line's listing"
press_f3
keys Enter
wait_for "Anytime you see a listing"
settle
row_has 2 "│→  #1001  COMET CATCHER        v2.1   Scoop falling comets into a net." ||
  fail "the listing did not open at the found line"
[ -e "$FOLDER/GAMES1.LST" ] || fail "the listing is not extracted while it is browsed"
press_f3
keys Escape
wait_for "4 lines found"
settle
row_has 3 "│→  #1001  COMET CATCHER        v2.1" || fail "the found lines came back elsewhere"
[ -e "$FOLDER/GAMES1.LST" ] && fail "the listing is left after its browse"
[ "$(wc -c <"$FOLDER/ORDER.DAT")" -eq 142 ] || fail "ORDER.DAT holds $(wc -c <"$FOLDER/ORDER.DAT") bytes"
[ "$(head -n 1 "$FOLDER/ORDER.DAT")" = "$(tail -n 1 "$FOLDER/ORDER.DAT")" ] ||
  fail "F3 on the found line and in the listing differ: $(od -c "$FOLDER/ORDER.DAT")"
keys Escape
wait_for "Press <Enter> to Select"
settle
expect_no_screen "lines found"

# A text that only a listing a category menu reaches holds, in other letter case.
find_text "SCOOP FALLING"
row_has 1 '"SCOOP FALLING": 1 line found' || fail "the listing's own line was not found alone"
row_has 22 "GAMES1.LST line 1 of 62" || fail "the line is not the listing's"
keys Escape
wait_for "Press <Enter> to Select"
settle

# Nothing found: a notice with the text; any key goes back.
find_text xyzzy "Nothing in the catalogue matches"
expect_screen '"xyzzy"'
press x
expect_no_screen "Nothing in the catalogue matches"
expect_screen "Press <Enter> to Select"

# From a category menu, and from a listing, Esc goes back there.
keys Down
settle
keys Enter
wait_for "GAMES & PUZZLES"
settle
MENU_SCREEN=$(screen_text)
find_text comet
[ "$(screen_text)" = "$FOUND_SCREEN" ] || fail "the found lines from a category menu differ"
keys Escape
wait_for "GAMES & PUZZLES"
settle
[ "$(screen_text)" = "$MENU_SCREEN" ] || fail "the category menu did not come back"
keys Enter
wait_for "COMET CATCHER"
settle
press Down
press Down
LISTING_SCREEN=$(screen_text)
find_text chess
keys Escape
wait_for "Anytime you see a listing"
settle
[ "$(screen_text)" = "$LISTING_SCREEN" ] || fail "the listing did not come back as it was"
keys Escape
wait_for "GAMES & PUZZLES"
settle
keys End
settle
keys Enter
wait_for "LANTERN LANE CATALOG"
settle
[ "$(ls "$FOLDER" | tr '\n' ' ')" = "CATALOG.VRX MainMenu.Dat MainScrn.Dat ORDER.DAT " ] ||
  fail "left in the folder: $(ls "$FOLDER")"
quit_from_main_menu

# An archive of another name in another folder, with accented letters: case and accents fold.
SOURCE="$WORK/source"
mkdir -p "$SOURCE" "$WORK/shop"
printf 'OPENING SCREEN\n' >"$SOURCE/OpenScrn.Dat"
printf 'MAIN SCREEN\n' >"$SOURCE/MainScrn.Dat"
printf '  SHOP\nIndex of programs\nFood                      FOOD.MNU\nQuit\n' >"$SOURCE/MainMenu.Dat"
printf '  FOOD\nKitchen                   KITCHEN.LST\nReturn to the main menu\n' >"$SOURCE/FOOD.MNU"
printf '#2001  CAFÉ ORGANISER     Keeps the café menu.\n#2002  MÜHLE              The mill game.\n' \
  >"$SOURCE/KITCHEN.LST"
printf '#2001  CAFE ORGANISER\n#2002  MUHLE\n' >"$SOURCE/Index.Dat"
printf 'Shop, 1 Street\n' >"$SOURCE/LETHEAD.DAT"
"$BUILD_DIR/catalog-pack" "$WORK/shop/Spring92.lzh" "$SOURCE" >/dev/null 2>&1 ||
  fail "the test catalogue does not pack"
type_line "cd '$WORK'; $PROGRAM shop/Spring92.lzh; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "Index of programs"
settle
find_text "café"
row_has 1 '"café": 2 lines found' || fail "an accented text did not find both forms"
screen_has "#2001  CAFÉ ORGANISER     Keeps the café menu." || fail "the accented line is not shown"
keys Escape
wait_for "Index of programs"
settle
find_text "MUHLE"
row_has 1 '"MUHLE": 2 lines found' || fail "a plain capital text did not find Mühle"
keys Down Enter
wait_for "The mill game."
settle
[ -e "$WORK/shop/KITCHEN.LST" ] || fail "the listing is not extracted in the archive's folder"
keys Escape
wait_for "2 lines found"
keys Escape
wait_for "Index of programs"
settle
keys End
settle
keys Enter
wait_for "EXIT=0"
[ "$(ls "$WORK/shop" | tr '\n' ' ')" = "Spring92.lzh " ] || fail "left in the shop folder: $(ls "$WORK/shop")"

type_line "clear; $PROGRAM '$FOLDER'; echo EXIT=\$?"
wait_for "Press <Enter>"
keys Enter
wait_for "LANTERN LANE CATALOG"
settle
[ -e "$FOLDER/MainMenu.Dat" ] || fail "the named folder is not worked in"
quit_from_main_menu
[ "$(ls "$FOLDER" | tr '\n' ' ')" = "CATALOG.VRX ORDER.DAT " ] || fail "left in the folder: $(ls "$FOLDER")"
echo "PASS: finding a text in every listing, in a real terminal"
