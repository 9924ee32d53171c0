#!/usr/bin/env python3
"""The launcher in a real terminal, beside dialog --menu and whiptail --menu with the same
entries: start-up time and bytes, the bytes and time to a settled screen for each key against
the strict yardstick of the cells it changed (celldiff.py) on several terminal types, the
changelog's opening, idle CPU, peak memory, a flood of arrow keys, the catalogue load and the
instructions of a key. Every figure is the median of several runs in this one process, and the
report gives them as ratios against the targets in one table. Run through bench/run.sh, which
builds and installs what this needs."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from celldiff import Terminal, strict_minimal   # noqa: E402
from keycost import instructions_per_key        # noqa: E402
from ptysession import PtySession          # noqa: E402
from vtscreen import VtScreen              # noqa: E402

ROWS, COLS = 25, 80
SIZES = (40, 20480)
CHANGELOG_LINES = 16380
PRODUCTS = ("Word Processor", "Spreadsheet", "Paint Studio", "Chess Master",
            "Atlas of the World", "Typing Tutor", "Encyclopedia", "Flight Simulator")
HOTKEYS = "0123456789abcdefghijklmnopqrstuvwxyz"
# End: the last item in view, as the framework has it; Ctrl-PgDn: the last item.
# Home: the first item in view, pressed after a Down.
LIST_KEYS = ("Down", "Right", "PgDn", "End", "Ctrl-PgDn", "Home")
ONCE_KEYS = ("End", "Ctrl-PgDn")             # pressed once from the top: again changes nothing
PEER_KEYS = ("Down", "PgDn", "End")          # Right moves to the buttons in a peer's menu
TARGET_KEYS = ("Down", "PgDn", "End", "Ctrl-PgDn", "Home")
AFTER = {"Home": "Down"}                     # pressed, not measured, before each press
XTERM = "xterm-256color"
# The launcher's keys are measured on each; the peers and the other figures on xterm.
TERMS = (XTERM, "tmux-256color", "screen", "linux", "vt100", "vt220", "linux-m")
IN_TURN = "in turn"            # the view name of the keys that run_in_turn measures
BURST_BYTES = 1 << 20
BURST_ALONE = 40               # presses of Down and Up one at a time, the burst's yardstick
START_TIMEOUT = 60.0


# --- the same entries for everyone

def entry_names(count):
    return ["%s %d.0" % (PRODUCTS[i % 8], i % 97 + 1) for i in range(count)]


def write_catalogue(directory, count):
    with open(os.path.join(directory, "launcher.cfg"), "w", newline="") as f:
        f.write("# Zentravox Launcher Configuration\r\n"
                "# Format: Program Name|Command|Working Directory Path\r\n\r\n")
        for i, name in enumerate(entry_names(count)):
            folder = "C:\\APPS\\%s%d" % (PRODUCTS[i % 8][:5], i)
            f.write("%s|%s\\START.EXE /mode=kiosk /lang=en|%s\r\n" % (name, folder, folder))


def write_changelog(directory, demo):
    with open(demo, newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    with open(os.path.join(directory, "CHANGE.log"), "w", newline="") as f:
        for i in range(CHANGELOG_LINES):
            f.write(lines[i % len(lines)] + "\r\n")


def peer_argv(program, count):
    argv = [program, "--title", "Zentravox Launcher", "--menu", "Choose a program",
            str(ROWS - 2), str(COLS), str(ROWS - 10)]
    for i, name in enumerate(entry_names(count)):
        argv += [HOTKEYS[i] if i < len(HOTKEYS) else str(i + 1), name]
    return argv


# --- one run of one program

class Run:
    """The figures of one start of one program."""

    def __init__(self):
        self.figures = {}       # name -> number
        self.keys = {}          # (view, key) -> list of (bytes, seconds, minimal, cells)


MEMORY = ("peak RSS KiB", "peak memory alone KiB", "peak private memory here KiB",
          "peak PSS here KiB")


def record_memory(session, run):
    """Peak memory so far, by the same rule for every program: VmHWM; the resident pages all
    counted as the program's own (its private memory and PSS when it runs alone); and private
    memory and PSS as they are on this machine, where other processes share the libraries."""
    private, alone, pss = session.sample_memory()
    run.figures["peak RSS KiB"] = session.peak_memory_kib()
    run.figures["peak memory alone KiB"] = alone
    run.figures["peak private memory here KiB"] = private
    run.figures["peak PSS here KiB"] = pss


def press_measured(session, view, key, run, args):
    """Presses a key and keeps its bytes, its time to a settled screen, the strict yardstick of
    the cells it changed and of the cursor's move to where the program left it, and the number
    of cells (unless it changed nothing)."""
    before = session.screen.snapshot()
    cursor, attr = session.screen.cursor()
    sent, seconds = session.press(key, args.quiet)
    end, _ = session.screen.cursor()
    minimal, cells = strict_minimal(session.terminal, before, session.screen.snapshot(),
                                    cursor, attr, end)
    if sent or cells:
        run.keys.setdefault((view, key), []).append((sent, seconds, minimal, cells))


def measure_keys(session, view, keys, reset, run, args):
    """Presses each key a few times from the list's first item (reset takes the focus there)."""
    record_memory(session, run)
    for key in keys:
        session.press(reset, args.quiet)
        for _ in range(1 if key in ONCE_KEYS else args.presses):
            if key in AFTER:
                session.press(AFTER[key], args.quiet)
            press_measured(session, view, key, run, args)
    record_memory(session, run)


def start(session, run, args, expected):
    """Waits for the first full frame: the screen shows the expected text and then settles (a
    program may pause between its terminal set-up and its first drawing)."""
    sent, last = 0, None
    deadline = session.started + START_TIMEOUT
    while expected not in session.screen.text() or last is None:
        got, at = session.settle(args.quiet, max(0.0, deadline - time.perf_counter()))
        if at is None:
            raise RuntimeError("no start-up screen showing %r:\n%s"
                               % (expected, session.screen.text()))
        sent, last = sent + got, at
    run.figures["first frame ms"] = (last - session.started) * 1000
    run.figures["start-up bytes"] = sent
    blank = VtScreen(ROWS, COLS, session.terminal.bce)
    minimal, _ = strict_minimal(session.terminal, blank.snapshot(), session.screen.snapshot(),
                                (0, 0, False), blank.attr)
    run.figures["start-up bytes / strict minimal"] = ratio(sent, minimal)
    record_memory(session, run)


def measure_burst(session, run, args):
    """A flood of arrow keys (Down and Up in turn, 1 MiB) against the same keys pressed one at a
    time: CPU per key of each."""
    keys = session.key_bytes("Down") + session.key_bytes("Up")
    session.press("Ctrl-PgUp", args.quiet)
    alone = session.cpu_ns()
    for _ in range(BURST_ALONE // 2):
        session.press("Down", args.quiet)
        session.press("Up", args.quiet)
    alone = (session.cpu_ns() - alone) / BURST_ALONE
    count = BURST_BYTES // len(keys)
    burst = session.cpu_ns()
    session.burst(keys * count, args.quiet)
    burst = session.cpu_ns() - burst
    run.figures["1 MiB of arrows CPU s"] = burst / 1e9
    run.figures["arrow in a burst / alone, CPU"] = burst / (2 * count) / alone


HELD_DOWN = 2000


def run_held_down(args, directory, count, terminal):
    """Down held 2,000 times from the top (sent at once, as a held key's repeats pile up), then
    Enter: the entry launched (its go.bat) must be the 2,000th below the first, or the last."""
    run = Run()
    script = os.path.join(directory, "go.bat")
    if os.path.exists(script):
        os.remove(script)
    session = open_session([args.program], directory, terminal)
    try:
        start(session, run, args, "Zentravox Launcher")
        session.press("Ctrl-PgUp", args.quiet)
        began = time.perf_counter()
        sent = session.burst(session.key_bytes("Down") * HELD_DOWN, args.quiet)
        run.figures["held Down x2000 bytes"] = sent
        run.figures["held Down x2000 ms"] = (session.last_output - began) * 1000
        session.press("Enter", args.quiet)
        session.wait_exit(10.0)
    finally:
        session.close()
    wanted = min(HELD_DOWN, count - 1)
    folder = "C:\\APPS\\%s%d\\" % (PRODUCTS[wanted % 8][:5], wanted)
    with open(script, newline="") as f:
        launched = f.read()
    run.figures["held Down x2000 lands on its entry"] = 1 if folder in launched else 0
    return run


def evict_from_page_cache(path):
    """The file's pages out of the page cache, so that the next read is a cold one (this file
    only: the machine's other caches stay)."""
    fd = os.open(path, os.O_RDONLY)
    try:
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)


def measure_idle(session, run, args):
    ticks, wakeups, written = session.idle(args.idle)
    run.figures["idle CPU ticks"] = ticks
    run.figures["idle wake-ups"] = wakeups
    run.figures["idle bytes"] = written


def expect(session, text, what):
    if text not in session.screen.text():
        raise RuntimeError("%s: the screen does not show %r:\n%s" % (what, text, session.screen.text()))


def open_session(argv, cwd, terminal):
    keys = None if terminal.term == XTERM else terminal.keys
    session = PtySession(argv, cwd, program_env(terminal.term), ROWS, COLS, terminal.bce, keys)
    session.terminal = terminal
    return session


def run_launcher(args, directory, terminal, with_idle):
    """The keys on any terminal type; start-up, idle and the changelog on xterm."""
    run = Run()
    session = open_session([args.program], directory, terminal)
    everything = terminal.term == XTERM
    try:
        start(session, run, args, "Zentravox Launcher")
        if with_idle:
            measure_idle(session, run, args)
        measure_keys(session, "launcher", LIST_KEYS, "Ctrl-PgUp", run, args)
        if everything:
            measure_burst(session, run, args)
        session.press("Alt-E", args.quiet)
        expect(session, "Configuration Manager", "Alt-E")
        measure_keys(session, "config", LIST_KEYS, "Ctrl-PgUp", run, args)
        session.press("Esc", args.quiet)
        expect(session, "Zentravox Launcher", "Esc in the configuration manager")
        session.press("Esc", args.quiet)
        if everything:
            session.press("Alt-H", args.quiet)
            evict_from_page_cache(os.path.join(directory, "CHANGE.log"))
            sent, seconds = session.press("c", args.quiet, START_TIMEOUT)
            expect(session, "Changelog", "the Help menu's Changelog")
            run.figures["changelog first open, cold, ms"] = seconds * 1000
            run.figures["changelog bytes"] = sent
            session.press("Esc", args.quiet)
        session.press("Alt-X", args.quiet)
        if session.wait_exit(5.0) != 0:
            raise RuntimeError("the launcher did not end with status 0 after Alt-X")
    finally:
        session.close()
    return run


def run_peer(args, program, count, terminal, with_idle):
    run = Run()
    session = open_session(peer_argv(program, count), tempfile.gettempdir(), terminal)
    try:
        start(session, run, args, "Choose a program")
        if with_idle:
            measure_idle(session, run, args)
        measure_keys(session, "launcher", PEER_KEYS, "Home", run, args)
    finally:
        session.close()
    return run


def run_floor(args, floor, terminal):
    """The first frame of a program that does nothing else (startfloor.cpp)."""
    run = Run()
    session = open_session([floor], tempfile.gettempdir(), terminal)
    try:
        start(session, run, args, "Choose a program")
        session.press("q", args.quiet)
        session.wait_exit(5.0)
    finally:
        session.close()
    return run


def run_in_turn(args, directory, count, terminal):
    """Down and PgDn from the top of the list in the launcher and in whiptail, the two running
    side by side and pressed in turn (the order swapped each time), so that both answer under
    the same load of the machine. Returns the launcher's run and whiptail's."""
    runs = {"zentravox": Run(), "whiptail": Run()}
    sessions = {"zentravox": open_session([args.program], directory, terminal),
                "whiptail": open_session(peer_argv("whiptail", count), tempfile.gettempdir(),
                                         terminal)}
    top = {"zentravox": "Ctrl-PgUp", "whiptail": "Home"}
    try:
        start(sessions["zentravox"], runs["zentravox"], args, "Zentravox Launcher")
        start(sessions["whiptail"], runs["whiptail"], args, "Choose a program")
        for run in runs.values():
            run.figures = {}        # started side by side: start-up is measured alone
        for key in ("Down", "PgDn"):
            for n in range(2 * args.presses):
                for program in sorted(sessions, reverse=n % 2 == 1):
                    sessions[program].press(top[program], args.quiet)
                    press_measured(sessions[program], IN_TURN, key, runs[program], args)
    finally:
        for session in sessions.values():
            session.close()
    return runs["zentravox"], runs["whiptail"]


def program_env(term):
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": tempfile.gettempdir(),
            "TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


# --- medians over the runs

class Results:
    def __init__(self):
        self.runs = {}          # (program, size, terminal type) -> [Run]

    def add(self, program, size, run, term=XTERM):
        self.runs.setdefault((program, size, term), []).append(run)

    def figure(self, program, size, name):
        values = [r.figures[name] for r in self.runs.get((program, size, XTERM), [])
                  if name in r.figures]
        return statistics.median(values) if values else None

    def key_times(self, program, size, view, key, term=XTERM):
        """Every press's ms to settled, over every run."""
        return [p[1] * 1000 for r in self.runs.get((program, size, term), [])
                for p in r.keys.get((view, key), [])]

    def key(self, program, size, view, key, term=XTERM):
        """Medians of (bytes, ms, minimal bytes, cells changed) over every press of every run."""
        presses = [p for r in self.runs.get((program, size, term), [])
                   for p in r.keys.get((view, key), [])]
        if not presses:
            return None
        return tuple(statistics.median(p[i] for p in presses) * (1000 if i == 1 else 1)
                     for i in range(4))


# --- the report

def ratio(a, b):
    if a is None or b is None:
        return None
    if b == 0:
        return 0.0 if a == 0 else float("inf")
    return a / b


def spread(values):
    """The run-to-run noise of a time: the interquartile range of its presses."""
    if len(values) < 4:
        return 0.0
    quartiles = statistics.quantiles(values, n=4)
    return quartiles[2] - quartiles[0]


def same_cells(ours, theirs):
    """Whether two programs changed about as many cells (within a tenth) for a key."""
    return abs(ours - theirs) <= 0.1 * max(ours, theirs)


def verdict(value, limit, higher_is_better=False):
    if value is None:
        return "n/a"
    return "met" if (value >= limit if higher_is_better else value <= limit) else "NOT met"


def fmt(value, digits=2):
    if value is None:
        return "n/a"
    if isinstance(value, float):
        return "%.*f" % (digits, value)
    return str(value)


def print_table(title, header, rows):
    print("\n" + title)
    table = [header] + [[fmt(c) for c in row] for row in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(header))]
    for n, row in enumerate(table):
        print("  " + "  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in
                               enumerate(zip(row, widths))))
        if n == 0:
            print("  " + "  ".join("-" * w for w in widths))


def report(results, changelog, catalogue, instructions, args):
    us, dia, whip = "zentravox", "dialog", "whiptail"
    figures = ("first frame ms", "start-up bytes", "start-up bytes / strict minimal") + MEMORY + (
               "idle CPU ticks",
               "idle wake-ups", "changelog first open, cold, ms", "changelog bytes", "1 MiB of arrows CPU s",
               "arrow in a burst / alone, CPU")
    rows = []
    for name in figures:
        rows.append([name] + [results.figure(p, s, name) for s in SIZES for p in (us, dia, whip)])
    print_table("Medians of %d runs (%d x %d, TERM=xterm-256color, idle %.0f s)"
                % (args.runs, COLS, ROWS, args.idle),
                ["figure"] + ["%s %d" % (p, s) for s in SIZES for p in (us, dia, whip)], rows)

    rows = []
    for term in TERMS:
        for size in SIZES:
            for view in ("launcher", "config", IN_TURN):
                for key in LIST_KEYS:
                    for program in (us, dia, whip):
                        if (view == "config" or term != XTERM) and program != us:
                            continue
                        k = results.key(program, size, view, key, term)
                        if k is None:
                            continue
                        sent, ms, minimal, cells = k
                        rows.append(["%s %s %s %d %s" % (program, term, view, size, key), sent,
                                     minimal, cells, ratio(sent, minimal), ms])
    print_table("Keys: medians per press", ["program TERM view entries key", "bytes", "strict minimal",
                                            "cells", "bytes/minimal", "ms to settled"], rows)

    checks = []

    def check(what, value, limit, higher_is_better=False, on_par=False):
        checks.append([what, value, ("≥ " if higher_is_better else "≤ ") + fmt(limit),
                       "on par" if on_par else verdict(value, limit, higher_is_better)])

    for term in TERMS:
        for size in SIZES:
            for view in ("launcher", "config"):
                for key in TARGET_KEYS:
                    k = results.key(us, size, view, key, term)
                    if k:
                        check("bytes / strict minimal, %s %s %d %s" % (term, view, size, key),
                              ratio(k[0], k[2]), 1.05)
    for size in SIZES:
        for key in PEER_KEYS:
            ours = results.key(us, size, "launcher", key)
            for peer in (dia, whip):
                theirs = results.key(peer, size, "launcher", key)
                if not ours or not theirs:
                    continue
                cells = "cells %d vs %d" % (ours[3], theirs[3])
                # Absolute bytes always: a slow link carries bytes, not cells.
                check("bytes vs %s, absolute, %d %s (%s)" % (peer, size, key, cells),
                      ratio(ours[0], theirs[0]), 1.0)
                if not same_cells(ours[3], theirs[3]):
                    # A page of the launcher's two columns is not a page of a peer's one: the
                    # bytes are also compared cell for cell.
                    check("bytes per changed cell vs %s, %d %s (%s)" % (peer, size, key, cells),
                          ratio(ratio(ours[0], ours[3]), ratio(theirs[0], theirs[3])), 1.0)
    for key in ("Down", "PgDn"):
        for size in SIZES:
            ours, theirs = results.key(us, size, IN_TURN, key), results.key(whip, size, IN_TURN, key)
            if ours and theirs:
                noise = max(spread(results.key_times(p, size, IN_TURN, key)) for p in (us, whip))
                check("ms to settled vs whiptail, pressed in turn, %d %s (noise %.2f ms)"
                      % (size, key, noise), ratio(ours[1], theirs[1]), 1.0,
                      on_par=abs(ours[1] - theirs[1]) <= noise)
        small, large = results.key(us, SIZES[0], IN_TURN, key), results.key(us, SIZES[1], IN_TURN, key)
        if small and large:
            check("ms to settled, %d / %d entries, %s" % (SIZES[1], SIZES[0], key),
                  ratio(large[1], small[1]), 1.25)
    if changelog:
        print("\nchangelog open / vector<string> read, %d lines, as two benchmarks apart: %s"
              % (CHANGELOG_LINES, fmt(changelog["apart"])))
        check("changelog open / vector<string> read in turn, %d lines" % CHANGELOG_LINES,
              changelog["ratio"], 1.2)
        check("changelog open, %d / %d lines (2 is linear)" % (CHANGELOG_LINES, CHANGELOG_LINES // 2),
              changelog["growth"], 2.3)
        check("changelog open, 100000 / %d lines (6.1 is linear)" % CHANGELOG_LINES,
              changelog["growth to 100000"], 100000 / CHANGELOG_LINES * 1.15)
    print("\na bare program's first frame (bench_start_floor), shown only: %s"
          % ", ".join("%s ms at %d entries" % (fmt(results.figure("floor", size, "first frame ms")), size)
                      for size in SIZES))
    for size, limit in zip(SIZES, (0.8, 0.2)):
        ours = results.figure(us, size, "first frame ms")
        for peer in (dia, whip):
            check("first frame vs %s, raw, same rounds, %d entries" % (peer, size),
                  ratio(ours, results.figure(peer, size, "first frame ms")), limit)
    for size in SIZES:
        check("start-up bytes / strict minimal of the frame, %d entries" % size,
              results.figure(us, size, "start-up bytes / strict minimal"), 1.05)
    for size in SIZES:
        check("idle CPU ticks, %d entries" % size, results.figure(us, size, "idle CPU ticks"), 0)
    for name in MEMORY:
        check("%s vs whiptail, %d entries" % (name.replace(" KiB", ""), SIZES[0]),
              ratio(results.figure(us, SIZES[0], name), results.figure(whip, SIZES[0], name)), 1.0)
    for (what, entries), value in sorted(catalogue.items()):
        check("%s, timed in turn, %d entries" % (what, entries), value, 1.2)
    for size in SIZES:
        check("Down held 2,000 times lands on its entry (1 = yes), %d entries" % size,
              results.figure("held", size, "held Down x2000 lands on its entry"), 1,
              higher_is_better=True)
        print("Down held 2,000 times, %d entries: %s bytes, %s ms to settled" % (
            size, fmt(results.figure("held", size, "held Down x2000 bytes")),
            fmt(results.figure("held", size, "held Down x2000 ms"))))
    for size in SIZES:
        check("CPU of an arrow in a 1 MiB burst / pressed alone, %d entries" % size,
              results.figure(us, size, "arrow in a burst / alone, CPU"), 0.5)
    for key, limit in (("Down", 100000), ("PgDn", 200000)):
        for size in SIZES:
            how = "with its opposite in turn" if size == SIZES[0] else "from the top"
            check("instructions per %s, %d entries, %s (callgrind)" % (key, size, how),
                  instructions.get((key, size)), limit)
    print_table("Targets", ["ratio", "value", "target", ""], checks)
    met = sum(1 for c in checks if c[3] == "met")
    print("\n%d of %d targets met" % (met, len(checks)))


def google_benchmark_medians(bench, field="real_time"):
    """The median of each benchmark's field (its time, or a counter) over 9 repetitions."""
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=9",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    medians = [b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"]
    return ({b["run_name"]: b[field] for b in medians if field in b},
            {b["run_name"]: b["real_time"] for b in medians})


def catalogue_ratios(bench):
    """loadConfig against the getline-into-a-vector baseline and Save against an ofstream, per
    size, each pair timed in turn in the same rounds (bench_catalogue's loadInTurn and
    saveInTurn): {(what, entries): ratio}."""
    if not bench:
        return {}
    ratios = {}
    for what, counter in (("loadConfig / getline into a vector", "load/baseline"),
                          ("Save / ofstream of the same bytes", "save/baseline")):
        paired, _ = google_benchmark_medians(bench, counter)
        for name, value in paired.items():
            ratios[(what, int(name.split("/")[1]))] = value
    return ratios


def changelog_ratios(bench):
    """The viewer against the vector<string> baseline from bench_changelog, same run: the ratio
    is the one of the two timed in turn in each iteration (viewerAgainstBaseline); the ratio of
    the two benchmarks run one after the other ("apart") moves with the machine's load between
    them and is only shown."""
    if not bench:
        return None
    paired, median = google_benchmark_medians(bench, "viewer/baseline")
    full, half = "openChangelog/%d" % CHANGELOG_LINES, "openChangelog/%d" % (CHANGELOG_LINES // 2)
    return {"ratio": paired["viewerAgainstBaseline/%d" % CHANGELOG_LINES],
            "apart": median[full] / median["vectorBaseline/%d" % CHANGELOG_LINES],
            "growth": median[full] / median[half],
            # Beyond the lines it keeps the viewer only counts: 100,000 lines against 16,380.
            "growth to 100000": median["openChangelog/100000"] / median[full]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the zentravox binary")
    parser.add_argument("--source", required=True, help="the source tree (for demo/CHANGE.log)")
    parser.add_argument("--changelog-bench", help="bench_changelog, for the changelog ratios")
    parser.add_argument("--catalogue-bench", help="bench_catalogue, for the catalogue load ratio")
    parser.add_argument("--start-floor", required=True,
                        help="bench_start_floor, whose first frame is taken off the others'")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--presses", type=int, default=10, help="presses of each key per run")
    parser.add_argument("--quiet", type=float, default=0.15,
                        help="seconds without output after which the screen counts as settled")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of the idle watch")
    parser.add_argument("--json", help="also write every run's figures to this file")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    args.start_floor = os.path.abspath(args.start_floor)
    for peer in ("dialog", "whiptail"):
        if not shutil.which(peer):
            sys.exit("%s is missing: bench/setup.sh installs it" % peer)

    terminals = {term: Terminal(term, ROWS, COLS) for term in TERMS}
    results = Results()
    with tempfile.TemporaryDirectory(prefix="zx-term-bench-") as scratch:
        directories = {}
        for size in SIZES:
            directories[size] = os.path.join(scratch, str(size))
            os.mkdir(directories[size])
            write_catalogue(directories[size], size)
            write_changelog(directories[size], os.path.join(args.source, "demo", "CHANGE.log"))
        for n in range(args.runs):
            with_idle = n == 0 and args.idle > 0
            for size in SIZES:
                print("run %d of %d, %d entries" % (n + 1, args.runs, size), file=sys.stderr)
                for term, terminal in terminals.items():
                    results.add("zentravox", size, run_launcher(args, directories[size], terminal,
                                                                with_idle and term == XTERM), term)
                for peer in ("dialog", "whiptail"):
                    results.add(peer, size, run_peer(args, peer, size, terminals[XTERM], with_idle))
                results.add("floor", size, run_floor(args, args.start_floor, terminals[XTERM]))
                results.add("held", size, run_held_down(args, directories[size], size,
                                                        terminals[XTERM]))
                ours, whiptail = run_in_turn(args, directories[size], size, terminals[XTERM])
                results.add("zentravox", size, ours)
                results.add("whiptail", size, whiptail)
        instructions = {(key, size): instructions_per_key(args.program, directories[size],
                                                          program_env(XTERM), key,
                                                          paired=size == SIZES[0])
                        for key in ("Down", "PgDn") for size in SIZES}
    changelog = changelog_ratios(args.changelog_bench)
    report(results, changelog, catalogue_ratios(args.catalogue_bench), instructions, args)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"%s %d %s" % k: [{"figures": r.figures,
                                      "keys": {"%s %s" % vk: v for vk, v in r.keys.items()}}
                                     for r in runs]
                       for k, runs in results.runs.items()}, f, indent=1)


if __name__ == "__main__":
    main()
