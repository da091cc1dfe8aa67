#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree: the two programs in bin/ (and that
# they run from there), their manual pages in share/man/man1/ (which render without a warning),
# the demo catalogue in share/catalog/, and nothing else.
# Usage: bash tests/install/install_tree.sh BUILD_DIR
set -euo pipefail

build_dir=$(cd "${1:?usage: install_tree.sh BUILD_DIR}" && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/catalog-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1 ||
  { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

expected="bin/catalog
bin/catalog-pack
share/catalog/CATALOG.VRX
share/man/man1/catalog-pack.1
share/man/man1/catalog.1"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "the installed files are:
$installed"

setting() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
for program in catalog catalog-pack; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
version=$("$prefix/bin/catalog" --version)
[ "$version" = "catalog $(setting CMAKE_PROJECT_VERSION)" ] || fail "bin/catalog --version says: $version"
version=$("$prefix/bin/catalog-pack" --version)
[ "$version" = "catalog-pack $(setting CMAKE_PROJECT_VERSION)" ] ||
  fail "bin/catalog-pack --version says: $version"
# Without arguments the packer answers with its usage and the usage error's exit code.
code=0
"$prefix/bin/catalog-pack" >/dev/null 2>&1 || code=$?
[ "$code" -eq 2 ] || fail "bin/catalog-pack without arguments ends with $code"
cmp -s "$prefix/share/catalog/CATALOG.VRX" "$build_dir/demo/CATALOG.VRX" ||
  fail "share/catalog/CATALOG.VRX is not the demo catalogue"

# Every manual page renders without a warning, names its program, and gives the sections a reader
# looks for; the program's page names the demo catalogue where the configured prefix puts it.
for page in catalog catalog-pack; do
  file="$prefix/share/man/man1/$page.1"
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1 renders with warnings: $warnings"
  text=$(MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null)
  grep -q "^NAME" <<<"$text" || fail "$page.1 has no NAME section"
  grep -qE "^ +$page - " <<<"$text" || fail "$page.1 does not name $page"
  for section in SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section" <<<"$text" || fail "$page.1 has no $section section"
  done
done
text=$(MANWIDTH=80 man -E UTF-8 -l "$prefix/share/man/man1/catalog.1" 2>/dev/null)
for section in KEYS FILES ENVIRONMENT PRINTING; do
  grep -q "^$section" <<<"$text" || fail "catalog.1 has no $section section"
done
for name in CATALOG_PRINTER ESCDELAY TERM; do
  grep -qE "^ +$name" <<<"$text" || fail "catalog.1 does not describe $name"
done
demo="$(setting CMAKE_INSTALL_PREFIX)/share/catalog/CATALOG.VRX"
grep -qF "$demo" <<<"$text" || fail "catalog.1 does not name the demo catalogue as $demo"
echo "PASS: the installation tree"
