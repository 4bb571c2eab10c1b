# SPDX-License-Identifier: GPL-3.0-or-later
# The peer of the import benchmark: Python's zipfile and sqlite3 merely reading a package's notes
# (split into fields) and reviews, zstd through the system's libzstd for the newest version.
# Prints the seconds the reading took, the interpreter's start left out.
import ctypes
import os
import sqlite3
import sys
import tempfile
import time
import zipfile


def zstd_decompress(data):
    lib = ctypes.CDLL("libzstd.so.1")
    lib.ZSTD_getFrameContentSize.restype = ctypes.c_ulonglong
    lib.ZSTD_decompress.restype = ctypes.c_size_t
    size = lib.ZSTD_getFrameContentSize(data, len(data))
    out = ctypes.create_string_buffer(size)
    got = lib.ZSTD_decompress(out, size, data, len(data))
    return out.raw[:got]


def read(path):
    with zipfile.ZipFile(path) as package, tempfile.TemporaryDirectory() as folder:
        names = package.namelist()
        if "meta" in names and package.read("meta")[1:2] == b"\x03":
            data = zstd_decompress(package.read("collection.anki21b"))
        elif "collection.anki21" in names:
            data = package.read("collection.anki21")
        else:
            data = package.read("collection.anki2")
        collection = os.path.join(folder, "collection")
        with open(collection, "wb") as out:
            out.write(data)
        db = sqlite3.connect(collection)
        notes = [(nid, mid, flds.split("\x1f")) for nid, mid, flds in db.execute("SELECT id, mid, flds FROM notes")]
        reviews = db.execute("SELECT id, cid, ease, type, time FROM revlog").fetchall()
        db.close()
        return len(notes), len(reviews)


start = time.perf_counter()
counts = read(sys.argv[1])
print(f"{time.perf_counter() - start:.6f} {counts[0]} {counts[1]}")
