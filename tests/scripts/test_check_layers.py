#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/check-layers.py on small trees: what it lets through and what it reports."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

TABLE = "src/shell:\nsrc/deck: src/shell\n"

# name: (table, {file: content}, the fault lines expected; none: the tree passes)
CASES = {
    "include from a folder below passes": (TABLE, {"src/deck/Page.h": '#include "shell/Ground.h"\n'}, []),
    "include beside the file passes": (TABLE, {"src/deck/Page.cpp": '#include "Page.h"\n'}, []),
    "system include is not a layer": (TABLE, {"src/shell/Ground.cpp": "#include <QString>\n"}, []),
    "include from a folder above fails": (
        TABLE,
        {"src/shell/Upward.h": '// a comment line\n#include "deck/Page.h"\n'},
        ["src/shell/Upward.h:2: includes src/deck/Page.h from src/deck, "
         "which cmake/layers.txt does not allow for src/shell"],
    ),
    "folder without a row fails": (
        TABLE,
        {"src/extra/Loose.h": '#include "shell/Ground.h"\n'},
        ["src/extra: a folder of sources without a row in cmake/layers.txt"],
    ),
    "row allowing a folder above it fails": (
        "src/shell: src/deck\nsrc/deck: src/shell\n",
        {},
        ["cmake/layers.txt: src/shell allows src/deck, which is not below it"],
    ),
    "include naming no file fails": (
        TABLE,
        {"src/deck/Page.cpp": '#include "deck/Missing.h"\n'},
        ["src/deck/Page.cpp:1: includes deck/Missing.h, which names no file"],
    ),
}


def make_tree(root, table, files):
    base = {"src/shell/Ground.h": "#pragma once\n", "src/deck/Page.h": "#pragma once\n"}
    base.update(files)
    os.makedirs(os.path.join(root, "cmake"))
    with open(os.path.join(root, "cmake", "layers.txt"), "w", encoding="utf-8") as out:
        out.write(table)
    for path, content in base.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(content)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, (table, files, expected) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, table, files)
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                faults = [line for line in run.stderr.splitlines() if "cross the layer table" not in line]
                self.assertEqual(faults, expected)
                self.assertEqual(run.returncode != 0, bool(expected))


if __name__ == "__main__":
    unittest.main()
