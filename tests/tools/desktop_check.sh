#!/bin/bash
# The files a desktop install takes from data/desktop, checked the way distributions check
# them. Each check is one ctest test; a check whose validator is not installed exits 77,
# which ctest counts as skipped (scripts/setup.sh installs them all).
#   desktop_check.sh desktop FILE                       desktop-file-validate, silent
#   desktop_check.sh appstream METAINFO DESKTOP ICONDIR   appstreamcli on the file and on a
#                                                       tree laid out as installed
#   desktop_check.sh man PAGE                           man --warnings, nothing on stderr
#   desktop_check.sh screenshots METAINFO DIR           every screenshot is in DIR at its size
#   desktop_check.sh version VERSION NEWS METAINFO PAGE   all three name the project's version
set -u

need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "skipped: $1 is not installed (run scripts/setup.sh)"
        exit 77
    fi
}

# Runs a validator; any message counts as a failure, since the validators only warn about
# what a software centre or a packager's lint would reject.
quiet() {
    local out rc=0
    out="$("$@" 2>&1)" || rc=$?
    if [ "$rc" != 0 ] || [ -n "$out" ]; then
        echo "FAIL: $* (status $rc)"
        echo "$out"
        exit 1
    fi
}

# Width and height of a PNG file, from its IHDR chunk.
png_size() {
    local sig
    sig="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
    [ "$sig" = "89504e470d0a1a0a" ] || return 1
    echo "$((16#$(od -An -tx1 -j16 -N4 "$1" | tr -d ' \n'))) $((16#$(od -An -tx1 -j20 -N4 "$1" | tr -d ' \n')))"
}

case "${1:-}" in
desktop)
    need desktop-file-validate
    quiet desktop-file-validate "$2"
    ;;
appstream)
    need appstreamcli
    metainfo="$2" desktop="$3" icons="$4"
    out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || {
        echo "FAIL: appstreamcli validate --no-net $metainfo"
        echo "$out"
        exit 1
    }
    # Installed beside its desktop entry and icons, the metainfo must find its launchable.
    tree="$(mktemp -d /tmp/vm_desktop.XXXXXX)"
    trap 'rm -rf "$tree"' EXIT
    mkdir -p "$tree/usr/share/metainfo" "$tree/usr/share/applications" "$tree/usr/share/icons"
    cp "$metainfo" "$tree/usr/share/metainfo/"
    cp "$desktop" "$tree/usr/share/applications/"
    cp -r "$icons" "$tree/usr/share/icons/"
    out="$(appstreamcli validate-tree --no-net "$tree" 2>&1)" || {
        echo "FAIL: appstreamcli validate-tree --no-net on the installed layout"
        echo "$out"
        exit 1
    }
    ;;
man)
    need man
    need groff
    # In the C locale, so that a locale the machine lacks cannot add a message of its own.
    err="$(LC_ALL=C man --warnings -l "$2" 2>&1 >/dev/null)"
    if [ -n "$err" ]; then
        echo "FAIL: man --warnings -l $2"
        echo "$err"
        exit 1
    fi
    ;;
screenshots)
    metainfo="$2" dir="$3"
    n=0
    while read -r w h url; do
        f="$dir/${url##*/}"
        got="$(png_size "$f")" || {
            echo "FAIL: $url: no PNG file $f"
            exit 1
        }
        [ "$got" = "$w $h" ] || {
            echo "FAIL: $f is $got, the metainfo says $w $h"
            exit 1
        }
        n=$((n + 1))
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
    [ "$n" -gt 0 ] || {
        echo "FAIL: $metainfo lists no screenshot"
        exit 1
    }
    ;;
version)
    version="$2" news="$3" metainfo="$4" page="$5"
    fails=0
    # The newest entry stands first in NEWS and in the metainfo's releases, on the same day.
    read -r news_version news_date < <(sed -n 's/^\([0-9][0-9.]*\) (\([0-9-]*\))$/\1 \2/p' "$news" | head -n1)
    read -r rel_version rel_date < <(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo" | head -n1)
    th="$(grep -m1 '^\.TH ' "$page")"
    [ "${news_version:-}" = "$version" ] || { echo "FAIL: NEWS begins with '${news_version:-}', not $version"; fails=1; }
    [ "${rel_version:-}" = "$version" ] || { echo "FAIL: the metainfo's newest release is '${rel_version:-}', not $version"; fails=1; }
    [ "${rel_date:-}" = "${news_date:-}" ] || { echo "FAIL: released on '${rel_date:-}' in the metainfo, '${news_date:-}' in NEWS"; fails=1; }
    case "$th" in
    *"\"Vestmark $version\""*) ;;
    *) echo "FAIL: the manual page's header '$th' does not name Vestmark $version"; fails=1 ;;
    esac
    exit $fails
    ;;
*)
    echo "usage: desktop_check.sh desktop|appstream|man|screenshots|version ..." >&2
    exit 2
    ;;
esac
