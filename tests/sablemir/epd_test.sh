#!/bin/sh
# sablemir epd: solved mates, an avoided move that is played, lines that do not set up a
# position or name no legal move, the shipped suite, and bad arguments. Depth-limited, so the results do not
# depend on the machine's speed.
SABLEMIR="$1"
DATA="$2"
SUITE="$3"
. "$(dirname "$0")/cli_common.sh"

cd "$(mktemp -d)" || exit 1

out=$("$SABLEMIR" epd "$DATA/mate1.epd" --depth 3)
[ "$(echo "$out" | tail -n 1)" = "epd: 3/3 solved" ] || fail "mates in one: $(echo "$out" | tail -n 1)"
echo "$out" | grep -qx '1 back rank bm Ra8# found Ra8# ok' || fail "a position's result line"
[ "$(echo "$out" | wc -l)" -eq 4 ] || fail "one line per position and the total, no thinking output"
# Tables are cleared between positions: the order of the positions changes no result.
tac "$DATA/mate1.epd" >reversed.epd
[ "$("$SABLEMIR" epd reversed.epd --depth 3 | cut -d' ' -f2- | sort)" = "$(echo "$out" | cut -d' ' -f2- | sort)" ] ||
  fail "the results depend on the order of the positions"
# A fixed time per move (the first iterations are always searched, so mates in one are found).
[ "$("$SABLEMIR" epd "$DATA/mate1.epd" --movetime 50 | tail -n 1)" = "epd: 3/3 solved" ] ||
  fail "mates in one with --movetime"

# Mates in one to five, each checked by stockfish (tools/checks/mate-suite.py check): the score
# reported is the mate's true distance, and the move played is one of the shortest mates.
out=$("$SABLEMIR" epd "$DATA/mates.epd")
total=$(grep -c ' dm ' "$DATA/mates.epd")
[ "$total" -ge 20 ] || fail "the mate suite has $total positions"
[ "$(echo "$out" | tail -n 1)" = "epd: $total/$total solved" ] ||
  fail "mate suite: $(echo "$out" | grep -v ' ok$')"

out=$("$SABLEMIR" epd "$DATA/epd-faults.epd" --depth 2)
status=$?
[ "$status" -eq 0 ] || fail "a suite with bad lines exits with $status"
[ "$(echo "$out" | tail -n 1)" = "epd: 1/10 solved" ] || fail "bad lines count as unsolved: $(echo "$out" | tail -n 1)"
echo "$out" | grep -qx '1 avoided mate am Ra8 found Ra8# fail' || fail "an am move played is a failure"
echo "$out" | grep -qx '2 either bm Kf1 Ra8+ found Ra8# ok' || fail "any of several bm moves solves"
for n in 3 4 5 6 7 8 9 10; do
  echo "$out" | grep -Eq "^$n .*error: .*\(line [0-9]+\)$" || fail "bad line $n is reported on its own line"
done

# The shipped suite: every line sets up its position and names legal moves.
out=$("$SABLEMIR" epd "$SUITE" --depth 1)
echo "$out" | grep "error:" && fail "the shipped suite has lines that do not set up"
echo "$out" | tail -n 1 | grep -Eq '^epd: [0-9]+/30 solved$' || fail "the shipped suite: $(echo "$out" | tail -n 1)"

expect_refused "epd" "epd missing.epd" "epd $DATA/mate1.epd --depth 0" "epd $DATA/mate1.epd --depth x" \
  "epd $DATA/mate1.epd --movetime" "epd $DATA/mate1.epd --bogus" "epd $DATA/mate1.epd $DATA/mate1.epd" "epd ."
[ -e rand.dat ] && fail "epd creates no files"
exit $failures
