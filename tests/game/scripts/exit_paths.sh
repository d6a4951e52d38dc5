# Every way out of start-up that can be reached from outside, and the ways out of a running
# game: the exit status and the message, and no report of the sanitizers. In the sanitizer
# build the leak check runs at exit, so an exit path that forgets what it made fails here.
TESTS="$(cd "$(dirname "$0")/../.." && pwd)"
EXE="$(cd "$1/../exe" && pwd)/vestmark"      # the executable before its archive was added
source "$(dirname "$0")/lib.sh" "$1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="suppressions=$TESTS/lsan.supp:print_suppressions=0"
export VESTMARK_TRACE=1
echo 'button Okay' > okay.vms
echo 'button Quit' > quit.vms

# ends NAME STATUS TEXT COMMAND...: the command must end with STATUS, say TEXT (when not
# empty) and carry no sanitizer report.
ends() {
    local name="$1" want="$2" text="$3"
    shift 3
    RC=0
    timeout 120 "$@" > "$name.out" 2>&1 < /dev/null || RC=$?
    [ "$RC" = "$want" ] || fail "$name: exit status $RC, expected $want"
    [ -z "$text" ] || grep -qF -- "$text" "$name.out" || fail "$name: no '$text'"
    if grep -q 'Sanitizer\|runtime error' "$name.out"; then
        fail "$name: a sanitizer report"
        grep -m1 -A12 'Sanitizer\|runtime error' "$name.out" >&2
    fi
}

# archive_edit FILE MEMBER rename|damage: renames a member of the program file's archive
# (the last letter of its name in the directory becomes "_"), or overwrites its bytes.
archive_edit() {
    perl -e '
        my ($file, $member, $how) = @ARGV;
        open(my $f, "+<:raw", $file) or die "$file: $!";
        local $/;
        my $data = <$f>;
        my $end = length($data) - 27;                  # the 0 byte before the trailer
        my $p = rindex($data, "\0", $end - 1);         # the one after the directory
        my $dirlen = substr($data, $p + 1, $end - $p - 1);
        my $at = $p - $dirlen;
        my @e = split(/\0/, substr($data, $at, $dirlen));
        my $offset = 0;
        for (my $i = 0; $i < @e; $i += 2) {
            if ($e[$i] eq $member) {
                seek($f, $how eq "rename" ? $at + length($member) - 1 : $offset, 0);
                print $f ($how eq "rename" ? "_" : "x" x $e[$i + 1]);
                exit 0;
            }
            $at += length($e[$i]) + length($e[$i + 1]) + 2;
            $offset += $e[$i + 1] + 1;
        }
        die "no member $member in $file\n";
    ' "$1" "$2" "$3" || fail "cannot edit $2 in $1"
}

# The ring file missing, foreign, or cut short: the error box, then status 1.
cp ring ring.keep
for kind in missing foreign short; do
    case $kind in
    missing) rm ring ;;
    foreign) echo "no ring table" > ring ;;
    short) head -c 100 ring.keep > ring ;;
    esac
    rm -f log
    ends ring_$kind 1 "" ./vestmark --headless --script okay.vms
    grep -qs 'even->dmax' log && fail "ring_$kind: the rings read"
    grep -qs "^vestmark: Error reading ring file" ring_$kind.out ||
        fail "ring_$kind: no word on standard error"
done
cp ring.keep ring

# The program file without its archive stops at the first icon; an archive without the
# small icon, without a picture, or with a damaged picture stops with the error box too.
cp "$EXE" bare
ends no_archive 2 "vestmark: Failed to load icon (lg) from appicon" ./bare --headless --script quit.vms
rm bare
for c in "icon2.gif rename Failed to load icon (sm) from appicon" \
    "title.gif rename Can't read resource 'title.gif'" \
    "uflag.gif damage Can't read resource 'uflag.gif'"; do
    read -r member how text <<< "$c"
    cp vestmark edited
    archive_edit edited "$member" "$how"
    ends "${member%.gif}_$how" 2 "vestmark: $text" ./edited --headless --script quit.vms
    rm edited
done

# No display to open a window on; a script that cannot be read; a seed that is no number;
# autoplay of a scenario that is not there.
ends no_display 2 "cannot open a window on the display" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./vestmark
ends no_script 3 "cannot read the script" ./vestmark --headless --script nosuch.vms
ends bad_seed 2 "seed wants a number" ./vestmark --seed 12x
ends autoplay_missing 1 "cannot be set up" ./vestmark --autoplay nosuch.map --seed 1

# A missing help file is told and the game goes on. The input that ends inside the help
# window, a script that fails in a game and "Exit" in a game end the program from inside a
# callback.
printf '%s\n' 'menu Help Help' 'button OK' 'menu File Exit' > help_missing.vms
mv help.hlp help.keep
ends help_missing 0 "" ./vestmark --headless --script help_missing.vms
mv help.keep help.hlp
echo 'menu Help Help' > in_help.vms
ends input_ends_in_help 0 "" ./vestmark --headless --script in_help.vms
printf '%s\n' 'menu File "New Game"' 'button START' 'button Nosuch' > script_fails.vms
ends script_fails 3 'no button "Nosuch"' ./vestmark --headless --script script_fails.vms
printf '%s\n' 'menu File "New Game"' 'button START' 'wait 500' 'button "END TURN"' 'menu File Exit' > exit.vms
ends exit_in_game 0 "" ./vestmark --headless --script exit.vms
finish
