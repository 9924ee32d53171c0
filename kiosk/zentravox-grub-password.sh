#!/bin/sh
# zentravox-grub-password: gives GRUB a password, so that a visitor cannot reach its menu, its
# editor or its shell at boot, while the normal boot needs none. Asks for the password twice on
# the terminal, without echo, writes its PBKDF2 hash (from grub-mkpasswd-pbkdf2) to
# /etc/grub.d/01_zentravox-password and runs update-grub. --remove takes the password away.
set -eu
snippet=/etc/grub.d/01_zentravox-password
superuser=staff

usage() {
    printf 'usage: zentravox-grub-password [--remove]\n'
}
fail() {
    printf 'zentravox-grub-password: %s\n' "$*" >&2
    exit 1
}

# One line from the terminal without echo; the echo comes back however the read ends.
read_hidden() {
    printf '%s' "$1" > /dev/tty
    saved=$(stty -g < /dev/tty)
    trap 'stty "$saved" < /dev/tty' EXIT
    trap 'exit 130' INT TERM HUP
    stty -echo < /dev/tty
    IFS= read -r line < /dev/tty || line=
    stty "$saved" < /dev/tty
    trap - EXIT INT TERM HUP
    printf '\n' > /dev/tty
    printf '%s' "$line"
}

# The hash grub-mkpasswd-pbkdf2 prints for the password on its standard input.
hash_of() {
    printf '%s\n%s\n' "$1" "$1" | grub-mkpasswd-pbkdf2 2> /dev/null |
        sed -n 's/.* is \(grub\.pbkdf2\.[^ ]*\)$/\1/p'
}

# The script grub-mkconfig runs: the superuser with the hash, and every menu entry made
# unrestricted (through the option every generated entry carries), so that booting needs no
# password but editing an entry or reaching the GRUB shell does. It does nothing once the
# package zentravox-kiosk is removed.
write_snippet() {
    umask 077
    temporary=$snippet.new
    cat > "$temporary" <<SCRIPT
#!/bin/sh
# Written by zentravox-grub-password: the GRUB password of the console kiosk.
[ -e /usr/lib/systemd/system/zentravox-kiosk@.service ] || exit 0
cat <<'GRUB'
set superusers="$superuser"
password_pbkdf2 $superuser $1
menuentry_id_option="--unrestricted \$menuentry_id_option"
GRUB
SCRIPT
    chmod 700 "$temporary"
    mv -f "$temporary" "$snippet"
}

update_grub() {
    if [ -e /boot/grub/grub.cfg ]; then
        update-grub
    else
        printf 'zentravox-grub-password: GRUB is not installed here (no /boot/grub/grub.cfg); update-grub not run\n' >&2
    fi
}

[ "${1-}" = --help ] && { usage; exit 0; }
[ "$(id -u)" = 0 ] || fail "run it as root"
case ${1-} in
--remove)
    rm -f "$snippet"
    update_grub
    exit 0 ;;
'') ;;
*) usage >&2; exit 2 ;;
esac
command -v grub-mkpasswd-pbkdf2 > /dev/null 2>&1 || fail "grub-mkpasswd-pbkdf2 is missing (package grub-common)"
[ -r /dev/tty ] || fail "it asks for the password on a terminal, and there is none"

password=$(read_hidden 'New GRUB password: ')
[ -n "$password" ] || fail "an empty password locks nothing; nothing changed"
again=$(read_hidden 'The same password again: ')
[ "$password" = "$again" ] || fail "the two passwords differ; nothing changed"
hash=$(hash_of "$password")
[ -n "$hash" ] || fail "grub-mkpasswd-pbkdf2 gave no hash; nothing changed"
write_snippet "$hash"
update_grub
printf 'GRUB password set for the user %s.\n' "$superuser"
