#!/usr/bin/env bash
# usage: tests/packer/archive_readers.sh BUILD_DIR
# Every archive catalog-pack writes is read by each independent LHA reader Debian has: lhasa, 7-Zip,
# bsdtar (libarchive), unar and jlha. A few hundred catalogues are generated, with listings of
# every length, so that the packed data of their members ends at every bit of its last byte; each
# is packed as an author packs it, then lhasa, 7-Zip, bsdtar and unar test every member against its
# CRC, and jlha (whose test does not look at the data) prints every member, which must be the
# bytes lhasa prints.
set -euo pipefail
build=$(cd "$1" && pwd)
catalogues=300
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$catalogues" <<'EOF'
import os, random, sys

work, count = sys.argv[1], int(sys.argv[2])
words = ["GAME", "arcade", "shareware", "utility", "disk", "print", "EGA", "VGA", "mouse",
         "menu", "fast", "demo", "registered", "files", "v1.2", "\u2550\u2550", "caf\u00e9"]

def item(text, name):
    return text.ljust(26) + name

def listing(rng, lines):
    out = []
    for n in range(lines):
        line = "#%04d  " % rng.randrange(10000)
        while len(line) < rng.randrange(68, 74):
            line += rng.choice(words) + " "
        out.append(line[:73].rstrip().ljust(68))
    return out

for number in range(count):
    rng = random.Random(number)
    files = {
        "OpenScrn.Dat": ["  OPENING %d" % number] * rng.randrange(1, 12),
        "MainScrn.Dat": ["  MAIN %d" % number] * rng.randrange(1, 24),
        "Index.Dat": listing(rng, rng.randrange(1, 400)),
        "LETHEAD.DAT": ["Catalogue %d, %d Main Street" % (number, rng.randrange(999))],
    }
    menu = ["  CATALOGUE %d" % number, "Index of programs"]
    for category in range(rng.randrange(1, 4)):
        name = "CAT%d.MNU" % category
        menu.append(item("Category %d" % category, name))
        items = ["  CATEGORY %d" % category]
        for part in range(rng.randrange(1, 4)):
            listing_name = "L%d_%d.LST" % (category, part)
            items.append(item("Listing %d" % part, listing_name))
            files[listing_name] = listing(rng, rng.choice([1, 2, 3, rng.randrange(1, 885)]))
        items.append("Return to the main menu")
        files[name] = items
    menu += ["Start a New Order", "Review Your Order", "Print Order Form", "Quit"]
    files["MainMenu.Dat"] = menu
    folder = os.path.join(work, "cat%03d" % number)
    os.mkdir(folder)
    for name, lines in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
            out.write("".join(line + "\n" for line in lines))
EOF

cd "$work"
for folder in cat[0-9][0-9][0-9]; do
  if ! "$build/catalog-pack" "$folder.lzh" "$folder" >/dev/null 2>"$folder.log"; then
    echo "catalog-pack could not pack $folder:" >&2
    cat "$folder.log" >&2
    exit 1
  fi
done

# Each reader over every archive, a few at a time; a line for each archive it refuses.
export LC_ALL=C.UTF-8
test_with() {
  local reader=$1
  shift
  printf '%s\n' cat*.lzh | xargs -P 4 -I{} sh -c "$* {} >/dev/null 2>&1 || echo '$reader refuses {}'"
}
same_as_lhasa() {
  printf '%s\n' cat*.lzh | xargs -P 4 -I{} sh -c \
    'jlha p {} 2>/dev/null | cmp -s - {}.lhasa || echo "jlha reads {} otherwise"'
}
for archive in cat*.lzh; do lha p "$archive" >"$archive.lhasa"; done
{
  test_with lhasa lha t
  test_with 7-Zip 7zz t
  test_with bsdtar bsdtar -xOf
  test_with unar lsar -t
  same_as_lhasa
} >refused.txt
if [[ -s refused.txt ]]; then
  sort refused.txt >&2
  echo "$(wc -l <refused.txt) refusals over $catalogues archives" >&2
  exit 1
fi
echo "lhasa, 7-Zip, bsdtar, unar and jlha read all $catalogues archives"
