#!/bin/bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are there.
set -e
PKGS="cmake g++ make pkg-config clang libclang-rt-14-dev clang-format \
desktop-file-utils appstream man-db groff-base \
libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev \
libcairo2-dev libgif-dev libpng-dev libjpeg-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
fonts-liberation2 fonts-unifont fontconfig xvfb xauth libx11-dev openbox \
dpkg-dev lintian file binutils"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "these packages are missing:$missing" >&2
      echo "run this script as root, or install sudo, to install them" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
