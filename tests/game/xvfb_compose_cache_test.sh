#!/bin/bash
# The game in a window keeps libX11's compiled table of compose sequences in a folder of
# its own, ~/.cache/vestmark/compose, so that later starts do not compile the locale's
# Compose file again; a player who keeps such a cache (~/.compose-cache) keeps it. Run as
# the user nobody when the tests run as root, for whom libX11 keeps no cache.
# Usage: xvfb_compose_cache_test.sh RUNDIR. Exit 77 (skipped) without Xvfb, or as root
# without runuser and the user nobody.
rundir="$1"
. "$(dirname "$0")/../support/xvfb_lib.sh" ""
as=()
if [ "$(id -u)" -eq 0 ]; then
  command -v runuser >/dev/null 2>&1 && id nobody >/dev/null 2>&1 ||
    { echo "no ordinary user to run the game as"; exit 77; }
  as=(runuser -u nobody --)
fi
chmod 755 "$tmp"
cp -r "$rundir" "$tmp/run" || exit 1
rm -f "$tmp/run/game.sav" "$tmp/run/log" "$tmp/run/exit.sav" "$tmp/run"/autosave*
mkdir -p "$tmp/home"
[ "${#as[@]}" -eq 0 ] || chown -R nobody "$tmp/run" "$tmp/home"
printf 'wait 300\nshot up.png\nquit\n' > "$tmp/s.txt"
chmod 644 "$tmp/s.txt"
# start_game: one start in a window, in the locale whose Compose file every desktop has.
start_game() {
  (cd "$tmp/run" && exec "${as[@]}" env -u XDG_CACHE_HOME -u XCOMPOSECACHE HOME="$tmp/home" \
    LANG=C.UTF-8 LC_ALL= ./vestmark --no-sound --script ../s.txt 2>"$tmp/game.err") ||
    { echo "the game did not end well:"; cat "$tmp/game.err"; exit 1; }
  [ -s "$tmp/run/up.png" ] || { echo "the game never showed its window"; cat "$tmp/game.err"; exit 1; }
  rm -f "$tmp/run/up.png"
}
cache="$tmp/home/.cache/vestmark/compose"
start_game
kept="$(ls "$cache" 2>/dev/null)"
[ -n "$kept" ] || { echo "no compiled compose table in $cache"; ls -laR "$tmp/home"; exit 1; }
before="$(stat -c %Y.%s "$cache/$kept")"
start_game
[ "$(ls "$cache")" = "$kept" ] && [ "$(stat -c %Y.%s "$cache/$kept")" = "$before" ] ||
  { echo "the second start did not read the table the first one kept"; ls -la "$cache"; exit 1; }
# The player's own cache.
rm -rf "$tmp/home/.cache"
mkdir "$tmp/home/.compose-cache"
[ "${#as[@]}" -eq 0 ] || chown nobody "$tmp/home/.compose-cache"
start_game
[ -n "$(ls "$tmp/home/.compose-cache")" ] && [ ! -e "$tmp/home/.cache/vestmark" ] ||
  { echo "the player's own compose cache was not the one used"; ls -laR "$tmp/home"; exit 1; }
echo "the compiled compose table kept in the game's cache, read again at the next start; the player's own cache kept"
