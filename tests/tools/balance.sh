# The balance report plays its pairings and writes one table row for each, then the
# Expert side's share and the Expert-against-Expert summary.
set -u
script="$1"
run="$2"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
python3 "$script" "$run" --seeds 1 --first-seed 3 --jobs 2 --scenarios tutor1,first \
    --pairs eh,he,ee --out "$out" > /dev/null || { echo "FAIL: the report failed"; exit 1; }
rows="$(grep -c '^| \(tutor1\|first\) | ' "$out")"
[ "$rows" = 6 ] || { echo "FAIL: $rows rows where 6 are due"; cat "$out"; exit 1; }
grep -q '^| first | Expert | High | [01] | [01] | [01] | 0 | 8.0 | ' "$out" ||
    { echo "FAIL: no row for first.map, Expert against High"; cat "$out"; exit 1; }
grep -q '^Expert against High over the battle scenarios, each side in turn: 2 games' "$out" ||
    { echo "FAIL: no share of the Expert side"; cat "$out"; exit 1; }
grep -q '^Expert against Expert: ' "$out" || { echo "FAIL: no Expert against Expert summary"; exit 1; }
if python3 "$script" "$run" --pairs ex > /dev/null 2>&1; then
    echo "FAIL: a bad pairing was taken"
    exit 1
fi
echo "PASS: the balance report"
