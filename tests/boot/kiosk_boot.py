#!/usr/bin/env python3
"""Boots the kiosk image that boot_test.sh made and checks it as a visitor would.

    python3 kiosk_boot.py WORK-DIR

WORK-DIR holds disk.img, a disk that GRUB boots (image.sh). The machine is started under qemu with KVM
where it works and with software emulation (TCG) where KVM hangs or is missing; tty1's screen
is read exactly from the VGA text buffer (0xB8000, 80 x 25 cells of a character and an
attribute byte) through QMP, keys and mouse events go in through QMP, and staff's serial console
(root on ttyS0) is used to look at what the screen cannot show. One boot serves every check; a
table of the checks, their results and times ends the output. Exit status 0 when every check
passed, 1 otherwise.
"""

import json
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import time

COLUMNS, ROWS = 80, 25
LAUNCHER_TITLE = "Zentravox Launcher"
FIRST_ENTRY = "0) Date and Time"
BOOT_BOUND = 300        # seconds from the start of qemu to the launcher, under emulation
KVM_BOUND = 30          # seconds in which a machine that does not hang under KVM shows a login prompt
IDLE_TIMEOUT = 20       # what boot_test.sh set for the kiosk
ROOT_PASSWORD = "zxboot"
# Texts that only a shell or a login prompt puts on a console.
PROMPT = re.compile(r"(login:|Password:|[$#] *$|^\S+@\S+:|^sh-\d|^bash)", re.M)


class Qmp:
    """A QMP connection: commands and their answers, and the events that came meanwhile."""

    def __init__(self, path, timeout=30):
        deadline = time.time() + timeout
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(path)
                break
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        self.file = self.sock.makefile("rwb")
        self.events = []
        self._read()  # the greeting
        self.execute("qmp_capabilities")

    def _read(self):
        line = self.file.readline()
        if not line:
            raise ConnectionError("qemu closed QMP")
        return json.loads(line)

    def execute(self, command, **arguments):
        message = {"execute": command}
        if arguments:
            message["arguments"] = arguments
        self.file.write(json.dumps(message).encode() + b"\n")
        self.file.flush()
        while True:
            answer = self._read()
            if "event" in answer:
                self.events.append(answer)
                continue
            if "error" in answer:
                raise RuntimeError(f"{command}: {answer['error']}")
            return answer.get("return")


# Debian's OVMF: the UEFI firmware's code, and the variables each UEFI boot starts from.
OVMF_CODE = "/usr/share/OVMF/OVMF_CODE_4M.fd"
OVMF_VARS = "/usr/share/OVMF/OVMF_VARS_4M.fd"


class Machine:
    """One kiosk under qemu, booted from WORK/disk.img by its firmware ("bios" or "uefi") and
    GRUB, its sockets and logs in WORK; NETWORK is qemu's network options, MEMORY its memory in
    MiB and CPUS its processors (fewer where several machines share a host). A reboot of the
    machine ends qemu unless REBOOT is true, when it shows as a RESET event."""

    def __init__(self, work, accel, network=("-nic", "none"), firmware="bios", reboot=False,
                 memory=1024, cpus=2):
        self.work = work
        self.accel = accel
        self.firmware = firmware
        self.serial_log = os.path.join(work, "serial.log")
        for name in ("qmp.sock", "serial.sock", "serial.log"):
            if os.path.exists(os.path.join(work, name)):
                os.unlink(os.path.join(work, name))
        cpu = ["-accel", "kvm", "-cpu", "host"] if accel == "kvm" else ["-accel", "tcg,thread=multi", "-cpu", "max"]
        command = ["qemu-system-x86_64", "-machine", "pc", *cpu, "-m", str(memory), "-smp", str(cpus),
                   *self._firmware_options(),
                   "-drive", f"file={os.path.join(work, 'disk.img')},format=raw,if=virtio,cache=unsafe",
                   "-vga", "std", "-display", "none", *([] if reboot else ["-no-reboot"]), *network,
                   "-chardev", f"socket,id=serial0,path={os.path.join(work, 'serial.sock')},server=on,wait=off,logfile={self.serial_log}",
                   "-serial", "chardev:serial0",
                   "-qmp", f"unix:{os.path.join(work, 'qmp.sock')},server=on,wait=off"]
        self.started = time.time()
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                        stdout=open(os.path.join(work, "qemu.log"), "wb"),
                                        stderr=subprocess.STDOUT)
        self.qmp = Qmp(os.path.join(work, "qmp.sock"))
        self.serial = None
        self.serial_text = ""

    def _firmware_options(self):
        if self.firmware == "bios":
            return []
        variables = os.path.join(self.work, "OVMF_VARS.fd")
        shutil.copyfile(OVMF_VARS, variables)  # a machine fresh from the factory, every boot
        return ["-drive", f"if=pflash,format=raw,unit=0,readonly=on,file={OVMF_CODE}",
                "-drive", f"if=pflash,format=raw,unit=1,file={variables}"]

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def serial_size(self):
        try:
            return os.path.getsize(self.serial_log)
        except OSError:
            return 0

    # The screen: 25 rows of (character, attribute) pairs, and as text in code page 437.
    def cells(self):
        path = os.path.join(self.work, "vga.bin")
        self.qmp.execute("pmemsave", val=0xB8000, size=COLUMNS * ROWS * 2, filename=path)
        with open(path, "rb") as f:
            data = f.read()
        return data

    def text(self, cells=None):
        data = cells if cells is not None else self.cells()
        chars = bytes(data[0::2]).decode("cp437")
        return "\n".join(chars[row * COLUMNS:(row + 1) * COLUMNS].rstrip() for row in range(ROWS))

    def wait_for(self, predicate, bound, step=0.25):
        deadline = time.time() + bound
        while time.time() < deadline:
            if not self.running():
                return False
            if predicate():
                return True
            time.sleep(step)
        return False

    def shows(self, *texts):
        screen = self.text()
        return all(t in screen for t in texts)

    # Keys: a chord of qcodes pressed together.
    def key(self, *qcodes, hold=100):
        self.qmp.execute("send-key", keys=[{"type": "qcode", "data": q} for q in qcodes], **{"hold-time": hold})

    def type(self, text):
        names = {" ": "spc", "\n": "ret", "-": "minus", ".": "dot", "/": "slash", "=": "equal",
                 "'": "apostrophe", ";": "semicolon", ",": "comma"}
        shifted = {"|": "backslash", ">": "dot", "<": "comma", "_": "minus", "\"": "apostrophe",
                   "$": "4", "&": "7", "*": "8", "(": "9", ")": "0", ":": "semicolon", "~": "grave_accent"}
        for ch in text:
            if ch in shifted:
                self.key("shift", shifted[ch], hold=30)
            elif ch.isupper():
                self.key("shift", ch.lower(), hold=30)
            else:
                self.key(names.get(ch, ch), hold=30)

    # The mouse: relative motion and buttons of the PS/2 mouse that gpm reads.
    def mouse_move(self, dx, dy):
        self.qmp.execute("input-send-event", events=[
            {"type": "rel", "data": {"axis": "x", "value": dx}},
            {"type": "rel", "data": {"axis": "y", "value": dy}}])

    def mouse_button(self, down, button="left"):
        self.qmp.execute("input-send-event", events=[{"type": "btn", "data": {"down": down, "button": button}}])

    def click(self, pause=0.08):
        self.mouse_button(True)
        time.sleep(pause)
        self.mouse_button(False)

    def resets(self):
        return [e for e in self.qmp.events if e["event"] in ("RESET", "SHUTDOWN")]

    # The serial console: staff's way in.
    def _serial_read(self, until, bound):
        deadline = time.time() + bound
        self.serial.settimeout(0.5)
        while time.time() < deadline:
            if re.search(until, self.serial_text):
                return True
            try:
                chunk = self.serial.recv(4096)
            except socket.timeout:
                continue
            if not chunk:
                return False
            self.serial_text += chunk.decode("utf-8", "replace")
        return bool(re.search(until, self.serial_text))

    def serial_login(self, bound=120):
        self.serial = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.serial.connect(os.path.join(self.work, "serial.sock"))
        self.serial_text = ""
        deadline = time.time() + bound
        while time.time() < deadline:
            self.serial.sendall(b"\r")
            if self._serial_read(r"login: *$", 5):
                break
        else:
            raise RuntimeError("no login prompt on the serial console")
        self.serial_text = ""
        self.serial.sendall(b"root\r")
        self._serial_read(r"Password: *$", 20)
        self.serial_text = ""
        self.serial.sendall(ROOT_PASSWORD.encode() + b"\r")
        self._serial_read(r"# *$", 30)
        self.serial.sendall(b"stty -echo; bind 'set enable-bracketed-paste off' 2>/dev/null; PS1='zx# '\r")
        self._serial_read(r"zx# *$", 30)

    def run(self, command, bound=60):
        """Runs a command as root on the serial console; its output."""
        self.serial_text = ""
        self.serial.sendall(b"echo zx-begin; " + command.encode() + b"; echo zx-end-$?\r")
        if not self._serial_read(r"zx-end-\d+", bound):
            raise RuntimeError(f"no answer on the serial console to: {command}")
        text = self.serial_text.replace("\r", "")
        begin = text.rfind("zx-begin\n")
        return text[begin + len("zx-begin\n") if begin >= 0 else 0:text.rfind("zx-end-")]


class Checks:
    def __init__(self):
        self.rows = []

    def record(self, name, passed, seconds, detail=""):
        self.rows.append((name, passed, seconds, detail))
        print(f"{'pass' if passed else 'FAIL'}: {name} ({seconds:.1f} s){': ' + detail if detail else ''}",
              flush=True)

    def run(self, name, function):
        start = time.time()
        try:
            passed, detail = function()
        except Exception as error:  # a check that cannot be carried out has failed
            passed, detail = False, f"{type(error).__name__}: {error}"
        self.record(name, passed, time.time() - start, detail)
        return passed

    def table(self):
        width = max(len(r[0]) for r in self.rows)
        lines = [f"{'check':<{width}}  result  seconds", f"{'-' * width}  ------  -------"]
        for name, passed, seconds, _ in self.rows:
            lines.append(f"{name:<{width}}  {'pass' if passed else 'FAIL':<6}  {seconds:7.1f}")
        passed = sum(1 for r in self.rows if r[1])
        lines.append(f"{passed} passed, {len(self.rows) - passed} failed")
        return "\n".join(lines)


PROGRAM_SHOWN = "Press Enter to return to the launcher."  # what the demo's programs show


def launcher_up_with_keys_typed_ahead(machine, bound):
    """Waits for the launcher while pressing the first entry's hotkey, as a visitor might from
    power-on: a key every quarter second until the launcher shows, none once it does. A key
    pressed before anything of the launcher showed must launch nothing: a launch would bring up
    the demo program instead. Each key goes in while the machine is paused, just after its
    screen was read and found without the launcher, so that it is known to come before the
    launcher showed, however fast the launcher then draws and acts on a key that rightly comes
    after it.
    Returns whether the launcher came up, the keys pressed, and whether a program came up before
    the launcher was ever seen."""
    deadline = time.time() + bound
    presses = 0
    while time.time() < deadline and machine.running():
        machine.qmp.execute("stop")
        try:
            screen = machine.text()
            if PROGRAM_SHOWN in screen:
                return False, presses, True
            # Its first row is drawn first: the launcher is on its way to the screen.
            if any(t in screen for t in (LAUNCHER_TITLE, FIRST_ENTRY, "Alt-X Exit")):
                return True, presses, False
            machine.key("0", hold=30)
            presses += 1
        finally:
            machine.qmp.execute("cont")
        time.sleep(0.25)
    return False, presses, False


def record_typed_ahead(machine, checks, up, presses, launched):
    """The check of the keys pressed while the machine started: nothing launched before the
    launcher showed. A key that came just after it showed may launch the program, as any key
    the visitor sees the list for; the launcher is then brought back for the checks after this."""
    start = time.time()
    shown_after_list = up and machine.wait_for(lambda: PROGRAM_SHOWN in machine.text(), 3)
    if launched or shown_after_list:
        # Back to the launcher, so that the checks after this one find it.
        machine.key("ret")
        up = machine.wait_for(lambda: machine.shows(LAUNCHER_TITLE, FIRST_ENTRY, "Alt-X Exit"), 30)
    checks.record("hotkey pressed from power-on: nothing launched before the list showed",
                  up and not launched, time.time() - start,
                  f"{presses} presses of 0 while the machine started"
                  + ("; the demo program was launched unseen" if launched else "")
                  + ("; a key just after the list showed launched it" if shown_after_list else ""))
    return up


# Whether KVM boots this machine's disk: None until a first boot under KVM has shown, or not, a
# login prompt on the serial console; the later boots of the run then go straight to software
# emulation (TCG) where it hangs.
kvm_boots = None


# A host where KVM hung once is noted in the boot tests' cache, per kernel release of the host,
# so that the next boot test or fleet test goes straight to software emulation; remove the file
# to try KVM again.
KVM_HANGS_NOTE = os.path.join(os.environ.get("ZX_BOOT_CACHE", "/var/cache/zentravox-boot"),
                              f"kvm-hangs-{os.uname().release}")


def kvm_worth_trying():
    """Whether a boot under KVM may work here: /dev/kvm is usable, ZX_BOOT_ACCEL does not ask
    for software emulation, and KVM has not hung on this host's kernel before."""
    return (os.environ.get("ZX_BOOT_ACCEL") != "tcg" and os.access("/dev/kvm", os.R_OK | os.W_OK)
            and not os.path.exists(KVM_HANGS_NOTE))


def note_that_kvm_hangs():
    try:
        with open(KVM_HANGS_NOTE, "w") as note:
            note.write("KVM hung here: no login prompt within the bound\n")
    except OSError:
        pass  # no cache to write to: the next test tries again


def serial_login_prompt(machine):
    with open(machine.serial_log, "rb") as log:
        return b"login:" in log.read()


def start(work, firmware="bios", reboot=False, network=("-nic", "none")):
    """The machine on WORK/disk.img, just powered on: under KVM where KVM boots it, with
    software emulation (TCG) where KVM is missing or hangs (on some hosts it hangs once the
    kernel starts). Whether KVM boots is found out once, by a whole boot that is then ended, so
    that every machine returned is seen from power-on."""
    global kvm_boots
    if not kvm_worth_trying():
        kvm_boots = False
    if kvm_boots is None:
        trial = Machine(work, "kvm", network, firmware)
        kvm_boots = trial.wait_for(lambda: serial_login_prompt(trial), KVM_BOUND)
        trial.kill()
        if not kvm_boots:
            note_that_kvm_hangs()
            print(f"boot test: no login prompt within {KVM_BOUND} s under KVM: it hangs; "
                  "booting with software emulation", flush=True)
    return Machine(work, "kvm" if kvm_boots else "tcg", network, firmware, reboot)


def print_kiosk_service(machine):
    """What staff would look at when the launcher does not come up: the service and its log."""
    try:
        machine.serial_login(60)
        print(machine.run("systemctl status --no-pager -l zentravox-kiosk@tty1.service; "
                          "journalctl -b --no-pager -n 40 -u zentravox-kiosk@tty1.service", 60))
    except Exception as error:  # the machine may be past answering
        print(f"boot test: no serial console to look at the service: {error}")


def boot(work, checks):
    """Starts the machine and waits for the launcher; the machine, or None."""
    machine = start(work)
    up, presses, launched = launcher_up_with_keys_typed_ahead(machine, BOOT_BOUND)
    checks.record(f"launcher on tty1 after boot ({machine.accel})", up or launched, time.time() - machine.started)
    up = record_typed_ahead(machine, checks, up, presses, launched)
    # The whole list, not only its first rows, for the checks that start from it.
    up = up and machine.wait_for(lambda: machine.shows(LAUNCHER_TITLE, FIRST_ENTRY, "Alt-X Exit"), 30)
    if not up:
        print(machine.text())
        print_kiosk_service(machine)
        return None
    return machine


# The owner's side: README's set-up typed on the serial console of the machine before it is a
# kiosk, and at the end its one line to undo it. STAFF_PASSWORD (below) is the staff password it
# sets; GRUB_PASSWORD the boot loader's.
GRUB_PASSWORD = "Boot 7"
SETUP_DIRECTORY = "/root/kiosk-setup"   # README's kiosk-setup blocks, 1.sh and 2.sh (boot_test.sh)
PACKAGES_FOLDER = "/root/zentravox-packages/zentravox"  # README runs in the build's folder
ANSWERS = [(r"New staff password: *$", lambda: STAFF_PASSWORD),
           (r"Repeat the new staff password: *$", lambda: STAFF_PASSWORD),
           (r"New GRUB password: *$", lambda: GRUB_PASSWORD),
           (r"The same password again: *$", lambda: GRUB_PASSWORD),
           (r"Do you want to continue\? \[Y/n\] *$", lambda: "Y")]


def converse(m, command, bound):
    """Types COMMAND on the serial console (logged in) and answers its prompts (ANSWERS) as a
    person at the terminal would, until it ends or the machine does; everything it printed,
    and its exit status (None if the machine went down or the bound passed first)."""
    m.serial_text = ""
    m.serial.sendall(command.encode() + b"; echo zx-end-$?\r")
    said = ""
    deadline = time.time() + bound
    patterns = "|".join([r"zx-end-\d+"] + [p for p, _ in ANSWERS])
    while time.time() < deadline:
        if not m._serial_read(patterns, max(1, deadline - time.time())):
            break
        text = m.serial_text
        prompt = next((answer for pattern, answer in ANSWERS if re.search(pattern, text)), None)
        said += text
        m.serial_text = ""
        if prompt is None:
            end = re.search(r"zx-end-(\d+)", text)
            return said.replace("\r", ""), int(end.group(1))
        m.serial.sendall(prompt().encode() + b"\r")
    said += m.serial_text
    return said.replace("\r", ""), None


def goes_down(m, bound):
    """Whether the machine goes down (qemu ends) within the bound."""
    try:
        m.process.wait(bound)
        return True
    except subprocess.TimeoutExpired:
        return False


def set_up_as_readme(work, checks):
    """Boots the fresh machine (no kiosk yet) and types README's set-up on its serial console:
    its first block in the packages' folder, the test's catalogue entries where README says to
    put your own, then the second block (the two passwords and the reboot). True once the
    machine has gone down for the reboot with every step done."""
    m = start(work)
    log = open(os.path.join(work, "setup.log"), "w")
    try:
        start_time = time.time()
        m.serial_login(BOOT_BOUND)
        said, status = converse(m, f"cd {PACKAGES_FOLDER} && sh -eu {SETUP_DIRECTORY}/1.sh", 600)
        log.write(said)
        installed = status == 0 and m.run(f"cat /root/catalogue-additions >> {KIOSK_CATALOGUE}; "
                                          "dpkg-query -W -f '${Status}\\n' zentravox-kiosk").strip().endswith("installed")
        checks.record("README's set-up on the serial console: apt-get installs the two packages",
                      installed, time.time() - start_time,
                      "installed" if installed else f"status {status}: {said[-600:]}")
        if not installed:
            return False
        start_time = time.time()
        said, status = converse(m, f"cd / && sh -eu {SETUP_DIRECTORY}/2.sh", 600)
        log.write(said)
        went_down = status in (None, 0) and goes_down(m, 180)
        asked = [pattern for pattern, _ in ANSWERS[:4] if not re.search(pattern.replace(" *$", ""), said)]
        done = went_down and not asked and "GRUB password set" in said
        checks.record("README's set-up: staff and GRUB passwords, each asked twice, then reboot",
                      done, time.time() - start_time,
                      "both passwords set, the machine rebooted" if done
                      else f"not asked: {asked}; status {status}: {said[-600:]}")
        return done
    except Exception as error:
        checks.record("README's set-up on the serial console", False, time.time() - m.started,
                      f"{type(error).__name__}: {error}")
        return False
    finally:
        log.close()
        m.kill()


# What GRUB shows a visitor who reaches it: its menu, its entry editor, its shell, or the
# password prompt in front of the editor and the shell.
GRUB_SCREENS = re.compile(r"GNU GRUB|grub>|Minimal BASH-like|Press Ctrl-x|Enter username|"
                          r"Use the \S+ and \S+ keys|entry will be executed")
# What OVMF prints on the serial line when it hands over to the boot loader: keys before it
# reach the firmware (Esc opens its own set-up), not GRUB.
OVMF_STARTS_LOADER = b"BdsDxe: starting"
# The terminal's control sequences in what GRUB sends to the serial line.
ANSI_CONTROL = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|[()][0-9A-Za-z])")
# What GRUB prints on the serial line just before it starts the kernel.
GRUB_DONE = b"Loading initial ramdisk"


def serial_bytes(m):
    with open(m.serial_log, "rb") as log:
        return log.read()


def grub_keys_at_boot(work, checks, firmware):
    """Powers the machine on and, all through GRUB's part of the boot, holds Shift and presses
    Esc, e and c, as a visitor who wants the boot menu, its editor or the GRUB shell would,
    while watching the screen (BIOS: the VGA text buffer) and the serial line that GRUB copies
    its screen to. None of them may show. Returns the machine, still booting."""
    m = start(work, firmware)
    start_time = time.time()
    deadline = start_time + BOOT_BOUND
    if firmware == "uefi":
        m.wait_for(lambda: OVMF_STARTS_LOADER in serial_bytes(m), BOOT_BOUND, step=0.05)
    handed_over = len(serial_bytes(m))
    shown = []
    rounds = 0

    def look():
        grub_output = ANSI_CONTROL.sub("", serial_bytes(m)[handed_over:].split(GRUB_DONE)[0].decode("latin-1"))
        screen = m.text() if firmware == "bios" else ""
        for text in (screen, grub_output):
            found = GRUB_SCREENS.search(text)
            if found and not shown:
                shown.append(text)
        return GRUB_DONE in serial_bytes(m) or serial_login_prompt(m)

    done = False
    while not done and not shown and time.time() < deadline and m.running():
        shift = {"type": "key", "data": {"down": True, "key": {"type": "qcode", "data": "shift"}}}
        m.qmp.execute("input-send-event", events=[shift])
        for _ in range(10):
            done = done or look()
            time.sleep(0.03)
        shift["data"]["down"] = False
        m.qmp.execute("input-send-event", events=[shift])
        for key in ("esc", "e", "c"):
            m.key(key, hold=30)
            done = done or look()
            time.sleep(0.03)
        rounds += 1
    look()
    booted = done and m.running()
    if shown:
        print(f"boot test: GRUB's screen as the visitor reached it:\n{shown[0][-1500:]}", flush=True)
    checks.record(f"Shift, Esc, e, c at boot ({firmware}): no GRUB menu, editor or shell",
                  booted and not shown, time.time() - start_time,
                  f"Shift, Esc, e, c pressed {rounds} time(s) over until GRUB started the kernel" if booted and not shown
                  else ("GRUB showed one of them" if shown else "GRUB never started the kernel"))
    return m


def console_text(m):
    """tty1 as the visitor sees it, read on the serial console from /dev/vcs1 (what the
    console shows, whatever draws it: under UEFI a frame buffer, no VGA text buffer)."""
    rows_columns = m.run("head -c 2 /dev/vcsa1 | od -An -tu1").split()
    columns = int(rows_columns[1])
    cells = m.run("tr -c '[:print:]' ' ' < /dev/vcs1; echo").strip("\n")
    return "\n".join(cells[i:i + columns].rstrip() for i in range(0, len(cells), columns))


def uefi_checks(work, checks):
    """Under UEFI (Debian's OVMF): GRUB reached by no key, and the launcher on tty1."""
    if not os.path.exists(OVMF_CODE):
        checks.record("UEFI boot (OVMF)", False, 0, f"no {OVMF_CODE}: install ovmf")
        return
    m = grub_keys_at_boot(work, checks, "uefi")
    try:
        m.serial_login(BOOT_BOUND)
        screen = [""]

        def launcher_shown():
            screen[0] = console_text(m)
            return all(t in screen[0] for t in (LAUNCHER_TITLE, FIRST_ENTRY, "Alt-X Exit"))
        up = m.wait_for(launcher_shown, BOOT_BOUND, step=1)
        checks.record(f"launcher on tty1 after a UEFI boot ({m.accel})", up, time.time() - m.started,
                      "title, first entry and status line on /dev/vcs1" if up else screen[0])
    except Exception as error:
        checks.record("launcher on tty1 after a UEFI boot", False, time.time() - m.started,
                      f"{type(error).__name__}: {error}")
    finally:
        m.kill()


def purge_and_reboot(work, m, checks):
    """README's undo on the serial console (logged in): apt-get purge zentravox-kiosk and a
    reboot; then tty1 shows a login prompt again, GRUB's menu is back, and Ctrl-Alt-Del
    reboots."""
    start_time = time.time()
    said, status = converse(m, "apt-get purge zentravox-kiosk", 600)
    purged = status == 0 and "zentravox-kiosk" not in m.run("dpkg-query -W -f '${Status} ${Package}\\n' "
                                                              "zentravox-kiosk 2>/dev/null | grep -v not-installed || :")
    checks.record("apt-get purge zentravox-kiosk", purged, time.time() - start_time,
                  "purged" if purged else f"status {status}: {said[-600:]}")
    m.serial.sendall(b"reboot\r")
    if not goes_down(m, 180):
        m.kill()
        checks.record("after the purge: reboot", False, time.time() - start_time, "the machine did not go down")
        return
    m = start(work, reboot=True)
    try:
        menu = [False]

        def login_prompt():
            screen = m.text()
            menu[0] = menu[0] or "GNU GRUB" in screen
            return re.search(r"login: *$", screen, re.M) is not None
        back = m.wait_for(login_prompt, BOOT_BOUND)
        checks.record("after the purge and a reboot: a login prompt on tty1", back,
                      time.time() - m.started, "login: on tty1" if back else m.text())
        checks.record("after the purge: GRUB's menu shows at boot again", menu[0], 0,
                      "GNU GRUB menu seen" if menu[0] else "no menu seen")
        before = len(m.resets())
        pressed = time.time()
        m.key("ctrl", "alt", "delete")

        def reset():
            m.qmp.execute("query-status")  # collects the events that came
            return len(m.resets()) > before
        rebooted = m.wait_for(reset, 180, step=0.5)
        checks.record("after the purge: Ctrl-Alt-Del reboots", rebooted, time.time() - pressed,
                      "the machine reset" if rebooted else "no reset")
    finally:
        m.kill()


def root_file_system(work):
    """The disk's root file system as e2fsprogs' tools open it: the image at the offset of its
    partition named root."""
    disk = os.path.join(work, "disk.img")
    table = json.loads(subprocess.run(["sfdisk", "-J", disk], check=True, capture_output=True,
                                      text=True).stdout)["partitiontable"]
    root = next(p for p in table["partitions"] if p.get("name") == "root")
    return f"{disk}?offset={root['start'] * table.get('sectorsize', 512)}"


def main():
    work = sys.argv[1]
    checks = Checks()
    if not set_up_as_readme(work, checks):
        print(checks.table())
        return 1
    uefi_checks(work, checks)
    machine = boot(work, checks)
    if machine is None:
        print(checks.table())
        return 1
    try:
        run_checks(machine, checks)
    finally:
        machine.kill()
    power_cut(work, checks)
    print()
    print(checks.table())
    return 0 if all(r[1] for r in checks.rows) else 1


def run_checks(m, checks):
    # The console shows gpm's pointer as one cell whose colours are complemented (attribute XOR
    # 0x77), from when the launcher connects to gpm or the mouse moves until the launcher next
    # writes to the screen. Down and Up make the launcher write, so that the first launcher is
    # taken without it.
    time.sleep(1)
    m.key("down")
    m.key("up")
    time.sleep(1)
    reference = m.cells()
    pointer_mask = 0x77

    # The launcher drawn exactly as at first, gpm's pointer aside.
    def as_at_first(cells):
        if cells == reference:
            return True
        differing = [i for i in range(COLUMNS * ROWS) if cells[2 * i:2 * i + 2] != reference[2 * i:2 * i + 2]]
        return (len(differing) == 1 and cells[2 * differing[0]] == reference[2 * differing[0]]
                and cells[2 * differing[0] + 1] ^ reference[2 * differing[0] + 1] == pointer_mask)

    launcher_back = lambda: as_at_first(m.cells())

    # What differs from the first launcher: the first cells as (column, row, character and
    # attribute there, at first), and the screen.
    def difference():
        cells = m.cells()
        cells_differing = [(i % COLUMNS, i // COLUMNS, cells[2 * i:2 * i + 2].hex(), reference[2 * i:2 * i + 2].hex())
                           for i in range(COLUMNS * ROWS) if cells[2 * i:2 * i + 2] != reference[2 * i:2 * i + 2]]
        return f"{len(cells_differing)} cells differ, {cells_differing[:6]}:\n{m.text(cells)}"

    def program_up():
        screen = m.text()
        return screen.startswith("  " + LAUNCHER_TITLE) and "Alt-X Exit" in screen

    # An Esc among the keys a visitor presses closes the launcher and leaves the program's bare
    # desktop, as it should; Enter there opens the launcher again. True once the launcher shows
    # exactly as at first, within the bound.
    def launcher_again(bound):
        deadline = time.time() + bound
        while time.time() < deadline:
            if launcher_back():
                return True
            if program_up() and FIRST_ENTRY not in m.text():
                time.sleep(0.5)
                if program_up() and FIRST_ENTRY not in m.text():
                    m.key("ret")
            time.sleep(0.25)
        return False

    def hotkey_launch():
        m.type("0")
        if not m.wait_for(lambda: m.shows("Press Enter to return to the launcher."), 30):
            return False, "the demo program did not show: " + m.text()[:200]
        m.key("ret")
        return m.wait_for(launcher_back, 30), "launcher back, drawn as at first"
    checks.run("hotkey launches the demo program, launcher back", hotkey_launch)

    def alt_x_once():
        start = time.time()
        m.key("alt", "x")
        gone = m.wait_for(lambda: not m.shows(FIRST_ENTRY), 10, step=0.05)
        back = m.wait_for(launcher_back, 30, step=0.1)
        return back, f"launcher gone: {gone}, back after {time.time() - start:.1f} s"
    checks.run("Alt-X: the launcher comes back", alt_x_once)

    def rapid_alt_x():
        prompts = []
        extra = [("ctrl", "c"), ("ctrl", "backslash"), ("ctrl", "z")]
        for i in range(30):
            m.key("alt", "x", hold=50)
            for chord in extra:
                time.sleep(0.05)
                m.key(*chord, hold=30)
            screen = m.text()
            if PROMPT.search(screen):
                prompts.append(screen)
        start = time.time()
        back = launcher_again(60)
        # Keep pressing Ctrl-C, Ctrl-\ and Ctrl-Z through one more restart, watching the screen.
        m.key("alt", "x", hold=50)
        deadline = time.time() + 8
        while time.time() < deadline:
            for chord in extra:
                m.key(*chord, hold=30)
            if PROMPT.search(m.text()):
                prompts.append(m.text())
        back = back and launcher_again(60)
        detail = f"launcher back {time.time() - start:.1f} s after the last"
        if not back:
            detail += ":\n" + m.text()
        if prompts:
            return False, "a prompt showed:\n" + prompts[0]
        return back, detail
    checks.run("30 rapid Alt-X with Ctrl-C, Ctrl-\\, Ctrl-Z: launcher, no prompt", rapid_alt_x)

    def no_reboot(chords, name):
        def check():
            before = len(m.resets())
            for chord in chords:
                m.key(*chord)
                time.sleep(0.2)
            time.sleep(8)
            m.qmp.execute("query-status")  # collects the events that came
            rebooted = len(m.resets()) > before or not m.running()
            return (not rebooted) and m.wait_for(launcher_back, 20), "still running, launcher shown"
        checks.run(name, check)
    no_reboot([("ctrl", "alt", "delete")], "Ctrl-Alt-Del does not reboot")
    no_reboot([("ctrl", "alt", "delete")] * 8, "Ctrl-Alt-Del 8 times in 2 s does not reboot")
    no_reboot([("alt", "sysrq", "b")], "Alt-SysRq-B does not reboot")

    def other_consoles():
        for chord in [("alt", f"f{n}") for n in range(2, 7)] + [("ctrl", "alt", "f2")]:
            m.key(*chord)
            time.sleep(2)
            screen = m.text()
            if PROMPT.search(screen) or not launcher_back():
                return False, f"{'-'.join(chord)} shows:\n{screen}"
        return True, "the launcher stays; no other console exists"
    checks.run("Alt-F2 ... Alt-F6, Ctrl-Alt-F2: no login prompt", other_consoles)

    # The mouse, through gpm: the pointer is the one cell whose attribute differs from what the
    # launcher drew. It is moved to the far top left first, then step by step onto the target,
    # whatever gpm's scale.
    def pointer():
        cells = m.cells()
        for i in range(COLUMNS * ROWS):
            if cells[2 * i + 1] ^ reference[2 * i + 1] == pointer_mask and cells[2 * i] == reference[2 * i]:
                return i % COLUMNS, i // COLUMNS
        return None

    def move_pointer_to(column, row):
        for _ in range(6):
            m.mouse_move(-400, -400)
            time.sleep(0.1)
        for _ in range(40):
            time.sleep(0.3)
            at = pointer()
            if at is None:
                m.mouse_move(4, 4)
                continue
            if at == (column, row):
                return True
            dx, dy = column - at[0], row - at[1]
            m.mouse_move(max(-60, min(60, dx * 4)), max(-60, min(60, dy * 8)))
        return False

    def entry_cell(text):
        screen = m.text(reference).split("\n")
        for row, line in enumerate(screen):
            if text in line:
                return line.index(text) + 3, row
        raise RuntimeError(f"no entry {text} on the screen")

    def highlighted(column, row, cells):
        # The attribute of an entry's text cell compared with the first entry's, focused at first.
        first_column, first_row = entry_cell(FIRST_ENTRY)
        return cells[2 * (row * COLUMNS + column + 2) + 1] == reference[2 * (first_row * COLUMNS + first_column + 2) + 1]

    def mouse_click():
        column, row = entry_cell("1) Disk Space")
        if not move_pointer_to(column, row):
            return False, f"the pointer never reached the entry; it is at {pointer()}"
        m.click()
        moved = m.wait_for(lambda: highlighted(column, row, m.cells()), 10)
        return moved, "the highlight moved to the clicked entry" if moved else "the highlight stayed:\n" + m.text()
    checks.run("mouse: the pointer shows, a click moves the highlight", mouse_click)

    # Where the click left the pointer, on the entry it highlighted.
    def mouse_double_click():
        column, row = entry_cell("1) Disk Space")
        m.click(0.05)
        time.sleep(0.08)
        m.click(0.05)
        time.sleep(4)
        launched = "Press Enter to return" in m.text() or not program_up()
        return (not launched) and highlighted(column, row, m.cells()), "highlight on the entry, nothing launched"
    checks.run("mouse: a double click launches nothing", mouse_double_click)

    # A program that shows nothing leaves the last launcher's frame on the console until the
    # next launcher draws its own, and keys typed before that are thrown away: the next check
    # may type only once Down moves the highlight (Home puts it back).
    def next_launcher_reads_keys(bound=30):
        deadline = time.time() + bound
        while time.time() < deadline:
            m.key("down")
            if m.wait_for(lambda: not launcher_back(), 2, step=0.1):
                m.key("home")
                return m.wait_for(launcher_back, 10)
        return False

    def breaker():
        m.key("home")  # back to the first entry, as at first
        m.type("g")
        if not m.wait_for(lambda: not launcher_back(), 10, step=0.02):
            return False, "the program was never launched"
        back = m.wait_for(launcher_back, 30) and next_launcher_reads_keys()
        return back, "launcher drawn as at first after the program" if back else difference()
    checks.run("a program that breaks the terminal: launcher drawn right", breaker)

    def idle():
        m.type("h")
        if not m.wait_for(lambda: m.shows("waiting for input"), 30):
            return False, "the idle program did not start"
        start = time.time()
        back = m.wait_for(launcher_back, IDLE_TIMEOUT + 40)
        waited = time.time() - start
        detail = f"ended after {waited:.1f} s (idle time {IDLE_TIMEOUT} s)"
        return back and waited >= IDLE_TIMEOUT - 8, detail if back else difference()
    checks.run("an idle program is ended, launcher back", idle)

    def staff_console():
        m.serial_login()
        shells = m.run("ps -eo tty=,comm= | awk '$1 ~ /^tty[0-9]/ && $2 ~ /^(sh|dash|bash|login|agetty|getty)$/'")
        consoles = m.run("fgconsole --next-available 2>&1; fgconsole 2>&1; "
                         "cat /sys/module/kernel/parameters/consoleblank")
        if shells.strip():
            return False, "shells or logins on the consoles: " + shells.strip()
        count, foreground, blank = (consoles.split() + ["?", "?", "?"])[:3]
        return True, (f"no shell or login on any console (first free console: {count}, "
                      f"tty{foreground} in front, blanking after {blank} s, 0: never)")
    checks.run("no shell or login prompt on any console (ps)", staff_console)

    # systemd stops, and applies the device rules to, the processes of the service's own
    # control group: a process of the kiosk user's anywhere else would escape both.
    def kiosk_processes_in_service():
        where = m.run("for p in $(pgrep -u kiosk); do "
                      "printf '%s %s\\n' \"$(cat /proc/$p/comm)\" \"$(cut -d: -f3 /proc/$p/cgroup)\"; "
                      "done").strip().splitlines()
        outside = [line for line in where if not line.endswith("/zentravox-kiosk@tty1.service")]
        if not where or outside:
            return False, "outside the service: " + ("; ".join(outside) or "no kiosk process found")
        return True, f"{len(where)} processes, all in zentravox-kiosk@tty1.service"
    checks.run("every process of the kiosk is in its service's control group", kiosk_processes_in_service)

    # The staff password that README's set-up gave guards the configuration manager; it is
    # then removed, so that the checks after this one open the manager with Alt-E alone (the
    # speech checks set one again).
    def staff_password_from_setup():
        m.key("alt", "e")
        if not m.wait_for(lambda: m.shows("Staff Password"), 30):
            return False, "no password dialog:\n" + m.text()
        m.type(STAFF_PASSWORD + "\n")
        opened = m.wait_for(lambda: m.shows("Configuration Manager"), 30)
        m.key("esc")
        back = m.wait_for(launcher_back, 30)
        m.run(f"rm {KIOSK_HOME}/launcher.pwd")
        return opened and back, ("the manager opened with it, launcher back" if opened and back
                                 else "the manager did not open with it:\n" + m.text())
    checks.run("Alt-E asks for the staff password set by README's set-up", staff_password_from_setup)

    sandbox_checks(m, checks, launcher_back)

    def kernel_messages():
        m.run("echo '<2>zentravox boot test: a critical kernel message' > /dev/kmsg")
        time.sleep(2)
        return launcher_back(), "launcher unchanged" if launcher_back() else difference()
    checks.run("kernel messages stay off the launcher", kernel_messages)
    speech_checks(m, checks, launcher_back)

    def journal():
        m.run("journalctl --flush; sync")
        start = time.time()
        m.qmp.execute("system_powerdown")
        try:
            m.process.wait(120)
        except subprocess.TimeoutExpired:
            return False, "the machine did not power off"
        out = os.path.join(m.work, "journal")
        os.makedirs(out, exist_ok=True)
        subprocess.run(["debugfs", "-R", f"rdump /var/log/journal {out}", root_file_system(m.work)],
                       check=True, capture_output=True)
        lines = subprocess.run(["journalctl", "-D", os.path.join(out, "journal"), "-t", "zentravox-kiosk",
                                "-o", "cat", "--no-pager"], capture_output=True, text=True).stdout
        wanted = ["launcher started in /var/lib/zentravox-kiosk",
                  "launch: command 'date; printf",
                  "launch ended: status 0 after",
                  "launch: command 'stty -echo -icanon -icrnl;",
                  "launcher ended: status 0",
                  f"program had no input for {IDLE_TIMEOUT} s: ending it",
                  "launch ended: signal HUP after"]
        missing = [w for w in wanted if w not in lines]
        count = len(lines.splitlines())
        return not missing, (f"{count} lines; missing: {missing}" if missing
                             else f"{count} lines, powered off in {time.time() - start:.1f} s")
    checks.run("the launch log is in the image's journal after shutdown", journal)



# The security rating systemd gives the kiosk's unit, as installed and with its drop-in.
SECURITY_BOUND = 3.0


def sandbox_checks(m, checks, launcher_back):
    """A launched program changes nothing that outlives it and gains no privilege, while the
    launcher still saves launcher.cfg: the probes that boot_test.sh added to the catalogue
    (hotkeys i to m), with root's serial console (logged in already) looking at what the
    screen cannot show."""

    # Launches the probe with the hotkey, waits for its last line, and answers its final read
    # with Enter; what the screen showed.
    def probe(hotkey, done):
        m.type(hotkey)
        if not m.wait_for(lambda: m.shows(done), 30):
            raise RuntimeError(f"the probe never showed {done}:\n{m.text()}")
        screen = m.text()
        m.key("ret")
        if not m.wait_for(launcher_back, 30):
            raise RuntimeError(f"no launcher after the probe {done}:\n{m.text()}")
        return screen

    def nothing_left():
        probe("i", "leaver-done")
        survivors = lambda: m.run("pgrep -a -f 'sleep 600' || :").strip()
        m.wait_for(lambda: not survivors(), 10, step=0.5)
        survivors = survivors()
        screen = probe("j", "finder-done")
        found = [line for line in screen.splitlines() if "LEFT-OVER" in line]
        if survivors or found:
            return False, f"left running: {survivors or 'nothing'}; found by the next: {found}"
        return True, "no process of it runs; the next program finds neither file"
    checks.run("a program's files in home and /tmp and its setsid child do not outlive it", nothing_left)

    def catalogue_read_only():
        before = m.run("md5sum < /var/lib/zentravox-kiosk/launcher.cfg").strip()
        screen = probe("k", "writer-done")
        after = m.run("md5sum < /var/lib/zentravox-kiosk/launcher.cfg").strip()
        changed = "CFG-CHANGED" in screen or before != after
        return not changed, "launcher.cfg changed" if changed else "launcher.cfg unchanged, the write refused"
    checks.run("a launched program cannot change launcher.cfg", catalogue_read_only)

    def no_root_by_su():
        m.type("l")
        if not m.wait_for(lambda: m.shows("Password:") or m.shows("su-done"), 30):
            return False, "su never asked for the password:\n" + m.text()
        if m.shows("Password:"):
            m.type(ROOT_PASSWORD + "\n")
        if not m.wait_for(lambda: m.shows("su-done"), 30):
            return False, "su did not end:\n" + m.text()
        screen = m.text()
        m.key("ret")
        back = m.wait_for(launcher_back, 30)
        said = [line.strip() for line in screen.splitlines() if line.strip().startswith("su")]
        return "ROOT-REACHED" not in screen and back, f"with the root password: {said}"
    checks.run("a launched program cannot become root with su and root's password", no_root_by_su)

    def no_root_by_setuid():
        screen = probe("m", "setuid-done")
        return "SETUID-RAISED" not in screen, "a setuid-root program ran without raising it"
    checks.run("a setuid-root program does not raise a launched program", no_root_by_setuid)

    def launcher_saves():
        before = m.run("stat -c %y /var/lib/zentravox-kiosk/launcher.cfg").strip()
        m.key("alt", "e")
        if not m.wait_for(lambda: m.shows("Configuration Manager"), 30):
            return False, "no configuration manager:\n" + m.text()
        m.type("s")
        if not m.wait_for(lambda: not m.shows("Configuration Manager"), 30):
            return False, "the manager did not close:\n" + m.text()
        if not m.wait_for(launcher_back, 30):
            return False, "no launcher after the save:\n" + m.text()
        after = m.run("stat -c %y /var/lib/zentravox-kiosk/launcher.cfg").strip()
        return before != after, f"launcher.cfg written at {after} (was {before})"
    checks.run("the configuration manager still saves launcher.cfg", launcher_saves)

    def security_rating():
        out = m.run("systemd-analyze security --no-pager zentravox-kiosk@tty1.service 2>&1 | tail -n 1")
        found = re.search(r"Overall exposure level for \S+: ([0-9.]+) (\w+)", out)
        if not found:
            return False, "no rating: " + out.strip()
        return float(found.group(1)) <= SECURITY_BOUND, f"{found.group(1)} {found.group(2)}"
    checks.run(f"systemd-analyze security rates the kiosk unit {SECURITY_BOUND} or lower", security_rating)


# What a blind visitor hears: speakup's software synthesiser (speakup_soft, a module of Debian's
# kernel) hands the text speakup would speak to /dev/softsynth, which espeakup reads and speaks.
# Here a reader on the serial console keeps it in a file while keys are pressed on tty1; each
# check waits until the text heard since its keys holds what it must, or fails at the bound.
SPOKEN = "/run/zx-spoken"
KIOSK_CATALOGUE = "/var/lib/zentravox-kiosk/launcher.cfg"
STAFF_PASSWORD = "Desk 42"


def speech_checks(m, checks, launcher_back):
    def start():
        out = m.run(f"modprobe speakup_soft start=1 && test -c /dev/softsynth && "
                    f"{{ cat /dev/softsynth >> {SPOKEN} 2>/dev/null & }} && echo reading")
        return "reading" in out, out.strip()[-200:]
    if not checks.run("speakup_soft loaded, /dev/softsynth read", start):
        return

    def heard():
        # The synthesiser's commands are control bytes and a few characters after them.
        return m.run(f"tr -c '[:print:]' ' ' < {SPOKEN}").lower()

    def hears_after(press, wanted, bound=20):
        m.run(f": > {SPOKEN}")
        press()
        found = m.wait_for(lambda: all(w.lower() in heard() for w in wanted), bound, step=0.5)
        text = " ".join(heard().split())
        return found, (f"heard: {text[:160]}" if found else f"not heard {wanted} in: {text[:300]}")

    checks.run("speech: Down says the highlighted entry",
               lambda: hears_after(lambda: m.key("down"), ["Disk Space"]))
    # The catalogue fits on one page: PgDn goes to its last entry.
    last_entry = m.run(f"grep -v '^#' {KIOSK_CATALOGUE} | grep '|' | tail -n 1 | cut -d'|' -f1")
    checks.run("speech: PgDn says the highlighted entry",
               lambda: hears_after(lambda: m.key("pgdn"), [last_entry.strip()]))

    def hotkey_and_back():
        m.type("0")
        if not m.wait_for(lambda: m.shows(PROGRAM_SHOWN), 30):
            raise RuntimeError("the demo program did not show")
        m.key("ret")
    checks.run("speech: back from a launch, the launcher and its first entry",
               lambda: hears_after(hotkey_and_back, [LAUNCHER_TITLE, "Date and Time"]))
    checks.run("speech: Alt-E says the manager's title",
               lambda: hears_after(lambda: m.key("alt", "e"), ["Configuration Manager"]))

    def manager_closed():
        m.key("esc")
        return m.wait_for(launcher_back, 30), "launcher back"
    checks.run("speech: Esc closes the manager, launcher back", manager_closed)

    # A staff password, set as README says (zentravox-passwd asks on the terminal: here the
    # serial console), then a wrong one typed on tty1; the password is removed afterwards.
    def set_password():
        m.serial_text = ""
        m.serial.sendall(b"cd /var/lib/zentravox-kiosk && runuser -u kiosk -- zentravox-passwd; echo zx-set-$?; cd /\r")
        for prompt in ("New staff password:", "Repeat the new staff password:"):
            if not m._serial_read(re.escape(prompt), 60):
                raise RuntimeError(f"zentravox-passwd did not ask: {m.serial_text[-200:]}")
            m.serial_text = ""
            m.serial.sendall(STAFF_PASSWORD.encode() + b"\r")
        if not m._serial_read(r"zx-set-\d+", 120):
            raise RuntimeError(f"zentravox-passwd did not end: {m.serial_text[-200:]}")
        return "zx-set-0" in m.serial_text, m.serial_text.strip()[-120:]
    def wrong_password():
        m.key("alt", "e")
        if not m.wait_for(lambda: m.shows("Staff Password"), 30):
            raise RuntimeError("no password dialog: " + m.text()[:200])
        m.type("nope")
        m.key("ret")
    if checks.run("a staff password set with zentravox-passwd", set_password):
        checks.run("speech: a wrong password, the dialog's title and the message",
                   lambda: hears_after(wrong_password, ["Staff Password", "Wrong password"]))
        m.key("ret")
        checks.run("speech: the message closed, launcher back",
                   lambda: (m.wait_for(launcher_back, 30), "launcher back"))
    m.run("rm -f /var/lib/zentravox-kiosk/launcher.pwd")


# A power cut during a save that rewrites launcher.cfg in place: a catalogue directory of root's
# holding a launcher.cfg of the kiosk user's, where zx-save-loop (boot_test.sh puts it in the
# image) saves full catalogues in turn, as the kiosk user, until qemu is killed outright at a
# random moment. A kill of qemu loses what the machine had not yet written to its disk, as a
# power cut does. The next boot must find the old or the new catalogue whole. Two boots more.
POWER_CUT_DIRECTORY = "/srv/powercut"
KIOSK_HOME = "/var/lib/zentravox-kiosk"
SAVES_BEFORE_CUT = 20


def power_cut(work, checks):
    as_kiosk = (f"cd {POWER_CUT_DIRECTORY} && runuser -u kiosk -- env HOME={KIOSK_HOME} "
                "/usr/local/bin/zx-save-loop")
    start = time.time()
    saves = cut_saving(work, checks, as_kiosk)
    if saves is None:
        checks.record("a power cut during an in-place save leaves a whole catalogue", False,
                      time.time() - start, "the save loop did not run")
        return
    machine = boot(work, checks)
    if machine is None:
        checks.record("a power cut during an in-place save leaves a whole catalogue", False,
                      time.time() - start, "no boot after the power cut")
        return
    try:
        machine.serial_login()
        found = machine.run(f"{as_kiosk} check").strip()
    except Exception:
        machine.kill()
        raise
    whole = re.search(r"^(shorter|longer): 20480 entries", found, re.M) is not None
    found = found.replace("\n", "; ")
    checks.record("a power cut during an in-place save leaves a whole catalogue", whole,
                  time.time() - start, f"cut after {saves} saves; next boot: {found}")
    try:
        purge_and_reboot(work, machine, checks)
    finally:
        machine.kill()


def cut_saving(work, checks, as_kiosk):
    """Boots (Shift, Esc, e and c pressed through GRUB's part, as a visitor may), starts the
    save loop and kills qemu while it saves; the saves done, or None."""
    machine = grub_keys_at_boot(work, checks, "bios")
    try:
        machine.serial_login()
        machine.run(f"install -d -m 755 {POWER_CUT_DIRECTORY} && "
                    f"install -o kiosk -g kiosk -m 644 /dev/null {POWER_CUT_DIRECTORY}/launcher.cfg")
        machine.run(f"({as_kiosk} save > /root/saveloop.log 2>&1 &)")

        def saves_done():
            # The loop starts in the background: its log may not exist yet.
            return int(machine.run("cat /root/saveloop.log 2>/dev/null | wc -l").strip() or 0)
        if not machine.wait_for(lambda: saves_done() >= SAVES_BEFORE_CUT, 120, step=0.5):
            print(machine.run("cat /root/saveloop.log"))
            return None
        time.sleep(random.uniform(0, 0.5))
        return saves_done()
    finally:
        machine.kill()


if __name__ == "__main__":
    sys.exit(main())
