#!/bin/sh
# Every position of the perft EPD file through `sablemir perft DEPTH --fen FEN`: the total of
# each depth whose published count is at most 5 million nodes.
SABLEMIR="$1"
EPD="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -r "$EPD" ] || { echo "FAIL: cannot read $EPD"; exit 1; }

# One "FEN|DEPTH|NODES" line per published count within the budget.
checks=$(awk -F';' '!/^(#|$)/ {
  fen = $1; sub(/ +$/, "", fen)
  for (i = 2; i <= NF; i++) {
    split($i, op, " ")
    if (op[1] ~ /^D[0-9]+$/ && op[2] + 0 <= 5000000) print fen "|" substr(op[1], 2) "|" op[2]
  }
}' "$EPD")
cd "$(mktemp -d)" || exit 1
positions=$(echo "$checks" | cut -d'|' -f1 | sort -u | wc -l)
[ "$positions" -ge 6 ] || fail "only $positions positions in $EPD"
echo "$checks" | {
  while IFS='|' read -r fen depth nodes; do
    got=$("$SABLEMIR" perft "$depth" --fen "$fen" | tail -n 1 | cut -d' ' -f3)
    [ "$got" = "$nodes" ] || fail "$fen depth $depth: '$got' nodes, published $nodes"
  done
  exit $failures
} || failures=$((failures + $?))
[ -e rand.dat ] && fail "perft creates no files"
exit $failures
