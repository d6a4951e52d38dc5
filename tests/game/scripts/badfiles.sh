# Bad files through the real program: a scenario that is missing, a pipe, out of range or
# whose units do not fit its board is refused with both error boxes, and the first box
# names the file and what is wrong; a pipe in the place of the saved game or the ring file
# never hangs; a save through a link writes the file the link points to; the temporary
# files of a save killed midway are gone at the next start.
source "$(dirname "$0")/lib.sh" "$1"
base="$VM_DATA/vic_total.map"
# A copy of the base scenario with line $1 replaced by $2 (lines 10 and 25 hold the
# units' hexes, 28 and 29 the units).
bad() { sed "$1s/.*/$2/" "$base" > "$3"; }
rm -f tutor1.map
rm -f first.map && mkfifo first.map
bad 28 '1:u:13:7:1:1:6:6:n:1' tutor2.map
sed 's/^ENDREIN/RGROUP\ns:-1:2147483647:50:0:1\nUNIT\n0:s:10:7:1:1:6:6:n:1\nENDUNIT\nENDRGROUP\nENDREIN/' \
    "$base" > small.map
sed -e '10s/.*/0:0:0:0:0:u/' -e '28s/.*/2:u:10:7:1:1:6:6:n:1/' "$base" > contact.map
bad 10 '0:0:0:0:2:u' charge.map
bad 25 '3:3:0:0:7:0' rdf.map
sed 's/^ENDREIN/RGROUP\ns:2:3:50:4:0\nUNIT\n0:s:10:7:1:1:6:6:n:1\nENDUNIT\nENDRGROUP\nENDREIN/' \
    "$base" > baltic.map
cp "$base" test.map
mkfifo game.sav
# What a save killed midway leaves (no process has this id), and a file that is no such
# remnant.
echo x > game.sav.999999999.tmp
echo x > game.sav.old.tmp

{
    echo 'menu File "New Game"'
    echo 'dump d_scn.txt'
    for i in 0 1 2 3 4 5 6 7; do
        echo "click 47 $(scn_radio_y $i)"
        echo 'button START'
        echo 'button Okay'
        echo 'button Okay'
    done
    echo 'dump d_stays.txt'
    echo "click 47 $(scn_radio_y 8)"
    echo 'click 52 568'
    echo 'button START'
    echo 'dump d_started.txt'
    echo 'menu File "Load Game"'
    echo 'button Okay'
    echo 'dump d_after_load.txt'
} > refused.txt
vm_run refused < refused.txt
expect_rc 0 refused
expect d_scn.txt st "8"
expect d_stays.txt st "8"
expect d_started.txt st "3"
same_game d_started.txt d_after_load.txt
expect d_after_load.txt st "3"

# says FIRST SECOND: the message box of a refused set-up showed these two lines.
says() {
    grep -A1 -xF "scnscr_rdscn: $1" log | grep -qxF "$2" || fail "no box '$1' / '$2'"
}
says "Can't open the scenario file!" "'tutor1.map': No such file or directory"
says "Can't open the scenario file!" "'first.map': not a regular file"
says "Scenario file is corrupted!" \
    "'tutor2.map', UNIT section, line 28: strength 13 is outside 0..12"
says "Scenario file is corrupted!" \
    "'small.map', REIN section, line 35: last turn 2147483647 is outside -1..999"
says "Scenario file is corrupted!" \
    "'contact.map', UNIT section, line 29: id 2 is used twice, also on line 28"
says "Scenario file is corrupted!" \
    "'charge.map', MAP section, line 25: unit 2 stands on two hexes, also on line 10"
says "Scenario file is corrupted!" \
    "'rdf.map', MAP section, line 25: hex 3,3 holds unit 7, which the UNIT section lacks"
says "Scenario file is corrupted!" \
    "'baltic.map', REIN section, line 35: entry hex 4,0 lies off the map of 4 by 4"
says "No saved game file to load" "'game.sav': not a regular file"
grep -q "scnscr_ldscnl: Can't read 'first.map' (-1), marking unknown" log ||
    fail "the pipe was not marked unknown on the scenario screen"
[ ! -e game.sav.999999999.tmp ] || fail "the temporary file of a killed save is still there"
[ -e game.sav.old.tmp ] || fail "a file not named like a temporary save was removed"

# A save through a link replaces the game the link points to; the link stays.
rm -f game.sav
mkdir saves
echo "the old game" > saves/real.sav
ln -s saves/real.sav game.sav
cp "$base" tutor1.map
vm_run linked <<'S'
menu File "New Game"
click 47 118
click 52 568
button START
menu File "Save Game"
wait 500
button "END TURN"
wait 500
button "END TURN"
button OK
S
expect_rc 0 linked
[ -L game.sav ] || fail "the link game.sav was replaced by a file"
grep -q '^4:4:2:10:0:0:fixture:h' saves/real.sav || fail "saves/real.sav does not hold turn 2"
[ -z "$(ls saves | grep -v '^real.sav$')" ] || fail "a temporary file was left in saves/"

# A pipe or an offset beyond the board in the place of the ring file: the error box with
# the reason, and the program ends.
cp ring ring.good
rm ring && mkfifo ring
vm_run ring_pipe <<'S'
button Okay
S
expect_rc 1 ring_pipe
grep -A1 -xF 'init:ring: Error reading ring file, rc= -1!' log | grep -qxF "'ring': not a regular file" ||
    fail "no reason for a pipe as the ring file"
rm ring
sed '0,/^0:0$/s//0:100000/' ring.good > ring
vm_run ring_far <<'S'
button Okay
S
expect_rc 1 ring_far
grep -A1 -xF 'init:ring: Error reading ring file, rc= -12!' log |
    grep -q "^'ring', line [0-9]*: column offset 100000 is outside -79..79$" ||
    fail "no reason for a ring offset beyond the board"
finish
