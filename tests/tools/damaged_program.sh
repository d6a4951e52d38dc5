# The program started from a damaged program file: each member that start-up loads
# (pictures, icons, cursors, fonts) missing or damaged in turn. The message keeps its own
# first line, and a second line names the member and what is wrong with it; the exit
# status stays what it was.
#   bash damaged_program.sh RESPACK RUN_DIR
set -u
RESPACK="$1"
. "$(dirname "$0")/../support/rundir.sh" "$2" damaged
cp vestmark vestmark.good
echo quit > quit.vms

# The offset of a member in the program file, from the packer's listing.
member_at() { "$RESPACK" list vestmark.good | awk -v n="$1" '$3 == n { print $1 }'; }
# One byte of the program file as a number.
byte_at() { od -An -tu1 -j "$1" -N1 vestmark.good | tr -d ' '; }
# Overwrites bytes of the program file at an offset with the text given.
poke() { printf "$2" | dd of=vestmark bs=1 seek="$1" conv=notrunc status=none; }
# The offset of the member's name in the directory: its last occurrence, after a 0 byte.
name_at() {
    local at
    at="$(grep -obUaP "\\x00\\Q$1\\E\\x00" vestmark.good | tail -n 1 | cut -d: -f1)"
    echo $((at + 1))
}
# The image descriptor of a GIF member: past the header, the colour table and any
# graphic control extension.
gif_descriptor() {
    local at=$(($1 + 13)) packed
    packed="$(byte_at $(($1 + 10)))"
    [ $((packed & 128)) -ne 0 ] && at=$((at + 3 * (2 << (packed & 7))))
    [ "$(byte_at $at)" = 33 ] && [ "$(byte_at $((at + 1)))" = 249 ] && at=$((at + 8))
    echo "$at"
}

for m in title.gif clear.gif brdr.gif icon1.gif icon2.gif cursor4.gif fonts/SERIF-bold.ttf; do
    [ -n "$(member_at "$m")" ] || { echo "damaged_program: no member $m to damage" >&2; exit 1; }
done

# run NAME STATUS LINE1 LINE2: the program on the damaged file ends with STATUS, and its
# error output holds LINE1 with LINE2 right after it (LINE2 a pattern for grep -E).
run() {
    local rc=0
    timeout 60 ./vestmark --headless --script quit.vms > "$1.out" 2>&1 || rc=$?
    [ "$rc" = "$2" ] || fail "$1: exit status $rc, expected $2"
    grep -A1 -xF -- "$3" "$1.out" | tail -n 1 | grep -qxE -- "$4" ||
        { fail "$1: no '$3' followed by '$4'"; cat "$1.out" >&2; }
    cp vestmark.good vestmark
}

poke "$(member_at title.gif)" 'XXXX'
run picture_damaged 2 \
    "vestmark: Can't read resource 'title.gif', err is 'Error reading Image resource title.gif'!" \
    "member 'title\.gif' is damaged: not a picture"

poke "$(name_at clear.gif)" 'clear.gix'
run picture_missing 2 \
    "vestmark: Can't read resource 'clear.gif', err is 'Error opening Image resource clear.gif'!" \
    "member 'clear\.gif' is missing from the program file's archive"

# A header claiming 8192 x 8192 over the few bytes of a tile.
desc="$(gif_descriptor "$(member_at brdr.gif)")"
poke $((desc + 5)) '\000\040\000\040'
run picture_huge 2 \
    "vestmark: Can't read resource 'brdr.gif', err is 'Error reading Image resource brdr.gif'!" \
    "member 'brdr\.gif' is damaged: its 8192 x 8192 pixels are more than its [0-9]+ bytes of data can fill"

# An icon whose image is no pixels wide.
desc="$(gif_descriptor "$(member_at icon1.gif)")"
poke $((desc + 5)) '\000\000'
run icon_large_damaged 2 "vestmark: Failed to load icon (lg) from appicon" \
    "member 'icon1\.gif' is damaged: its size of 0 x [0-9]+ pixels is outside 1 to 8192"

poke "$(name_at icon2.gif)" 'icon2.gix'
run icon_small_missing 2 "vestmark: Failed to load icon (sm) from appicon" \
    "member 'icon2\.gif' is missing from the program file's archive"

# A damaged cursor gives the arrow in its place: the game starts, and says why.
poke "$(member_at cursor4.gif)" 'BMP!'
run cursor_damaged 0 "vestmark: cursor 4 is the arrow: member 'cursor4.gif' is damaged: not a picture" \
    ".*"

# The directory's first size with a letter in it: every member after it is lost. The
# fonts come from the system then, and the icons are the first to fail.
poke $(($(name_at vestmark) + 9)) 'x'
run directory_damaged 2 "vestmark: Failed to load icon (lg) from appicon" \
    "member 'icon1\.gif' is missing: the directory of the program file's archive is damaged before it"

# No trailer, no archive.
size="$(stat -c %s vestmark.good)"
poke $((size - 2)) 'X'
run no_archive 2 "vestmark: Failed to load icon (lg) from appicon" \
    "member 'icon1\.gif' is missing: the program file carries no archive"

# A damaged font: the system's face stands in when there is one, else the font box.
poke "$(member_at fonts/SERIF-bold.ttf)" 'XXXXXXXX'
if [ -e /usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf ] ||
    [ -e /usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf ]; then
    run font_damaged 0 \
        "vestmark: member '*fonts/SERIF-bold.*' is damaged: not a font" \
        ".*"
else
    echo "no Liberation Serif Bold on this system: the font box is not reached here"
    cp vestmark.good vestmark
fi

finish "every damaged member is named with its reason"
