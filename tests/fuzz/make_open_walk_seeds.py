#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_open_walk (tests/fuzz/corpus/fuzz_open_walk).

Each seed is the target's four settings bytes (open_walk_settings.h) followed
by a file's content; the file name says what the file holds. Run it again
after changing the settings' layout; the seeds are checked in.
"""
import pathlib
import shutil

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "fuzz_open_walk"

# Byte 1 flags.
BACKSLASH, HEADER, VALIDATE, EXTENDED, CASELESS, LOADS = 1, 2, 4, 8, 16, 32
PROGRAM = HEADER | VALIDATE | LOADS
# Byte 3 definitions, in the order of open_walk_settings.cpp.
FROM_FILE, LIST, TYPES, LENGTHS, ID_NAME, MANY, SINGLE, MIXED = range(8)
# Byte 2 time zone corrections, by index.
ZONES = {0: 0, 32400: 1, -18000: 2, 1: 3, -1: 4, 365 * 86400: 5, 2**31 - 1: 6, -(2**31): 7}
# Byte 2 key choices.
NO_KEY, FIRST_KEY, FIRST_TWO_KEYS, LAST_KEY_LOWER = range(4)
# Byte 2 loader flags.
QUOTED_LINE_BREAKS, VALIDATE_CELLS = 32, 64
# Byte 2: records of 4000 bytes and 200 cells.
RAISED_LIMITS = 128


def separator_byte(separator):
    plain = [b",", b";", b"\t", b" ", b"|", b":"]
    if separator in plain:
        return plain.index(separator)
    code = separator[0]
    if ord("a") <= code <= ord("z"):
        return 6 + 9 * (code - ord("a"))
    if ord("A") <= code <= ord("Z"):
        return 7 + 9 * (code - ord("A"))
    for which in range(28):
        if 0x80 + which * 127 // 27 == code:
            return 8 + 9 * which
    raise ValueError(f"no settings byte gives separator {separator!r}")


def settings(separator=b",", flags=PROGRAM, zone=0, key=NO_KEY, definition=LIST, buffers=0, loader=0):
    return bytes([separator_byte(separator), flags | buffers << 6, ZONES[zone] | key << 3 | loader, definition])


def lines(*texts, end=b"\r\n"):
    return b"".join(t + end for t in texts)


LIST_HEADER = b"APPLICATIONNAME,CLASSNAME,MUTEX"
LIST_ROWS = [b"Editor,EditorWindow,EditorMutex", b"Viewer,ViewerWindow,Global\\ViewerMutex"]
MANY_HEADER = b",".join(b"C%d" % i for i in range(1, 80))
BOM = b"\xef\xbb\xbf"


def cells(count, separator=b","):
    return separator.join(b"v%d" % i for i in range(count))


def line_of(length):
    """A data line of three cells and exactly length bytes."""
    return b"x" * (length - 4) + b",y,z"


SEEDS = {
    # The application closer's list and its variations.
    "list_program_settings": (settings(), lines(LIST_HEADER, *LIST_ROWS)),
    "list_only_header": (settings(), lines(LIST_HEADER)),
    "list_empty_file": (settings(), b""),
    "list_header_other_order": (settings(), lines(b"MUTEX,APPLICATIONNAME,CLASSNAME", b"m1,a1,c1", b"m2,a2,c2")),
    "list_header_mixed_case": (settings(), lines(b"Mutex,applicationName,ClassName", b"m,a,c")),
    "list_header_missing_mutex": (settings(), lines(b"APPLICATIONNAME,CLASSNAME", b"a,c", b"b,d,extra")),
    "list_header_missing_two_names": (settings(), lines(b"CLASSNAME", b"c1", b"c2")),
    "list_header_duplicate_name": (settings(), lines(b"APPLICATIONNAME,APPLICATIONNAME,MUTEX", b"a,b,c")),
    "list_header_unknown_name": (settings(), lines(LIST_HEADER + b",EXTRA", b"a,b,c,d")),
    "list_header_unknown_name_not_validated": (
        settings(flags=HEADER | LOADS), lines(LIST_HEADER + b",EXTRA", b"a,b,c,d")),
    "list_header_trailing_separator": (settings(), lines(LIST_HEADER + b",", b"a,b,c")),
    "list_header_blank_cell": (settings(), lines(b"APPLICATIONNAME, ,MUTEX", b"a,b,c")),
    "list_header_quoted_names": (settings(), lines(b'"APPLICATIONNAME","CLASSNAME",MUTEX', b"a,b,c")),
    "list_no_header_row": (settings(flags=LOADS), lines(*LIST_ROWS, b"a,b")),
    "list_not_loaded_from_file": (settings(flags=HEADER | VALIDATE), lines(LIST_HEADER, *LIST_ROWS)),
    "list_window_of_eight_buffers_many_rows": (
        settings(buffers=3), lines(LIST_HEADER, *[b"app%d,class%d,mutex%d" % (i, i, i) for i in range(40)])),
    "list_400_rows_16_kb": (settings(), lines(LIST_HEADER, *[b"Application %03d,WindowClass%03d,Mutex%03d" % (i, i, i)
                                                              for i in range(400)])),
    "list_window_of_two_buffers_empty_lines": (
        settings(buffers=1), lines(LIST_HEADER, b"a,b,c", b"", b"d,e,f", b"", b"")),
    "list_key_first_column": (settings(key=FIRST_KEY), lines(LIST_HEADER, *LIST_ROWS)),
    "list_keys_first_two_caseless": (settings(key=FIRST_TWO_KEYS, flags=PROGRAM | CASELESS),
                                     lines(LIST_HEADER, b"abc,x,1", b"ABC,X,2", b"abc,x,3")),
    "list_key_lower_case_name": (settings(key=LAST_KEY_LOWER), lines(LIST_HEADER, *LIST_ROWS)),
    "list_long_values_cut_to_80": (settings(), lines(LIST_HEADER, b"a" * 81 + b"," + b"b" * 200 + b"," + b"c" * 80)),
    "list_fewer_cells_than_columns": (settings(), lines(LIST_HEADER, b"only", b"two,cells", b",", b",,")),
    # Quotes.
    "quotes_balanced": (settings(), lines(LIST_HEADER, b'a,"b,c",d', b'"",  "  x  ", " y "')),
    "quotes_doubled": (settings(), lines(LIST_HEADER, b'"say ""hi""",""""""""',
                                         b'"""",""",""', b'x""y,"a""b""c",""')),
    "quotes_unbalanced": (settings(), lines(LIST_HEADER, b'"abc,def', b'x,"y', b'"z", "', b'a"b"c,"d"e,f"')),
    "quotes_only": (settings(), lines(LIST_HEADER, b'"', b'""', b'"""', b'","')),
    "quotes_around_separators_and_line_ends": (settings(), lines(LIST_HEADER, b'"a,b","c\r\nd",e')),
    # Backslashes, with and without the escape setting.
    "backslash_inside_quotes_escaped": (
        settings(flags=PROGRAM | BACKSLASH), lines(LIST_HEADER, b'"a\\nb","c\\\\d","e\\"f"', b'"\\r\\t\\x","\\","\\\\"')),
    "backslash_inside_quotes_plain": (
        settings(), lines(LIST_HEADER, b'"a\\nb","c\\\\d","e\\"f"', b'"\\r\\t\\x","\\","\\\\"')),
    "backslash_outside_quotes_escaped": (
        settings(flags=PROGRAM | BACKSLASH), lines(LIST_HEADER, b"a\\nb,c\\,d\\", b"\\,\\\\,\\\"")),
    "backslash_at_line_end_escaped": (
        settings(flags=PROGRAM | BACKSLASH), lines(LIST_HEADER, b'"abc\\', b'x,y,"z\\"')),
    # Line ends.
    "line_ends_cr_only": (settings(), lines(LIST_HEADER, *LIST_ROWS, end=b"\r")),
    "line_ends_lf_only": (settings(), lines(LIST_HEADER, *LIST_ROWS, end=b"\n")),
    "line_ends_mixed": (settings(), LIST_HEADER + b"\r\na,b,c\nd,e,f\rg,h,i\n\rj,k,l\r\r\nm,n,o"),
    "line_ends_none_after_last": (settings(), LIST_HEADER + b"\r\na,b,c"),
    "line_ends_only": (settings(), b"\r\n\r\n\n\r\r"),
    # NUL bytes.
    "nul_in_data_line": (settings(), lines(LIST_HEADER, b"a\0b,c,d", b"x,y,z")),
    "nul_line_between_rows": (settings(), lines(LIST_HEADER, b"a,b,c", b"\0", b"x,y,z")),
    "nul_in_header": (settings(), lines(b"APPLICATIONNAME\0,CLASSNAME,MUTEX", b"a,b,c")),
    "nul_first_byte": (settings(), b"\0" + lines(LIST_HEADER, b"a,b,c")),
    # Special lines and empty lines.
    "special_lines_between_rows": (settings(), lines(LIST_HEADER, b">>special", b"a,b,c", b">>", b"d,e,f", b">>x,y")),
    "special_line_as_header": (settings(), lines(b">>" + LIST_HEADER, b"a,b,c")),
    "special_line_without_header_row": (settings(flags=LOADS), lines(b">>first", b"a,b,c", b">")),
    "empty_lines_everywhere": (settings(), lines(b"", b"", LIST_HEADER, b"", b"a,b,c", b"", b"", b"d,e,f", b"")),
    "blank_lines": (settings(), lines(LIST_HEADER, b" ", b"\t", b"  ,  ,  ")),
    # Line lengths around the limit.
    "line_2045_bytes": (settings(), lines(LIST_HEADER, line_of(2045), b"a,b,c")),
    "line_2046_bytes": (settings(), lines(LIST_HEADER, line_of(2046), b"a,b,c")),
    "line_2047_bytes": (settings(), lines(LIST_HEADER, b"a,b,c", line_of(2047))),
    "line_2046_bytes_long_last_cell": (settings(), lines(LIST_HEADER, b"a,b," + b"c" * 2042)),
    "line_2046_bytes_quoted": (settings(), lines(LIST_HEADER, b'"' + b"q" * 2040 + b'",b,c')),
    "line_2046_bytes_single_column": (settings(definition=SINGLE), lines(b"A", b"x" * 2046, b"y" * 2045)),
    "header_2047_bytes": (settings(), lines(LIST_HEADER + b"," + b"h" * (2047 - 32), b"a,b,c")),
    "header_2048_bytes": (settings(), lines(LIST_HEADER + b"," + b"h" * (2048 - 32), b"a,b,c")),
    # Cell counts around the limit.
    "cells_79": (settings(definition=MANY), lines(MANY_HEADER, cells(79))),
    "cells_80": (settings(definition=MANY), lines(MANY_HEADER, cells(80))),
    "cells_81": (settings(definition=MANY), lines(MANY_HEADER, cells(81))),
    "cells_80_separators_inside_quotes": (
        settings(definition=MANY), lines(MANY_HEADER, b'"' + b"," * 90 + b'",b')),
    "cells_81_single_column_not_validated": (
        settings(flags=HEADER | LOADS, definition=SINGLE), lines(b"A", cells(80), cells(81))),
    "cells_79_header_reversed": (
        settings(definition=MANY), lines(b",".join(b"C%d" % i for i in range(79, 0, -1)), cells(79))),
    # Typed cells.
    "typed_cells": (settings(separator=b";", definition=TYPES), lines(
        b"ID;I;F;B;D;H;Z;S",
        b"1;12;1.5;1;2005/01/31 12:34:56;386D4380;386D4380;text",
        b"2;-7;1,234.5;0;2005/01/31;00000000;FFFFFFFF;x",
        b"3;$1F;1e3;true;2005/1/31;xyz;;" + b"s" * 30,
        b"4;2147483648;0.00001;7;1899/12/31;7FFFFFFF;80000000;",
        b"5; 5 ;-0;-1;2005/02/30;ffffffff;1;\"q;q\"",
        b"6;;;;;;;")),
    "typed_cells_zone_32400": (settings(separator=b";", definition=TYPES, zone=32400), lines(
        b"ID;I;F;B;D;H;Z;S", b"1;0;0;0;2000/01/01 09:00:00;386D4380;386D4380;", b"2;1;1;1;;;00000001;")),
    "typed_cells_zone_largest": (settings(separator=b";", definition=TYPES, zone=2**31 - 1), lines(
        b"ID;I;F;B;D;H;Z;S", b"1;;;;;;7FFFFFFF;", b"2;;;;;;80000000;", b"3;;;;;;FFFFFFFF;", b"4;;;;;;1;")),
    "typed_cells_zone_smallest": (settings(separator=b";", definition=TYPES, zone=-(2**31)), lines(
        b"ID;I;F;B;D;H;Z;S", b"1;;;;;;7FFFFFFF;", b"2;;;;;;80000000;", b"3;;;;;;0;", b"4;;;;;;100000000;")),
    "typed_cells_numbers_extreme": (settings(separator=b";", definition=TYPES), lines(
        b"ID;I;F;B;D;H;Z;S",
        b"1;-2147483648;1e308;32768;9999/12/31 23:59:59;;;",
        b"2;-2147483649;1e309;-32769;0001/01/01 00:00:00;;;",
        b"3;$FFFFFFFF;-1e-320;65536;2005/01/31 24:00:00;;;",
        b"4;$;nan;+1;2005/13/01;;;",
        b"5;+12;inf;0x10;2005/01/31 12:34:56.000;;;")),
    "typed_cells_quoted": (settings(definition=TYPES), lines(
        b"ID,I,F,B,D,H,Z,S", b'"1","12","1.5","1","2005/01/31","386D4380","386D4380","a,b"')),
    "typed_keys_numeric_caseless": (settings(separator=b";", definition=TYPES, key=FIRST_TWO_KEYS,
                                             flags=PROGRAM | CASELESS), lines(
        b"ID;I;F;B;D;H;Z;S", b"1.00;1;;;;;;", b"1.01;1;;;;;;", b"abc;x;;;;;;", b";;;;;;;")),
    "typed_mixed_definition": (settings(definition=MIXED, key=FIRST_KEY), lines(
        b"NAME,WHEN,COUNT,STAMP,OK", b"first,2005/01/31 12:34:56,3,386D4380,1", b"second,not a date,x,zz,true")),
    "typed_lengths": (settings(definition=LENGTHS), lines(
        b"S1,BIG,MAX,WIDE,ABC,HEX,ZERO,N", b"ab," + b"b" * 100 + b"," + b"m" * 100 + b",w,abc," + b"h" * 40 + b",z,12")),
    # Definitions taken from the file.
    "definition_from_first_line": (settings(definition=FROM_FILE), lines(b"ID,NAME", b"1,a", b"2,b")),
    "definition_from_first_line_typed_entry": (settings(definition=FROM_FILE), lines(b"ID:%,NAME", b"1,a")),
    "definition_from_first_line_keys": (settings(definition=FROM_FILE, key=FIRST_TWO_KEYS),
                                        lines(b"ID,NAME", b"1,a", b"1,a")),
    "definition_from_missing_first_line": (settings(definition=FROM_FILE), b""),
    "definition_from_first_line_empty_entry": (settings(definition=FROM_FILE), lines(b"ID,,NAME", b"1,2,3")),
    "definition_from_first_line_80_entries": (
        settings(definition=FROM_FILE), lines(b",".join(b"N%d" % i for i in range(80)), cells(80))),
    "extended_header_info": (settings(definition=FROM_FILE, flags=PROGRAM | EXTENDED),
                             lines(b"ID:%,NAME:$30", b"1,abc", b"2,def")),
    "extended_header_info_every_type": (
        settings(definition=FROM_FILE, flags=PROGRAM | EXTENDED),
        lines(b"S:$5,I:%,F:&,B:!,D:@,H:#,Z:-,W:Wide,X:$abc,Y;$7,A;B:%,L:'",
              b"abcdefgh,1,2.5,1,2005/01/31,386D4380,386D4380,w,x,y,9,9223372036854775807")),
    "extended_header_info_bad_types": (settings(definition=FROM_FILE, flags=PROGRAM | EXTENDED),
                                       lines(b"ID:20,NAME:,X:?", b"1,a,b")),
    "extended_header_info_with_definition": (settings(definition=MIXED, flags=PROGRAM | EXTENDED),
                                             lines(b"ignored line", b"a,2005/01/31,1,0,1")),
    "extended_header_info_without_header_row": (settings(definition=FROM_FILE, flags=LOADS | EXTENDED),
                                                lines(b"ID:%,NAME", b"1,a")),
    "extended_header_info_huge_lengths": (settings(definition=FROM_FILE, flags=PROGRAM | EXTENDED),
                                          lines(b"A:$8193,B:$-1,C:$2147483647,D:$99999999999", b"a,b,c,d")),
    # Japanese text in Shift-JIS, with trail bytes that equal a backslash
    # (0x5C) and a bar (0x7C).
    "shift_jis_names": (settings(), lines(
        LIST_HEADER, b"\x83\x81\x83\x82\x92\xa0,Notepad,\x83\x81\x83\x82",
        b"\x83\x5c\x83\x74\x83\x67,\x95\x5c,\x83\x7c\x83\x43\x83\x93\x83\x67")),
    "shift_jis_escaped_backslash_trail_bytes": (settings(flags=PROGRAM | BACKSLASH), lines(
        LIST_HEADER, b'"\x83\x5c\x83\x74\x83\x67","\x95\x5c",\x95\x5c')),
    "shift_jis_bar_separator": (settings(separator=b"|"), lines(
        b"APPLICATIONNAME|CLASSNAME|MUTEX", b"\x83\x7c\x83\x43|\x83\x81\x83\x82|m")),
    "shift_jis_header": (settings(definition=FROM_FILE), lines(b"\x96\xbc\x91\x4f,ID", b"\x83\x81,1")),
    # A UTF-8 byte order mark in front of every kind of first line, and its
    # bytes where they are no mark.
    "bom_list": (settings(), BOM + lines(LIST_HEADER, b"\xe3\x82\xa8\xe3\x83\x87\xe3\x82\xa3\xe3\x82\xbf,Ed,m")),
    "bom_only": (settings(), BOM),
    "bom_twice": (settings(), BOM + BOM + lines(LIST_HEADER, b"a,b,c")),
    "bom_no_header_row": (settings(flags=LOADS), BOM + lines(*LIST_ROWS)),
    "bom_before_special_line": (settings(flags=LOADS), BOM + lines(b">>note", b"a,b,c")),
    "bom_definition_from_first_line": (settings(definition=FROM_FILE), BOM + lines(b"ID,NAME", b"1,a")),
    "bom_typed_first_line_not_validated": (settings(definition=FROM_FILE, flags=HEADER | LOADS),
                                           BOM + lines(b"ID:%,NAME", b"012,a", b"abc,b")),
    "bom_extended_header_info": (settings(definition=FROM_FILE, flags=PROGRAM | EXTENDED),
                                 BOM + lines(b"ID:%,NAME:$30", b"1,abc")),
    "bom_semicolons": (settings(separator=b";"), BOM + lines(b"MUTEX;APPLICATIONNAME;CLASSNAME", b"m;a;c")),
    "bom_bytes_inside_a_row": (settings(), lines(LIST_HEADER, BOM + b"a,b," + BOM)),
    # Other separators.
    "separator_semicolon_list": (settings(separator=b";"), lines(b"APPLICATIONNAME;CLASSNAME;MUTEX", b"a;b,c;d")),
    "separator_tab": (settings(separator=b"\t"), lines(b"APPLICATIONNAME\tCLASSNAME\tMUTEX", b"a\t\"b\tc\"\td")),
    "separator_blank": (settings(separator=b" "), lines(b"APPLICATIONNAME CLASSNAME MUTEX", b"a  b c", b" x y z ")),
    "separator_colon_typed": (settings(separator=b":", definition=TYPES), lines(
        b"ID:I:F:B:D:H:Z:S", b"1:12:1.5:1:2005/01/31 12-34-56:386D4380:386D4380:x")),
    # Records of several lines (QuotedLineBreaks) and checked cells (ValidateCellValues).
    "records_quoted_line_breaks": (settings(loader=QUOTED_LINE_BREAKS), (
        LIST_HEADER + b'\r\n"two\r\nlines",c,"m\nn"\r\n"x\ry",">>z\r\n""q""",\r\n>>"special\r\na,b,c\r\n')),
    "records_quote_open_at_end": (settings(loader=QUOTED_LINE_BREAKS), lines(LIST_HEADER, b'a,"b', b"c,d", b"e")),
    "records_break_at_end_of_file": (settings(loader=QUOTED_LINE_BREAKS), LIST_HEADER + b'\r\na,"b\r\n"'),
    "records_backslash_escapes": (settings(flags=PROGRAM | BACKSLASH, loader=QUOTED_LINE_BREAKS), lines(
        LIST_HEADER, b'"a\\', b'b","c\\"', b'd",e')),
    "records_typed_validated": (settings(separator=b";", definition=TYPES, loader=QUOTED_LINE_BREAKS | VALIDATE_CELLS),
                                lines(b"ID;I;F;B;D;H;Z;S", b'1;12;1.5;1;2005/01/31;386D4380;386D4380;"a',
                                      b'b"', b"2;;;;;;;")),
    "typed_cells_validated_bad": (settings(separator=b";", definition=TYPES, loader=VALIDATE_CELLS), lines(
        b"ID;I;F;B;D;H;Z;S", b"1;12;1.5;1;2005/01/31;386D4380;386D4380;x", b"2;12a;;;;;;", b"3;1;2;3;4;5;6;7;8")),
    "separator_lower_case_letter": (settings(separator=b"x", definition=ID_NAME), lines(b"IDxNAME", b"1xabc", b"2x\"x\"")),
    "separator_upper_case_letter": (settings(separator=b"Q", definition=ID_NAME), lines(b"IDQNAME", b"1Qabc")),
    "separator_high_byte": (settings(separator=b"\x80", definition=ID_NAME), lines(b"ID\x80NAME", b"1\x80\x83\x80")),
    "separator_last_high_byte": (settings(separator=b"\xff", definition=ID_NAME), lines(b"ID\xffNAME", b"1\xffa")),
    "raised_limits_wide_and_long": (settings(definition=FROM_FILE, loader=RAISED_LIMITS), lines(
        b",".join(b"C%d" % i for i in range(100)), b"x" * 3000 + b"," * 99, b",".join(b"%d" % i for i in range(100)))),
}


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    OUT.mkdir(parents=True)
    for name, (head, body) in sorted(SEEDS.items()):
        (OUT / name).write_bytes(head + body)
    print(f"{len(SEEDS)} seeds written to {OUT}")


if __name__ == "__main__":
    main()
