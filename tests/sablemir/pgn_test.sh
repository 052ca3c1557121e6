#!/bin/sh
# sablemir pgn: one final FEN record per game, an error line with the game and the line for a
# refused game and the exit status 2, the games written back, and bad arguments.
SABLEMIR="$1"
DATA="$2"
. "$(dirname "$0")/cli_common.sh"

cd "$(mktemp -d)" || exit 1

out=$("$SABLEMIR" pgn "$DATA/corpus.pgn")
[ $? -eq 0 ] || fail "the corpus exits with a status"
[ "$(echo "$out" | wc -l)" -eq 5 ] || fail "one line per game of the corpus"
echo "$out" | sed -n 3p | grep -qx 'r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4' ||
  fail "the final position of the mate game"

out=$("$SABLEMIR" pgn "$DATA/refused.pgn")
[ $? -eq 2 ] || fail "a file with a refused game exits with 2"
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "a line for each of three games"
echo "$out" | sed -n 2p | grep -qx "error: game 2 refused at line 8: move 3\.\.\.: no legal move 'Bxf6'" ||
  fail "the refused game's line: $(echo "$out" | sed -n 2p)"
echo "$out" | sed -n 3p | grep -q '^rnbqkbnr/pppppppp/8/8/2P5/8/PP1PPPPP/RNBQKBNR b KQkq - 0 1$' ||
  fail "the game after the refused one is replayed"

# Truncated and garbage files: a refusal each, never a crash.
head -c 40 "$DATA/corpus.pgn" >truncated.pgn
# The garbage begins with a control byte: random bytes that begin with "*" or a result are an
# empty first game, which the reader rightly accepts.
{ printf '\001'; head -c 3000 /dev/urandom; } >garbage.pgn
for f in truncated.pgn garbage.pgn; do
  "$SABLEMIR" pgn "$f" >out.txt 2>err.txt
  status=$?
  [ "$status" -eq 2 ] || fail "$f exits with $status, not 2"
  grep -q '^error: game 1 refused at line [0-9]*: ' out.txt || fail "$f: no error line"
done

# The games written back are read again to the same final positions.
"$SABLEMIR" pgn "$DATA/other.pgn" --write >written.pgn || fail "--write exits with a status"
[ "$("$SABLEMIR" pgn written.pgn)" = "$("$SABLEMIR" pgn "$DATA/other.pgn")" ] ||
  fail "the written games end in other positions"

printf '' >empty.pgn
expect_refused "pgn" "pgn missing.pgn" "pgn ." "pgn empty.pgn" "pgn $DATA/corpus.pgn --bogus" \
  "pgn $DATA/corpus.pgn $DATA/corpus.pgn"
[ -e rand.dat ] && fail "pgn creates no files"
exit $failures
