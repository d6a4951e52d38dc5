#!/bin/bash
# Builds the Debian package as a packager would and checks it. The configure leaves out the
# tests (BUILD_TESTING=OFF: GoogleTest and Google Benchmark are not looked for, and no test
# is built) and puts the program in /usr/games, where Debian keeps games; `cpack -G DEB`
# packs it; lintian must find no error (its warnings are shown); the package's program must
# be the program file as built, its archive intact, and start a game from the package's
# data directory. Arguments go to the configure, such as -DVM_EMBED_FONTS=OFF; the build
# directory is build-deb, or VM_DEB_BUILD.
set -e
cd "$(dirname "$0")/.."
build="${VM_DEB_BUILD:-build-deb}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games "$@"
if grep -q '^\(GTest_DIR\|GTEST_INCLUDE_DIR\|benchmark_DIR\):' "$build/CMakeCache.txt"; then
    echo "package: the configure without tests still looked for GoogleTest or Google Benchmark" >&2
    exit 1
fi
cmake --build "$build" -j"$(nproc)"
if [ -e "$build/tests" ] || [ -e "$build/bench" ]; then
    echo "package: the build without tests built tests or benchmarks" >&2
    exit 1
fi
rm -f "$build"/vestmark_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/vestmark_*.deb)"

echo "== lintian $deb"
lintian --fail-on error --tag-display-limit 0 "$deb"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
want="libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16"
if grep -q '^VM_EMBED_FONTS:BOOL=OFF' "$build/CMakeCache.txt"; then
    want="$want fontconfig fonts-liberation2 fonts-unifont"
fi
for p in $want; do
    grep -q "\(^\|[ ,|]\)$p\( \|,\|$\)" <<<"$depends" ||
        { echo "package: Depends lacks $p" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "package: not in section games" >&2; exit 1; }

root="$(mktemp -d /tmp/vm_deb.XXXXXX)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
cmp "$build/vestmark" "$root/usr/games/vestmark" ||
    { echo "package: the packed program differs from the program file built" >&2; exit 1; }
"$build/tools/respack/respack" check "$root/usr/games/vestmark"
printf 'menu File "New Game"\nbutton START\nwait 60000\ndump d.txt\n' > "$root/start.vms"
(cd "$root/usr/share/vestmark" && timeout 120 "$root/usr/games/vestmark" --headless \
    --script "$root/start.vms")
grep -qx 'st 3' "$root/usr/share/vestmark/d.txt" ||
    { echo "package: the packaged game did not reach its order phase" >&2; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes), lintian finds no error, the game starts"
