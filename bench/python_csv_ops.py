#!/usr/bin/env python3
"""The peer that bench/table_ops is measured against: the same operations done
with Python's csv module, as a Python programmer would write them. Reading
keeps every row in a list (as the table keeps them); writing replaces the file
as the table does: a temporary file beside it, flushed to the disk, renamed
over it, the folder synced.

  walk FILE            read every row, touch every cell
  edit FILE            read all rows, change one cell of the middle row, write
  append FILE N        read all rows, append N rows, write
  insert FILE N        read all rows, insert N rows in the middle, write
  locate FILE C OPT    read all rows, find the last row by its first C
                       columns with OPT: plain, ci, prefix or ci+prefix

Prints the same lines as table_ops (phase and phase_cpu: wall and processor
time of the operation without reading and writing).
"""
import csv
import os
import sys
import tempfile
import time


def read_rows(path):
    with open(path, newline="", encoding="latin-1") as source:
        return list(csv.reader(source))


def write_rows(path, rows):
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix="." + os.path.basename(path) + ".")
    with os.fdopen(handle, "w", newline="", encoding="latin-1") as out:
        csv.writer(out, lineterminator="\r\n").writerows(rows)
        out.flush()
        os.fsync(out.fileno())
    os.replace(temporary, path)
    descriptor = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(descriptor)
    finally:
        os.close(descriptor)


class Phase:
    """Wall and processor time since it was made, as table_ops prints them."""

    def __init__(self):
        self.wall = time.perf_counter()
        self.cpu = time.process_time()

    def elapsed(self):
        return f"phase={time.perf_counter() - self.wall:.6f} phase_cpu={time.process_time() - self.cpu:.6f}"


def new_row(n):
    return [f"New application {n:07d}", f"NewClass{n:07d}", f"New_mutex_{n:07d}"]


def walk(path):
    rows = read_rows(path)
    phase = Phase()
    total = 0
    for row in rows[1:]:
        for cell in row:
            total += len(cell)
    print(f"rows={len(rows) - 1} bytes={total} {phase.elapsed()}")


def edit(path):
    rows = read_rows(path)
    phase = Phase()
    rows[1 + (len(rows) - 1) // 2][2] = "Edited mutex"
    elapsed = phase.elapsed()
    write_rows(path, rows)
    print(f"rows={len(rows) - 1} {elapsed}")


def add_rows(path, count, in_middle):
    rows = read_rows(path)
    phase = Phase()
    added = [new_row(n) for n in range(count)]
    if in_middle:
        # The table inserts each row in front of the one before it.
        added.reverse()
        middle = 1 + (len(rows) - 1) // 2
        rows[middle:middle] = added
    else:
        rows.extend(added)
    elapsed = phase.elapsed()
    write_rows(path, rows)
    print(f"rows={len(rows) - 1} {elapsed}")


def locate(path, columns, options):
    case_insensitive = "ci" in options
    prefix = "prefix" in options
    rows = read_rows(path)
    searched = [cell.strip() for cell in rows[-1][:columns]]
    if case_insensitive:
        searched = [cell.lower() for cell in searched]
    if prefix:
        searched = [cell[:-1] for cell in searched]
    phase = Phase()
    wanted = [cell.upper() for cell in searched] if case_insensitive else searched
    found = -1
    for index, row in enumerate(rows[1:]):
        cells = [cell.strip() for cell in row[:columns]]
        if case_insensitive:
            cells = [cell.upper() for cell in cells]
        if all(c == w or (prefix and c.startswith(w)) for c, w in zip(cells, wanted)):
            found = index
            break
    print(f"found={int(found >= 0)} row={found} {phase.elapsed()}")


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    arguments = sys.argv[2:]
    if mode == "walk" and len(arguments) == 1:
        walk(arguments[0])
    elif mode == "edit" and len(arguments) == 1:
        edit(arguments[0])
    elif mode in ("append", "insert") and len(arguments) == 2:
        add_rows(arguments[0], int(arguments[1]), mode == "insert")
    elif mode == "locate" and len(arguments) == 3:
        locate(arguments[0], int(arguments[1]), arguments[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
