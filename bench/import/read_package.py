# SPDX-License-Identifier: GPL-3.0-or-later
# The peer of the import benchmark: Python's zipfile and sqlite3 merely reading a package's notes
# (split into fields) and reviews, zstd through the system's libzstd for the newest version.
# Prints the seconds the reading took, the interpreter's start left out. With a second argument,
# also writes the reviews, one row each, into a study database of cardeon's schema at that path
# (no scheduling): the floor of what replaying the history into that database costs.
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
        global sqlite3_cards
        sqlite3_cards = db.execute("SELECT id, nid FROM cards").fetchall() if len(sys.argv) > 2 else []
        reviews = db.execute("SELECT id, cid, ease, type, time FROM revlog").fetchall()
        db.close()
        return notes, reviews


STUDY_SCHEMA = """
CREATE TABLE pages (id INTEGER PRIMARY KEY, first TEXT NOT NULL, second TEXT NOT NULL,
 title TEXT NOT NULL DEFAULT '', UNIQUE (first, second));
CREATE TABLE reviews (id INTEGER PRIMARY KEY, review_id TEXT NOT NULL UNIQUE,
 page_id INTEGER NOT NULL REFERENCES pages (id), time_ms INTEGER NOT NULL,
 grade INTEGER NOT NULL CHECK (grade BETWEEN 1 AND 4), time_taken_ms INTEGER NOT NULL,
 phase_before INTEGER NOT NULL, phase_after INTEGER NOT NULL, stability_after REAL NOT NULL,
 difficulty_after REAL NOT NULL, due_after_ms INTEGER NOT NULL, device_id TEXT NOT NULL);
CREATE INDEX reviews_by_page ON reviews (page_id, time_ms);
CREATE INDEX reviews_by_time ON reviews (time_ms);
"""


def write_history(path, notes, reviews):
    import uuid
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode = WAL")
    db.execute("PRAGMA cache_size = -262144")
    db.executescript(STUDY_SCHEMA)
    db.execute("BEGIN")
    pages = {}
    for nid, _mid, fields in notes:
        pages[nid] = db.execute("INSERT INTO pages (first, second) VALUES (?, ?)", (fields[0], fields[1])).lastrowid
    card_pages = {cid: pages[nid] for cid, nid in sqlite3_cards}
    db.executemany("INSERT INTO reviews (review_id, page_id, time_ms, grade, time_taken_ms, phase_before,"
                   " phase_after, stability_after, difficulty_after, due_after_ms, device_id)"
                   " VALUES (?, ?, ?, ?, ?, 1, 2, 3.0, 5.0, 0, 'device')",
                   ((str(uuid.uuid5(uuid.NAMESPACE_OID, str(rid))), card_pages.get(cid, 1), rid, ease, taken)
                    for rid, cid, ease, kind, taken in reviews if 1 <= ease <= 4 and kind < 3))
    db.commit()
    db.close()


sqlite3_cards = []
start = time.perf_counter()
notes, reviews = read(sys.argv[1])
if len(sys.argv) > 2:
    write_history(sys.argv[2], notes, reviews)
print(f"{time.perf_counter() - start:.6f} {len(notes)} {len(reviews)}")
