"""The cheapest plain encoding of what changed between two screens: for every run of adjacent
changed cells in a row, one absolute cursor move, one colour change for each stretch of the run
drawn in one set of attributes, and the cells' characters in UTF-8. A writer that remembers the
current colour, moves relatively or repeats characters can send less; one that redraws cells
that did not change sends more."""


def _colour_params(colour, base):
    # base is 30 for the foreground, 40 for the background.
    if colour is None:
        return [str(base + 9)]
    if isinstance(colour, tuple):
        return [str(base + 8), "2"] + [str(v) for v in colour[1:]]
    if colour < 8:
        return [str(base + colour)]
    if colour < 16:
        return [str(base + 60 + colour - 8)]
    return [str(base + 8), "5", str(colour)]


FLAG_CODES = {"bold": "1", "dim": "2", "italic": "3", "underline": "4", "blink": "5",
              "reverse": "7", "hidden": "8", "strike": "9"}


def colour_change(attr):
    fg, bg, flags = attr
    params = sorted(FLAG_CODES[f] for f in flags) + _colour_params(fg, 30) + _colour_params(bg, 40)
    return "\x1b[" + ";".join(params) + "m"


def cursor_move(row, col):
    return "\x1b[%d;%dH" % (row + 1, col + 1)


def changed_runs(before, after):
    """(row, first column, cells) of every run of changed cells."""
    for r, (old, new) in enumerate(zip(before, after)):
        c = 0
        while c < len(new):
            if old[c] == new[c]:
                c += 1
                continue
            start = c
            while c < len(new) and old[c] != new[c]:
                c += 1
            yield r, start, new[start:c]


def minimal_encoding(before, after):
    """(bytes of the encoding, cells changed)."""
    size = cells = 0
    for row, col, run in changed_runs(before, after):
        size += len(cursor_move(row, col))
        attr = None
        for ch, cell_attr in run:
            if cell_attr != attr:
                size += len(colour_change(cell_attr))
                attr = cell_attr
            size += len(ch.encode("utf-8"))
        cells += len(run)
    return size, cells
