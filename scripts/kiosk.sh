#!/bin/sh
# The kiosk loop for POSIX terminals: runs the launcher, carries out the program it chose, and
# starts the launcher again, until the launcher ends without a launch (Alt-X); the script then
# ends with the launcher's exit status. "zentravox-kiosk --help" says how it is called.
#
# The catalogue directory (the current one when none is given) holds launcher.cfg and
# CHANGE.log; the launcher runs there and leaves go.bat there. The launcher program is
# $ZENTRAVOX when set, otherwise "zentravox" next to this script, otherwise the one of the
# installation this copy belongs to (installed_launcher below), otherwise "zentravox" found in
# PATH.
#
# Whatever the visitor presses, the loop goes on: suspend (Ctrl-Z) is off while it runs, an
# interrupt or quit (Ctrl-C, Ctrl-\) ends at most the program that was launched, and a launcher
# ended by any signal is started again after a short pause, unless the loop itself is being
# stopped (SIGTERM, SIGHUP). Before every start of the launcher the terminal gets back the
# settings the loop started with. A launched program that had no input for the idle time is
# ended. Each start and end of the launcher and each launch go to the system log (logger).
#
# go.bat is an MS-DOS batch file, laid out in launcher/launchscript.h: of its lines only two
# vary, "cd <path>" (present when the entry has a working directory) and the command, between
# fixed lines that save and restore the current directory, which a subshell does here (see
# read_launch_script). The command is run by sh as written (one that starts with "-" too); the
# path is one argument to cd and is never re-parsed ("-" is a directory of that name).
set -u
unset CDPATH

program_name=$(basename "$0")
cr=$(printf '\r')
# The installation sets these in its copy; the copy in the source tree leaves them empty.
installed_launcher=''
kiosk_version=''

log_tag=zentravox-kiosk
default_idle_timeout=900
# Seconds between a launcher that ended by a signal and the next one, so that a launcher that
# crashes at once cannot take the machine.
restart_pause=1

fail() {
    printf '%s: %s\n' "$program_name" "$1" >&2
    exit 1
}

usage_error() {
    printf '%s: %s\n' "$program_name" "$1" >&2
    printf "Try '%s --help' for more information.\n" "$program_name" >&2
    exit 2
}

show_help() {
    cat <<EOF
Usage: $program_name [OPTION]... [DIRECTORY]
Run the Zentravox launcher in DIRECTORY (the current directory by default), carry out
the program chosen in it, and start the launcher again, until it is left with Alt-X.

      --idle-timeout=SECONDS  end a launched program that had no keyboard or mouse
                                input for SECONDS (default $default_idle_timeout; 0: never)
      --sandbox               run each launched program in a sandbox (bubblewrap):
                                the system read-only, a fresh home and /tmp, no
                                privileges gained, nothing left running after it
      --sandbox-writable=DIR  sandboxed programs may write DIR (repeatable)
      --sandbox-device=DEVICE sandboxed programs may use DEVICE (repeatable)
      --help                  display this help and exit
      --version               output version information and exit

The launcher is \$ZENTRAVOX when set, otherwise the one of this installation.
Each start and end of the launcher and each launch is logged with the tag
$log_tag (journalctl -t $log_tag).

Exit status: the launcher's when it ends without a launch (0 after Alt-X),
1 if the launcher or DIRECTORY cannot be used, 2 for a wrong command line,
129 or 143 when the loop is ended by SIGHUP or SIGTERM.
EOF
}

show_version() {
    printf '%s (Zentravox Launcher) %s\n' "$program_name" "${kiosk_version:-(not installed)}"
}

absolute_path() {
    case $1 in
        .) pwd ;;
        /*) printf '%s\n' "$1" ;;
        *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}

find_launcher() {
    if [ -n "${ZENTRAVOX:-}" ]; then
        case $ZENTRAVOX in
            */*) absolute_path "$ZENTRAVOX" ;;
            *) command -v "$ZENTRAVOX" ;;
        esac
        return
    fi
    beside_script=$(dirname "$0")/zentravox
    if [ -x "$beside_script" ]; then
        absolute_path "$beside_script"
        return
    fi
    if [ -n "$installed_launcher" ] && [ -x "$installed_launcher" ]; then
        printf '%s\n' "$installed_launcher"
        return
    fi
    command -v zentravox
}

# One line to the system log; where there is no logger, nothing.
log() {
    [ -n "$logger" ] || return 0
    "$logger" -t "$log_tag" -- "$1" 2>/dev/null || :
}

# "status N" for an exit status, "signal NAME" for a death by a signal (a shell's status 128+n).
how_it_ended() {
    if [ "$1" -gt 128 ]; then
        printf 'signal %s\n' "$(kill -l "$1" 2>/dev/null || echo $(($1 - 128)))"
    else
        printf 'status %s\n' "$1"
    fi
}

# Suspend off for as long as the loop runs, the terminal's own setting back when it ends. A
# launched program that turns suspend on again still cannot stop the loop: SIGTSTP is ignored
# here, and so in everything started from here. The settings with suspend off are what the
# terminal gets back before every start of the launcher.
keep_running_on_suspend() {
    trap '' TSTP
    kiosk_terminal=''
    [ -t 0 ] || return 0
    saved_terminal=$(stty -g) || return 0
    trap 'stty "$saved_terminal"' EXIT
    stty susp undef
    kiosk_terminal=$(stty -g)
}

# A caught signal (unlike an ignored one) is reset to its default action in a program the loop
# starts, so Ctrl-C and Ctrl-\ still end the launched program; here they only end the wait for it.
# SIGTERM and SIGHUP stop the loop (a service being stopped, the terminal hung up), once the
# launcher or program that got the same signal has ended.
keep_running_on_interrupt() {
    trap : INT QUIT
    trap 'log "stopped by signal HUP"; exit 129' HUP
    trap 'log "stopped by signal TERM"; exit 143' TERM
}

# With job control each launcher and program is a process group of its own in the terminal's
# foreground, so that an abandoned program can be ended with everything it started.
take_job_control() {
    [ -n "$terminal" ] || return 0
    set -m 2>/dev/null || :
}

restore_terminal() {
    [ -n "$kiosk_terminal" ] || return 0
    stty "$kiosk_terminal" 2>/dev/null || :
}

# Line $1 of go.bat without its CR.
script_line() {
    line=$(sed -n "${1}p" go.bat)
    printf '%s\n' "${line%"$cr"}"
}

# Runs a launched program: "$0" is the loop's name, $1 the idle time in seconds (0: no limit),
# $2 the terminal's device, $3 the working directory, $4 the command. The shell becomes the
# program ($$ stays its pid, and, under job control, its process group), beside a watcher that
# reads the terminal's access time, which a read of input moves (the kernel keeps it to about
# 8 seconds). After the idle time without input the program's group is hung up, and what is
# left of it killed as soon as the program has ended, or after 3 seconds; the watcher, one of
# the group, ends with it, so that no shell of the abandoned program outlives it on the console.
program_runner='
watch_idle() {
    trap "" HUP
    poll=$(($2 < 10 ? 1 : 5))
    last_input=$(date +%s)
    while kill -0 "$1" 2>/dev/null; do
        sleep "$poll"
        input=$(stat -c %X "$3" 2>/dev/null) || input=0
        [ "$input" -gt "$last_input" ] && last_input=$input
        if [ $(($(date +%s) - last_input)) -ge "$2" ]; then
            logger -t "$0" -- "program had no input for $2 s: ending it" 2>/dev/null
            kill -HUP "-$1" 2>/dev/null || kill -HUP "$1" 2>/dev/null
            grace=30
            while [ "$grace" -gt 0 ] && kill -0 "$1" 2>/dev/null; do
                sleep 0.1
                grace=$((grace - 1))
            done
            kill -KILL "-$1" 2>/dev/null || kill -KILL "$1" 2>/dev/null
            return
        fi
    done
}
if [ "$1" -gt 0 ] && [ -n "$2" ]; then
    watch_idle "$$" "$1" "$2" &
fi
# A directory named "-" is one of that name, not the previous one; a command that starts with
# "-" is a command, not an option of sh: a leading blank changes nothing else in it.
case $3 in
    -) directory=./- ;;
    *) directory=$3 ;;
esac
cd -- "$directory" || exit
command=$4
shift 4
[ $# -gt 0 ] || exec sh -c " $command"
# In the sandbox ($@, from sandbox_for), for the program only: the sandbox itself ignores
# Ctrl-C and Ctrl-\ (were it ended by them, it would take down a program that handles them),
# and the program gets their default actions back.
trap "" INT QUIT
exec "$@" --chdir "$(pwd)" -- env --default-signal=INT,QUIT sh -c " $command"
'

run_program() {
    log "launch: command '$2' in directory $(absolute_path "$1")"
    program_command=$2
    started=$(date +%s)
    if [ -n "$sandbox" ]; then
        sandbox_for "$1"
        eval "set -- \"\$1\" \"\$2\" $launch_sandbox"
    fi
    sh -c "$program_runner" "$log_tag" "$idle_timeout" "$terminal" "$@"
    status=$?
    # A program that stopped itself (SIGSTOP) is still a job of the loop: it ends here.
    kill -KILL %% 2>/dev/null
    log "launch ended: $(how_it_ended "$status") after $(($(date +%s) - started)) s: command '$program_command'"
}

# One argument quoted for eval.
quoted() {
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# With --sandbox every launched program runs in a sandbox of bubblewrap, which a stock Debian
# kernel allows an ordinary user (user namespaces): it sees the whole system read-only (the
# catalogue directory, launcher.cfg and go.bat included; launcher.pwd empty), with a fresh
# empty home, /tmp, /var/tmp and /dev/shm of its own, thrown away when it ends; it cannot gain
# a privilege (no new privileges: sudo, su and setuid programs do not raise it); and it is the
# first process of a PID namespace of its own, so that nothing it starts (setsid, a double
# fork, nohup) outlives it. The network stays: a kiosk's browser needs it. The console stays
# its controlling terminal (no new session): what it pushes into the terminal's input reaches
# only itself, or a launcher that throws away what came before its first frame. Directories
# named with --sandbox-writable and devices named with --sandbox-device are the real ones. The
# arguments of bwrap, quoted for eval, are left in sandbox_arguments.
make_sandbox() {
    bwrap=$(command -v bwrap) || fail "--sandbox needs bwrap (the Debian package bubblewrap)"
    # The namespaces the sandbox needs and the kiosk's service allows: users (the rest can then
    # be made without privileges), mounts, processes and SysV IPC (shared memory of one visitor
    # does not wait for the next); the network, host name and cgroups are the system's.
    sandbox_arguments="$(quoted "$bwrap") --unshare-user-try --unshare-ipc --unshare-pid --die-with-parent"
    sandbox_arguments="$sandbox_arguments --ro-bind / / --dev /dev --proc /proc"
    sandbox_arguments="$sandbox_arguments --tmpfs /tmp --tmpfs /var/tmp"
    case ${HOME:-} in
        /?*) sandbox_arguments="$sandbox_arguments --tmpfs $(quoted "$HOME")" ;;
    esac
    # The catalogue directory read-only where a fresh directory above would hide it.
    catalogue=$(pwd)
    case $catalogue/ in
        /tmp/* | /var/tmp/* | "${HOME:-/nonexistent}"/*)
            sandbox_arguments="$sandbox_arguments --ro-bind $(quoted "$catalogue") $(quoted "$catalogue")"
            ;;
    esac
    # The console by its name, and gpm's socket for the mouse on it.
    case $terminal in
        '' | /dev/pts/*) ;;
        *) sandbox_arguments="$sandbox_arguments --dev-bind $(quoted "$terminal") $(quoted "$terminal")" ;;
    esac
    sandbox_arguments="$sandbox_arguments --ro-bind-try /dev/gpmctl /dev/gpmctl"
    reason=$(eval "$sandbox_arguments $sandbox_owner_paths -- true" 2>&1) || fail "cannot start programs in a sandbox: ${reason:-bwrap failed}"
}

# The arguments of bwrap for a program run in the directory $1, quoted for eval, in
# launch_sandbox, in this order: the sandbox; the working directory read-only again where the
# sandbox's fresh /tmp or home hides it; what the owner gives; the staff password's hash
# hidden (no business of a visitor's program, not even to read).
sandbox_for() {
    launch_sandbox=$sandbox_arguments
    here=$(case $1 in -) cd -- ./- ;; *) cd -- "$1" ;; esac 2>/dev/null && pwd) || here=''
    case $here/ in
        /tmp/* | /var/tmp/* | "${HOME:-/nonexistent}"/*)
            launch_sandbox="$launch_sandbox --ro-bind $(quoted "$here") $(quoted "$here")"
            ;;
    esac
    launch_sandbox="$launch_sandbox$sandbox_owner_paths"
    if [ -f launcher.pwd ]; then
        launch_sandbox="$launch_sandbox --ro-bind /dev/null $(quoted "$(pwd)/launcher.pwd")"
    fi
}

# Adds a directory (--bind) or device (--dev-bind) that the owner gives the sandboxed programs.
add_sandbox_path() {
    case $2 in
        /*) ;;
        *) usage_error "'$2' is not an absolute path" ;;
    esac
    [ -e "$2" ] || fail "$2 does not exist"
    sandbox_owner_paths="$sandbox_owner_paths $1 $(quoted "$2") $(quoted "$2")"
}

# The fixed lines of go.bat (launcher/launchscript.h): the opening ones that save the current
# directory, and the closing one that goes back to it.
launch_script_opening_lines=6
launch_script_closing='cd %_CD%'

# Reads go.bat: the varying lines are those between the opening and the closing lines, the
# command alone, or "cd <path>" and then the command. Sets launch_path ("." without a directory
# change) and launch_command; false when go.bat does not have that shape.
read_launch_script() {
    lines=$(($(wc -l < go.bat)))
    varying_lines=$((lines - launch_script_opening_lines - 1))
    { [ "$varying_lines" = 1 ] || [ "$varying_lines" = 2 ]; } || return 1
    [ "$(script_line "$lines")" = "$launch_script_closing" ] || return 1
    launch_command=$(script_line $((lines - 1)))
    launch_path=.
    [ "$varying_lines" = 2 ] || return 0
    directory_line=$(script_line $((launch_script_opening_lines + 1)))
    case $directory_line in
        'cd '*) launch_path=${directory_line#cd } ;;
        *) return 1 ;;
    esac
}

# Carries out go.bat.
run_launch_script() {
    if ! read_launch_script; then
        printf '%s: go.bat is not a launch script; nothing run\n' "$program_name" >&2
        log "go.bat is not a launch script; nothing run"
        return
    fi
    run_program "$launch_path" "$launch_command"
}

# What tells one go.bat from another: device, inode, size, and the times of its last change and
# write to the nanosecond. A launcher writes go.bat through a new file renamed over it (a new
# inode) or, where the directory is read-only, over the old one in place (new times).
script_identity() {
    stat -c '%d %i %s %z %y' go.bat 2>/dev/null || echo unknown
}

# Removes the go.bat of an earlier round. One that cannot be removed (a read-only disk, a file
# of another user in a sticky directory) is noted in old_script, so that only a go.bat that
# the next launcher writes is carried out; otherwise old_script is empty.
clear_old_script() {
    old_script=''
    [ -e go.bat ] || [ -L go.bat ] || return 0
    reason=$(LC_ALL=C rm -f go.bat 2>&1) && [ ! -e go.bat ] && [ ! -L go.bat ] && return 0
    old_script=$(script_identity)
    reason=${reason##*: }
    log "cannot remove the old go.bat: ${reason:-it is still there}; it will not be run"
}

# True when the launcher that just ended left a go.bat that it wrote itself.
new_script_written() {
    [ -f go.bat ] || return 1
    [ -z "$old_script" ] || [ "$(script_identity)" != "$old_script" ]
}

# Runs the launcher once; its exit status in launcher_status.
run_launcher() {
    clear_old_script
    restore_terminal
    log "launcher started in $(pwd)"
    # Keys typed before the launcher shows (in a program's last seconds, while the machine
    # starts) would act on a list the visitor has not seen: its terminal driver throws away what
    # came before its first frame. Only the loop asks for it: run alone, the launcher keeps
    # type-ahead.
    TVISION_DISCARD_TYPEAHEAD=1 "$launcher"
    launcher_status=$?
}

idle_timeout=$default_idle_timeout
sandbox=''
sandbox_owner_paths=''
while [ $# -gt 0 ]; do
    case $1 in
        --help) show_help; exit 0 ;;
        --version) show_version; exit 0 ;;
        --idle-timeout=*) idle_timeout=${1#*=} ;;
        --sandbox) sandbox=yes ;;
        --sandbox-writable=*) add_sandbox_path --bind "${1#*=}" ;;
        --sandbox-device=*) add_sandbox_path --dev-bind "${1#*=}" ;;
        --idle-timeout)
            [ $# -ge 2 ] || usage_error "option '--idle-timeout' requires an argument"
            shift
            idle_timeout=$1
            ;;
        --) shift; break ;;
        -?*) usage_error "unrecognized option '$1'" ;;
        *) break ;;
    esac
    shift
done
[ $# -le 1 ] || usage_error "extra operand '$2'"
case $idle_timeout in
    '' | *[!0-9]*) usage_error "invalid idle timeout '$idle_timeout': not a number of seconds" ;;
esac

logger=$(command -v logger) || logger=''
launcher=$(find_launcher) || fail "cannot find the launcher; set ZENTRAVOX to its path"
[ -f "$launcher" ] && [ -x "$launcher" ] || fail "the launcher $launcher cannot be run"
cd -- "${1:-.}" || fail "cannot change to the catalogue directory ${1:-.}"
terminal=$(tty 2>/dev/null) || terminal=''
[ -z "$sandbox" ] || make_sandbox
# What a launched program starts as a shell leads nowhere: the shell escapes of pagers and
# editors (!sh in less or man, :sh in vi) end at once, and less offers none of its own.
SHELL=/bin/false
for no_shell in /usr/sbin/nologin /sbin/nologin; do
    [ -x "$no_shell" ] && SHELL=$no_shell && break
done
LESSSECURE=1
export SHELL LESSSECURE
keep_running_on_suspend
keep_running_on_interrupt
take_job_control

while :; do
    run_launcher
    if [ "$launcher_status" -gt 128 ]; then
        log "launcher ended: $(how_it_ended "$launcher_status"); starting it again"
        sleep "$restart_pause"
        continue
    fi
    if [ "$launcher_status" != 0 ] || ! new_script_written; then
        log "launcher ended: $(how_it_ended "$launcher_status")"
        exit "$launcher_status"
    fi
    log "launcher ended: a launch"
    run_launch_script
done
