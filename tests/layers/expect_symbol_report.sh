#!/bin/sh
# Builds a probe library and passes only when window_symbols.sh refuses it, naming each symbol.
# Usage: expect_symbol_report.sh CMAKE BUILD_DIR TARGET ARCHIVE NM CORE_LIBRARY BOOK_LIBRARY
#        GAME_LIBRARY SYMBOL...
cmake=$1 build=$2 target=$3 archive=$4 nm=$5 core=$6 book=$7 game=$8
shift 8
log=$("$cmake" --build "$build" --target "$target" 2>&1) || {
  echo "FAIL: $target did not build:"
  echo "$log" | tail -20
  exit 1
}
report=$(sh "$(dirname "$0")/window_symbols.sh" "$nm" "$core" "$book" "$game" "$archive")
status=$?
for symbol in "$@"; do
  if [ $status -ne 1 ] || ! echo "$report" | grep -qx "$symbol"; then
    echo "FAIL: the check did not name $symbol of $target (exit $status):"
    echo "$report"
    exit 1
  fi
done
echo "ok: the check names $* of $target"
