#!/usr/bin/env python3
"""The peer that openwalk is measured against: Python's csv module reads the
file into a list and every cell is touched; prints the same rows=N bytes=M
(the header row not counted)."""
import csv
import sys

with open(sys.argv[1], newline="") as source:
    rows = list(csv.reader(source))
total = 0
for row in rows[1:]:
    for cell in row:
        total += len(cell)
print(f"rows={len(rows) - 1} bytes={total}")
