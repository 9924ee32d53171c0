#!/bin/sh
# Installs what the terminal benchmark needs beyond the build: the two peers it measures and
# valgrind (callgrind counts the instructions of a key). Only the benchmark calls this; the
# tests never need them.
set -eu
missing=
command -v dialog >/dev/null 2>&1 || missing="$missing dialog"
command -v whiptail >/dev/null 2>&1 || missing="$missing whiptail"
command -v valgrind >/dev/null 2>&1 || missing="$missing valgrind"
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: install$missing (apt-get needs root)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing >/dev/null
