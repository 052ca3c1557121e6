#!/bin/sh
# The window's objects reach the engine only through the functions of the game layer and of the
# book: they refer to no variable of the engine core, the book or the game layer, and of the
# core's functions only to the core's interface for programs, which the game layer's headers
# pass on (the output interface, the variant, the report texts). Anything else is listed and
# fails.
# Usage: window_symbols.sh NM CORE_LIBRARY BOOK_LIBRARY GAME_LIBRARY WINDOW_OBJECT_OR_LIBRARY...
nm=$1 core=$2 book=$3 game=$4
shift 4
# SetOutput and SelectVariant: engine/game/reports.h and frontend.h; the rest: the report texts
# of engine/game/reports.h.
allowed='^(SetOutput|SelectVariant|CoordText|ElapsedText|NpsText|KiloNodesText|TLineText::Str)[[(]'
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
# Every symbol the core defines, and the variables (data, read-only data, bss) of the book and of
# the game layer.
{
  "$nm" -g --defined-only "$core" || exit 2
  "$nm" -g --defined-only "$book" "$game" | awk '$2 ~ /^[BDRGSVu]$/' || exit 2
} 2>/dev/null | awk 'NF >= 3 { print $3 }' | LC_ALL=C sort -u >"$work/engine"
[ -s "$work/engine" ] || { echo "no symbols read from $core, $book and $game"; exit 2; }
for f in "$@"; do
  "$nm" -u "$f" >>"$work/undefined" 2>/dev/null || { echo "cannot read the symbols of $f"; exit 2; }
done
awk '{ print $NF }' "$work/undefined" | LC_ALL=C sort -u >"$work/used"
report=$(LC_ALL=C comm -12 "$work/engine" "$work/used" | c++filt | grep -Ev "$allowed")
if [ -n "$report" ]; then
  echo "window objects refer to the engine past the functions of the game layer and the book:"
  echo "$report"
  exit 1
fi
echo "ok: the window refers to the engine only through the functions of the game layer and the book"
