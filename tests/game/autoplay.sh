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
# Two seeds at high intelligence, one at medium, three with the expert on both sides and
# two with the expert against high intelligence, each side in turn; the large campaign
# once at high and once for each of the expert's pairings.
for ai in h m e eh he; do
    games=2
    [ "$ai" = m ] && games=1
    [ "$ai" = e ] && games=3
    if [ "$f" = baltic ]; then
        [ "$ai" = m ] && continue
        games=1
    fi
    levels="--ai $ai"
    [ ${#ai} = 2 ] && levels="--ai-us ${ai:0:1} --ai-sov ${ai:1:1}"
    # shellcheck disable=SC2086 # the levels are two or four words
    out="$(./vestmark --autoplay "$f.map" $levels --seed 11 --games "$games" 2>&1)"
    rc=$?
    lines="$(echo "$out" | grep -c '^seed [0-9]*: turn [0-9]*, 1[01][0-9] ')"
    if [ $rc -ne 0 ] || [ "$lines" -ne "$games" ]; then
        fail "$f at $ai (status $rc)"
        echo "$out" >&2
    else
        echo "$out" | head -n "$games"
    fi
done
finish "$f plays to its end at every level"
