#!/bin/sh
# scripts/install-packages.sh against stand-ins for dpkg-query, apt-get, id and sudo: it installs
# only the missing packages of the purposes named, through sudo when not root, runs nothing when
# all are there, and says what is missing and how to install it where it cannot.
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
for tool in sh sed env cat dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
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

# Where it cannot install, it names the missing packages and the command, and ends with 1.
expect_refusal() {
    [ "$status" = 1 ] || fail "$1: status $status"
    grep -q "$2" "$work/err" && grep -q 'install them with: sudo apt-get install cmake' "$work/err" ||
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
printf 'ok\n'
