#!/usr/bin/env python3
"""Compares, cell by cell, the screens that two builds of the launcher drew.

    screencells.py <ours-dir> <theirs-dir> <allow-list> <screen>...

Each directory holds <screen>.ansi (tmux's `capture-pane -e -p -N`) and <screen>.cursor
("column row visible"; the place of a hidden cursor is not compared). A cell is its character (with any combining marks), its foreground and
background colour and its attributes. Every difference is printed as screen, row, column, ours
and theirs; a difference that the allow-list accounts for is printed as allowed, with the
reason. The exit status is 1 if any difference is left, or if an entry of the allow-list
accounts for nothing (so that the list stays what the builds draw), else 0.

The allow-list has one entry a line: screens rows columns aspects reason, where screens is a
comma-separated list of names or *, rows and columns are a number, a range a-b, or *, and
aspects a comma-separated list of char, fg, bg, attrs and cursor (the cursor's position and
visibility), or *. Blank lines and lines that start with # are skipped.
"""

import sys
import unicodedata

WIDTH, HEIGHT = 80, 25
ASPECTS = ("char", "fg", "bg", "attrs")

# SGR parameter -> attribute name; and the parameter that turns each off.
ATTRIBUTE_ON = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse",
                8: "hidden", 9: "strike"}
ATTRIBUTE_OFF = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",), 25: ("blink",),
                 27: ("reverse",), 28: ("hidden",), 29: ("strike",)}


class Pen:
    """The attributes in effect while a capture is read."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = "default"
        self.bg = "default"
        self.attrs = set()

    def cell(self, text):
        return {"char": text, "fg": self.fg, "bg": self.bg, "attrs": ",".join(sorted(self.attrs))}

    def apply(self, params):
        values = [int(p) if p.isdigit() else 0 for p in params.split(";")] if params else [0]
        i = 0
        while i < len(values):
            v = values[i]
            if v in (38, 48):
                colour, used = extended_colour(values[i + 1:])
                if v == 38:
                    self.fg = colour
                else:
                    self.bg = colour
                i += 1 + used
                continue
            self.apply_one(v)
            i += 1

    def apply_one(self, v):
        if v == 0:
            self.reset()
        elif v in ATTRIBUTE_ON:
            self.attrs.add(ATTRIBUTE_ON[v])
        elif v in ATTRIBUTE_OFF:
            self.attrs.difference_update(ATTRIBUTE_OFF[v])
        elif 30 <= v <= 37:
            self.fg = str(v - 30)
        elif v == 39:
            self.fg = "default"
        elif 40 <= v <= 47:
            self.bg = str(v - 40)
        elif v == 49:
            self.bg = "default"
        elif 90 <= v <= 97:
            self.fg = str(v - 90 + 8)
        elif 100 <= v <= 107:
            self.bg = str(v - 100 + 8)


def extended_colour(values):
    """38;5;n or 38;2;r;g;b (values follow the 38 or 48): the colour and the values used."""
    if values[:1] == [5] and len(values) >= 2:
        return str(values[1]), 2
    if values[:1] == [2] and len(values) >= 4:
        return "#%02x%02x%02x" % tuple(values[1:4]), 4
    return "default", len(values)


def cell_width(ch):
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


def parse_screen(text):
    """The rows of cells of a capture: HEIGHT rows of WIDTH cells, unwritten ones blank."""
    pen = Pen()
    rows = []
    for line in text.split("\n")[:HEIGHT]:
        row = []
        i = 0
        while i < len(line):
            ch = line[i]
            if ch == "\x1b":
                i = skip_escape(line, i, pen)
                continue
            if unicodedata.combining(ch) and row:
                row[-1]["char"] += ch
            else:
                row.append(pen.cell(ch))
                if cell_width(ch) == 2:
                    row.append(pen.cell(""))
            i += 1
        rows.append(row)
    blank = Pen().cell(" ")
    rows += [[] for _ in range(HEIGHT - len(rows))]
    return [(row + [dict(blank) for _ in range(WIDTH)])[:WIDTH] for row in rows]


def skip_escape(line, i, pen):
    """Reads the escape sequence at i (applying an SGR to the pen); the index after it."""
    if i + 1 < len(line) and line[i + 1] == "[":
        j = i + 2
        while j < len(line) and not ("@" <= line[j] <= "~"):
            j += 1
        if j < len(line) and line[j] == "m":
            pen.apply(line[i + 2:j])
        return j + 1
    if i + 1 < len(line) and line[i + 1] == "]":
        end = line.find("\x07", i)
        if end < 0:
            end = line.find("\x1b\\", i)
            return len(line) if end < 0 else end + 2
        return end + 1
    return i + 2


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


class Range:
    def __init__(self, text):
        if text == "*":
            self.low, self.high = 0, 1 << 30
        elif "-" in text:
            low, high = text.split("-")
            self.low, self.high = int(low), int(high)
        else:
            self.low = self.high = int(text)

    def __contains__(self, n):
        return self.low <= n <= self.high


class Allowance:
    def __init__(self, line, number):
        parts = line.split(None, 4)
        if len(parts) != 5:
            raise ValueError("allow-list line %d: screens rows columns aspects reason" % number)
        self.screens = parts[0].split(",")
        self.rows, self.columns = Range(parts[1]), Range(parts[2])
        self.aspects = parts[3].split(",")
        self.reason = parts[4].strip()
        self.number = number
        self.used = False

    def covers(self, screen, row, column, aspect):
        return (("*" in self.screens or screen in self.screens) and row in self.rows
                and column in self.columns and ("*" in self.aspects or aspect in self.aspects))


def read_allow_list(path):
    allowances = []
    for number, line in enumerate(read(path).splitlines(), 1):
        line = line.strip()
        if line and not line.startswith("#"):
            allowances.append(Allowance(line, number))
    return allowances


def describe(cell, aspects):
    return " ".join("%s=%r" % (a, cell[a]) for a in aspects)


def compare_cells(screen, ours, theirs, allowances):
    """Prints the differing cells; the number that no allowance covers."""
    left = 0
    for row in range(HEIGHT):
        for column in range(WIDTH):
            a, b = ours[row][column], theirs[row][column]
            differing = [aspect for aspect in ASPECTS if a[aspect] != b[aspect]]
            if not differing:
                continue
            unallowed = [d for d in differing if not allow(allowances, screen, row, column, d)]
            verdict = "allowed" if not unallowed else "DIFFERS"
            if unallowed:
                left += 1
            print("%s %s row %d column %d: ours %s, theirs %s" % (
                verdict, screen, row, column, describe(a, differing), describe(b, differing)))
    return left


def allow(allowances, screen, row, column, aspect):
    for allowance in allowances:
        if allowance.covers(screen, row, column, aspect):
            allowance.used = True
            return True
    return False


def cursor_shown(cursor):
    """The cursor as "column row" when it shows; a hidden one has no place that matters."""
    column, row, visible = cursor.split()
    return "%s %s" % (column, row) if visible == "1" else "hidden"


def compare_cursor(screen, ours, theirs, allowances):
    ours, theirs = cursor_shown(ours), cursor_shown(theirs)
    if ours == theirs:
        return 0
    column, row = (int(n) for n in (ours if ours != "hidden" else theirs).split())
    allowed = allow(allowances, screen, row, column, "cursor")
    print("%s %s cursor: ours %s, theirs %s" % (
        "allowed" if allowed else "DIFFERS", screen, ours, theirs))
    return 0 if allowed else 1


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    ours_dir, theirs_dir, allow_path, screens = argv[1], argv[2], argv[3], argv[4:]
    allowances = read_allow_list(allow_path)
    left = 0
    for screen in screens:
        ours = parse_screen(read("%s/%s.ansi" % (ours_dir, screen)))
        theirs = parse_screen(read("%s/%s.ansi" % (theirs_dir, screen)))
        left += compare_cells(screen, ours, theirs, allowances)
        left += compare_cursor(screen, read("%s/%s.cursor" % (ours_dir, screen)).strip(),
                               read("%s/%s.cursor" % (theirs_dir, screen)).strip(), allowances)
    for allowance in allowances:
        if not allowance.used:
            print("UNUSED allow-list line %d: %s" % (allowance.number, allowance.reason))
            left += 1
    print("%d difference(s) left" % left)
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
