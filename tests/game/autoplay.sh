# Autoplay of one scenario ($2) for a few seeds at both levels, or of a missing file
# ($2 = nosuch). The program checks the board after every side (no two units on a hex,
# every unit on one hex, ids unique, strengths within 0..12) and ends with a non-zero
# status on any fault or a game that does not end.
set -u
. "$(dirname "$0")/../support/rundir.sh" "$1" "autoplay_$2"
f="$2"
if [ "$f" = nosuch ]; then
    # A file that is not there: a clear failure, not a hang.
    if ./vestmark --autoplay nosuch.map --seed 1 > nosuch.out 2>&1; then
        fail "a missing scenario ended with status 0"
    fi
    grep -q "cannot be set up" nosuch.out || fail "no message for a missing scenario"
    finish "a missing scenario is refused"
    exit 0
fi
# Two seeds at high intelligence and one at medium; the large campaign once, at high.
for ai in h m; do
    games=2
    [ "$ai" = m ] && games=1
    if [ "$f" = baltic ]; then
        [ "$ai" = m ] && continue
        games=1
    fi
    out="$(./vestmark --autoplay "$f.map" --ai "$ai" --seed 11 --games "$games" 2>&1)"
    rc=$?
    lines="$(echo "$out" | grep -c '^seed [0-9]*: turn [0-9]*, 1[01][0-9] ')"
    if [ $rc -ne 0 ] || [ "$lines" -ne "$games" ]; then
        fail "$f at $ai (status $rc)"
        echo "$out" >&2
    else
        echo "$out" | head -n "$games"
    fi
done
finish "$f plays to its end at both levels"
