#!/bin/sh
# Every #include "..." of a folder names a header of its own layer or of a layer below it:
#   engine core (engine/*.h, engine/board, engine/eval, engine/search)
#   -> book -> engine/game -> config -> wbengine, window (the programs).
# The window goes through the game layer: it includes no engine core header itself.
# Usage: includes.sh SOURCE_DIR
cd "$1" || exit 2
core='engine/[a-z_]*\.h|engine/board/|engine/eval/|engine/search/'
status=0
# check FOLDER-GLOB ALLOWED-PATTERN
check() {
  files=$1 allowed=$2
  for f in $files; do
    [ -f "$f" ] || continue
    grep -Hn '^#include "' "$f" | while IFS= read -r line; do
      header=$(echo "$line" | sed 's/.*#include "\([^"]*\)".*/\1/')
      echo "$header" | grep -Eq "^($allowed)" || echo "$line"
    done
  done
}
report=$(
  check "engine/*.h engine/*.cpp engine/board/* engine/eval/* engine/search/*" "$core"
  check "book/*" "$core|book/"
  check "engine/game/*" "$core|book/|engine/game/"
  check "config/*" "$core|book/|engine/game/|config/"
  check "window/*.h window/*.cpp" "book/|engine/game/|config/|window/"
)
if [ -n "$report" ]; then
  echo "includes against the direction of the layers:"
  echo "$report"
  status=1
fi
exit $status
