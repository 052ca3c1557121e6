#!/bin/sh
# Makes the pictures of docs/ with Arvendel's --screenshot option, from the data folder.
# Needs a built program (make build), xvfb-run for the picture with an open menu and openbox
# for the maximised window.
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
export QT_QPA_PLATFORM=offscreen
"$bin" --screenshot "$docs/arvendel-start.png" --english
"$bin" --screenshot "$docs/arvendel-middlegame.png" --english --item Bookoff1 --item Wood1 --think 6 \
  d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7 e2e3 e8g8 g1f3 h7h6 g5h4 b7b6 c4d5 f6d5 \
  h4e7 d8e7 c3d5 e6d5 a1c1 c8e6 d1a4 c7c5
"$bin" --screenshot "$docs/arvendel-turned.png" --english --item Glacier1 --turned \
  d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8 f1d3 d7d5 g1f3 c7c5
unset QT_QPA_PLATFORM
# Maximised on a 1600x1000 screen, under a window manager on a virtual display.
"$root/tests/arvendel/under_window_manager.sh" \
  "$bin" --screenshot "$docs/arvendel-maximized.png" --english --maximized --item Bookoff1 \
  --think 6 e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --screenshot "$docs/arvendel-menus-pl.png" --polish --menu Settings1/Bookstyle1 \
  e2e4 c7c5 g1f3 d7d6
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --screenshot "$docs/arvendel-strength-menu.png" --english --menu Settings1/Strength1 \
  e2e4 c7c5
# The legal targets, the analysis mode and the evaluation graph of a loaded game.
QT_QPA_PLATFORM=offscreen "$root/build/bin/feature_screenshots" "$docs" "$root/data"
# The editor windows and the chooser of a PGN file's games, in English and in Polish.
QT_QPA_PLATFORM=offscreen "$root/build/bin/editor_screenshots" "$docs" "$root/data"
