# The installed tree: `cmake --install --strip` into a staging directory (DESTDIR, prefix
# /usr) gives the program file untouched (its archive intact), the game's data in
# share/vestmark and nothing else there, every file the desktop integration listed, and a
# game that starts from its data directory.
#   install.sh BUILD_DIR RESPACK
set -u
build="$1"
respack="$2"
dest="$(mktemp -d /tmp/vm_install.XXXXXX)"
trap 'rm -rf "$dest"' EXIT
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }

DESTDIR="$dest" cmake --install "$build" --prefix /usr --strip > "$dest.log" 2>&1 ||
    { cat "$dest.log" >&2; rm -f "$dest.log"; echo "FAIL: the install failed" >&2; exit 1; }
rm -f "$dest.log"
usr="$dest/usr"
program="$usr/bin/vestmark"
data="$usr/share/vestmark"

[ -x "$program" ] || fail "no program at bin/vestmark"
cmp -s "$build/vestmark" "$program" || fail "the installed program differs from the program file built"
"$respack" check "$program" > /dev/null || fail "the installed program has lost its archive"

want="baltic.map charge.map charge.wav contact.map first.map help.hlp inffire1.wav inffire2.wav
infmove1.wav infmove2.wav rdf.map ring scrm.wav small.map test.map tkfire1.wav tkfire2.wav
tkmove1.wav tkmove2.wav tutor1.map tutor2.map"
have="$(cd "$data" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')"
[ "$have" = "$(echo $want) " ] || fail "share/vestmark holds: $have; wanted: $(echo $want)"
for f in $want; do
    [ "$(stat -c %a "$data/$f" 2>/dev/null)" = 644 ] || fail "share/vestmark/$f is not mode 644"
done
[ "$(stat -c %a "$program" 2>/dev/null)" = 755 ] || fail "bin/vestmark is not mode 755"

while read -r f; do
    [ -z "$f" ] || [ -f "$usr/$f" ] || fail "$f was not installed"
done < "$build/install_extra.txt"

# A new game from the data directory, where the game finds its files.
cat > "$dest/start.vms" <<'S'
menu File "New Game"
button START
wait 60000
dump d.txt
S
(cd "$data" && timeout 120 "$program" --headless --script "$dest/start.vms" > "$dest/start.out" 2>&1) ||
    fail "the installed program ended with status $? (see below)"
grep -qx 'st 3' "$data/d.txt" 2>/dev/null || { fail "no order phase after START"; cat "$dest/start.out" >&2; }

# From any other directory, as a menu would start it, with the data directory read-only:
# the data is read where it is installed, the saved game and the trace go to the player's
# directory (made on first use), and "Load Game" finds the game there again.
chmod -R a-w "$usr"
mkdir -p "$dest/typed_here"
export XDG_DATA_HOME="$dest/home/data"
user="$XDG_DATA_HOME/vestmark"
cat > "$dest/save.vms" <<'S'
menu File "New Game"
button START
wait 60000
menu File "Save Game"
button "END TURN"
wait 60000
S
(cd "$dest/typed_here" &&
    VESTMARK_TRACE=1 timeout 120 "$program" --headless --seed 3 --script ../save.vms \
        > ../save.out 2>&1) || fail "the save from another directory ended with status $?"
[ -s "$user/game.sav" ] || fail "no saved game in the player's directory"
[ -s "$user/log" ] || fail "no trace in the player's directory"
[ -z "$(ls "$dest/typed_here")" ] || fail "files written where the command was typed"
printf 'menu File "Load Game"\nwait 1000\ndump %s/loaded.txt\n' "$dest" > "$dest/load.vms"
(cd "$dest/typed_here" && timeout 120 "$program" --headless --script ../load.vms \
    > ../load.out 2>&1) || fail "the load ended with status $?"
grep -qx 'st 3' "$dest/loaded.txt" 2>/dev/null || fail "the saved game did not load back"
grep -qx 'turn 2 8' "$dest/loaded.txt" 2>/dev/null || fail "the loaded game is not the saved turn"
chmod -R u+w "$usr"

if [ "$fails" -ne 0 ]; then
    exit 1
fi
echo "installed, started from its data and from elsewhere: $(echo $want | wc -w) data files"
