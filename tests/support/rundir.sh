# The start of every scripted test of the program file, sourced as
#   . rundir.sh <run directory> <name>
# It checks that the run directory holds the program file, copies the directory into a
# fresh work directory (removed at the end unless a check failed) and goes there.
RUN="$1"
[ -x "$RUN/vestmark" ] || { echo "no program file in $RUN" >&2; exit 1; }
WORK="$(mktemp -d "/tmp/vm_$2.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
cp -r "$RUN/." "$WORK/"
cd "$WORK" || exit 1
FAILS=0
# A failed check: told at once, counted for finish.
fail() { echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); }
# The value of record $2 in the state dump $1.
rec() { grep -m1 "^$2 " "$1" | cut -d' ' -f2-; }
# The end of the test: status 1 with the work directory kept when a check failed, else
# the closing message.
finish() {
    if [ "$FAILS" -ne 0 ]; then
        echo "$FAILS check(s) failed; work directory kept at $WORK" >&2
        trap - EXIT
        exit 1
    fi
    echo "$1"
}
