#!/usr/bin/env python3
"""The layer check on planted source trees: an include of a renderer header from outside the real
terminal's folder, and of the terminal library outside that folder, is reported at its place;
the includes the rooms may make are not.

usage: check_layers_test.py"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

RENDERER = '#include "platform/render/screen_renderer.h"\n'

# Files every planted tree holds, whose includes are all allowed: the renderer's own, the real
# terminal's, the tests' and the renderer's fuzz target's.
CLEAN = [
    ("src/platform/screen/screen.h", "#pragma once\n"),
    ("src/platform/render/screen_renderer.h", '#pragma once\n#include "platform/screen/screen.h"\n'),
    ("src/platform/render/screen_renderer.cpp", RENDERER),
    ("src/platform/render/glyph_table.h", "#pragma once\n"),
    ("src/platform/terminal/terminfo_terminal.cpp", RENDERER + "#include <term.h>\n"),
    ("src/platform/textui/console.cpp", '#include "platform/screen/screen.h"\n'),
    ("tests/screen_renderer_test.cpp", RENDERER + "#include <term.h>\n"),
    ("tests/support/vterm_model.h", '#pragma once\n#include "platform/render/glyph_table.h"\n'),
    ("fuzz/render.cpp", RENDERER),
]
# (file, text, the findings' FILE:LINE:COLUMN)
PLANTED = [
    ("src/platform/textui/kit.cpp", '#include "platform/screen/screen.h"\n' + RENDERER,
     ["src/platform/textui/kit.cpp:2:10"]),
    ("src/platform/textui/window.cpp", '#  include "../render/glyph_table.h"\n',
     ["src/platform/textui/window.cpp:1:12"]),
    ("src/shell/application.cpp", RENDERER, ["src/shell/application.cpp:1:10"]),
    ("src/main.cpp", RENDERER, ["src/main.cpp:1:10"]),
    ("fuzz/file_menu.cpp", RENDERER, ["fuzz/file_menu.cpp:1:10"]),
    ("bench/bytes_per_key.cpp", RENDERER, ["bench/bytes_per_key.cpp:1:10"]),
    ("src/platform/render/terminal_capabilities.cpp", "#include <term.h>\n",
     ["src/platform/render/terminal_capabilities.cpp:1:10"]),
    ("src/platform/screen/screen.cpp", "#include <ncursesw/curses.h>\n",
     ["src/platform/screen/screen.cpp:1:10"]),
]
ALL = CLEAN + [(name, text) for name, text, _ in PLANTED]


def plant(folder, files):
    for name, text in files:
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)


def check_planted(files):
    """The check's run on a tree of `files` alone."""
    with tempfile.TemporaryDirectory() as folder:
        plant(folder, files)
        return subprocess.run([sys.executable, CHECK, folder], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_reports_each_planted_include_at_its_place(self):
        result = check_planted(ALL)
        places = sorted(line.split(": error: ")[0] for line in result.stdout.splitlines())
        expected = sorted(place for _, _, found in PLANTED for place in found)
        self.assertEqual(places, expected, result.stdout)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "")

    def test_names_the_renderer_and_the_terminal_library_owner(self):
        lines = check_planted(ALL).stdout.splitlines()
        self.assertIn('src/platform/textui/kit.cpp:2:10: error: "platform/render/screen_renderer.h" '
                      "is private to src/platform/render: only src/platform/terminal, "
                      "fuzz/render.cpp may include it", lines)
        self.assertIn("src/platform/render/terminal_capabilities.cpp:1:10: error: <term.h> "
                      "belongs to src/platform/terminal only", lines)

    def test_passes_the_includes_the_rooms_may_make(self):
        result = check_planted(CLEAN)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))


if __name__ == "__main__":
    unittest.main()
