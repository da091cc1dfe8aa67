#!/usr/bin/env bash
# In a real terminal working in a single-byte character set (Latin-1, Latin-9, KOI8-R,
# Windows-1252), with a locale of that set: the letters typed into the "/" prompt show as the
# letters they are, in the prompt and in the notice that nothing was found, wherever the set has
# them; the frames stay the terminal's line graphics; a letter the set has not cannot be typed.
# The locales are made for the test in a folder of its own (no root needed); the terminal is a
# converter between the set and this UTF-8 pane.
LOCALES=$(mktemp -d "${TMPDIR:-/tmp}/catalog-locales-XXXXXX")
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -rf "$LOCALES"' EXIT

CELLS="$(dirname "$0")/lib/pane_cells.py"
CONVERTER="$(cd "$(dirname "$0")" && pwd)/lib/charset_terminal.py"
# The pane's row with each cell of the alternate set shown as the line graphic it is.
graphics_row() {
  tmux -L "$SOCKET" capture-pane -t t -p -e -N >"$WORK/pane.txt"
  python3 "$CELLS" graphics "$WORK/pane.txt" 80 25 >"$WORK/graphics.txt"
  sed -n "${1}p" "$WORK/graphics.txt"
}

# run_case LOCALE CHARSET TYPED SHOWN
#   TYPED is typed into the "/" prompt (in UTF-8, as this pane sends it); SHOWN is how the prompt
#   and the notice must show it.
run_case() {
  local locale=$1 charset=$2 typed=$3 shown=$4
  local name="$locale.$charset"
  localedef -i "$locale" -f "$charset" "$LOCALES/$name" >/dev/null 2>&1 ||
    [ -e "$LOCALES/$name/LC_CTYPE" ] || fail "cannot make the locale $name"
  type_line "clear"
  type_line "echo shell-before; LOCPATH=$LOCALES LANG=$name python3 $CONVERTER $charset $PROGRAM; echo EXIT=\$?"
  wait_for "Press <Enter>"
  settle
  keys Enter
  wait_for "Index of programs"
  settle
  graphics_row 1 | grep -q "^┌───" || fail "$name: the frame is '$(graphics_row 1)'"
  keys /
  wait_for "Find in every listing"
  settle
  tmux -L "$SOCKET" send-keys -t t -l "$typed"
  wait_for "$shown" 5
  keys Enter
  wait_for "Nothing in the catalogue matches"
  expect_screen "\"$shown\""
  keys Enter
  wait_for "Press <Enter> to Select"
  settle
  quit_from_main_menu
}

cp "$BUILD_DIR/demo/CATALOG.VRX" "$FOLDER/"
start_shell
run_case en_US ISO-8859-1 "Straße Zürich José £½" "Straße Zürich José £½"
run_case en_US ISO-8859-15 "Straße Zürich José ¢" "Straße Zürich José ¢"
run_case en_US CP1252 "Straße Zürich José ƒ" "Straße Zürich José ƒ"
# KOI8-R has no Latin letters with accents: they cannot be typed; its signs show.
run_case ru_RU KOI8-R "Zürich ≤5° ÷2 √" "Zrich ≤5° ÷2 √"
echo "PASS: the letters of single-byte locales are typed and shown as themselves"
