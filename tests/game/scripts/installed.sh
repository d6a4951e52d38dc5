# The game laid out as installed (<prefix>/bin/vestmark, the data in <prefix>/share/vestmark,
# none of it writable) and started from another directory: it reads its data there, and
# writes its saved game and trace in the player's directory ($XDG_DATA_HOME/vestmark, made
# on first use), where "Load Game" finds the game again; the script's path is taken from
# where the command was typed.
source "$(dirname "$0")/lib.sh" "$1"
prefix="$WORK/prefix"
mkdir -p "$prefix/bin" "$prefix/share/vestmark" "$WORK/typed_here" "$WORK/home"
cp vestmark "$prefix/bin/"
cp ./*.map ring ./*.wav help.hlp "$prefix/share/vestmark/"
chmod -R a-w "$prefix"
export XDG_DATA_HOME="$WORK/home/data"
user="$XDG_DATA_HOME/vestmark"
cd "$WORK/typed_here" || exit 1
cat > save.vms <<'S'
menu File "New Game"
button START
wait 60000
menu File "Save Game"
button "END TURN"
wait 60000
S
VESTMARK_TRACE=1 timeout 120 "$prefix/bin/vestmark" --headless --seed 3 --script save.vms \
    > save.out 2>&1 || fail "the installed game ended with status $? (save.out)"
[ -s "$user/game.sav" ] || fail "no saved game in the player's directory"
[ -s "$user/log" ] || fail "no trace in the player's directory"
[ ! -e game.sav ] && [ ! -e log ] || fail "files written where the command was typed"
printf 'menu File "Load Game"\nwait 1000\ndump %s/loaded.txt\n' "$WORK/typed_here" > load.vms
timeout 120 "$prefix/bin/vestmark" --headless --script load.vms > load.out 2>&1 ||
    fail "the load ended with status $? (load.out)"
expect loaded.txt st "3"
expect loaded.txt turn "2 8"
finish "the installed game reads its data where it is installed and saves in the player's directory"
