#!/bin/bash
# Takes the screenshots of the AppStream metainfo with the game itself, headless, into
# this folder: bash data/desktop/screenshots/take.sh build/run
# The seeds fix every draw, so the same build takes the same pictures.
set -eu
run="$(cd "${1:?usage: take.sh RUN_DIR}" && pwd)"
out="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/vm_shots.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -r "$run/." "$work/"
cd "$work"

# The title screen, the scenario screen on "The Kettle Ridge", its first US turn with a
# tank company chosen (the hexes it reaches turn darker, the pointer says Go) and the
# strategic map.
cat > ridge.vms <<'S'
shot title.png
menu File "New Game"
click 47 238
shot scenario.png
button START
wait 60000
click 690 390
move 800 330
shot orders.png
menu Reports "Strategic Map"
shot strategic-map.png
S
./vestmark --headless --seed 3 --script ridge.vms

# A bombardment in "Fire and Assault" with the combat results shown.
cat > fire.vms <<'S'
menu File "New Game"
click 47 178
button START
menu Options "Display Combat Results"
click 585 381
click 960 321
wait 3000
shot combat-results.png
S
./vestmark --headless --seed 5 --script fire.vms

cp title.png scenario.png orders.png strategic-map.png combat-results.png "$out/"
