#!/usr/bin/env python3
"""The walls between the packer's rooms: an include planted across one is an error of the layer
check and does not compile against the headers the room's library sees, and a POSIX header planted
in a room is an error of the check; the room's own headers and those of the libraries it links
compile.

usage: pack_walls_test.py SOURCE_ROOT COMPILER INCLUDE_FOLDER...
(the include folders of the library pack_texts, as the build gives them)"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layers.py")
CODE_FOLDERS = ("src", "pack", "fuzz", "bench", "tests")

# The room the planted lines go into, and headers of the rooms around it.
ROOM_FILE = "pack/texts/source_text.cpp"
OWN_HEADER = "pack/texts/source_text.h"
LINKED_HEADER = "platform/archive/archive_reader.h"
ABOVE_HEADER = "pack/check/catalogue_check.h"  # the checker includes the texts room
BESIDE_HEADER = "pack/encode/lzss.h"  # a room the texts room does not link

source_root = None
compiler = None
include_folders = []


def copy_of_tree(into):
    """The code folders of the source tree, copied into `into`."""
    for top in CODE_FOLDERS:
        shutil.copytree(os.path.join(source_root, top), os.path.join(into, top),
                        ignore=lambda folder, names: [
                            n for n in names if not os.path.isdir(os.path.join(folder, n))
                            and not n.endswith((".cpp", ".h"))])


def plant(root, path, line):
    """Puts `line` before the first line of the file; returns the line's number."""
    full = os.path.join(root, path)
    with open(full, encoding="utf-8") as text:
        rest = text.read()
    with open(full, "w", encoding="utf-8") as text:
        text.write(line + "\n" + rest)
    return 1


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="pack-walls-")
        self.addCleanup(shutil.rmtree, self.root)
        copy_of_tree(self.root)

    def test_the_copied_tree_is_clean(self):
        self.assertEqual(run_check(self.root), (0, ""))

    def test_an_include_of_a_room_above_is_a_cycle(self):
        plant(self.root, ROOM_FILE, f'#include "{ABOVE_HEADER}"')
        status, output = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertIn("error: folders include each other:", output)
        cycle = output.split("include each other:")[1]
        self.assertIn("pack/texts", cycle)
        self.assertIn("pack/check", cycle)

    def test_a_posix_header_in_a_room_is_named_at_its_place(self):
        line = plant(self.root, ROOM_FILE, "#include <unistd.h>")
        self.assertEqual(run_check(self.root),
                         (1, f"{ROOM_FILE}:{line}:10: error: <unistd.h> belongs to the platform "
                             "layer\n"))


def compile_include(header):
    """Compiles a file that includes `header` with the room's include folders: (status, output)."""
    with tempfile.TemporaryDirectory(prefix="pack-walls-") as folder:
        planted = os.path.join(folder, "planted.cpp")
        with open(planted, "w", encoding="utf-8") as text:
            text.write(f'#include "{header}"\n')
        result = subprocess.run([compiler, "-std=c++20", "-fsyntax-only"] +
                                [f"-I{include}" for include in include_folders] + [planted],
                                capture_output=True, text=True)
        return result.returncode, result.stderr


class Build(unittest.TestCase):
    def test_the_rooms_own_and_linked_headers_compile(self):
        for header in (OWN_HEADER, LINKED_HEADER):
            with self.subTest(header=header):
                self.assertEqual(compile_include(header), (0, ""))

    def test_a_header_across_the_wall_is_not_found(self):
        for header in (ABOVE_HEADER, BESIDE_HEADER):
            with self.subTest(header=header):
                status, output = compile_include(header)
                self.assertNotEqual(status, 0)
                # GCC: "HEADER: No such file or directory"; clang: "'HEADER' file not found".
                self.assertRegex(output, re.escape(header) + ".*(No such file|file not found)")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        sys.exit(2)
    source_root, compiler, *include_folders = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
