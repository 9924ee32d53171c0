#!/usr/bin/env python3
"""screencells.py must see every kind of difference it is there to see, and nothing else: each
case writes two captures (and cursors) as tmux would give them, with an allow-list, and checks
the exit status and the lines printed."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screencells  # noqa: E402

ESC = "\x1b"
GREY_ROW = ESC + "[30m" + ESC + "[47m" + "  Menu  Help" + " " * 68
VISIBLE_AT_3_1 = "3 1 1"

# name, ours (first rows), theirs, our cursor, their cursor, allow-list, status, printed
CASES = [
    ("the same cells", [GREY_ROW], [GREY_ROW], "0 0 0", "0 0 0", "", 0, []),
    ("a character", ["abc"], ["abd"], "0 0 0", "0 0 0", "", 1,
     ["DIFFERS s row 0 column 2: ours char='c', theirs char='d'"]),
    ("a foreground", [ESC + "[31mx"], [ESC + "[32mx"], "0 0 0", "0 0 0", "", 1,
     ["DIFFERS s row 0 column 0: ours fg='1', theirs fg='2'"]),
    ("a bright background", [ESC + "[104mx"], [ESC + "[44mx"], "0 0 0", "0 0 0", "", 1,
     ["DIFFERS s row 0 column 0: ours bg='12', theirs bg='4'"]),
    ("an attribute", [ESC + "[1mx"], ["x"], "0 0 0", "0 0 0", "", 1,
     ["DIFFERS s row 0 column 0: ours attrs='bold', theirs attrs=''"]),
    ("a reset ends the attributes", [ESC + "[1;7mx" + ESC + "[0my"], ["\x1b[7;1mxy"], "0 0 0",
     "0 0 0", "", 1, ["DIFFERS s row 0 column 1: ours attrs='', theirs attrs='bold,reverse'"]),
    ("the pen carries over to the next row", [ESC + "[31mx", "y"], [ESC + "[31mx", ESC + "[0my"],
     "0 0 0", "0 0 0", "", 1, ["DIFFERS s row 1 column 0: ours fg='1', theirs fg='default'"]),
    ("a 256-colour index is its palette colour", [ESC + "[38;5;9mx"], [ESC + "[91mx"], "0 0 0",
     "0 0 0", "", 0, []),
    ("a wide character takes two cells", ["\u4e00z"], ["ab z"], "0 0 0", "0 0 0", "", 1,
     ["DIFFERS s row 0 column 0: ours char='\u4e00', theirs char='a'",
      "DIFFERS s row 0 column 1: ours char='', theirs char='b'",
      "DIFFERS s row 0 column 2: ours char='z', theirs char=' '",
      "DIFFERS s row 0 column 3: ours char=' ', theirs char='z'"]),
    ("a difference the allow-list gives a reason for", ["abc"], ["abd"], "0 0 0", "0 0 0",
     "s 0 2 char the reason\n", 0,
     ["allowed s row 0 column 2: ours char='c', theirs char='d'"]),
    ("an allowance for another aspect", [ESC + "[31mx"], [ESC + "[32mx"], "0 0 0", "0 0 0",
     "s 0 0 char,bg a reason\n", 1, ["DIFFERS s row 0 column 0: ours fg='1', theirs fg='2'",
                                      "UNUSED allow-list line 1: a reason"]),
    ("an allowance that accounts for nothing", ["x"], ["x"], "0 0 0", "0 0 0",
     "# a comment\n* * * * stale\n", 1, ["UNUSED allow-list line 2: stale"]),
    ("hidden cursors anywhere", ["x"], ["x"], "5 5 0", "9 9 0", "", 0, []),
    ("a cursor shown in another place", ["x"], ["x"], VISIBLE_AT_3_1, "4 1 1", "", 1,
     ["DIFFERS s cursor: ours 3 1, theirs 4 1"]),
    ("a cursor shown against a hidden one", ["x"], ["x"], VISIBLE_AT_3_1, "3 1 0",
     "s 1 3 cursor a reason\n", 0, ["allowed s cursor: ours 3 1, theirs hidden"]),
]


class CompareTest(unittest.TestCase):
    def test_cases(self):
        for name, ours, theirs, our_cursor, their_cursor, allow, status, printed in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                for side, rows, cursor in (("ours", ours, our_cursor),
                                           ("theirs", theirs, their_cursor)):
                    os.mkdir(os.path.join(work, side))
                    with open(os.path.join(work, side, "s.ansi"), "w", encoding="utf-8") as f:
                        f.write("\n".join(rows) + "\n")
                    with open(os.path.join(work, side, "s.cursor"), "w") as f:
                        f.write(cursor + "\n")
                with open(os.path.join(work, "allow"), "w") as f:
                    f.write(allow)
                out = io.StringIO()
                with redirect_stdout(out):
                    got = screencells.main(["screencells.py", os.path.join(work, "ours"),
                                            os.path.join(work, "theirs"),
                                            os.path.join(work, "allow"), "s"])
                lines = out.getvalue().splitlines()
                self.assertEqual(lines[:-1], printed)
                self.assertEqual(got, status, lines)


if __name__ == "__main__":
    unittest.main()
