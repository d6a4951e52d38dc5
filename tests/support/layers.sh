# The layers stand in a line, toolkit <- state <- rules <- game <- editor: every include of a layer
# names its own folder or one below, and a header of a higher layer cannot be found with
# the include roots a lower layer builds with. $1 the source folder, $2 the include roots
# (build/include), $3 the C++ compiler.
set -u
SRC="$1"; ROOTS="$2"; CXX="$3"
layers="toolkit state rules game editor"
FAILS=0
fail() { echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); }
below=""
for l in $layers; do
    allowed="$below $l"
    for f in "$SRC/$l"/*.h "$SRC/$l"/*.cpp; do
        [ -e "$f" ] || continue
        for inc in $(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' "$f" | sort -u); do
            case " $allowed " in
                *" $inc "*) ;;
                *) fail "$f includes from $inc, above its layer $l" ;;
            esac
        done
    done
    below="$below $l"
done
# The build's side: from each layer's roots, one header of the layer above is not found,
# while the layer's own headers are.
probe() {
    local flags="" l
    for l in $1; do flags="$flags -I$ROOTS/$l"; done
    echo "#include \"$2\"" | "$CXX" -std=c++20 -fsyntax-only $flags -x c++ - 2>/dev/null
}
probe "toolkit state" "state/bvf.h" || fail "state/bvf.h not found from the state layer"
probe "toolkit state rules" "rules/atk.h" || fail "rules/atk.h not found from the rules layer"
probe "toolkit state rules game" "game/phase.h" || fail "game/phase.h not found from the game layer"
probe "toolkit" "state/bvf.h" && fail "the toolkit finds a state header"
probe "toolkit state" "rules/atk.h" && fail "the state layer finds a rules header"
probe "toolkit state rules" "game/phase.h" && fail "the rules find a game header"
probe "toolkit state rules game editor" "editor/edit.h" || fail "editor/edit.h not found from the editor"
probe "toolkit state rules game" "editor/edit.h" && fail "the game finds an editor header"
if [ "$FAILS" -ne 0 ]; then
    echo "$FAILS check(s) failed" >&2
    exit 1
fi
echo "the layers stand in a line"
