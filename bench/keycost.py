"""Instructions a key costs the launcher, counted by callgrind (valgrind), which counts the same
on every run: the launcher is started in a pseudo-terminal under callgrind twice, once pressing
nothing and once pressing a key and its opposite in turn (so that every press changes the
screen), and the difference is divided by the presses."""

import os
import re
import shutil
import subprocess
import tempfile
import time

from ptysession import PtySession

# A key and the one that takes the list back, pressed in turn.
PAIRS = {"Down": ("Down", "Up"), "PgDn": ("PgDn", "PgUp")}
STARTUP_TIMEOUT = 120.0


def _instructions(program, directory, env, keys, quiet):
    with tempfile.TemporaryDirectory(prefix="zx-callgrind-") as scratch:
        out = os.path.join(scratch, "callgrind.out")
        argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                "--log-file=" + os.path.join(scratch, "log"), program]
        session = PtySession(argv, directory, env)
        try:
            deadline = time.perf_counter() + STARTUP_TIMEOUT
            while "Zentravox Launcher" not in session.screen.text():
                if time.perf_counter() > deadline or session.exited:
                    raise RuntimeError("no launcher screen under callgrind:\n" + session.screen.text())
                session.settle(quiet, 1.0)
            for key in keys:
                session.press(key, quiet, 10.0)
            session.press("Alt-X", quiet, 10.0)
            if session.wait_exit(60.0) != 0:
                raise RuntimeError("the launcher under callgrind did not end with status 0")
        finally:
            session.close()
        with open(out) as f:
            for line in f:
                match = re.match(r"(summary|totals):\s+(\d+)", line)
                if match:
                    return int(match.group(2))
    raise RuntimeError("callgrind wrote no instruction count")


def instructions_per_key(program, directory, env, key, presses=10, quiet=0.3, paired=True):
    """Instructions per press of key (and of its opposite where paired; otherwise the key alone,
    from the top of the list), or None without valgrind."""
    if not shutil.which("valgrind"):
        return None
    there, back = PAIRS[key]
    keys = [there, back] * (presses // 2) if paired else [key] * presses
    idle = _instructions(program, directory, env, [], quiet)
    busy = _instructions(program, directory, env, keys, quiet)
    return (busy - idle) / len(keys)
