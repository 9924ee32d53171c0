"""The terminal benchmark's own pieces: the screen model must follow what full-screen programs
send exactly as xterm would, or the cell counts it reports are wrong; the strict yardstick of a
change must price it at its cheapest encoding with the terminal's sequences. Run as: python3
terminal_model_test.py <bench directory>."""

import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "bench")

from celldiff import Terminal, strict_minimal, visible   # noqa: E402
from ptysession import PtySession                      # noqa: E402
from vtscreen import VtScreen                          # noqa: E402


def screen_after(data, rows=4, cols=10, bce=True):
    screen = VtScreen(rows, cols, bce)
    screen.feed(data)
    return screen


class ScreenText(unittest.TestCase):
    CASES = [
        ("absolute and relative moves", b"\x1b[2;3Hab\x1b[A\x1b[2Dc\x1b[4GZ",
         ["  cZ", "  ab", "", ""]),
        ("the last column wraps only with the next character", b"\x1b[1;9Hxy\rA\x1b[1;10Hpq",
         ["A       xp", "q", "", ""]),
        ("erase to the end of the line and of the screen", b"abcdef\r\nghij\x1b[1;3H\x1b[K\x1b[2;2H\x1b[J",
         ["ab", "g", "", ""]),
        ("DEC graphics and back", b"\x1b(0lqk\x1b(Bq", ["┌─┐q", "", "", ""]),
        ("shift out to G1 graphics", b"\x1b)0a\x0eq\x0fq", ["a─q", "", "", ""]),
        ("insert, delete and erase characters", b"abcdef\r\x1b[2@\x1b[3C\x1b[P\x1b[1X",
         ["  a def", "", "", ""]),
        ("repeat the last character", b"x\x1b[3b", ["xxxx", "", "", ""]),
        ("a line feed at the region's bottom scrolls only the region",
         b"1\r\n2\r\n3\r\n4\x1b[2;3r\x1b[3;1H\nN", ["1", "3", "N", "4"]),
        ("save and restore the cursor", b"\x1b[2;2H\x1b7\x1b[4;4Hx\x1b8y", ["", " y", "", "   x"]),
        ("strings are not shown", b"\x1b]0;title\x07\x1bP1$r\x1b\\ok", ["ok", "", "", ""]),
        ("the Linux console's palette sequences are not strings", b"\x1b]R\x1b]P0123456ok",
         ["ok", "", "", ""]),
        ("the alternate screen starts blank", b"old\x1b[?1049h\x1b[Hnew", ["new", "", "", ""]),
        ("tabs stop every eight columns", b"a\tb", ["a       b", "", "", ""]),
    ]

    def test_cases(self):
        for title, data, expected in self.CASES:
            with self.subTest(title):
                self.assertEqual(screen_after(data).text().split("\n"), expected)

    def test_utf8_split_between_reads(self):
        screen = VtScreen(2, 10)
        data = "é─".encode()
        for i in range(len(data)):
            screen.feed(data[i:i + 1])
        self.assertEqual(screen.text().split("\n")[0], "é─")


class Attributes(unittest.TestCase):
    def test_colours_and_flags(self):
        screen = screen_after(b"\x1b[1;31;44ma\x1b[22;39mb\x1b[38;5;200;48;2;1;2;3mc\x1b[0md")
        cells = screen.snapshot()[0]
        self.assertEqual(cells[0][1], (1, 4, frozenset({"bold"})))
        self.assertEqual(cells[1][1], (None, 4, frozenset()))
        self.assertEqual(cells[2][1], (200, ("rgb", 1, 2, 3), frozenset()))
        self.assertEqual(cells[3][1], (None, None, frozenset()))

    def test_erase_takes_the_background_only(self):
        cells = screen_after(b"\x1b[1;33;42m\x1b[2K").snapshot()[0]
        self.assertEqual(cells[5], (" ", (None, 2, frozenset())))


class Modes(unittest.TestCase):
    def test_cursor_key_mode_and_replies(self):
        screen = screen_after(b"\x1b[?1h\x1b[2;5H\x1b[6n")
        self.assertTrue(screen.app_cursor_keys)
        self.assertEqual(screen.take_replies(), b"\x1b[2;5R")
        screen.feed(b"\x1b[?1l")
        self.assertFalse(screen.app_cursor_keys)


class StrictYardstick(unittest.TestCase):
    """Each case: a screen set up, the change a program makes, and the cheapest encoding of that
    change by hand. The yardstick must price the change at exactly the bytes of that encoding, and
    the encoding must really make the change (on a second screen)."""
    ROWS, COLS = 4, 20
    CASES = [
        ("a cell where the cursor is costs its character", "xterm-256color",
         b"\x1b[2;3H", b"X", b"X"),
        ("rewriting the cells in between beats a move", "xterm-256color",
         b"\x1b[2;3H", b"\x1b[2;5HY", b"  Y"),
        ("a counted move beats the address", "xterm-256color",
         b"\x1b[2;3H", b"\x1b[2;16HY", b"\x1b[13CY"),
        ("a line feed keeps the column", "xterm-256color", b"\x1b[1;5H", b"\x1b[2;5HZ", b"\nZ"),
        ("a run of one character is repeated where terminfo has REP", "xterm-256color",
         b"", b"\x1b[3;1H" + b"=" * 12, b"\n\n=\x1b[11b"),
        ("and written out where it has not", "linux", b"", b"\x1b[3;1H" + b"=" * 12,
         b"\n\n" + b"=" * 12),
        ("only the SGR parameters that change", "xterm-256color",
         b"\x1b[31;44m", b"\x1b[32;44mA", b"\x1b[32mA"),
        ("bold goes off only with a reset", "linux",
         b"\x1b[1;31;44m", b"\x1b[0;31;44mA", b"\x1b[m\x0f\x1b[31;44mA"),
        ("a column that becomes blank is one erase over the blanks already there", "xterm-256color",
         b"x   x   x   tail\x1b[H", b"         ", b"\x1b[9X"),
        ("the end of a row is erased", "xterm-256color",
         b"abcdefghij", b"\x1b[1;4H" + b" " * 17, b"\x1b[4G\x1b[K"),
        ("without bce a coloured blank is written", "tmux-256color",
         b"\x1b[44m" + b" " * 20 + b"\x1b[Habcdefgh", b"\x1b[H" + b" " * 8, b"\r" + b" " * 8),
        ("with bce it is erased, to the end of the row as that is shorter", "xterm-256color",
         b"\x1b[44m" + b" " * 20 + b"\x1b[Habcdefgh", b"\x1b[H" + b" " * 8, b"\r\x1b[K"),
        ("a blank shows only its background", "xterm-256color",
         b"\x1b[31;44m \x1b[H", b"\x1b[32m ", b""),
        ("without colours a reversed blank shows the same bold or not", "vt100",
         b"\x1b[1;7m \x1b[H", b"\x1b[m\x1b[7m ", b""),
        ("and is written in the bold set", "vt100",
         b"\x1b[1;7m", b"\x1b[m\x1b[7m \x1b[1;7mB", b" B"),
        ("but not the same reversed or not", "vt100",
         b"\x1b[7m \x1b[H", b"\x1b[m ", b"\x1b[K"),
    ]

    def test_cases(self):
        terminals = {}
        for title, term, setup, change, cheapest in self.CASES:
            with self.subTest(title):
                terminal = terminals.setdefault(term, Terminal(term, self.ROWS, self.COLS))
                screen = screen_after(setup, self.ROWS, self.COLS, terminal.bce)
                before = screen.snapshot()
                cursor, attr = screen.cursor()
                screen.feed(change)
                by_hand = screen_after(setup + cheapest, self.ROWS, self.COLS, terminal.bce)
                visible_cells = [[visible(c) for c in row] for row in screen.snapshot()]
                self.assertEqual([[visible(c) for c in row] for row in by_hand.snapshot()],
                                 visible_cells, "the encoding by hand makes the change")
                size, cells = strict_minimal(terminal, before, screen.snapshot(), cursor, attr)
                self.assertEqual(size, len(cheapest))
                changed = sum(visible(a) != visible(b) for old, new in zip(before, screen.snapshot())
                              for a, b in zip(old, new))
                self.assertEqual(cells, changed)


class CursorEnd(unittest.TestCase):
    """Where the program leaves its cursor is part of the screen after an update."""
    ROWS, COLS = 6, 20
    # (what, setup, the cursor's end (row, column), the cheapest bytes by hand)
    CASES = [
        ("nothing changed, the cursor moved down", b"abcdef\x1b[H", (3, 0), b"\n\n\n"),
        ("a cell changed, the cursor back to the row's start", b"abcdef\x1b[H", (0, 0),
         b"\x1b[5CX\r"),
    ]

    def test_cases(self):
        terminal = Terminal("xterm-256color", self.ROWS, self.COLS)
        for title, setup, end, cheapest in self.CASES:
            with self.subTest(title):
                screen = screen_after(setup, self.ROWS, self.COLS, terminal.bce)
                before = screen.snapshot()
                cursor, attr = screen.cursor()
                by_hand = screen_after(setup + cheapest, self.ROWS, self.COLS, terminal.bce)
                self.assertEqual(by_hand.cursor()[0][:2], end, "the encoding by hand ends there")
                size, _ = strict_minimal(terminal, before, by_hand.snapshot(), cursor, attr,
                                         (end[0], end[1], False))
                self.assertEqual(size, len(cheapest))


class Session(unittest.TestCase):
    def test_counts_output_and_sends_keys_in_the_programs_mode(self):
        session = PtySession(["sh", "-c", "printf '\\033[?1hready'; read line; printf 'got'"],
                             "/", {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color"}, 5, 20)
        try:
            sent, last = session.settle(0.2, 10)
            self.assertEqual(sent, len(b"\x1b[?1hready"))
            self.assertEqual(session.key_bytes("Down"), b"\x1bOB")
            sent, seconds = session.press("Enter", 0.2, 10)
            self.assertIn("got", session.screen.text())
            self.assertGreater(seconds, 0)
        finally:
            self.assertEqual(session.wait_exit(5), 0)

    # A key as the terminal's entry has it, else the list's control key, else as xterm sends it.
    KEY_CASES = [
        ("vt100", "Down", b"\x1bOB"),
        ("vt100", "PgDn", b"\x03"),
        ("vt100", "Home", b"\x01"),
        ("vt100", "End", b"\x06"),
        ("vt100", "Ctrl-PgDn", b"\x1b[6;5~"),
        ("vt220", "Down", b"\x1b[B"),
        ("vt220", "PgDn", b"\x1b[6~"),
        ("vt220", "Home", b"\x01"),
        ("linux", "Home", b"\x1b[1~"),
        ("linux", "End", b"\x1b[4~"),
    ]

    def test_keys_are_sent_as_the_terminal_sends_them(self):
        for term, key, sent in self.KEY_CASES:
            with self.subTest(term=term, key=key):
                terminal = Terminal(term, 5, 20)
                session = PtySession(["true"], "/", {"PATH": "/usr/bin:/bin", "TERM": term},
                                     5, 20, terminal.bce, terminal.keys)
                try:
                    self.assertEqual(session.key_bytes(key), sent)
                finally:
                    session.wait_exit(5)


if __name__ == "__main__":
    unittest.main()
