# Each of the nine scenarios is chosen on the scenario screen and started with both sides
# in a person's hands; both sides end their orders at once. The game must come up with
# the file's map and units and reach the second turn.
set -u
. "$(dirname "$0")/../../support/rundir.sh" "$1" scenarios

i=0
for f in tutor1 first tutor2 small contact charge rdf baltic test; do
    parms="$(awk '/^PARMS/{p=1;next} p && !/^#/{print;exit}' "$f.map")"
    rows="$(echo "$parms" | cut -d: -f1)"
    cols="$(echo "$parms" | cut -d: -f2)"
    end="$(echo "$parms" | cut -d: -f4)"
    units="$(awk '/^UNIT/{u=1;next} /^ENDUNIT/{exit} u && !/^#/{n++} END{print n}' "$f.map")"
    cat > "$f.vms" <<S
menu File "New Game"
click 47 $((118 + 30 * i))
click 52 568
button START
dump $f.start
wait 500
button "END TURN"
wait 500
button "END TURN"
dump $f.turn2
S
    rc=0
    timeout 600 ./vestmark --headless --seed 11 --script "$f.vms" > "$f.out" 2>&1 || rc=$?
    [ "$rc" = 0 ] || { fail "$f: exit status $rc"; cat "$f.out" >&2; }
    [ "$(rec "$f.start" st)" = 3 ] || fail "$f: not at Vestmark's orders after START"
    [ "$(rec "$f.start" turn)" = "1 $end" ] || fail "$f: turn is '$(rec "$f.start" turn)'"
    [ "$(rec "$f.start" side)" = "u 0 h" ] || fail "$f: side is '$(rec "$f.start" side)'"
    [ "$(rec "$f.start" board | cut -d' ' -f1,2)" = "$rows $cols" ] || fail "$f: board size"
    [ "$(grep -c '^hex ' "$f.start")" = $((rows * cols)) ] || fail "$f: hex records"
    [ "$(grep -c '^unit ' "$f.start")" = "$units" ] || fail "$f: unit records"
    [ "$(rec "$f.turn2" st)" = 3 ] && [ "$(rec "$f.turn2" turn)" = "2 $end" ] ||
        fail "$f: turn 2 did not begin (st '$(rec "$f.turn2" st)', turn '$(rec "$f.turn2" turn)')"
    i=$((i + 1))
done
finish "all nine scenarios start and reach turn 2"
