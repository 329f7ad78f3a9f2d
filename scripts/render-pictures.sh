#!/usr/bin/env bash
# Renders the twice-as-fine pictures of Graphics (name@2x.png) that HiDPI screens show, from
# their drawings: the logo from the program's icon, the button pictures from resources/pictures.
# Needs rsvg-convert (Debian package librsvg2-bin). Run it after changing a drawing, and commit
# the pictures it writes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
graphics="$top/resources/program/Graphics"
# The icon is square; the logo is its middle 328 by 360.
rsvg-convert --zoom=2 --page-width=656 --page-height=720 --left=-32 \
  -o "$graphics/Qor3Brick02@2x.png" "$top/resources/icons/org.quorlane.Quorlane.svg"
for drawing in "$top"/resources/pictures/*.svg; do
  name="$(basename "$drawing" .svg)"
  rsvg-convert --zoom=2 -o "$graphics/$name@2x.png" "$drawing"
done
