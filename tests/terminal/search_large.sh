#!/usr/bin/env bash
# In a real terminal: "/" over a catalogue large enough that its members are decoded on helper
# threads (4 category menus of 10 listings of 885 lines): the title counts every line found in
# every listing, the first 2,000 are shown in menu order, Enter opens the highlighted line's
# listing at that line, the found lines come back after it, and the run ends as usual; searching
# writes nothing into the folder.
source "$(dirname "$0")/lib/tmux.bash"

SOURCE="$WORK/source"
mkdir -p "$SOURCE"
# Listing Lm_n.LST has 885 lines "Lm_n.LST line I" and words drawn at random; "line 1" is in lines
# 1, 10-19 and 100-199 of each, 111 lines a listing.
python3 - "$SOURCE" <<'EOF'
import os, random, sys
folder = sys.argv[1]
rng = random.Random(29)
words = ("game", "disk", "print", "menu", "chess", "ledger", "mouse", "budget", "maze", "fast",
         "tutor", "paint", "music", "score", "files", "clock", "diary", "stamp", "quiz", "draw")
def filler():
    return " ".join(rng.choice(words) for _ in range(8))
def write(name, lines):
    with open(os.path.join(folder, name), "w") as f:
        f.write("\n".join(lines) + "\n")
main = ["  LARGE", "Index of programs"]
for m in range(1, 5):
    main.append(("Category %d" % m).ljust(26) + "CAT%d.MNU" % m)
    items = ["  CATEGORY %d" % m]
    for n in range(1, 11):
        name = "L%d_%d.LST" % (m, n)
        items.append(("Listing %d" % n).ljust(26) + name)
        write(name, ["%s line %d %s" % (name, i, filler()) for i in range(1, 886)])
    write("CAT%d.MNU" % m, items + ["Return to the main menu"])
write("MainMenu.Dat", main + ["Quit"])
write("Index.Dat", ["#1  THE INDEX"])
write("OpenScrn.Dat", ["OPENING SCREEN"])
write("MainScrn.Dat", ["MAIN SCREEN"])
write("LETHEAD.DAT", ["Large Software, 1 Street"])
EOF
"$BUILD_DIR/catalog-pack" "$FOLDER/CATALOG.VRX" "$SOURCE" >/dev/null 2>&1 ||
  fail "the large catalogue does not pack"
[ "$(stat -c %s "$FOLDER/CATALOG.VRX")" -gt 262144 ] || fail "the archive is too small for helpers"

start_shell
start_program
wait_for "Press <Enter>" 30
keys Enter
wait_for "Index of programs" 30
settle
before=$(ls "$FOLDER" | tr '\n' ' ')

keys /
wait_for "Find in every listing" 30
tmux -L "$SOCKET" send-keys -t t -l "line 1"
keys Enter
wait_for "lines found" 60
settle
screen_row 1 | grep -qF '"line 1": 4,440 lines found, the first 2,000 shown' ||
  fail "the title does not count every line found"
screen_row 2 | grep -qF "→  L1_1.LST line 1 " || fail "the first found line is not L1_1's first"
screen_row 22 | grep -qF "L1_1.LST line 1 of 885: Category 1, Listing 1" ||
  fail "the hint does not name the first listing"
[ "$(ls "$FOLDER" | tr '\n' ' ')" = "$before" ] || fail "the search wrote into the folder: $(ls "$FOLDER")"

# The last line shown is the 2,000th in menu order: listing 19 (L2_9), its 2,000 - 18 * 111 = 2nd
# line found, line 10.
keys End
wait_for "L2_9.LST line 10 of 885" 30
settle
screen_row 19 | grep -qF "→  L2_9.LST line 10 " || fail "the last found line is not L2_9's line 10"

keys Home
wait_for "L1_1.LST line 1 of 885" 30
settle
keys Down Enter
wait_for "Anytime you see a listing" 30
settle
screen_row 2 | grep -qF "→  L1_1.LST line 10 " || fail "the listing did not open at the found line"
keys Escape
wait_for "lines found" 30
settle
screen_row 22 | grep -qF "L1_1.LST line 10 of 885" || fail "the found lines came back elsewhere"

keys Escape
wait_for "Press <Enter> to Select" 30
settle
quit_from_main_menu
