#!/bin/sh
# The window's objects reach the engine core only through the game layer: of the symbols the
# engine core defines, they may refer only to the core's interface for programs, which the game
# layer's headers pass on (the output interface, the variant, the report texts). A core
# variable written or read, or a core function called, by a window file is listed and fails.
# Usage: window_symbols.sh NM CORE_LIBRARY WINDOW_OBJECT_OR_LIBRARY...
nm=$1 core=$2
shift 2
# SetOutput and SelectVariant: engine/game/reports.h and frontend.h; the rest: the report texts
# of engine/game/reports.h.
allowed='^(SetOutput|SelectVariant|CoordText|ElapsedText|NpsText|KiloNodesText|TLineText::Str)[[(]'
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
"$nm" -g --defined-only "$core" 2>/dev/null | awk 'NF >= 3 { print $3 }' | LC_ALL=C sort -u \
  >"$work/core" || exit 2
[ -s "$work/core" ] || { echo "no symbols read from $core"; exit 2; }
for f in "$@"; do
  "$nm" -u "$f" >>"$work/undefined" 2>/dev/null || { echo "cannot read the symbols of $f"; exit 2; }
done
awk '{ print $NF }' "$work/undefined" | LC_ALL=C sort -u >"$work/used"
report=$(LC_ALL=C comm -12 "$work/core" "$work/used" | c++filt | grep -Ev "$allowed")
if [ -n "$report" ]; then
  echo "window objects refer to the engine core past the game layer:"
  echo "$report"
  exit 1
fi
echo "ok: the window refers to the engine core only through the game layer"
