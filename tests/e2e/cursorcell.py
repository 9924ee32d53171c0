#!/usr/bin/env python3
"""Reads the cell at a column and row of a tmux capture (tmux's `capture-pane -p -e -N`).

    cursorcell.py text <capture.ansi> <column> <row>
    cursorcell.py focus <capture.ansi> <column> <row>

text prints the characters of the row from that cell on (trailing blanks dropped).
focus tells whether the cell is drawn as a focus. A focus (a highlighted entry, a focused button, a
selected menu item) is set apart from what lies above and below it, so the cell counts as drawn
as the focus when its colours or attributes differ from those of the text right above and right
below it, and from at least one of the two cells. Exit status 0 if it does, 1 if not (with the three cells on standard error).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference"))
import screencells  # noqa: E402


def looks(cell):
    return (cell["fg"], cell["bg"], cell["attrs"])


def main(argv):
    rows = screencells.parse_screen(screencells.read(argv[2]))
    x, y = int(argv[3]), int(argv[4])
    if not (0 <= y < len(rows) and 0 <= x < len(rows[y])):
        sys.stderr.write("cell %d,%d is off the screen\n" % (x, y))
        return 1
    if argv[1] == "text":
        print("".join(cell["char"] for cell in rows[y][x:]).rstrip())
        return 0
    here = rows[y][x]
    neighbours = [rows[r][x] for r in (y - 1, y + 1) if 0 <= r < len(rows)]
    # Text next to the focus (the entries above and below it) must look otherwise; a blank may
    # be the background of the window, which the focus may share (reverse video in monochrome),
    # as long as the focus differs from some neighbour.
    texts = [n for n in neighbours if n["char"].strip()]
    if all(looks(n) != looks(here) for n in texts) and any(
            looks(n) != looks(here) for n in neighbours):
        return 0
    sys.stderr.write("cell %d,%d %r is drawn like its neighbours %r\n" % (x, y, here, neighbours))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
