# The editor run by scripts through the real program: a scenario built from a blank map
# (the palette pressed and painted on, a unit placed there and deleted by its key, roads, objectives, units, a signpost, a group,
# parameters), saved with Ctrl+S, opened again and saved unchanged byte for byte, started
# from the command line as a game with the same map; a check refuses to save and leaves
# the file; undo and redo by their keys give back the files saved before.
source "$(dirname "$0")/../game/scripts/lib.sh" "$1"

# Panel rows of the map palette, in client coordinates: row i is at 32 + 19 i.
row() { echo $((32 + 19 * $1 + 9)); }

vm_run build --edit scenarios/own.map <<S
shot size.png
button Create
click 100 $(row 5)
click 620 340
click 100 $(row 21)
click 620 340
key delete
edit paint 4 9 14 9 15 10 14 10 15
edit paint 2 12 0 12 1 12 2 12 3 12 4 12 5
edit road 9 10 9 11 9 12 9 13 9 14 12 3
edit objective u 9 14
edit objective s 5 20
edit objective n 12 2
edit unit 10 12 u 1
edit unit 11 12 u 4
edit unit-set 11 12 range 4
edit unit 5 20 s 5
edit unit 6 20 s 2
edit unit-move 6 20 6 21
edit unit 8 13 u 8
edit sign 8 13 "<C>Sign #1\nCross the river at the bridge."
edit group s 3 5 50 4 25
edit group-unit 1 1
edit group-unit 1 6
edit title "Own Ground"
edit desc "<g>Tasks\nTake the river town."
edit turns 1 12
edit comp s
edit kind battle
shot built.png
key ctrl+s
key ctrl+q
S
expect_rc 0 build
[ -f scenarios/own.map ] || fail "Ctrl+S wrote no scenarios/own.map"
ls scenarios | grep -q tmp && fail "a temporary file was left in scenarios/"
grep -q '^5:20:0:0:3:s' scenarios/own.map || fail "the garrison's hex is not in the file"
grep -q '^9:14:4:1:0:u' scenarios/own.map || fail "the painted road and objective are not in the file"
grep -q '^9:16:4:0:0:0' scenarios/own.map || fail "the hex pressed with Forest chosen is not forest"

# Opened again and saved unchanged: the same bytes.
vm_run again --edit scenarios/own.map <<S
edit save scenarios/again.map
key ctrl+q
S
expect_rc 0 again
cmp -s scenarios/own.map scenarios/again.map || fail "the file saved unchanged differs"

# The game reads it: --scenario shows it on the scenario screen, START sets it up.
vm_run play --scenario scenarios/own.map --seed 3 <<S
shot own_screen.png
dump d_screen.txt
button START
dump d_game.txt
S
expect_rc 0 play
expect d_screen.txt st "8"
expect d_game.txt st "3"
expect d_game.txt board "20 30 0"
expect d_game.txt turn "1 12"
grep -q '^hex 9 14 4 1 0 u ' d_game.txt || fail "the game's hex 9,14 is not the painted one"
grep -q '^hex 12 3 2 1 0 0 ' d_game.txt || fail "the game's bridge at 12,3 is missing"
[ "$(grep -c '^unit ' d_game.txt)" = 5 ] || fail "the game has not the five units placed"
grep -q '^rein s ' d_game.txt || fail "the game has not the group"

# A unit on water is refused with its message; the file stays as it was.
cp scenarios/own.map before.map
vm_run refuse --edit scenarios/own.map <<S
edit unit 12 4 u 6
key ctrl+s
shot refused.png
button Okay
key ctrl+q
button No
S
expect_rc 0 refuse
cmp -s before.map scenarios/own.map || fail "a refused save changed the file"

# Undo and redo by their keys give back the files saved before.
vm_run undo --edit scenarios/own.map <<S
edit paint 5 0 0
edit save a.map
edit paint 8 1 1
edit save b.map
key ctrl+z
edit save a2.map
key ctrl+z
edit save o2.map
key ctrl+y
key ctrl+y
edit save b2.map
key ctrl+q
S
expect_rc 0 undo
cmp -s a.map a2.map || fail "undo does not give back the first file"
cmp -s scenarios/own.map o2.map || fail "undo does not give back the file opened"
cmp -s b.map b2.map || fail "redo does not give back the second file"

# Typing in the text windows: the title gets a letter at its start (Home), the description
# one at the end of its first line (Up from the end, End), a letter deleted before it.
vm_run typing --edit scenarios/own.map <<S
button Parameters
click 100 $(row 0)
key home
key x
key enter
click 100 $(row 1)
key up
key end
key y
key z
key backspace
button OK
key ctrl+s
key ctrl+q
S
expect_rc 0 typing
grep -q '^xOwn Ground' scenarios/own.map || fail "a letter typed after Home is not at the title's start"
grep -q '^<g>Tasksy' scenarios/own.map || fail "the letter typed after Up and End is not at the first line's end"

# The playtest plays the scenario in the main window and File > New Game comes back to the
# editor, which goes on editing the same document; a playtest writes no autosave.
rm -f autosave*.sav exit.sav
vm_run playtest --edit scenarios/own.map --seed 5 <<S
button Playtest
button Okay
dump d_playtest.txt
menu File "New Game"
edit title "After the Playtest"
key ctrl+s
key ctrl+q
S
expect_rc 0 playtest
[ -n "$(ls autosave*.sav exit.sav 2>/dev/null)" ] && fail "the playtest wrote an autosave or an exit save"
expect d_playtest.txt st "3"
expect d_playtest.txt board "20 30 0"
grep -q '^After the Playtest' scenarios/own.map || fail "the editor did not come back after the playtest"

# From the scenario screen: a shipped scenario is saved as the player's own and then shown
# in place of the selection; saving a shipped one again over that file asks first.
vm_run menu <<S
menu File "New Game"
click 47 $(scn_radio_y 1)
menu File "Edit Scenario..."
edit title "Aldbridge Again"
key ctrl+s
key ctrl+q
shot own_chosen.png
dump d_own.txt
click 47 $(scn_radio_y 1)
menu File "Edit Scenario..."
edit paint 5 0 0
key ctrl+s
button Cancel
key ctrl+q
button No
menu File "Other Scenarios..."
button "Aldbridge Again (scenarios/first.map)"
button START
dump d_own_game.txt
S
expect_rc 0 menu
grep -q '^Aldbridge Again' scenarios/first.map || fail "Edit Scenario... saved no scenarios/first.map"
grep -q '^0:0:11:' scenarios/first.map || fail "a save cancelled at the question replaced the file"
expect d_own_game.txt st "3"
expect d_own_game.txt board "12 20 0"

# File > New Scenario... makes a blank map to be saved as the first free scenarioN.map;
# in the Groups page a press on the map sets the group's entry hex, and a group's unit is
# edited on the Unit page after a press on it in the Groups page (the
# Groups rows: 0 new group, 1 which, ... 9 the heading, 10 its first unit; "+" at x 230).
vm_run newscn <<S
menu File "New Game"
menu File "New Scenario..."
button Create
edit objective u 2 2
edit group u 2 3 100 1 1
edit group-unit 1 1
button Groups
click 620 340
click 100 $(row 10)
click 230 $(row 3)
key ctrl+s
key ctrl+q
dump d_new.txt
S
expect_rc 0 newscn
[ -f scenarios/scenario1.map ] || fail "New Scenario... saved no scenarios/scenario1.map"
grep -q '^0:u:12:7:3:1:8:8:n:1' scenarios/scenario1.map ||
    fail "the group unit's efficiency was not raised on the Unit page"
grep -q '^u:2:3:100:9:16' scenarios/scenario1.map ||
    fail "a press on the map in the Groups page did not set the group's entry hex"
expect d_new.txt st "8"

# More files than a page of "Other Scenarios..." holds: "Next" shows the rest, and a file
# there starts as any other.
for i in $(seq -w 1 24); do cp scenarios/first.map "scenarios/zz$i.map"; done
vm_run pages <<S
menu File "New Game"
menu File "Other Scenarios..."
button Next
button Previous
button Next
button "Aldbridge Again (scenarios/zz24.map)"
button START
dump d_page.txt
S
expect_rc 0 pages
expect d_page.txt st "3"
finish
