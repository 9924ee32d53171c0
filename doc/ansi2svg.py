#!/usr/bin/env python3
"""Draws a tmux capture (`capture-pane -p -e -N`, 80 x 25) as an SVG picture of the terminal.

    ansi2svg.py <capture.ansi> <picture.svg>

Each cell is drawn as tmux showed it: its character, its colours (the xterm palette for the 16
colours; the default colours light grey on black), bold and reverse video.
"""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "reference"))
import screencells  # noqa: E402

XTERM = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
         "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]
CELL_W, CELL_H = 9, 18


def colour(value, default):
    if value == "default":
        return default
    if value.startswith("#"):
        return value
    n = int(value)
    return XTERM[n] if n < 16 else default


def cell_colours(cell):
    fg, bg = colour(cell["fg"], "#e5e5e5"), colour(cell["bg"], "#000000")
    attrs = cell["attrs"].split(",") if cell["attrs"] else []
    if "reverse" in attrs:
        fg, bg = bg, fg
    return fg, bg, "bold" in attrs


def main(argv):
    rows = screencells.parse_screen(screencells.read(argv[1]))
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'font-family="DejaVu Sans Mono, monospace" font-size="15">'
           % (CELL_W * screencells.WIDTH, CELL_H * screencells.HEIGHT)]
    for y, row in enumerate(rows):
        x = 0
        while x < len(row):  # a run of one background is one rectangle
            bg = cell_colours(row[x])[1]
            end = x
            while end < len(row) and cell_colours(row[end])[1] == bg:
                end += 1
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                       % (x * CELL_W, y * CELL_H, (end - x) * CELL_W, CELL_H, bg))
            x = end
        for x, cell in enumerate(row):
            fg, _, bold = cell_colours(cell)
            if cell["char"].strip():
                out.append('<text x="%d" y="%d" fill="%s"%s>%s</text>'
                           % (x * CELL_W, y * CELL_H + 14, fg,
                              ' font-weight="bold"' if bold else "", escape(cell["char"])))
    out.append("</svg>")
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
