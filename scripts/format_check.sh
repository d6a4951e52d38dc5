#!/bin/bash
# Fails, naming them, when C++ files of src, tests, bench, fuzz or tools differ from what
# clang-format makes of them with the .clang-format at the top of the tree.
# To format a file: clang-format -i FILE
set -e
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing (run scripts/setup.sh)" >&2
    exit 1
fi
files=()
while IFS= read -r -d '' f; do
    files+=("$f")
done < <(find src tests bench fuzz tools -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then
    echo "format check: no C++ files found" >&2
    exit 1
fi
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ "${#bad[@]}" -ne 0 ]; then
    echo "format check: ${#bad[@]} of ${#files[@]} files differ from clang-format's layout:" >&2
    printf '  %s\n' "${bad[@]}" >&2
    echo "see the changes with: clang-format --dry-run FILE; apply them with: clang-format -i FILE" >&2
    exit 1
fi
echo "format check: all ${#files[@]} files follow .clang-format"
