#!/bin/sh
# Builds a target that must fail to link, and passes only when the link failed on the named
# symbol (a compile error or a missing target is a failure of this test, not a pass).
# Usage: expect_link_failure.sh CMAKE BUILD_DIR TARGET SYMBOL
cmake=$1 build=$2 target=$3 symbol=$4
log=$("$cmake" --build "$build" --target "$target" 2>&1)
if [ $? -eq 0 ]; then
  echo "FAIL: $target linked, but it calls $symbol of a higher layer"
  exit 1
fi
if echo "$log" | grep -q "undefined reference to .*$symbol"; then
  echo "ok: $target does not link ($symbol is undefined below its layer)"
  exit 0
fi
echo "FAIL: $target did not build for another reason:"
echo "$log" | tail -20
exit 1
