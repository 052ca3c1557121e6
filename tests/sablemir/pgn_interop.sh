#!/bin/sh
# pgn-extract reads every game the PGN writer writes without a complaint, and replays each
# game of the corpus to the final position sablemir pgn prints. Skipped (status 77) when
# pgn-extract is not installed.
SABLEMIR="$1"
DATA="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

PATH="$PATH:/usr/games"
command -v pgn-extract >/dev/null || { echo "pgn-extract is not installed: skipped"; exit 77; }
cd "$(mktemp -d)" || exit 1

# The board, side, castling, half-move clock and move number of each final position; the
# en-passant field is left out, since pgn-extract names the square after every double step.
fields() { awk '{ print $1, $2, $3, $5, $6 }'; }

for file in "$DATA"/corpus.pgn "$DATA"/other.pgn; do
  name=$(basename "$file")
  games=$("$SABLEMIR" pgn "$file" | wc -l)
  "$SABLEMIR" pgn "$file" --write >"written-$name" || fail "$name: --write exits with a status"
  pgn-extract -r "written-$name" >report.txt 2>&1
  grep -q "^$games games matched out of $games\.$" report.txt ||
    { fail "$name: pgn-extract refuses games Arvendel writes"; cat report.txt; }
  grep -Eiq 'failed|unknown|missing|illegal' report.txt &&
    { fail "$name: pgn-extract complains"; cat report.txt; }
  for source in "$file" "written-$name"; do
    pgn-extract -s -F --notags "$source" 2>/dev/null | sed -n 's/.*{ "\(.*\)" }.*/\1/p' | fields >theirs.txt
    [ -s theirs.txt ] || fail "$(basename "$source"): pgn-extract gives no final positions"
    "$SABLEMIR" pgn "$file" | fields >ours.txt
    # pgn-extract adds no FEN comment to a game without moves.
    grep -v '^rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq 0 1$' ours.txt >ours-moved.txt
    diff ours-moved.txt theirs.txt >/dev/null ||
      { fail "$(basename "$source"): final positions differ from pgn-extract's"; diff ours-moved.txt theirs.txt; }
  done
done
exit $failures
