#!/usr/bin/env python3
"""Three kiosks, one staff machine and one journal collector: the fleet that fleet_test.sh set up.

    python3 fleet.py WORK-DIR

Run inside the test's network namespace. WORK-DIR holds image/ (the kiosks' disk), staff_key
(root's key on every kiosk), pki/ (the CA, the collector's and the kiosks' certificates) and
staff/ (the launcher's package unpacked). This script starts dnsmasq and the collector, boots
the kiosks, runs the shipped playbook (examples/ansible) with catalogues of its own, reads
each kiosk's console from its VGA text buffer and launches entries there by hotkey, and
compares what each kiosk logged with what reached the collector. A table of the checks, their
results and times ends the output. Exit status 0 when every check passed, 1 otherwise.
"""

import collections
import json
import os
import pty
import re
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "boot"))
from kiosk_boot import (BOOT_BOUND, KVM_BOUND, LAUNCHER_TITLE, Checks, Machine,  # noqa: E402
                        kvm_worth_trying, note_that_kvm_hangs, serial_login_prompt)

SOURCE = os.environ["ZX_FLEET_SOURCE"]
DEBS = os.environ["ZX_FLEET_DEBS"].split()
COLLECTOR_ADDRESS = "10.91.0.1"
COLLECTOR_PORT = 19532
# Name, address, MAC address and tap of each kiosk; dnsmasq gives each its address by its MAC.
KIOSKS = [(f"kiosk0{n}", f"10.91.0.1{n}", f"52:54:00:91:00:1{n}", f"zxtap{n}") for n in (1, 2, 3)]
NEW_LIST_BOUND = 2.0   # seconds from a catalogue's landing to its list on an idle launcher
UPLOAD_BOUND = 120     # seconds for the collector to catch up once it is back
SSH_BOUND = 300        # seconds from the start of qemu to ssh, under emulation
STAFF_PASSWORD = "fleet-staff"
PROBE_OUTPUT = "FLEET-PROBE-RAN"
CRLF = "\r\n"


def catalogue_text(version, broken=False):
    """A catalogue whose second entry names its version; the first is the launch probe."""
    lines = ["# Zentravox Launcher Configuration", "",
             f"Fleet Probe|echo {PROBE_OUTPUT}; read reply|",
             f"Catalogue version {version}|echo version {version}; read reply|"]
    if broken:
        lines.append("a line that the launcher would skip")
    return CRLF.join(lines) + CRLF


def version_entry(version):
    return f"1) Catalogue version {version}"


class Kiosk:
    """One kiosk: its qemu machine (started again after every reboot), its ssh and its screen."""

    def __init__(self, work, name, address, mac, tap):
        self.name, self.address, self.mac, self.tap = name, address, mac, tap
        self.work = os.path.join(work, name)
        # Each kiosk makes its ssh host key at its first boot; the test's own known_hosts takes
        # it then (accept-new), as a staff machine does for a new kiosk, and holds it to it
        # after every reboot.
        self.ssh_options = ["-i", os.path.join(work, "staff_key"), "-o", "BatchMode=yes",
                            "-o", "StrictHostKeyChecking=accept-new",
                            "-o", f"UserKnownHostsFile={os.path.join(work, 'known_hosts')}",
                            "-o", "ConnectTimeout=5", "-o", "ControlMaster=auto", "-o", "ControlPersist=30s",
                            "-o", f"ControlPath={os.path.join(work, 'ssh-%C')}"]
        self.machine = None
        self.held_off = False  # off on purpose: not started again after it stops
        self.boots = 0
        os.makedirs(self.work)
        for name_ in os.listdir(os.path.join(work, "image")):
            subprocess.run(["cp", "--sparse=always", os.path.join(work, "image", name_), self.work], check=True)

    def start(self, accel):
        network = ("-netdev", f"tap,id=net0,ifname={self.tap},script=no,downscript=no",
                   "-device", f"virtio-net-pci,netdev=net0,mac={self.mac}")
        self.machine = Machine(self.work, accel, network=network, memory=640, cpus=1)
        self.boots += 1

    def running(self):
        return self.machine is not None and self.machine.running()

    def ssh(self, command, bound=120):
        return subprocess.run(["ssh", *self.ssh_options, f"root@{self.address}", command],
                              capture_output=True, text=True, timeout=bound)

    def wait_for_ssh(self, bound=SSH_BOUND):
        deadline = time.time() + bound
        while time.time() < deadline and self.running():
            try:
                if self.ssh("true", 30).returncode == 0:
                    return True
            except subprocess.TimeoutExpired:
                pass
            time.sleep(1)
        return False

    def screen(self):
        return self.machine.text() if self.running() else ""

    def shows(self, *texts):
        screen = self.screen()
        return all(t in screen for t in texts)

    def launcher_shows(self, version):
        return self.shows(LAUNCHER_TITLE, "0) Fleet Probe", version_entry(version))

    def clock_offset(self):
        """The kiosk's clock less this host's, and how far off that figure may be."""
        before = time.time()
        answer = self.ssh("date +%s.%N", 30)
        after = time.time()
        return float(answer.stdout) - (before + after) / 2, (after - before) / 2

    def file_landed(self, path):
        """When PATH was last renamed or written on the kiosk, in this host's time."""
        changed = float(self.ssh(f"stat -c %.9Z {path}", 30).stdout)
        offset, error = self.clock_offset()
        return changed - offset, error

    def launch_probe(self):
        """Launches the probe entry by its hotkey on the console and comes back to the list."""
        m = self.machine
        m.key("0")
        if not m.wait_for(lambda: PROBE_OUTPUT in m.text(), 60):
            raise RuntimeError(f"{self.name}: the probe did not start:\n{m.text()}")
        m.key("ret")
        if not m.wait_for(lambda: m.shows(LAUNCHER_TITLE, "0) Fleet Probe") and PROBE_OUTPUT not in m.text(), 60):
            raise RuntimeError(f"{self.name}: the launcher did not come back:\n{m.text()}")

    def journal(self):
        """The kiosk loop's lines in the kiosk's own journal, all boots."""
        answer = self.ssh("journalctl -t zentravox-kiosk -o json --no-pager", 120)
        return [json.loads(line) for line in answer.stdout.splitlines() if line.strip()]


class Collector:
    """systemd-journal-remote on this host, taking the kiosks' uploads over HTTPS. The kiosks
    check its certificate against the CA; Debian 12's journal-remote is built without the
    client certificate check ("Option --trust is not available"), so it takes any client that
    reaches its port, and the kiosks' own certificates go unchecked."""

    def __init__(self, work):
        self.work = work
        self.output = os.path.join(work, "collector")
        os.makedirs(self.output)
        self.process = None

    def start(self):
        pki = os.path.join(self.work, "pki")
        self.process = subprocess.Popen(
            ["/lib/systemd/systemd-journal-remote", f"--listen-https={COLLECTOR_ADDRESS}:{COLLECTOR_PORT}",
             f"--key={pki}/collector.key", f"--cert={pki}/collector.pem",
             "--split-mode=host", f"--output={self.output}/"],
            stdout=open(os.path.join(self.work, "collector.log"), "ab"), stderr=subprocess.STDOUT)
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                socket.create_connection((COLLECTOR_ADDRESS, COLLECTOR_PORT), 1).close()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("the collector does not listen")

    def stop(self):
        self.process.terminate()
        self.process.wait(30)

    def entries(self):
        answer = subprocess.run(["journalctl", "-D", self.output, "-t", "zentravox-kiosk", "-o", "json",
                                 "--no-pager"], capture_output=True, text=True)
        return [json.loads(line) for line in answer.stdout.splitlines() if line.strip()]


def entry_key(entry):
    """What tells one logged line from another, on the kiosk and after the upload alike."""
    return entry["_BOOT_ID"], entry["__REALTIME_TIMESTAMP"], entry.get("_PID"), entry["MESSAGE"]


class Playbook:
    """The shipped playbook, run from this host against the kiosks."""

    RECAP = re.compile(r"^(\S+)\s+:\s+ok=(\d+)\s+changed=(\d+)\s+unreachable=(\d+)\s+failed=(\d+)", re.M)

    def __init__(self, work):
        self.work = work
        self.catalogue = os.path.join(work, "catalogue")
        os.makedirs(self.catalogue)
        self.runs = 0
        pki = os.path.join(work, "pki")
        hosts = "\n".join(f"{name} ansible_host={address}" for name, address, _, _ in KIOSKS)
        with open(os.path.join(work, "inventory.ini"), "w") as f:
            f.write(f"""[kiosks]
{hosts}

[kiosks:vars]
ansible_user=root
zentravox_journal_collector=https://{COLLECTOR_ADDRESS}:{COLLECTOR_PORT}
zentravox_journal_trust={pki}/ca.pem
zentravox_journal_key={pki}/{{{{ inventory_hostname }}}}.key
zentravox_journal_cert={pki}/{{{{ inventory_hostname }}}}.pem
zentravox_journal_retry=2s
zentravox_catalogue_source={self.catalogue}
zentravox_package_files={json.dumps(DEBS)}
""")
        with open(os.path.join(work, "ansible.cfg"), "w") as f:
            f.write(f"""[defaults]
inventory = {work}/inventory.ini
private_key_file = {work}/staff_key
interpreter_python = /usr/bin/python3
forks = 10
local_tmp = {work}/ansible-local
nocows = true

[ssh_connection]
pipelining = true
ssh_args = -o ControlMaster=auto -o ControlPersist=30s -o StrictHostKeyChecking=accept-new -o UserKnownHostsFile={work}/known_hosts
control_path_dir = {work}/ansible-cp
""")

    def write(self, name, text):
        path = os.path.join(self.catalogue, name)
        with open(path + ".new", "w", newline="") as f:
            f.write(text)
        os.replace(path + ".new", path)

    def run(self, while_running, limit=None, tags=None):
        """Runs the playbook (on the kiosk LIMIT only, the parts TAGS only, where given),
        calling WHILE_RUNNING every tenth of a second meanwhile; its status, output, wall time
        and recap ({host: (ok, changed, unreachable, failed)})."""
        self.runs += 1
        command = ["ansible-playbook", os.path.join(SOURCE, "examples", "ansible", "site.yml")]
        if limit:
            command += ["--limit", limit]
        if tags:
            command += ["--tags", tags]
        log = os.path.join(self.work, f"ansible-{self.runs}.log")
        env = dict(os.environ, ANSIBLE_CONFIG=os.path.join(self.work, "ansible.cfg"), ANSIBLE_FORCE_COLOR="0")
        start = time.time()
        with open(log, "w") as out:
            process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)
            while process.poll() is None:
                while_running()
                time.sleep(0.1)
        seconds = time.time() - start
        with open(log) as f:
            output = f.read()
        recap = {m.group(1): tuple(int(g) for g in m.groups()[1:]) for m in self.RECAP.finditer(output)}
        return process.returncode, output, seconds, recap


class Fleet:
    def __init__(self, work):
        self.work = work
        self.checks = Checks()
        self.kiosks = [Kiosk(work, *k) for k in KIOSKS]
        self.collector = Collector(work)
        self.playbook = Playbook(work)
        self.accel = "tcg"
        self.launches = collections.Counter()  # probe launches per kiosk
        self.push_times = {}
        self.dnsmasq = None

    # The network's DHCP server: each kiosk's fixed address by its MAC address, no DNS.
    def start_dnsmasq(self):
        hosts = [f"--dhcp-host={mac},{address},{name}" for name, address, mac, _ in KIOSKS]
        self.dnsmasq = subprocess.Popen(
            ["dnsmasq", "--keep-in-foreground", "--port=0", "--no-resolv", "--no-hosts", "--user=root",
             "--interface=zxbr0", "--bind-interfaces", "--dhcp-range=10.91.0.100,10.91.0.150,12h",
             f"--dhcp-leasefile={self.work}/dnsmasq.leases", f"--log-facility={self.work}/dnsmasq.log",
             *hosts], stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.work, "dnsmasq.err"), "wb"))

    def choose_accel(self):
        """KVM where it works, software emulation where it hangs or is missing."""
        if not kvm_worth_trying():
            return "tcg"
        kiosk = self.kiosks[0]
        kiosk.start("kvm")
        # GRUB writes to the serial line before the kernel starts, so only a login prompt shows
        # that KVM boots the machine.
        if kiosk.machine.wait_for(lambda: serial_login_prompt(kiosk.machine), KVM_BOUND):
            return "kvm"
        note_that_kvm_hangs()
        print(f"fleet test: no login prompt within {KVM_BOUND} s under KVM: "
              "it hangs; software emulation instead", flush=True)
        kiosk.machine.kill()
        kiosk.machine = None
        kiosk.boots = 0
        return "tcg"

    def keep_running(self):
        """Starts again every kiosk that stopped (a reboot ends qemu) and is not held off."""
        for kiosk in self.kiosks:
            if kiosk.machine is not None and not kiosk.running() and not kiosk.held_off:
                kiosk.start(self.accel)

    def shutdown(self):
        for kiosk in self.kiosks:
            if kiosk.machine is not None:
                kiosk.machine.kill()
        if self.collector.process and self.collector.process.poll() is None:
            self.collector.stop()
        if self.dnsmasq:
            self.dnsmasq.terminate()
            self.dnsmasq.wait(30)

    # The checks, in the order they build on each other.
    def boot(self):
        self.accel = self.choose_accel()
        for kiosk in self.kiosks:
            if kiosk.machine is None:
                kiosk.start(self.accel)
        waiting = [k.name for k in self.kiosks if not k.wait_for_ssh()]
        return not waiting, f"{self.accel}; no ssh on {', '.join(waiting)}" if waiting else self.accel

    def make_staff_password(self):
        """launcher.pwd, made in the staff machine's catalogue folder with zentravox-passwd, which
        asks on its terminal."""
        program = os.path.join(self.work, "staff", "usr", "bin", "zentravox-passwd")
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(self.playbook.catalogue)
            os.execv(program, [program])
        text = b""
        for _ in range(2):
            while not re.search(rb"assword[^\n]*: *$", text):
                chunk = os.read(fd, 1024)
                if not chunk:
                    break
                text += chunk
            os.write(fd, STAFF_PASSWORD.encode() + b"\n")
            text = b""
        while True:
            try:
                if not os.read(fd, 1024):
                    break
            except OSError:
                break
        _, status = os.waitpid(pid, 0)
        if status != 0 or not os.path.exists(os.path.join(self.playbook.catalogue, "launcher.pwd")):
            raise RuntimeError(f"zentravox-passwd failed ({status}): {text!r}")

    def install(self):
        self.make_staff_password()
        self.playbook.write("CHANGE.log", "Fleet test" + CRLF)
        self.playbook.write("launcher.cfg", catalogue_text(1))
        status, output, seconds, recap = self.playbook.run(self.keep_running)
        self.install_seconds = seconds
        if status != 0:
            return False, f"status {status}:\n{output[-3000:]}"
        missing = [k.name for k in self.kiosks
                   if not k.machine.wait_for(lambda k=k: k.launcher_shows(1), BOOT_BOUND)]
        reboots = {k.name: k.boots - 1 for k in self.kiosks}
        return not missing, (f"{seconds:.0f} s of ansible-playbook; reboots {reboots}"
                             + (f"; no launcher with catalogue 1 on {missing}" if missing else ""))

    def staff_password_locks(self):
        kiosk = self.kiosks[0]
        m = kiosk.machine
        m.key("alt", "e")
        locked = m.wait_for(lambda: "Staff Password" in m.text(), 30)
        m.key("esc")
        back = m.wait_for(lambda: kiosk.launcher_shows(1) and "Staff Password" not in m.text(), 30)
        owner = kiosk.ssh("stat -c '%U %a' /var/lib/zentravox-kiosk/launcher.pwd").stdout.strip()
        return locked and back and owner == "kiosk 600", f"Alt-E on {kiosk.name}; launcher.pwd {owner}"

    def no_change(self):
        status, output, seconds, recap = self.playbook.run(self.keep_running)
        changed = {host: r[1] for host, r in recap.items()}
        passed = status == 0 and len(recap) == len(KIOSKS) and not any(changed.values())
        return passed, f"status {status}, changed {changed}, {seconds:.0f} s" + ("" if passed else f"\n{output[-3000:]}")

    def push(self, version, kiosks, limit=None, tags="catalogue"):
        """Pushes catalogue VERSION (by default as staff push a catalogue: its part of the
        playbook alone); each of KIOSKS must show its list within the bound of the file's
        landing there. Returns whether all did, and what was measured."""
        self.playbook.write("launcher.cfg", catalogue_text(version))
        first_seen = {}

        def watch():
            self.keep_running()
            for kiosk in kiosks:
                if kiosk.name not in first_seen and kiosk.launcher_shows(version):
                    first_seen[kiosk.name] = time.time()

        status, output, seconds, recap = self.playbook.run(watch, limit, tags)
        for kiosk in kiosks:  # a screen that shows it only now has been later than the run
            if kiosk.name not in first_seen and kiosk.machine.wait_for(lambda k=kiosk: k.launcher_shows(version), 10):
                first_seen[kiosk.name] = time.time()
        delays, faults = {}, []
        for kiosk in kiosks:
            if kiosk.name not in first_seen:
                faults.append(f"{kiosk.name} does not show catalogue {version}")
                continue
            landed, error = kiosk.file_landed("/var/lib/zentravox-kiosk/launcher.cfg")
            delays[kiosk.name] = (first_seen[kiosk.name] - landed, error)
            if first_seen[kiosk.name] - landed > NEW_LIST_BOUND:
                faults.append(f"{kiosk.name} showed it {first_seen[kiosk.name] - landed:.2f} s after it landed")
        shown = ", ".join(f"{n} {d:.2f} s (clock ±{e:.2f})" for n, (d, e) in delays.items())
        return status, seconds, recap, faults, f"{seconds:.1f} s of ansible-playbook; shown after: {shown}", output

    def push_to(self, version, kiosks, limit=None):
        status, seconds, recap, faults, detail, output = self.push(version, kiosks, limit)
        self.push_times[len(kiosks)] = seconds
        if status != 0:
            faults.append(f"status {status}:\n{output[-3000:]}")
        return not faults, detail + ("; " + "; ".join(faults) if faults else "")

    def refused_by_one(self):
        """A catalogue that the check refuses on one kiosk reaches none of them: its entry's
        working directory is there on the first two kiosks only."""
        here = "/srv/zx-fleet-not-on-kiosk03"
        for kiosk in self.kiosks[:2]:
            kiosk.ssh(f"mkdir -p {here}")
        catalogue = "/var/lib/zentravox-kiosk/launcher.cfg"
        before = {k.name: k.ssh(f"sha256sum < {catalogue}").stdout for k in self.kiosks}
        self.playbook.write("launcher.cfg", catalogue_text(3).replace(
            "|echo version 3; read reply|", f"|echo version 3; read reply|{here}"))
        status, output, seconds, recap = self.playbook.run(self.keep_running, tags="catalogue")
        after = {k.name: k.ssh(f"sha256sum < {catalogue}").stdout for k in self.kiosks}
        changed = [n for n in before if before[n] != after[n]]
        gone = [k.name for k in self.kiosks if not k.launcher_shows(3)]
        refused = re.findall(r"fatal: \[(\S+)\]: FAILED! => .*failed to validate", output)
        passed = status != 0 and not changed and not gone and refused == [self.kiosks[2].name]
        return passed, (f"status {status}; refused by the check on {refused}; "
                        f"launcher.cfg changed on {changed or 'none'}; old list gone on {gone or 'none'}"
                        + ("" if passed else f"\n{output[-3000:]}"))

    def launch_on(self, kiosks):
        for kiosk in kiosks:
            kiosk.launch_probe()
            self.launches[kiosk.name] += 1

    def launches_while_collector_up(self):
        self.launch_on(self.kiosks)
        return True, "one launch on each kiosk"

    def launches_while_collector_down(self):
        self.collector.stop()
        self.launch_on(self.kiosks)
        return True, "collector stopped; one launch on each kiosk"

    def off_during_push(self):
        """kiosk03 reboots and stays off (its machine not started again) for the next push."""
        off = self.kiosks[2]
        off.held_off = True
        try:
            off.ssh("systemctl reboot", 30)
        except subprocess.TimeoutExpired:
            pass  # the connection may go down before the answer
        off.machine.process.wait(120)
        status, seconds, recap, faults, detail, output = self.push(4, self.kiosks[:2])
        unreachable = recap.get(off.name, (0, 0, 0, 0))[2]
        if status == 0 or not unreachable:
            faults.append(f"status {status}, {off.name} unreachable {unreachable}")
        return not faults, f"{off.name} off; " + detail + ("; " + "; ".join(faults) if faults else "")

    def back_after_reboot(self):
        """kiosk03 started again: its old list, and a launch there, the collector still down."""
        off = self.kiosks[2]
        off.held_off = False
        off.start(self.accel)
        if not off.machine.wait_for(lambda: off.launcher_shows(3), BOOT_BOUND):
            return False, f"{off.name} did not come back with its old list:\n{off.screen()}"
        self.launch_on([off])
        return True, "one launch there"

    def catches_up(self):
        """The next full run brings kiosk03 the catalogue it missed, and nothing to the others."""
        off = self.kiosks[2]
        status, seconds, recap, faults, detail, output = self.push(4, [off], tags=None)
        changed = {host: r[1] for host, r in recap.items()}
        if status != 0:
            faults.append(f"status {status}:\n{output[-3000:]}")
        if any(changed.get(k.name) for k in self.kiosks[:2]):
            faults.append("the kiosks that had it changed too")
        return not faults, f"{detail}; changed {changed}" + ("; " + "; ".join(faults) if faults else "")

    def collected_exactly_once(self, bound=UPLOAD_BOUND):
        """Every line the kiosk loop logged on each kiosk, in the collector's journal once, with
        the kiosk's name; the probe's launches as many times as they were made."""
        own = {k.name: collections.Counter(entry_key(e) for e in k.journal()) for k in self.kiosks}
        deadline = time.time() + bound
        while True:
            entries = self.collector.entries()
            by_host = {name: collections.Counter() for name in own}
            strangers = collections.Counter()
            for e in entries:
                (by_host[e["_HOSTNAME"]] if e.get("_HOSTNAME") in by_host else strangers)[entry_key(e)] += 1
            if all(by_host[n] == own[n] for n in own) or time.time() > deadline:
                break
            time.sleep(1)
        faults = []
        for name in own:
            launches = sum(c for key, c in own[name].items() if key[3].startswith("launch: command 'echo " + PROBE_OUTPUT))
            if launches != self.launches[name]:
                faults.append(f"{name} logged {launches} launches of {self.launches[name]}")
            missing = own[name] - by_host[name]
            doubled = by_host[name] - own[name]
            if missing:
                faults.append(f"{name}: {sum(missing.values())} lines missing, e.g. {list(missing)[:2]}")
            if doubled:
                faults.append(f"{name}: {sum(doubled.values())} lines too many, e.g. {list(doubled)[:2]}")
        if strangers:
            faults.append(f"{sum(strangers.values())} lines under another host name: {list(strangers)[:2]}")
        counts = {n: sum(c.values()) for n, c in by_host.items()}
        return not faults, (f"lines per kiosk {counts}, probe launches {dict(self.launches)}"
                            + ("; " + "; ".join(faults) if faults else ""))

    def run(self):
        c = self.checks
        self.start_dnsmasq()
        self.collector.start()
        if not c.run("three kiosks booted, ssh up (dnsmasq's addresses by MAC)", self.boot):
            return
        if not c.run("first run: packages installed, kiosks rebooted into the launcher with catalogue 1",
                     self.install):
            return
        c.run("the staff password's launcher.pwd locks the configuration manager", self.staff_password_locks)
        c.run("second run reports no change (changed=0 on every kiosk)", self.no_change)
        c.run("launch on every kiosk while the collector is up", self.launches_while_collector_up)
        c.run("push to 1 kiosk: its idle launcher shows the new list within 2 s",
              lambda: self.push_to(2, self.kiosks[:1], limit=self.kiosks[0].name))
        c.run("push to 3 kiosks: each idle launcher shows the new list within 2 s",
              lambda: self.push_to(3, self.kiosks))
        c.run("a catalogue that fails validate on one kiosk reaches none; each keeps its list",
              self.refused_by_one)
        c.run("launch on every kiosk while the collector is down", self.launches_while_collector_down)
        c.run("a push while kiosk03 is off (rebooted) reaches the others", self.off_during_push)
        c.run("kiosk03 back from its reboot with its old list; a launch there", self.back_after_reboot)
        # No run of the playbook has touched the uploads since the collector went down: they
        # must catch up by themselves.
        self.collector.start()
        c.run("collector back: every launch on every kiosk in its journal exactly once, with its host name",
              self.collected_exactly_once)
        c.run("the next full run brings kiosk03 the catalogue it missed, and changes nothing else",
              self.catches_up)


def main():
    work = sys.argv[1]
    fleet = Fleet(work)
    started = time.time()
    try:
        fleet.run()
    finally:
        fleet.shutdown()
    print()
    print(fleet.checks.table())
    print(f"push time (ansible-playbook wall time): "
          + ", ".join(f"{n} kiosk{'s' if n > 1 else ''} {s:.1f} s" for n, s in sorted(fleet.push_times.items())))
    print(f"fleet checks: {time.time() - started:.0f} s")
    return 0 if fleet.checks.rows and all(r[1] for r in fleet.checks.rows) else 1


if __name__ == "__main__":
    sys.exit(main())
