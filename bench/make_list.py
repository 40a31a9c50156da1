#!/usr/bin/env python3
"""Writes a list file of ROWS rows of three short columns (default 1,000,000, about 50 MB)."""
import sys

def main():
    path = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    with open(path, "w", newline="") as out:
        out.write("APPLICATIONNAME,CLASSNAME,MUTEX\r\n")
        for i in range(rows):
            out.write(f"Application {i:07d},WndClass{i:07d},Mutex_{i:07d}\r\n")

if __name__ == "__main__":
    main()
