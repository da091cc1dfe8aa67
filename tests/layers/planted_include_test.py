#!/usr/bin/env python3
"""Planted includes compiled as the build compiles a folder's own files: a file that includes a
renderer header does not build in the text-window kit, the shell, the program or a fuzz target
other than the renderer's, while the same file builds in the real terminal's folder, and each of
the other folders still builds the headers it may include. The build's own command for one file
of the folder (from compile_commands.json) compiles the planted file instead, checking its syntax
only, so that nothing of the build is written.

usage: planted_include_test.py BUILD_DIR"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR = None
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

RENDERER = "platform/render/screen_renderer.h"

# (case, a file whose command the planted file is compiled with, the header it includes, whether
# it builds)
CASES = [
    ("TextuiRenderer", "src/platform/textui/console.cpp", RENDERER, False),
    ("TextuiScreen", "src/platform/textui/console.cpp", "platform/screen/screen.h", True),
    ("ShellRenderer", "src/shell/application.cpp", "platform/render/glyph_table.h", False),
    ("ShellTerminalInterface", "src/shell/application.cpp", "platform/screen/terminal.h", True),
    ("ProgramRenderer", "src/main.cpp", RENDERER, False),
    ("ProgramTerminfoTerminal", "src/main.cpp", "platform/terminal/terminfo_terminal.h", True),
    ("FuzzTargetRenderer", "fuzz/file_menu.cpp", RENDERER, False),
    ("TerminalRenderer", "src/platform/terminal/terminfo_terminal.cpp", RENDERER, True),
]

# Arguments of the build's command that name its input and outputs, with the value they take.
OUTPUT_OPTIONS = {"-o", "-c", "-MF", "-MT", "-MQ"}
DEPENDENCY_FLAGS = {"-MD", "-MMD"}


def compile_commands():
    with open(os.path.join(BUILD_DIR, "compile_commands.json"), encoding="utf-8") as text:
        return {os.path.realpath(entry["file"]): entry for entry in json.load(text)}


def planted_command(entry, planted):
    """The entry's command with `planted` for its source, checking syntax only, writing nothing."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in OUTPUT_OPTIONS:
            skip = True
        elif word not in DEPENDENCY_FLAGS:
            command.append(word)
    return command + ["-fsyntax-only", planted]


class PlantedInclude(unittest.TestCase):
    def test_builds_only_where_the_folder_may_include_the_header(self):
        commands = compile_commands()
        with tempfile.TemporaryDirectory() as folder:
            for case, borrowed, header, builds in CASES:
                with self.subTest(case=case):
                    entry = commands.get(os.path.realpath(os.path.join(SOURCE_ROOT, borrowed)))
                    self.assertIsNotNone(entry, f"{borrowed} has no command in the build")
                    planted = os.path.join(folder, case + ".cpp")
                    with open(planted, "w", encoding="utf-8") as out:
                        out.write(f'#include "{header}"\n')
                    result = subprocess.run(planted_command(entry, planted),
                                            cwd=entry["directory"], capture_output=True,
                                            text=True)
                    if builds:
                        self.assertEqual(result.returncode, 0, result.stderr)
                    else:
                        self.assertNotEqual(result.returncode, 0, f"{header} builds")
                        # It fails for want of the header, not for anything else.
                        self.assertRegex(result.stderr,
                                         re.escape(header) + ".*(No such file|file not found)")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    BUILD_DIR = sys.argv.pop()
    unittest.main()
