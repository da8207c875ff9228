#!/bin/sh
# Installs what Wirestead needs to build, run and test on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -e

# clang and its run-time libraries (libFuzzer, the sanitizers) build fuzz/.
# The solid view's OpenGL: EGL and GL through the vendor-neutral libraries,
# with Mesa's drivers (its software renderer where there is no graphics card).
# rsvg-convert draws the icon's PNG sizes; the install test validates the
# desktop entry, the file type and the manual page with the last four.
PACKAGES="build-essential cmake pkg-config libgtk2.0-dev libgtest-dev libbenchmark-dev
  libegl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth xdotool imagemagick x11-utils
  dbus-daemon at-spi2-core libatk-adaptor libgail-common python3 python3-pyatspi gir1.2-atspi-2.0
  clang libclang-rt-14-dev locales
  librsvg2-bin desktop-file-utils shared-mime-info man-db groff-base"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "installing:$missing"
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
