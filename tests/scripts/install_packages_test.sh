#!/bin/sh
# scripts/install-packages.sh against stand-ins for dpkg-query, apt-get, id and sudo: it installs
# only the missing packages of the purposes named, through sudo when not root, runs nothing when
# all are there, and says what is missing and how to install it where it cannot. Then, as root
# where apt-get is at hand, against the real apt-get in a package root of its own: it waits for
# the lock another apt holds, says so, and gives up after its time limit.
#   sh install_packages_test.sh <source-dir>
set -eu
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zx-install-packages-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

# The script with two lists of its own; the tools it may find are only these.
mkdir -p "$work/scripts/packages" "$work/bin"
cp "$source_dir/scripts/install-packages.sh" "$work/scripts/"
printf '# a comment\ncmake\ng++  # the compiler\n' > "$work/scripts/packages/one.txt"
printf 'tmux\ncmake\n' > "$work/scripts/packages/two.txt"
for tool in sh sed env cat dirname mktemp rm grep date cut sleep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
log=$work/log
cat > "$work/dpkg-query" <<'TOOL'
#!/bin/sh
for package; do :; done
case " $INSTALLED " in *" $package "*) echo installed ;; *) exit 1 ;; esac
TOOL
printf '#!/bin/sh\necho "apt-get $*" >> "%s"\n' "$log" > "$work/apt-get"
printf '#!/bin/sh\necho "${UID_OF_RUN:-0}"\n' > "$work/id"
printf '#!/bin/sh\necho "sudo $1" >> "%s"\nexec "$@"\n' "$log" > "$work/sudo"
chmod +x "$work/dpkg-query" "$work/apt-get" "$work/id" "$work/sudo"

# run TOOLS PURPOSE...: runs the script with the stand-ins named in TOOLS; status in $status.
run() {
    tools=$1; shift
    rm -f "$work/fake"/* "$log" && mkdir -p "$work/fake" && touch "$log"
    for tool in $tools; do ln -s "$work/$tool" "$work/fake/$tool"; done
    status=0
    PATH=$work/fake:$work/bin sh "$work/scripts/install-packages.sh" "$@" \
        > "$work/out" 2> "$work/err" || status=$?
}
all_tools="dpkg-query apt-get id sudo"

INSTALLED="cmake g++ tmux" run "$all_tools" one two
[ "$status" = 0 ] && [ ! -s "$log" ] && [ ! -s "$work/out" ] ||
    fail "with everything installed: status $status, ran: $(cat "$log"), said: $(cat "$work/out")"

INSTALLED="g++" run "$all_tools" one two
[ "$status" = 0 ] || fail "as root: status $status: $(cat "$work/err")"
printf '%s\n' 'apt-get update -qq' 'apt-get install -y -q --no-install-recommends cmake tmux' |
    cmp -s - "$log" || fail "as root it ran: $(cat "$log")"
grep -q 'installing for one two: cmake tmux' "$work/out" || fail "it said: $(cat "$work/out")"

INSTALLED="g++" UID_OF_RUN=1000 run "$all_tools" two
grep -q '^sudo env' "$log" && grep -q 'install -y -q --no-install-recommends tmux cmake$' "$log" ||
    fail "not root, it ran: $(cat "$log")"

# Where it cannot install, it names the missing packages and the command, and ends with 1. The
# command is root's own: a minimal machine, where sudo is missing, has no other.
expect_refusal() {
    [ "$status" = 1 ] || fail "$1: status $status"
    grep -q "$2" "$work/err" && grep -q 'install them, as root, with: apt-get install cmake' "$work/err" ||
        fail "$1: it said: $(cat "$work/err")"
}
INSTALLED=g++ UID_OF_RUN=1000 run "dpkg-query apt-get id" one
expect_refusal "not root, no sudo" "not root, and sudo is not installed"
[ ! -s "$log" ] || fail "not root, no sudo: it ran $(cat "$log")"
INSTALLED=g++ run id one
expect_refusal "no apt" "this machine has no apt"
printf '#!/bin/sh\nexit 100\n' > "$work/apt-get"
INSTALLED=g++ run "$all_tools" one
expect_refusal "apt-get failing" "apt-get failed"

real_apt=$(command -v apt-get || true)
if [ -z "$real_apt" ] || [ "$(id -u)" -ne 0 ] || ! command -v python3 >/dev/null 2>&1; then
    printf 'ok (the waits for apt'\''s lock untested: they need root, apt-get and python3)\n'
    exit 0
fi

# A package root of its own: no sources, and cmake installed, so that the install has nothing
# to do once it has the lock.
root=$work/apt
mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/admin" \
    "$root/sources.list.d" "$root/preferences.d"
: > "$root/sources.list"
printf '%s\n' 'Package: cmake' 'Status: install ok installed' 'Version: 1.0' 'Architecture: all' \
    'Maintainer: nobody <nobody@example.org>' 'Description: a stand-in' > "$root/admin/status"
cat > "$root/apt.conf" <<CONF
Dir::State::Lists "$root/lists";
Dir::State::status "$root/admin/status";
Dir::Cache "$root/cache";
Dir::Etc::sourcelist "$root/sources.list";
Dir::Etc::sourceparts "$root/sources.list.d";
Dir::Etc::preferencesparts "$root/preferences.d";
CONF
printf '#!/bin/sh\necho "apt-get $*" >> "%s"\nAPT_CONFIG=%s exec %s "$@"\n' \
    "$log" "$root/apt.conf" "$real_apt" > "$work/apt-get"

# hold LOCKFILE: another apt, as apt locks (fcntl), until release; "held" once it holds it.
hold() {
    mkfifo "$work/holder"
    python3 -c 'import fcntl, sys
f = open(sys.argv[1], "a")
fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()' "$1" < "$work/holder" > "$work/held" &
    holder=$!
    exec 3> "$work/holder"
    until grep -q held "$work/held"; do sleep 0.1; done
}
release() { exec 3>&-; wait "$holder"; rm -f "$work/holder" "$work/held"; }

# wait_for_words FILE WORDS: until the script, run in the background, has written them.
wait_for_words() {
    until grep -q "$2" "$1" 2>/dev/null; do
        kill -0 "$script" 2>/dev/null || fail "it ended without saying \"$2\": $(cat "$1")"
        sleep 0.1
    done
}

# For each lock another apt may hold: the package lists' (update) and dpkg's (install).
for lock in lists/lock admin/lock-frontend; do
    hold "$root/$lock"
    rm -f "$work/err"
    # A subshell without the holder's end of the pipe, so that the release reaches it.
    (exec 3>&-; INSTALLED=g++ run "$all_tools" one; exit "$status") &
    script=$!
    wait_for_words "$work/err" 'another apt is at work; waiting for it to finish (at most 600 s)'
    grep -q "Could not get lock $root/$lock" "$work/err" || fail "the lock is not named: $(cat "$work/err")"
    release
    status=0
    wait "$script" || status=$?
    [ "$status" = 0 ] || fail "with $lock held a while: status $status: $(cat "$work/err")"
    grep -q 'install -y -q --no-install-recommends cmake$' "$log" || fail "it ran: $(cat "$log")"
done

hold "$root/admin/lock-frontend"
INSTALLED=g++ ZX_APT_LOCK_WAIT=1 run "$all_tools" one
release
expect_refusal "a lock held past the limit" "another apt still held its lock after 1 s"
printf 'ok\n'
