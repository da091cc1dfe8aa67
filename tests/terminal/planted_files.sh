#!/usr/bin/env bash
# In a real terminal, working files that are not plain files: ORDER.DAT as a link to /dev/zero is
# named at "Review Your Order" and never read, and the break key still ends the run at once; a
# named pipe as ORDER.DAT ends a capture at once with its line and the run-time error, not a wait;
# a named pipe as CATALOG.VRX is not waited for, and the start ends at once with its line. An
# ORDER.DAT that is a second name of a file outside is refused like a link. Menu items that name
# the program's own files or the texts it holds take nothing away.
source "$(dirname "$0")/lib/tmux.bash"

# F3 on the index's first line, which ends the run at once with exit code $1 and the line $2.
f3_ends_the_run() {
  type_line "clear"
  start_demo_at_main_menu
  keys Enter
  wait_for "Anytime you see a listing"
  settle
  keys F3
  expect_exit "$1" "F3 beside $2"
  expect_screen "$2"
}

start_shell
ln -s /dev/zero "$FOLDER/ORDER.DAT"
start_demo_at_main_menu
for _ in $(seq 8); do keys Down; done
settle
keys Enter
wait_for "File doesn't exist"
expect_screen "ORDER.DAT: a symbolic link, not a plain file"
keys C-c
expect_exit 255 "the break key"
[ -L "$FOLDER/ORDER.DAT" ] || fail "the link was removed"

rm "$FOLDER/ORDER.DAT"
mkfifo "$FOLDER/ORDER.DAT"
f3_ends_the_run 5 "catalog: ORDER.DAT: a named pipe, not a plain file"
expect_screen "Runtime error 005 at 0004:0140."

# The run-time error left the main menu's texts; a start on an archive that is a named pipe ends
# at once with its line, before the terminal is taken over.
rm -f "$FOLDER"/*
mkfifo "$FOLDER/CATALOG.VRX"
type_line "clear"
log_pane
expect_refusal archive-fifo 1 \
  "catalog: cannot read the catalogue in $FOLDER: CATALOG.VRX: a named pipe, not a plain file." \
  "$PROGRAM"
[ "$(ls -A "$FOLDER")" = "CATALOG.VRX" ] || fail "files left behind: $(ls -A "$FOLDER")"

# ORDER.DAT as a second name of a file outside the folder: F3 ends with its line and the run-time
# error, and the file outside keeps what it held.
rm -f "$FOLDER"/*
printf 'outside\r\n' >"$WORK/outside.txt"
ln "$WORK/outside.txt" "$FOLDER/ORDER.DAT"
f3_ends_the_run 5 "catalog: ORDER.DAT: a file with 2 hard links, not a plain file"
[ "$(cat "$WORK/outside.txt")" = $'outside\r' ] || fail "the file outside changed"

# A catalogue whose menu names the order file, the archive, the main menu and itself: the first two
# show the missing-file window and are neither extracted over nor deleted, the others are shown,
# and the run goes on to Quit with the customer's order and the archive as they were.
rm -f "$FOLDER"/*
SOURCE="$WORK/source"
mkdir -p "$SOURCE"
printf 'OPENING SCREEN\n' >"$SOURCE/OpenScrn.Dat"
printf 'MAIN SCREEN\n' >"$SOURCE/MainScrn.Dat"
printf '  SHOP\nOwn files                 OWN.MNU\nQuit\n' >"$SOURCE/MainMenu.Dat"
printf '  OWN FILES\nThe order                 ORDER.DAT\nThe archive               CATALOG.VRX\n' \
  >"$SOURCE/OWN.MNU"
printf 'The main menu             MainMenu.Dat\nThis menu                 OWN.MNU\nReturn\n' \
  >>"$SOURCE/OWN.MNU"
printf "the vendor's sample order\n" >"$SOURCE/ORDER.DAT"
printf 'a listing\n' >"$SOURCE/Index.Dat"
printf 'Shop, 1 Street\n' >"$SOURCE/LETHEAD.DAT"
# The check finds the item naming the archive, which is no member: packed all the same.
"$BUILD_DIR/catalog-pack" --force "$FOLDER/CATALOG.VRX" "$SOURCE" >/dev/null 2>&1 || true
[ -s "$FOLDER/CATALOG.VRX" ] || fail "the test catalogue does not pack"
cp "$FOLDER/CATALOG.VRX" "$WORK/archive-before"
printf "the customer's line\r\n" >"$FOLDER/ORDER.DAT"
# open_item N: picks item N of the menu OWN FILES, whose bar starts on item 1.
open_item() {
  local i
  for ((i = 1; i < $1; i++)); do keys Down; done
  keys Enter
}
back_in_menu() {
  wait_for "OWN FILES"
  settle
}
type_line "clear"
start_program
wait_for "Press <Enter>"
keys Enter
wait_for "Own files"
settle
keys Enter
back_in_menu
for item in 1 2; do
  open_item "$item"
  wait_for "File doesn't exist"
  settle
  keys Enter
  back_in_menu
done
open_item 3
wait_for "Anytime you see a listing"
settle
expect_screen "Own files"
keys Escape
back_in_menu
open_item 4
wait_for "Anytime you see a listing"
settle
expect_screen "This menu"
keys Escape
back_in_menu
keys End Enter
wait_for "Own files"
settle
quit_from_main_menu
[ "$(cat "$FOLDER/ORDER.DAT")" = "the customer's line"$'\r' ] || fail "the order changed"
cmp -s "$FOLDER/CATALOG.VRX" "$WORK/archive-before" || fail "the archive changed"
[ "$(ls -A "$FOLDER" | tr '\n' ' ')" = "CATALOG.VRX ORDER.DAT " ] ||
  fail "after Quit the folder holds: $(ls -A "$FOLDER")"
echo "PASS: planted working files are named, not followed or waited for"
