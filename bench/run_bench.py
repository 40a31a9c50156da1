#!/usr/bin/env python3
"""Runs the table's operations (bench/table_ops) and their peers (Python's csv
module: bench/python_csv_ops.py; fast-cpp-csv-parser: bench/fccp_walk;
DuckDB on one thread: bench/duckdb_walk.cjs, its Node package in the build
folder's node/) side by side, as whole processes, and prints a table of medians, ratios and peak
memory, then each goal and whether it is met. scripts/bench builds the
programs and calls this.

  run_bench.py --build DIR [--work DIR] [--runs N] [--rows N] [--only wide]

Each run of an operation starts its commands in turn (A B A B ...), every
command on a fresh copy of the list when it writes, and every one after an
untimed read of the wide table into fresh memory (see measure); a ratio is
the median of the ratios of the runs taken together. Times are wall seconds from start to
exit, and processor seconds (user + system) beside them; peak is the
process's maximum resident set size; "phase" is the time the program itself
reports for the operation without the open and the save, wall and processor.
Goals that compare two phases of the table (how edits grow with their count,
what a locate option costs) take the processor time of the phase, which a
busy machine disturbs less than the wall time of a few milliseconds.
"""
import argparse
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


class Command:
    def __init__(self, label, argv, writes=False):
        self.label = label
        self.argv = argv
        self.writes = writes
        self.seconds = []
        self.cpus = []
        self.peaks = []
        self.phases = []
        self.phase_cpus = []


def run_measured(command, list_file, work):
    path = list_file
    if command.writes:
        path = os.path.join(work, "written.csv")
        shutil.copyfile(list_file, path)
        # On the disk before the run: a save's own flush would otherwise
        # write the copy too.
        descriptor = os.open(path, os.O_RDONLY)
        try:
            os.fsync(descriptor)
        finally:
            os.close(descriptor)
    argv = [part if part != "{file}" else path for part in command.argv]
    output = os.path.join(work, "output.txt")
    with open(output, "wb") as out:
        start = time.perf_counter()
        process = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
    with open(output) as result:
        text = result.read()
    if process.returncode != 0:
        sys.exit(f"{' '.join(argv)} failed ({process.returncode}): {text}")
    command.seconds.append(seconds)
    command.cpus.append(usage.ru_utime + usage.ru_stime)
    command.peaks.append(usage.ru_maxrss / 1024.0)  # KiB to MiB
    for word in text.split():
        if word.startswith("phase="):
            command.phases.append(float(word[len("phase="):]))
        elif word.startswith("phase_cpu="):
            command.phase_cpus.append(float(word[len("phase_cpu="):]))


def settle(argv):
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=True)


def measure(commands, list_file, work, runs, settling):
    # On a virtual machine, the first process to take fresh memory after one
    # that freed hundreds of MiB (Python's, DuckDB's, fast-cpp-csv-parser's
    # walk) can run a third slower, its memory slower to reach; an untimed
    # read of the wide table before every command takes that cost, whichever
    # command came before.
    for command in commands:  # one run each that does not count: caches warm
        settle(settling)
        run_measured(command, list_file, work)
        for figures in (command.seconds, command.cpus, command.peaks, command.phases, command.phase_cpus):
            figures.clear()
    for _ in range(runs):
        for command in commands:
            settle(settling)
            run_measured(command, list_file, work)


def median(values):
    return statistics.median(values) if values else float("nan")


def paired_ratio(slow, fast):
    """Median over the runs of slow's time divided by fast's time."""
    return statistics.median(s / f for s, f in zip(slow.seconds, fast.seconds))


def machine():
    model = platform.processor() or "unknown processor"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    return f"{model}, {os.cpu_count()} cores, {memory:.0f} GiB, {platform.system()} {platform.release()}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the release build folder (its bench/ holds the programs)")
    parser.add_argument("--work", default="/tmp/appcloser-bench", help="where the list files are made")
    parser.add_argument("--runs", type=int, default=5, help="counted runs of each command (default 5)")
    parser.add_argument("--rows", type=int, default=1_000_000, help="rows of the list (default 1,000,000)")
    parser.add_argument("--only", choices=["wide"], help="only the reads of every field (the narrow list and the "
                        "wide table) and their goals")
    options = parser.parse_args()

    table_ops = os.path.join(options.build, "bench", "table_ops")
    fccp = os.path.join(options.build, "bench", "fccp_walk")
    python_ops = [sys.executable, os.path.join(HERE, "python_csv_ops.py")]
    for program in (table_ops, fccp):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build it first (scripts/bench does)")

    os.makedirs(options.work, exist_ok=True)
    list_file = os.path.join(options.work, f"list-{options.rows}.csv")
    if not os.path.exists(list_file):
        subprocess.run([sys.executable, os.path.join(HERE, "make_list.py"), list_file, str(options.rows)], check=True)
    file_mib = os.path.getsize(list_file) / 2**20
    typed_file = os.path.join(options.work, f"typed-{options.rows}.csv")
    if not os.path.exists(typed_file):
        subprocess.run([sys.executable, os.path.join(HERE, "make_list.py"), typed_file, str(options.rows), "--typed"],
                       check=True)
    exported_file = os.path.join(options.work, f"exported-{options.rows}.csv")
    if not os.path.exists(exported_file):
        subprocess.run([sys.executable, os.path.join(HERE, "make_list.py"), exported_file, str(options.rows),
                        "--exported"], check=True)
    wide_file = os.path.join(options.work, f"wide-{options.rows}.csv")
    multiline_file = os.path.join(options.work, f"widemulti-{options.rows}.csv")
    for path, switch in ((wide_file, "--wide"), (multiline_file, "--wide-multiline")):
        if not os.path.exists(path):
            subprocess.run([sys.executable, os.path.join(HERE, "make_list.py"), path, str(options.rows), switch],
                           check=True)
    wide_mib = os.path.getsize(wide_file) / 2**20
    multiline_mib = os.path.getsize(multiline_file) / 2**20
    node_modules = os.path.join(options.build, "node", "node_modules")
    duckdb = ["env", f"NODE_PATH={node_modules}", "node", os.path.join(HERE, "duckdb_walk.cjs")]
    rows = options.rows
    small_append, large_append = rows // 100, rows // 10
    small_insert, large_insert = rows // 1000, rows // 100

    def table(*argv, writes=False):
        return Command("table", [table_ops, *argv], writes)

    def python(*argv, writes=False):
        return Command("Python csv", [*python_ops, *argv], writes)

    operations = []  # (name, [commands])

    def operation(name, *commands):
        operations.append((name, list(commands)))
        return commands

    read_floor, = operation("read the file once (the floor)", table("read", "{file}"))
    walk, py_walk, fccp_walk = operation(
        "open + read every field", table("walk", "{file}"), python("walk", "{file}"),
        Command("fast-cpp-csv-parser", [fccp, "{file}"]))
    narrow_rows, = operation("open + read every field through Rows() with views",
                             Command("table, Rows()", [table_ops, "rows", "{file}"]))
    # The wide table: the floor, the cursor, Rows() with views and typed, and
    # the peers, each on the file without and with multi-line cells.
    wide = {}
    for key, path, qlb in (("wide", wide_file, []), ("multiline", multiline_file, ["qlb"])):
        what = "the wide table" if key == "wide" else "the wide table with multi-line cells"
        floor, = operation(f"read {what} once (the floor)", Command("table", [table_ops, "read", path]))
        commands = [Command("table, cursor", [table_ops, "widewalk", path, *qlb]),
                    Command("table, Rows() views", [table_ops, "widerows", path, *qlb]),
                    Command("table, Rows() typed", [table_ops, "widetyped", path, *qlb]),
                    Command("Python csv", [*python_ops, "walk", path])]
        if key == "wide":  # it reads no line breaks inside quotes
            commands.append(Command("fast-cpp-csv-parser", [fccp, "--wide", path]))
        commands.append(Command("DuckDB, 1 thread", [*duckdb, path]))
        wide[key] = (floor, operation(f"open + read every field of {what}", *commands))
    walk_off, walk_qlb = operation(
        "open + read every field: QuotedLineBreaks off, on", table("walk", "{file}"),
        Command("table, QuotedLineBreaks", [table_ops, "walk", "{file}", "qlb"]))
    typed_off, typed_on = operation(
        f"open {rows:,} typed rows: ValidateCellValues off, on",
        Command("table, not validated", [table_ops, "typed", typed_file, "off"]),
        Command("table, validated", [table_ops, "typed", typed_file, "on"]))
    # The forms of files from other programs against the typed file as the
    # table writes it: quoted typed cells, truth words, ISO date-times.
    typed_read, exported_read, exported_na = operation(
        f"open + read every field of {rows:,} typed rows: as written, as exported, exported with NA checked",
        Command("table, as the table writes", [table_ops, "typedread", typed_file, "plain"]),
        Command("table, quoted, words, ISO", [table_ops, "typedread", exported_file, "plain"]),
        Command("table, + Validate, NA", [table_ops, "typedread", exported_file, "na"]))
    rewrite_floor, = operation("read and replace the file (the floor of a save)",
                               table("rewrite", "{file}", writes=True))
    edit, py_edit = operation(
        "open, edit one cell, save", table("edit", "{file}", writes=True), python("edit", "{file}", writes=True))
    appends = {}
    for count in (small_append, large_append):
        appends[count] = operation(f"append {count:,} rows, save", table("append", "{file}", str(count), writes=True),
                                   python("append", "{file}", str(count), writes=True))
    inserts = {}
    for count in (small_insert, large_insert):
        inserts[count] = operation(f"insert {count:,} rows in the middle, save",
                                   table("insert", "{file}", str(count), writes=True),
                                   python("insert", "{file}", str(count), writes=True))
    locates = {}
    for columns in (1, 2):
        for option in ("plain", "ci", "prefix", "ci+prefix"):
            commands = [table("locate", "{file}", str(columns), option)]
            if option in ("plain", "ci+prefix"):
                commands.append(python("locate", "{file}", str(columns), option))
            locates[(columns, option)] = operation(
                f"locate the last row by {columns} column{'s' if columns > 1 else ''}, {option}", *commands)

    if options.only == "wide":
        keep = {"read the file once (the floor)", "open + read every field",
                "open + read every field through Rows() with views"}
        operations[:] = [(name, commands) for name, commands in operations
                         if name in keep or "wide table" in name]

    started = datetime.datetime.now(datetime.timezone.utc)
    for name, commands in operations:
        print(f"bench: {name} ({options.runs} runs)", file=sys.stderr, flush=True)
        measure(commands, list_file, options.work, options.runs, [table_ops, "read", wide_file])

    print(f"Measured {started:%Y-%m-%d} on {machine()}, load average {os.getloadavg()[0]:.2f} at the end; "
          f"list of {rows:,} rows, {file_mib:.1f} MiB; wide table {wide_mib:.1f} MiB, with multi-line cells "
          f"{multiline_mib:.1f} MiB; medians of {options.runs} runs. Peak / file is against the list, or for the "
          f"wide table against its own file.")
    print()
    print("| operation | program | time (s) | cpu (s) | phase (s) | phase cpu (s) | peak (MiB) | peak / file "
          "| table faster by |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|")
    for name, commands in operations:
        first = commands[0]
        for command in commands:
            ratio = f"{paired_ratio(command, first):.1f}x" if command is not first else ""
            phase = f"{median(command.phases):.3f}" if command.phases else ""
            phase_cpu = f"{median(command.phase_cpus):.3f}" if command.phase_cpus else ""
            size = wide_mib if "wide table" in name and "multi-line" not in name else file_mib
            if "multi-line" in name:
                size = multiline_mib
            print(f"| {name if command is first else ''} | {command.label} | {median(command.seconds):.3f} "
                  f"| {median(command.cpus):.3f} | {phase} | {phase_cpu} | {median(command.peaks):.1f} "
                  f"| {median(command.peaks) / size:.2f} | {ratio} |")
    print()

    goals = []

    def goal(text, value, met):
        goals.append((text, value, met))

    def times_floor(command, floor):
        return median(command.seconds) / median(floor.seconds)

    goal("narrow list: open + read every field's text through the cursor within 6x the floor",
         f"{times_floor(walk, read_floor):.1f}x", times_floor(walk, read_floor) <= 6)
    goal("narrow list: open + read every field's text through Rows() with views within 4x the floor",
         f"{times_floor(narrow_rows, read_floor):.1f}x", times_floor(narrow_rows, read_floor) <= 4)
    for key, (floor, commands) in wide.items():
        what = "wide table" if key == "wide" else "wide table, multi-line cells"
        cursor, views, typed = commands[0], commands[1], commands[2]
        size = wide_mib if key == "wide" else multiline_mib
        goal(f"{what}: open + read every field's text through the cursor within 6x the floor",
             f"{times_floor(cursor, floor):.1f}x", times_floor(cursor, floor) <= 6 if key == "wide" else None)
        goal(f"{what}: open + read every field's text through Rows() with views within 4x the floor",
             f"{times_floor(views, floor):.1f}x", times_floor(views, floor) <= 4 if key == "wide" else None)
        typed_cost = paired_ratio(typed, views)
        goal(f"{what}: typed values through Rows() at most 1.5x their texts", f"{typed_cost:.2f}x",
             typed_cost <= 1.5)
        goal(f"{what}: open + read every field, peak at most 1.2x the file",
             f"{median(cursor.peaks) / size:.2f}x", median(cursor.peaks) / size <= 1.2)
        for peer in commands[3:]:
            need = {"Python csv": 10, "fast-cpp-csv-parser": 2, "DuckDB, 1 thread": 1.5}[peer.label]
            for mine in (cursor, views):
                faster = paired_ratio(peer, mine)
                goal(f"{what}: {mine.label} at least {need:g}x as fast as {peer.label}", f"{faster:.2f}x",
                     faster >= need if key == "wide" and mine is cursor else None)
    if options.only == "wide":
        print("| goal | measured | met |")
        print("|---|---:|---|")
        for text, value, met in goals:
            print(f"| {text} | {value} | {'' if met is None else ('yes' if met else 'NO')} |")
        return

    walk_s = median(walk.seconds)
    goal("open + walk at least 20x faster than Python's csv module", f"{paired_ratio(py_walk, walk):.1f}x",
         paired_ratio(py_walk, walk) >= 20)
    goal("open + walk at least 10x faster than fast-cpp-csv-parser", f"{paired_ratio(fccp_walk, walk):.1f}x",
         paired_ratio(fccp_walk, walk) >= 10)
    goal("open + walk peak at most 1.2x the file", f"{median(walk.peaks) / file_mib:.2f}x",
         median(walk.peaks) / file_mib <= 1.2)
    goal("open + walk against reading the file once (the floor)", f"{walk_s / median(read_floor.seconds):.1f}x the floor",
         None)
    records = paired_ratio(walk_qlb, walk_off)
    goal("open + walk with QuotedLineBreaks on in at most 1.2x the time with it off", f"{records:.2f}x", records <= 1.2)
    validation = paired_ratio(typed_on, typed_off)
    goal(f"open {rows:,} typed rows with ValidateCellValues on, against off (whole process; the open alone: "
         f"{median(typed_on.phases):.3f} s against {median(typed_off.phases):.3f} s)", f"{validation:.2f}x", None)
    goal("edit one cell and save at least 15x faster than Python's csv module", f"{paired_ratio(py_edit, edit):.1f}x",
         paired_ratio(py_edit, edit) >= 15)
    goal("edit one cell and save in at most 2x the time of open + walk", f"{median(edit.seconds) / walk_s:.2f}x",
         median(edit.seconds) / walk_s <= 2)
    goal("edit one cell and save against reading and replacing the file (the floor)",
         f"{median(edit.seconds) / median(rewrite_floor.seconds):.2f}x the floor", None)
    goal("Python's csv module editing one cell, against the same floor",
         f"{median(py_edit.seconds) / median(rewrite_floor.seconds):.1f}x the floor", None)
    goal("edit one cell and save: peak at most 1.5x the file", f"{median(edit.peaks) / file_mib:.2f}x",
         median(edit.peaks) / file_mib <= 1.5)
    for what, runs, small, large in (("append", appends, small_append, large_append),
                                     ("insert", inserts, small_insert, large_insert)):
        small_table, small_python = runs[small]
        large_table, large_python = runs[large]
        growth = median(large_table.phase_cpus) / median(small_table.phase_cpus)
        goal(f"{what} {large:,} rows costs at most 12x {what} {small:,} (the edit cycle's processor time)",
             f"{growth:.1f}x", growth <= 12)
        goal(f"{what} {large:,} rows and save against Python's csv module",
             f"{paired_ratio(large_python, large_table):.1f}x faster", None)
    for columns in (1, 2):
        plain = median(locates[(columns, "plain")][0].phase_cpus)
        for option in ("ci", "prefix", "ci+prefix"):
            cost = median(locates[(columns, option)][0].phase_cpus) / plain
            goal(f"locate by {columns} column{'s' if columns > 1 else ''}, {option}: at most 2x the plain search "
                 "(processor time of the search)",
                 f"{cost:.2f}x", cost <= 2)
    print("| goal | measured | met |")
    print("|---|---:|---|")
    for text, value, met in goals:
        print(f"| {text} | {value} | {'' if met is None else ('yes' if met else 'NO')} |")


if __name__ == "__main__":
    main()
