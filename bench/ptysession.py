"""One program running in a pseudo-terminal of a fixed size: every byte it writes is counted,
timed and fed to a screen model; keys are sent the way xterm sends them in the cursor key mode
the program chose; the process's CPU time, wake-ups and peak memory come from /proc."""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

from vtscreen import VtScreen

# xterm's keys: the cursor keys and Home/End depend on DECCKM (ESC O x when it is set).
CURSOR_KEYS = {"Up": "A", "Down": "B", "Right": "C", "Left": "D", "Home": "H", "End": "F"}
OTHER_KEYS = {"PgDn": b"\x1b[6~", "PgUp": b"\x1b[5~", "Ctrl-PgUp": b"\x1b[5;5~",
              "Ctrl-PgDn": b"\x1b[6;5~",
              "Esc": b"\x1b", "Enter": b"\r",
              "Alt-E": b"\x1be", "Alt-H": b"\x1bh", "Alt-X": b"\x1bx"}
# The terminfo name of each key, and the list's control key for it where a terminal lacks it
# (a VT100 has no PgDn, Home or End): a key is sent as the terminal's entry has it, else as the
# control key, else as xterm sends it.
KEY_CAPABILITIES = {"Up": "kcuu1", "Down": "kcud1", "Right": "kcuf1", "Left": "kcub1",
                    "PgUp": "kpp", "PgDn": "knp", "Home": "khome", "End": "kend",
                    "Ctrl-PgUp": "kPRV5", "Ctrl-PgDn": "kNXT5"}
CONTROL_KEYS = {"PgUp": b"\x12", "PgDn": b"\x03", "Home": b"\x01", "End": b"\x06"}


class PtySession:
    def __init__(self, argv, cwd, env, rows=25, cols=80, bce=True, keys=None):
        self.screen = VtScreen(rows, cols, bce)
        self.keys = keys      # terminfo name -> bytes; None: xterm's keys
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        os.set_blocking(fd, False)
        self.exited = False

    # --- output

    def _read_once(self, timeout):
        """Bytes read within timeout (0 when none came), or None once the program is gone."""
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return 0
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            self.exited = True
            return None
        self.last_output = time.perf_counter()
        self.screen.feed(data)
        replies = self.screen.take_replies()
        if replies:
            os.write(self.fd, replies)
        return len(data)

    def settle(self, quiet, first_timeout):
        """Reads until the program has been silent for quiet seconds. Returns the bytes read and
        the time of the last one (None when nothing came within first_timeout)."""
        total, last = 0, None
        deadline = time.perf_counter() + first_timeout
        while True:
            wait = deadline - time.perf_counter() if last is None else last + quiet - time.perf_counter()
            if wait <= 0:
                return total, last
            got = self._read_once(wait)
            if got is None:
                return total, last
            if got:
                total += got
                last = self.last_output

    def press(self, key, quiet, first_timeout=1.0):
        """Sends a key; returns the bytes written in answer and the seconds to the last of them."""
        # The clock starts before the write: taken after it, a descheduling of this process
        # would hide the program's answer time.
        sent = time.perf_counter()
        os.write(self.fd, self.key_bytes(key))
        total, last = self.settle(quiet, first_timeout)
        return total, (last - sent) if last is not None else 0.0

    def burst(self, data, quiet):
        """Writes data at once (as fast as the program takes it) while reading what it writes,
        then waits until it is silent; returns the bytes it wrote."""
        total, view = 0, memoryview(data)
        while view:
            readable, writable, _ = select.select([self.fd], [self.fd], [], 5.0)
            if readable:
                got = self._read_once(0)
                if got is None:
                    return total
                total += got
            if writable:
                try:
                    view = view[os.write(self.fd, view[:4096]):]
                except BlockingIOError:
                    pass
        got, _ = self.settle(quiet, quiet)
        return total + got

    def key_bytes(self, key):
        if self.keys is not None and key in KEY_CAPABILITIES:
            sent = self.keys.get(KEY_CAPABILITIES[key]) or CONTROL_KEYS.get(key)
            if sent:
                return sent
        if key in CURSOR_KEYS:
            return ("\x1bO" if self.screen.app_cursor_keys else "\x1b[").encode() \
                + CURSOR_KEYS[key].encode()
        if key in OTHER_KEYS:
            return OTHER_KEYS[key]
        return key.encode()

    def idle(self, seconds):
        """Watches the program for seconds without input; returns the CPU ticks it used, its
        voluntary context switches (wake-ups) and the bytes it wrote meanwhile."""
        ticks, wakeups = self.cpu_ticks(), self.wakeups()
        total, end = 0, time.perf_counter() + seconds
        while not self.exited and time.perf_counter() < end:
            got = self._read_once(end - time.perf_counter())
            total += got or 0
        return self.cpu_ticks() - ticks, self.wakeups() - wakeups, total

    # --- the process

    def _proc(self, name):
        with open("/proc/%d/%s" % (self.pid, name)) as f:
            return f.read()

    def cpu_ns(self):
        """CPU time so far, in nanoseconds (the scheduler's count)."""
        return int(self._proc("schedstat").split()[0])

    def cpu_ticks(self):
        fields = self._proc("stat").rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])    # utime + stime

    def _status(self, key):
        for line in self._proc("status").splitlines():
            if line.startswith(key + ":"):
                return int(line.split()[1])
        return 0

    def wakeups(self):
        return self._status("voluntary_ctxt_switches")

    def peak_memory_kib(self):
        return self._status("VmHWM")

    def sample_memory(self):
        """Takes a sample of the process's memory from /proc/PID/smaps_rollup and returns the
        peaks of the samples so far, in KiB: (private, alone, pss). Private (Private_Clean +
        Private_Dirty) and PSS fall as other processes share its libraries' pages; alone is its
        resident pages all counted as its own (Rss), which is what private memory and PSS are
        when it runs alone: the same rule for every program, whatever else the machine runs."""
        fields = {}
        try:
            for line in self._proc("smaps_rollup").splitlines()[1:]:
                name, value = line.split()[:2]
                fields[name.rstrip(":")] = int(value)
        except (OSError, ValueError):
            pass
        sample = (fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0),
                  fields.get("Rss", 0), fields.get("Pss", 0))
        peaks = getattr(self, "memory_peaks", (0, 0, 0))
        self.memory_peaks = tuple(max(a, b) for a, b in zip(peaks, sample))
        return self.memory_peaks

    def wait_exit(self, timeout):
        end = time.perf_counter() + timeout
        while not self.exited and time.perf_counter() < end:
            self._read_once(end - time.perf_counter())
        return self.close()

    def close(self):
        """Ends the program if it still runs; returns its exit status, or None when it had to be
        stopped by a signal. Closing again returns the same."""
        if self.fd is None:
            return self.status
        status = self._reap(0.5)
        if status is None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.kill(self.pid, sig)
                except ProcessLookupError:
                    pass
                if self._reap(2.0) is not None:
                    break
        os.close(self.fd)
        self.fd, self.status = None, status
        return status

    def _reap(self, timeout):
        end = time.perf_counter() + timeout
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            if time.perf_counter() >= end:
                return None
            time.sleep(0.01)
