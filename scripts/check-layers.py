#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on an include that crosses the layer table in cmake/layers.txt.

Every quoted include of the program's sources (src/, resources/, uninstall/) is resolved the way
the build resolves it (beside the file, then from src/, the tree's top and resources/); the folder
of the file it names must be the includer's own or one its row allows. A folder of sources that
the table does not list, a row that names a folder below it, and an include that names no file
fail too. Usage: scripts/check-layers.py [TREE]
"""
import os
import re
import sys

SOURCE_TOPS = ("src", "resources", "uninstall")
SOURCE_FILE = re.compile(r"\.(cpp|h|inl)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    rows = {}
    order = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, sep, allowed = line.partition(":")
            if not sep:
                sys.exit(f"{path}:{number}: a row is 'folder: folders it may include'")
            rows[folder.strip()] = set(allowed.split())
            order.append(folder.strip())
    return rows, order


def table_faults(rows, order):
    faults = []
    for position, folder in enumerate(order):
        for allowed in sorted(rows[folder]):
            if allowed not in rows:
                faults.append(f"cmake/layers.txt: {folder} allows {allowed}, which has no row")
            elif order.index(allowed) >= position:
                faults.append(f"cmake/layers.txt: {folder} allows {allowed}, which is not below it")
    return faults


def resolve(tree, includer_folder, name):
    for base in (includer_folder, "src", "", "resources"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(tree, candidate)):
            return candidate
    return None


def include_faults(tree, rows):
    faults = []
    for top in SOURCE_TOPS:
        for folder, _, files in sorted(os.walk(os.path.join(tree, top))):
            relative_folder = os.path.relpath(folder, tree)
            sources = sorted(name for name in files if SOURCE_FILE.search(name))
            if not sources:
                continue
            if relative_folder not in rows:
                faults.append(f"{relative_folder}: a folder of sources without a row in cmake/layers.txt")
                continue
            for name in sources:
                path = os.path.join(relative_folder, name)
                with open(os.path.join(tree, path), encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(tree, relative_folder, match.group(1))
                        if target is None:
                            faults.append(f"{path}:{number}: includes {match.group(1)}, which names no file")
                            continue
                        target_folder = os.path.dirname(target)
                        if target_folder != relative_folder and target_folder not in rows[relative_folder]:
                            faults.append(f"{path}:{number}: includes {target} from {target_folder}, "
                                          f"which cmake/layers.txt does not allow for {relative_folder}")
    return faults


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    rows, order = read_table(os.path.join(tree, "cmake", "layers.txt"))
    faults = table_faults(rows, order) + include_faults(tree, rows)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(f"{len(faults)} include(s) cross the layer table")
    print(f"includes keep to the layer table ({len(rows)} folders)")


if __name__ == "__main__":
    main()
