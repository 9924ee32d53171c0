#!/bin/sh
# zentravox-grub-password on a terminal: it asks twice without echo; the same password twice
# writes GRUB's password script (mode 0700) with the hash of that password and runs update-grub;
# two different ones, or an empty one, change nothing and end with status 1; --remove deletes
# the script and runs update-grub. The script it writes gives GRUB the password while the
# kiosk's unit is installed and nothing once it is gone. It runs in a mount namespace of its
# own, where /etc, /boot and the unit folder are copies, with stand-ins for
# grub-mkpasswd-pbkdf2 (its "hash" the password in hex) and update-grub; skipped where unshare
# cannot make one.
#   sh grub_password_test.sh <build-dir> <source-dir>
source_dir=$(cd "$2" && pwd)
set -- "$source_dir/kiosk/zentravox-grub-password.sh" "$source_dir"
. "$(dirname "$0")/../e2e/lib.sh"

copies=$zx_work/copies
units=/usr/lib/systemd/system
mkdir -p "$copies/boot/grub" "$copies/units" "$zx_work/bin"
if ! unshare --map-root-user --mount true 2>/dev/null; then
    echo "unshare cannot make a mount namespace here: not tested"
    exit 77
fi
cp -a /etc "$copies/etc" 2>/dev/null || :
rm -rf "$copies/etc/grub.d"
mkdir "$copies/etc/grub.d"
: > "$copies/boot/grub/grub.cfg"
cat > "$zx_work/bin/grub-mkpasswd-pbkdf2" <<'STANDIN'
#!/bin/sh
IFS= read -r first; IFS= read -r second
[ "$first" = "$second" ] || { echo 'passwords do not match' >&2; exit 1; }
printf 'PBKDF2 hash of your password is grub.pbkdf2.sha512.10000.%s\n' "$(printf '%s' "$first" | od -An -tx1 | tr -d ' \n')"
STANDIN
printf '#!/bin/sh\necho ran >> %s/update-grub.log\n' "$zx_work" > "$zx_work/bin/update-grub"
chmod +x "$zx_work/bin/"*
cat > "$zx_work/in-namespace.sh" <<SCRIPT
#!/bin/sh
exec unshare --map-root-user --mount sh -c '
    mount --bind "$copies/etc" /etc && mount --bind "$copies/boot" /boot &&
    mkdir -p $units && mount --bind "$copies/units" $units &&
    PATH="$zx_work/bin:\$PATH" exec sh "\$0" "\$@"' "$1" "\$@"
SCRIPT
chmod +x "$zx_work/in-namespace.sh"
snippet=$copies/etc/grub.d/01_zentravox-password

# Types each answer once the prompt before it shows.
answer() {
    wait_for_text "$1"
    [ -z "$2" ] || type_text "$2"
    send_keys Enter
}
update_grub_runs() { [ -f "$zx_work/update-grub.log" ] && wc -l < "$zx_work/update-grub.log" || echo 0; }

while IFS='|' read -r name first second status written; do
    rm -f "$snippet" "$zx_work/update-grub.log"
    start_executable "$zx_work/in-namespace.sh"
    answer 'New GRUB password:' "$first"
    if [ -n "$first" ]; then
        answer 'The same password again:' "$second"
    fi
    wait_exit
    [ "$(program_status)" = "$status" ] || fail "$name: ended with $(program_status), not $status: $(cat "$zx_work/stderr")"
    if [ -n "$first" ] && screen_shows "$first"; then
        fail "$name: the password was echoed"
    fi
    if [ "$written" = yes ]; then
        hash=$(printf '%s' "$first" | od -An -tx1 | tr -d ' \n')
        grep -qxF "password_pbkdf2 staff grub.pbkdf2.sha512.10000.$hash" "$snippet" ||
            fail "$name: the script does not hold the password's hash: $(cat "$snippet")"
        [ "$(stat -c %a "$snippet")" = 700 ] || fail "$name: the script's mode is $(stat -c %a "$snippet")"
        [ "$(update_grub_runs)" = 1 ] || fail "$name: update-grub ran $(update_grub_runs) times"
    else
        [ ! -e "$snippet" ] || fail "$name: a script was written: $(cat "$snippet")"
        [ "$(update_grub_runs)" = 0 ] || fail "$name: update-grub ran"
    fi
done <<'CASES'
the same password twice|s3cret pass|s3cret pass|0|yes
two different passwords|s3cret|secret|1|no
an empty password|||1|no
CASES

# What the written script gives grub-mkconfig: the password while the unit is there, nothing
# once it is gone. Then --remove.
rm -f "$snippet" "$zx_work/update-grub.log"
start_executable "$zx_work/in-namespace.sh"
answer 'New GRUB password:' 'kiosk'
answer 'The same password again:' 'kiosk'
wait_exit
assert_exit_status 0
output_with_unit=$(: > "$copies/units/zentravox-kiosk@.service" &&
    unshare --map-root-user --mount sh -c "mount --bind '$copies/units' $units && sh '$snippet'")
case $output_with_unit in
    *'set superusers="staff"'*'password_pbkdf2 staff '*'menuentry_id_option="--unrestricted $menuentry_id_option"'*) ;;
    *) fail "with the unit installed the script gives: $output_with_unit" ;;
esac
output_without_unit=$(rm -f "$copies/units/zentravox-kiosk@.service" &&
    unshare --map-root-user --mount sh -c "mount --bind '$copies/units' $units && sh '$snippet'")
[ -z "$output_without_unit" ] || fail "with the unit removed the script gives: $output_without_unit"

rm -f "$zx_work/update-grub.log"
start_executable "$zx_work/in-namespace.sh" --remove
wait_exit
assert_exit_status 0
[ ! -e "$snippet" ] || fail "--remove left the script"
[ "$(update_grub_runs)" = 1 ] || fail "--remove ran update-grub $(update_grub_runs) times"
printf 'ok\n'
