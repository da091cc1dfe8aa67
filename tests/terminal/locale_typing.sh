#!/usr/bin/env bash
# In a real terminal with a Latin-1 locale: a name typed with an accented letter (one byte, 0xE9)
# reaches the letter as its code page 437 character (130), not dropped; the file the letter is
# printed to shows that character as text, in UTF-8.
PRINTED="${TMPDIR:-/tmp}/catalog-latin1-$$.txt"
LOCALES=$(mktemp -d "${TMPDIR:-/tmp}/catalog-locales-XXXXXX")
localedef -i en_US -f ISO-8859-1 "$LOCALES/en_US.ISO-8859-1" 2>/dev/null ||
  [ -e "$LOCALES/en_US.ISO-8859-1/LC_CTYPE" ] || { echo "FAIL: cannot make a Latin-1 locale" >&2; exit 1; }
EXTRA_ENV="LOCPATH=$LOCALES LANG=en_US.ISO-8859-1 CATALOG_PRINTER=file:$PRINTED"
source "$(dirname "$0")/lib/tmux.bash"
trap 'cleanup; rm -rf "$PRINTED" "$LOCALES"' EXIT

start_shell
start_demo_at_main_menu
capture_first_line_of_item 1
pick 10
wait_for "Enter your name"
settle
tmux -L "$SOCKET" send-keys -t '=t:' -l "Jos"
tmux -L "$SOCKET" send-keys -t '=t:' -H e9
keys Enter
type_fields "12 Elm Street" "Springvale" "OR" "97000" "555-0100"
wait_for "Are the above entries correct?"
keys y
wait_for "Make a copy for your records?"
keys n
wait_for "Press <Enter> to Select"
settle
[ -s "$PRINTED" ] || fail "nothing was printed"
grep -q $'Jos\xC3\xA9\r' "$PRINTED" ||
  fail "the name lost its accented letter: $(grep -a Jos "$PRINTED" | od -c | sed -n 1,3p)"
quit_from_main_menu
echo "PASS: a Latin-1 letter typed into the order form"
