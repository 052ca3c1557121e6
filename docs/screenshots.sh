#!/bin/sh
# Makes the pictures of docs/ with Arvendel's --screenshot option, from the data folder.
# Needs a built program (make build) and xvfb-run for the picture with an open menu.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/bin/arvendel
docs=$root/docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the data, so that the pictures show the shipped settings and nothing is written
# into the source tree.
if [ -d "$root/data" ]; then cp -r "$root/data/." "$work/"; fi
cd "$work"
rm -f arvendel.ini
export QT_QPA_PLATFORM=offscreen
"$bin" --screenshot "$docs/arvendel-start.png" --english
"$bin" --screenshot "$docs/arvendel-middlegame.png" --english --think 6 \
  e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8
"$bin" --screenshot "$docs/arvendel-turned.png" --english --turned \
  d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8 f1d3 d7d5 g1f3 c7c5
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --screenshot "$docs/arvendel-menus-pl.png" --polish --menu Settings1/Bookstyle1 \
  e2e4 c7c5 g1f3 d7d6
