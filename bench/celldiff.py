"""The strict yardstick of a screen update: the fewest bytes that take a terminal from one screen
to another, with the sequences its terminfo entry has, starting from where its cursor really is
and the attributes really set.

Rows are written top to bottom and each row left to right. A row's cells are priced by a
shortest path over its columns, whose state is the cursor's column and the attributes set:
- a move to the next changed cell: the shortest of the terminal's relative moves (one step
  repeated or a counted move), the column address and, from another row, the full address, or a
  carriage return and vertical moves;
- a cell written (a changed one, or an unchanged one written again to move past it), with only
  the SGR parameters that change from the attributes set (or a reset where that is shorter or
  needed: terminfo has no sequence that turns bold or reverse off);
- a run of one character in one attribute as the character and REP (rep), over unchanged cells
  of the run too;
- a run of blanks of one background as ECH (ech) and a move past them, or EL (el) to the end of
  the row, over unchanged cells that already show that blank too, where the terminal erases in
  the current background (bce; without it only a blank of the default colours is erased).
A blank shows only its background (unless reversed, underlined or struck out), so it is compared
by that alone and written in any attribute of that background. Where the program put its cursor
after the update (given as end) is part of the screen after it, shown or hidden (screen readers
follow it): the move there is priced as any other; without end the cursor is left wherever the
cells end. Showing or hiding the cursor is the program's own cost. A cursor waiting to wrap at
the right margin is in a known row but not a known column."""

import json
import os
import subprocess
import sys

INF = float("inf")
UNDERLINED = frozenset({"reverse", "underline", "strike"})
# The capabilities the yardstick prices, as terminfo names them.
STRINGS = ("cup", "home", "cr", "hpa", "vpa", "cuf", "cub", "cuu", "cud", "cuf1", "cub1", "cuu1",
           "cud1", "el", "ech", "rep", "sgr0", "bold", "rev", "smul", "blink", "dim", "sitm",
           "setaf", "setab")
# The keys of the entry that the benchmark presses, as the terminal sends them (keypad mode).
KEYS = ("kcuu1", "kcud1", "kcuf1", "kcub1", "kpp", "knp", "khome", "kend", "kPRV5", "kNXT5")
FLAG_CAPABILITY = {"bold": "bold", "reverse": "rev", "underline": "smul", "blink": "blink",
                   "dim": "dim", "italic": "sitm"}


# What a reversed blank without colours does not show: bold and italic change only glyphs.
GLYPH_ONLY = frozenset({"bold", "italic"})


def visible(cell):
    """A cell as it looks: a plain blank by its background alone, a reversed blank without
    colours by its flags that are not of the glyph."""
    ch, (fg, bg, flags) = cell
    if ch == " " and not (flags & UNDERLINED):
        return (" ", (None, bg, frozenset()))
    if ch == " " and fg is None and bg is None:
        return (" ", (None, None, flags - GLYPH_ONLY))
    return cell


def _without_padding(text):
    out, i = [], 0
    while i < len(text):
        if text.startswith("$<", i) and ">" in text[i:]:
            i = text.index(">", i) + 1
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def _describe(term, rows, cols):
    """Run in a child process (curses sets up one terminal type per process): the capabilities,
    with every parameterised one formatted for the screen's counts and places."""
    import curses
    curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))

    def cap(name):
        value = curses.tigetstr(name)
        return value.decode("latin-1") if value else ""

    def fmt(name, *params):
        value = curses.tigetstr(name)
        return _without_padding(curses.tparm(value, *params).decode("latin-1")) if value else ""

    counts = range(cols + rows + 1)
    desc = {name: _without_padding(cap(name)) for name in STRINGS}
    desc["bce"] = curses.tigetflag("bce") > 0
    desc["keys"] = {name: cap(name) for name in KEYS}
    desc["cup"] = [[fmt("cup", r, c) for c in range(cols)] for r in range(rows)]
    for name in ("hpa", "vpa", "cuf", "cub", "cuu", "cud", "ech"):
        desc[name] = [fmt(name, n) for n in counts]
    desc["rep"] = {str(ch): [fmt("rep", ch, n) for n in range(cols + 1)] for ch in range(0x20, 0x7F)}
    desc["setaf"] = [fmt("setaf", c) for c in range(256)]
    desc["setab"] = [fmt("setab", c) for c in range(256)]
    return desc


def _sgr_parameters(sequence):
    """The parameters of a sequence that is one SGR, else None."""
    if len(sequence) >= 3 and sequence.startswith("\x1b[") and sequence.endswith("m"):
        body = sequence[2:-1]
        if all(c in "0123456789;:" for c in body):
            return body
    return None


class Terminal:
    """A terminal type's sequences, priced for a screen of rows x cols."""

    def __init__(self, term, rows, cols, desc=None):
        if desc is None:
            out = subprocess.run([sys.executable, os.path.abspath(__file__), "--describe", term,
                                  str(rows), str(cols)], check=True, capture_output=True,
                                 text=True).stdout
            desc = json.loads(out)
        self.term, self.rows, self.cols = term, rows, cols
        self.d = desc
        self.bce = desc["bce"]
        self.keys = {name: value.encode("latin-1")
                     for name, value in desc.get("keys", {}).items() if value}
        self.el = len(desc["el"]) if desc["el"] else INF
        self.ech = [len(s) if s else INF for s in desc["ech"]]
        self.rep = {chr(int(ch)): [len(s) if s else INF for s in seqs]
                    for ch, seqs in desc["rep"].items()}
        self.sgr0 = desc["sgr0"]
        self.h = [[self._horizontal(a, b) for b in range(cols)] for a in range(cols)]
        self.v = [[self._vertical(a, b) for b in range(rows)] for a in range(rows)]
        self.cup = [[len(s) if s else INF for s in row] for row in desc["cup"]]
        if desc["home"] and len(desc["home"]) < self.cup[0][0]:
            self.cup[0][0] = len(desc["home"])
        self.cr = len(desc["cr"]) if desc["cr"] else INF
        self._sgr_cache = {}

    def _line(self, a, b, one, many, absolute):
        if a == b:
            return 0
        n = abs(b - a)
        best = INF
        if self.d[one]:
            best = min(best, len(self.d[one]) * n)
        if self.d[many][n]:
            best = min(best, len(self.d[many][n]))
        if self.d[absolute][b]:
            best = min(best, len(self.d[absolute][b]))
        return best

    def _horizontal(self, a, b):
        if b > a:
            return self._line(a, b, "cuf1", "cuf", "hpa")
        return self._line(a, b, "cub1", "cub", "hpa")

    def _vertical(self, a, b):
        if b > a:
            return self._line(a, b, "cud1", "cud", "vpa")
        return self._line(a, b, "cuu1", "cuu", "vpa")

    def move(self, r1, c1, r2, c2):
        """From (r1, c1) (c1 None: waiting to wrap) to (r2, c2)."""
        best = self.cup[r2][c2]
        if c1 is not None:
            best = min(best, self.v[r1][r2] + self.h[c1][c2])
        return min(best, self.cr + self.v[r1][r2] + (self.h[0][c2] if c2 else 0))

    # --- attributes

    def _colour(self, capability, colour):
        if isinstance(colour, int) and 0 <= colour < 256:
            return self.d[capability][colour]
        return ""

    def _pieces(self, fg, bg, flags):
        pieces = [self.d[FLAG_CAPABILITY[f]] for f in sorted(flags) if f in FLAG_CAPABILITY]
        if fg is not None:
            pieces.append(self._colour("setaf", fg))
        if bg is not None:
            pieces.append(self._colour("setab", bg))
        return pieces

    @staticmethod
    def _joined(pieces):
        """Bytes of the pieces as one SGR where each is one, otherwise one after the other."""
        if not pieces:
            return 0
        if any(not p for p in pieces):
            return INF
        params = [_sgr_parameters(p) for p in pieces]
        if all(p is not None for p in params):
            return len("\x1b[" + ";".join(params) + "m")
        return sum(len(p) for p in pieces)

    def _change(self, now, target):
        """Bytes from attributes now to target: only what changes, or a reset and all of it."""
        fg, bg, flags = now
        tfg, tbg, tflags = target
        best = len(self.sgr0) + self._joined(self._pieces(tfg, tbg, tflags))
        if flags <= tflags and (tfg is not None or fg is None) and (tbg is not None or bg is None):
            best = min(best, self._joined(self._pieces(tfg if tfg != fg else None,
                                                       tbg if tbg != bg else None,
                                                       tflags - flags)))
        return best

    def sgr(self, now, target, blank, ahead=None):
        """[(bytes, attributes then)] to draw in target from now. A blank needs only target's
        background: it is drawn in now with that background, or in ahead (the attributes of the
        cells after it) where that has it."""
        key = (now, target, blank, ahead)
        cached = self._sgr_cache.get(key)
        if cached is not None:
            return cached
        if blank:
            kept = (now[0], target[1], now[2] - UNDERLINED)
            if now[2] & UNDERLINED:
                kept = (None, target[1], frozenset())
            goals = {kept}
            if ahead is not None and ahead[1] == target[1]:
                goals.add(ahead)
        else:
            goals = {target}
        result = [(self._change(now, goal), goal) for goal in goals]
        self._sgr_cache[key] = result
        return result

    def erases(self, bg):
        """Whether erasing can leave a blank of this background."""
        return self.bce or bg is None


def _changed_rows(before, after):
    for r, (old, new) in enumerate(zip(before, after)):
        old = [visible(c) for c in old]
        new = [visible(c) for c in new]
        changed = [a != b for a, b in zip(old, new)]
        if any(changed):
            yield r, new, changed


def _row_paths(term, cells, changed, entry):
    """The cheapest ends of writing one row: {(column or None, attributes): bytes}, from entry
    {(column, attributes): bytes}, the ways into the row."""
    cols = len(cells)
    next_changed = [cols] * (cols + 1)
    for i in range(cols - 1, -1, -1):
        next_changed[i] = i if changed[i] else next_changed[i + 1]
    ahead = [None] * (cols + 1)     # the attributes of the first cell from i that is no blank
    for i in range(cols - 1, -1, -1):
        ahead[i] = cells[i][1] if cells[i][0] != " " or cells[i][1][0] is not None else ahead[i + 1]
    same_run = [0] * (cols + 1)     # cells from i that equal cell i
    last_changed = [-1] * (cols + 1)  # the last changed cell of that run
    for i in range(cols - 1, -1, -1):
        if i + 1 < cols and cells[i + 1] == cells[i]:
            same_run[i] = same_run[i + 1] + 1
            last_changed[i] = last_changed[i + 1]
            if last_changed[i] < 0 and changed[i]:
                last_changed[i] = i
        else:
            same_run[i] = 1
            last_changed[i] = i if changed[i] else -1
    best = [dict() for _ in range(cols + 1)]
    ends = {}

    def relax(i, attr, cost):
        if cost < best[i].get(attr, INF):
            best[i][attr] = cost

    def finish(column, attr, cost):
        key = (column, attr)
        if cost < ends.get(key, INF):
            ends[key] = cost

    for (column, attr), cost in entry.items():
        relax(column, attr, cost)
    for i in range(min(column for column, _ in entry), cols + 1):
        nx = next_changed[i]
        for attr, cost in best[i].items():
            if nx == cols:
                finish(i if i < cols else None, attr, cost)
                continue
            if i < nx:
                relax(nx, attr, cost + term.h[i][nx])
            ch, target = cells[i]
            blank = ch == " " and target[0] is None and not target[2]
            run, last = same_run[i], last_changed[i]
            repeats = term.rep.get(ch) if last >= 0 else None
            # A reversed blank without colours is written in any attributes that differ from
            # its own only in what it does not show.
            if ch == " " and target[:2] == (None, None) and attr[:2] == (None, None) \
                    and attr[2] - GLYPH_ONLY == target[2]:
                target = attr
            for paint, after in term.sgr(attr, target, blank, ahead[i]):
                relax(i + 1, after, cost + paint + len(ch.encode("utf-8")))
                if repeats:
                    for n in {last - i + 1, run}:
                        if n >= 2:
                            relax(i + n, after, cost + paint + repeats[n])
            if last < 0 or not blank or not term.erases(target[1]):
                continue
            n = last - i + 1
            j = next_changed[i + n]
            for paint, after in term.sgr(attr, target, True, ahead[i]) if term.bce else [(0, attr)]:
                erased = cost + paint + term.ech[n]
                if j == cols:
                    finish(i, after, erased)
                else:
                    relax(j, after, erased + term.h[i][j])
                if i + run == cols:
                    finish(i, after, cost + paint + term.el)
    return ends


def strict_minimal(term, before, after, cursor, attr, end=None):
    """(bytes, cells changed) of the strict yardstick from screen before to screen after, with
    the cursor at cursor = (row, column, waiting to wrap) and attr set; with end (the same form),
    the cursor ends there."""
    row, col, waiting = cursor
    ends = {(row, None if waiting else col, attr): 0}
    end_place = None if end is None or end[2] else (end[0], end[1])
    cells_changed = 0
    for r, cells, changed in _changed_rows(before, after):
        cells_changed += sum(changed)
        first = changed.index(True)
        entry = {}
        for (r1, c1, a), cost in ends.items():
            # Into the row at its first change, or before it to write the cells up to it again:
            # at the start of the row (after a carriage return) or in the cursor's column.
            for column in {first, 0, first if c1 is None else min(c1, first)}:
                total = cost + term.move(r1, c1, r, column)
                if total < entry.get((column, a), INF):
                    entry[(column, a)] = total
        ends = {(r, c, a): cost for (c, a), cost in _row_paths(term, cells, changed, entry).items()}
    if end_place is not None:
        ends = {key: cost + (0 if (key[0], key[1]) == end_place
                             else term.move(key[0], key[1], *end_place))
                for key, cost in ends.items()}
    if not cells_changed and end_place in (None, (row, None if waiting else col)):
        return 0, 0
    return min(ends.values()), cells_changed


if __name__ == "__main__" and len(sys.argv) == 5 and sys.argv[1] == "--describe":
    json.dump(_describe(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])), sys.stdout)
