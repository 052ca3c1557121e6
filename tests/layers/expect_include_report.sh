#!/bin/sh
# Passes only when includes.sh refuses a window file that includes an engine core header.
# Usage: expect_include_report.sh LAYERS_DIR
layers=$1
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/programs/arvendel"
printf '#include "engine/game/record.h"\n#include "engine/core/board/position.h"\n' >"$work/programs/arvendel/probe.cpp"
report=$(sh "$layers/includes.sh" "$work")
status=$?
if [ $status -eq 1 ] && echo "$report" | grep -q 'programs/arvendel/probe.cpp:2:#include "engine/core/board/position.h"'; then
  echo "ok: a window file's core include is refused"
  exit 0
fi
echo "FAIL: includes.sh let the window include the engine core (exit $status):"
echo "$report"
exit 1
