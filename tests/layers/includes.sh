#!/bin/sh
# Every #include "..." of a folder names a header of its own layer or of a layer below it:
#   engine core (engine/core) -> engine/book -> engine/game -> programs/config
#   -> programs/sablemir, programs/arvendel.
# The window goes through the game layer and the book's functions: it includes no engine core
# header itself.
# Usage: includes.sh SOURCE_DIR
cd "$1" || exit 2
core='engine/core/'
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
  check "engine/core/*.h engine/core/*.cpp engine/core/*/*" "$core"
  check "engine/book/*" "$core|engine/book/"
  check "engine/game/*" "$core|engine/book/|engine/game/"
  check "programs/config/*" "$core|engine/book/|engine/game/|programs/config/"
  check "programs/arvendel/*.h programs/arvendel/*.cpp" "engine/book/|engine/game/|programs/config/|programs/arvendel/"
)
if [ -n "$report" ]; then
  echo "includes against the direction of the layers:"
  echo "$report"
  status=1
fi
exit $status
