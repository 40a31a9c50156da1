#!/usr/bin/env python3
"""make_list.py PATH [ROWS] [--typed | --exported | --wide | --wide-multiline]:
writes a list file of ROWS rows of three short text columns (default
1,000,000, about 50 MB); with --typed, rows of typed columns instead (NAME, ID
integer, PRICE float, ACTIVE truth value, WHEN date-time text, STAMP
hexadecimal time), every cell readable by its type; with --exported, the same
values as other programs write them: every cell in quotes, truth words, ISO
8601 date-times with an offset, and NA for every tenth price.

--wide writes a wide table as exporters write it (about 105 MiB for 1,000,000
rows): ten columns, WIDE_COLUMNS, of ids, names with commas and quotes (in
quotes, inner quotes doubled), notes, integers, 64-bit integers, prices,
dates, ISO date-times, truth words and Japanese text in UTF-8, quotes only
where a cell needs them; --wide-multiline the same with a line break inside
the quoted note of every fifth row, as pandas writes such cells."""
import sys

# The wide table's columns and their definition entries: the typed reading
# (WIDE_TYPED) and the text one (every column text).
WIDE_TYPED = "ID:',NAME,NOTE,QTY:%,BIG:',PRICE:&,DAY:@,STAMP:@,ACTIVE:!,CITY"
WIDE_COLUMNS = [entry.split(":")[0] for entry in WIDE_TYPED.split(",")]
CITIES = ["東京都", "大阪市", "札幌", "福岡市", "名古屋"]
FAMILY = ["Tanaka", "Suzuki", "O'Neil", "Sato", "Watanabe"]


def quoted(text):
    return '"' + text.replace('"', '""') + '"'


def wide_row(i, multiline):
    name = f"{FAMILY[i % 5]}, Yui" + (f' ""Y{i % 97}""' if i % 3 == 0 else "")
    name = f'"{name}"'
    note = f"Note {i % 65536:05d}"
    if multiline and i % 5 == 0:
        note = quoted(note + "\nsigned")
    elif i % 7 == 0:
        note = quoted(note + ", with care")
    return (f"{i + 1},{name},{note},{i % 1000},{4_000_000_000 + i * 7919},"
            f"{i % 100000 / 4:.2f},2024-{1 + i % 12:02d}-{1 + i % 28:02d},"
            f"2024-{1 + i % 12:02d}-{1 + i % 28:02d}T{i % 24:02d}:{i % 60:02d}:{i * 7 % 60:02d},"
            f"{'True' if i % 2 else 'False'},{CITIES[i % 5]}\r\n")


def main():
    switches = ("--typed", "--exported", "--wide", "--wide-multiline")
    arguments = [argument for argument in sys.argv[1:] if argument not in switches]
    typed = "--typed" in sys.argv[1:]
    exported = "--exported" in sys.argv[1:]
    wide = "--wide" in sys.argv[1:] or "--wide-multiline" in sys.argv[1:]
    path = arguments[0]
    rows = int(arguments[1]) if len(arguments) > 1 else 1_000_000
    with open(path, "w", newline="", encoding="utf-8") as out:
        if wide:
            multiline = "--wide-multiline" in sys.argv[1:]
            out.write(",".join(WIDE_COLUMNS) + "\r\n")
            for i in range(rows):
                out.write(wide_row(i, multiline))
        elif exported:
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
