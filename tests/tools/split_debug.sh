# The program file carries its code stripped: no symbol table and no debug sections in the
# packed executable, a .gnu_debuglink that names vestmark.debug, and the debug
# information in that file, where the linked executable had it.
#   split_debug.sh PROGRAM_FILE DEBUG_FILE LINKED_EXECUTABLE
set -u
program="$1"
debug="$2"
linked="$3"
fails=0
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
sections() { readelf -W -S "$1" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p'; }

packed="$(sections "$program")"
[ -n "$packed" ] || fail "readelf finds no sections in $program"
for s in .symtab .debug_info .debug_line .comment; do
    grep -qx -- "$s" <<<"$packed" && fail "the program file still has $s"
done
grep -qx .gnu_debuglink <<<"$packed" || fail "the program file has no .gnu_debuglink"
link="$(readelf -W --string-dump=.gnu_debuglink "$program" 2>/dev/null | sed -n 's/^ *\[ *0\] *//p')"
[ "$link" = vestmark.debug ] || fail "the debug link names '$link', not vestmark.debug"
if sections "$linked" | grep -qx .debug_info; then
    sections "$debug" | grep -qx .debug_info || fail "$debug holds no .debug_info"
fi
if [ "$fails" -ne 0 ]; then
    exit 1
fi
echo "the packed code is stripped, its debug information is in $(basename "$debug")"
