#!/usr/bin/env bash
# Checks that every C++ source and header is formatted as the root .clang-format says: each place
# that differs is reported as FILE:LINE:COLUMN, and the check fails. `clang-format -i FILE` mends
# a file.
# usage: check_format.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src pack tests fuzz bench -name '*.cpp' -o -name '*.h' | sort)
fi
clang-format --dry-run --Werror "${files[@]}"
