# Shared helpers of the game's scripted runs: a private copy of the run directory, the
# program run headless on a script, and checks on its state dumps.
# Usage in a test: source lib.sh RUN_DIR; then vm_run NAME [options] <<'EOF' ... EOF
set -u
VM_RUN_DIR_SRC="$1"
VM_DATA="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)"
if [ ! -x "$VM_RUN_DIR_SRC/vestmark" ]; then
    echo "no program file in $VM_RUN_DIR_SRC" >&2
    exit 1
fi
WORK="$(mktemp -d /tmp/vm_game.XXXXXX)"
# VM_KEEP=1 keeps the work directory (screenshots, dumps, trace) for a look.
if [ "${VM_KEEP:-0}" != 1 ]; then
    trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
fi
cp -r "$VM_RUN_DIR_SRC/." "$WORK/"
cd "$WORK"
FAILS=0

# Runs the program on the script read from standard input; the exit status is kept in RC.
vm_run() {
    local name="$1"
    shift
    cat > "$name.vms"
    RC=0
    VESTMARK_TRACE=1 timeout 120 ./vestmark --headless --script "$name.vms" "$@" > "$name.out" 2>&1 || RC=$?
}

fail() {
    echo "FAIL: $*" >&2
    FAILS=$((FAILS + 1))
}

# The fields of the first record KEY of a dump.
rec() {
    grep -m1 "^$2 " "$1" | cut -d' ' -f2-
}

# expect DUMP KEY "fields"
expect() {
    local got
    got="$(rec "$1" "$2")"
    [ "$got" = "$3" ] || fail "$1: '$2' is '$got', expected '$3'"
}

expect_rc() {
    [ "$RC" = "$1" ] || { fail "exit status $RC, expected $1"; cat "$2.out" >&2; }
}

# Every hex, unit and rein record of two dumps equal.
same_game() {
    diff <(grep -v '^st \|^flags ' "$1") <(grep -v '^st \|^flags ' "$2") > /dev/null ||
        fail "$1 and $2 hold different games"
}

finish() {
    if [ "$FAILS" -ne 0 ]; then
        echo "$FAILS check(s) failed; work directory kept at $WORK" >&2
        trap - EXIT
        exit 1
    fi
    echo "all checks passed${VM_KEEP:+ (work directory $WORK)}"
}

# The pixels of exactly the colour RRGGBB in a rectangle of a screenshot, given in the main
# window's client coordinates: the window is maximised below a title bar of 26 pixels and a
# menu bar of 24.
pixels() {
    "${VM_PNGPROBE:?VM_PNGPROBE names the pixel probe}" "$1" "$2" $(($3 + 50)) "$4" "$5" "$6"
}

# Scenario screen controls in main window coordinates.
scn_radio_y() { echo $((118 + 30 * $1)); }
