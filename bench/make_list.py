#!/usr/bin/env python3
"""make_list.py PATH [ROWS] [--typed | --exported]: writes a list file of ROWS
rows of three short text columns (default 1,000,000, about 50 MB); with
--typed, rows of typed columns instead (NAME, ID integer, PRICE float, ACTIVE
truth value, WHEN date-time text, STAMP hexadecimal time), every cell readable
by its type; with --exported, the same values as other programs write them:
every cell in quotes, truth words, ISO 8601 date-times with an offset, and NA
for every tenth price."""
import sys


def main():
    arguments = [argument for argument in sys.argv[1:] if argument not in ("--typed", "--exported")]
    typed = "--typed" in sys.argv[1:]
    exported = "--exported" in sys.argv[1:]
    path = arguments[0]
    rows = int(arguments[1]) if len(arguments) > 1 else 1_000_000
    with open(path, "w", newline="") as out:
        if exported:
            out.write('"NAME","ID","PRICE","ACTIVE","WHEN","STAMP"\r\n')
            for i in range(rows):
                price = "NA" if i % 10 == 9 else f"{i % 100000 / 4:.2f}"
                out.write(f'"Item {i:07d}","{i}","{price}","{"True" if i % 2 else "False"}",'
                          f'"2024-{1 + i % 12:02d}-{1 + i % 28:02d}T{i % 24:02d}:{i % 60:02d}:{i * 7 % 60:02d}+09:00",'
                          f'"{0x386D4380 + i:08X}"\r\n')
        elif typed:
            out.write("NAME,ID,PRICE,ACTIVE,WHEN,STAMP\r\n")
            for i in range(rows):
                out.write(f"Item {i:07d},{i},{i % 100000 / 4:.2f},{i % 2},"
                          f"2024/{1 + i % 12:02d}/{1 + i % 28:02d} {i % 24:02d}:{i % 60:02d}:{i * 7 % 60:02d},"
                          f"{0x386D4380 + i:08X}\r\n")
        else:
            out.write("APPLICATIONNAME,CLASSNAME,MUTEX\r\n")
            for i in range(rows):
                out.write(f"Application {i:07d},WndClass{i:07d},Mutex_{i:07d}\r\n")


if __name__ == "__main__":
    main()
