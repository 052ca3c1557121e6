#!/bin/sh
# Builds a probe library and passes only when a symbol check refuses it, naming each symbol.
# Usage: expect_symbol_report.sh CMAKE BUILD_DIR TARGET "SYMBOL..." CHECK_SCRIPT CHECK_ARGUMENT...
cmake=$1 build=$2 target=$3 symbols=$4 check=$5
shift 5
log=$("$cmake" --build "$build" --target "$target" 2>&1) || {
  echo "FAIL: $target did not build:"
  echo "$log" | tail -20
  exit 1
}
report=$(sh "$(dirname "$0")/$check" "$@")
status=$?
for symbol in $symbols; do
  if [ $status -ne 1 ] || ! echo "$report" | grep -qx "$symbol"; then
    echo "FAIL: $check did not name $symbol of $target (exit $status):"
    echo "$report"
    exit 1
  fi
done
echo "ok: $check names $symbols of $target"
