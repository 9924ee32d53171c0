#!/bin/sh
# The Debian packages under piuparts, in chroots of Debian 12: each is installed and purged, and
# upgraded from the packages of the previous version, with nothing left behind and nothing
# broken on the way. The previous version is built from git: the newest commit whose
# debian/changelog names an older version; while there is none (the first packaged version),
# the first commit that had debian/, its version lowered in the copy below this one's. The
# base system is made once per archive and kept as a tarball in $ZX_PIUPARTS_CACHE (by default
# /var/cache/zentravox-piuparts). Not part of ctest (it needs root and minutes); .ci/run runs it.
#
#   sh tests/piuparts/piuparts_test.sh
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache=${ZX_PIUPARTS_CACHE:-/var/cache/zentravox-piuparts}
suite=bookworm
# The base system: debootstrap's minimal one with systemd, as on every machine that can be a
# console kiosk (systemd's own purge leaves directories behind, which are not this test's).
base_packages=systemd

say() { printf 'piuparts test: %s\n' "$*"; }
skip() { say "skipped: $*"; exit 0; }
fail() { say "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || skip "it needs root (piuparts, chroot)"
for tool in piuparts debootstrap dpkg-buildpackage dpkg-scanpackages git; do
    command -v "$tool" > /dev/null 2>&1 || fail "$tool is not installed (scripts/packages/piuparts.txt)"
done
git -C "$source_dir" rev-parse --verify -q HEAD > /dev/null ||
    fail "$source_dir is not a git checkout: the previous version comes from its history"
archive=$(sh "$source_dir/scripts/host-archive.sh" "$suite" | head -n 1)
[ -n "$archive" ] || fail "no archive for Debian $suite main in /etc/apt/sources.list*"

started=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/zx-piuparts-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The base system, made once per archive and package list.
key=$(printf '%s %s %s\n' "$archive" "$suite" "$base_packages" | md5sum | cut -c1-12)
base=$cache/base-$key.tar.gz
if [ ! -f "$base" ]; then
    say "making the base system with debootstrap from $archive (once; cached in $base)"
    mkdir -p "$cache"
    debootstrap --variant=minbase --include="$base_packages" "$suite" "$work/base" "$archive" > "$work/debootstrap.log" 2>&1 ||
        { tail -n 30 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
    tar -C "$work/base" -czf "$base.tmp" . && mv "$base.tmp" "$base"
    rm -rf "$work/base"
fi

# Builds the binary packages of the source tree in $1/zentravox into $1.
build_packages() {
    (cd "$1/zentravox" && DEB_BUILD_OPTIONS="parallel=${ZX_PIUPARTS_JOBS:-4}" dpkg-buildpackage -us -uc -b) \
        > "$1/build.log" 2>&1 || { tail -n 30 "$1/build.log" >&2; fail "dpkg-buildpackage failed in $1"; }
}
version_of() { dpkg-parsechangelog -l "$1/debian/changelog" -S Version; }

# This version's packages, from the work tree.
current=$work/current
sh "$source_dir/scripts/copy-source-tree.sh" "$source_dir" "$current/zentravox"
version=$(version_of "$current/zentravox")
build_packages "$current"

# The previous version: the newest commit whose changelog's version is older than this one.
previous_commit=
for commit in $(git -C "$source_dir" log --format=%H -- debian/changelog); do
    git -C "$source_dir" show "$commit:debian/changelog" > "$work/changelog" 2>/dev/null || continue
    old=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>/dev/null) || continue
    if dpkg --compare-versions "$old" lt "$version"; then
        previous_commit=$commit
        break
    fi
done
previous=$work/previous
mkdir -p "$previous/zentravox"
if [ -n "$previous_commit" ]; then
    git -C "$source_dir" archive "$previous_commit" | tar -xf - -C "$previous/zentravox"
else
    # The first packaged version: the first commit with debian/, which this version's changes
    # come after, given a version just below this one's.
    previous_commit=$(git -C "$source_dir" log --format=%H --diff-filter=A -- debian/changelog | tail -n 1)
    [ -n "$previous_commit" ] || fail "no commit of the history has debian/changelog"
    git -C "$source_dir" archive "$previous_commit" | tar -xf - -C "$previous/zentravox"
    short=$(git -C "$source_dir" rev-parse --short "$previous_commit")
    sed -i "1s/^zentravox (\([^)]*\))/zentravox (\1~git$short)/" "$previous/zentravox/debian/changelog"
fi
previous_version=$(version_of "$previous/zentravox")
dpkg --compare-versions "$previous_version" lt "$version" ||
    fail "the previous version $previous_version is not older than $version"
say "this version $version; the previous one $previous_version (commit $(git -C "$source_dir" rev-parse --short "$previous_commit"))"
build_packages "$previous"
# A flat repository of the previous packages for the chroot's apt, from which piuparts installs
# them before it upgrades them to this version's files.
rm -rf "$previous/zentravox"
(cd "$previous" && dpkg-scanpackages --multiversion . > Packages 2> "$previous/scan.log") ||
    { cat "$previous/scan.log" >&2; fail "dpkg-scanpackages failed"; }

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
launcher=$current/zentravox_${version}_$arch.deb
kiosk=$current/zentravox-kiosk_${version}_all.deb
for package in "$launcher" "$kiosk"; do
    [ -f "$package" ] || fail "dpkg-buildpackage made no $package"
done

# One piuparts run per set of packages: install and purge, then install the previous version
# with apt, upgrade to this one and purge. zentravox-kiosk goes with the zentravox it depends on.
# The scripts in scripts/ check, in the chroot, what zentravox-kiosk sets up when installed,
# gives back when removed and leaves when purged, and that an upgrade keeps the catalogue.
run_piuparts() {
    name=$1
    shift
    say "piuparts: $name"
    piuparts --basetgz="$base" --distribution="$suite" --mirror="$archive main" \
        --extra-repo="deb [trusted=yes] file://$previous ./" --bindmount="$previous" \
        --scriptsdir="$(dirname "$0")/scripts" \
        --tmpdir="$work" --log-file="$work/$name.log" "$@" > /dev/null 2>&1 ||
        { tail -n 60 "$work/$name.log" >&2; fail "piuparts failed for $name (its log above)"; }
    grep -q 'PASS: Installation and purging test' "$work/$name.log" ||
        { tail -n 60 "$work/$name.log" >&2; fail "piuparts did not run the install and purge test for $name"; }
    grep -q 'PASS: Installation, upgrade and purging tests' "$work/$name.log" ||
        { tail -n 60 "$work/$name.log" >&2; fail "piuparts did not run the upgrade test for $name"; }
}
run_piuparts zentravox "$launcher"
run_piuparts zentravox-kiosk "$launcher" "$kiosk"
say "passed in $(($(date +%s) - started)) s"
