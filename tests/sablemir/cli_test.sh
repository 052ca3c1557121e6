#!/bin/sh
# The sablemir command line: version, help, perft, eval and bench output, and bad arguments
# (status 2, one line on stderr, nothing on stdout).
SABLEMIR="$1"
. "$(dirname "$0")/cli_common.sh"

cd "$(mktemp -d)" || exit 1
[ "$("$SABLEMIR" --version)" = "Sablemir 0.49" ] || fail "--version"
"$SABLEMIR" --help | grep -q perft || fail "--help lists perft"

out=$("$SABLEMIR" perft 3)
echo "$out" | tail -n 1 | grep -Eq '^perft 3: 8902 nodes in [0-9]+ ms$' || fail "perft 3 last line"
echo "$out" | grep -qx 'e2e4: 600' || fail "perft 3 root line e2e4: 600"
[ "$(echo "$out" | wc -l)" -eq 21 ] || fail "perft 3 prints 20 root lines and a total"
"$SABLEMIR" perft 2 e2e4 e7e5 g1f3 | tail -n 1 | grep -Eq '^perft 2: 779 nodes' || fail "perft after moves"
"$SABLEMIR" perft 1 b2b4 a7a5 b4a5 b7b6 a5b6 c8a6 b6c7 a6b5 c7b8n | tail -n 1 | grep -Eq "^perft 1: 30 nodes" ||
  fail "perft after an under-promotion"

kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
"$SABLEMIR" perft 2 --fen "$kiwipete" | tail -n 1 | grep -Eq '^perft 2: 2039 nodes' || fail "perft from a FEN"
# shellcheck disable=SC2086
"$SABLEMIR" perft 2 --fen $kiwipete e1g1 | tail -n 1 | grep -Eq '^perft 2: 2059 nodes' ||
  fail "perft from a FEN given as separate fields, then a move"

[ "$("$SABLEMIR" eval)" = "14" ] || fail "eval of the start position"
[ "$("$SABLEMIR" eval --fen "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")" = "14" ] ||
  fail "eval of the start position as a FEN"
"$SABLEMIR" eval e2e4 e7e5 | grep -Eqx -- '-?[0-9]+' || fail "eval after moves prints one number"
"$SABLEMIR" evalspeed | tail -n 1 |
  grep -Eq '^evalspeed: [0-9]+ evaluations in [0-9]+ ms \([0-9]+ per second\)$' || fail "evalspeed"

out=$("$SABLEMIR" bench 3)
echo "$out" | tail -n 1 | grep -Eq '^bench: [0-9]+ nodes in [0-9]+ ms$' || fail "bench last line"
[ "$(echo "$out" | wc -l)" -ge 19 ] || fail "bench prints a line per position and a total"
[ "$(echo "$out" | tail -n 1 | cut -d' ' -f2)" = "$("$SABLEMIR" bench 3 | tail -n 1 | cut -d' ' -f2)" ] ||
  fail "bench counts the same nodes twice"

expect_refused "bench x" "bench 0" "bench 3 4" "bogus" "perft" "perft x" "perft -3" "perft 3x" "perft 2 e2e5" "perft 2 e2-e4" \
  "perft 2 E2E4" "perft 2 e2e4 e7e6 e1e2 d8g5 e2e3" "perft 2 e2e4q" "eval e2e5" "eval e2e4 e2e4" \
  "evalspeed 3" "perft 2 --fen" "perft 2 --fen 8/8/8/8/8/8/8/8 w - - 0 1" "perft 2 --fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 e2e4" \
  "perft 2 --fen 4k3/8/8/8/8/8/8/4K3 x - - 0 1" "eval --fen 4k3/8/8/8/8/8/8/4KK2 w - - 0 1"
[ -e rand.dat ] && fail "perft and eval create no files"

# Links planted at the log's name and at the old temporary name of "rand.dat": the engine
# writes through neither (it keeps no log then), and still creates its key table.
mkdir planted && cd planted || exit 1
echo "precious" >victim.txt
ln -s victim.txt WBLog.log
ln -s victim.txt rand.dat.tmp
printf 'xboard\nnew\nquit\n' | "$SABLEMIR" >/dev/null
[ "$(cat victim.txt)" = "precious" ] || fail "a planted link's target was written"
[ -L WBLog.log ] && [ -L rand.dat.tmp ] || fail "the planted links stay as they were"
[ "$(wc -c <rand.dat)" -eq 6144 ] || fail "rand.dat is created beside a planted link"
[ -z "$(ls -a | grep 'tmp-')" ] || fail "no temporary file is left"

# A FIFO or a device where a file is read: the command fails at once with the reason, and at
# the data names of the engine's start-up the engine starts all the same, without the file,
# and its log says so.
cd .. && mkdir fifos && cd fifos || exit 1
mkfifo fifo.pgn fifo.epd rand.dat sablemir.ini
mkdir books && mkfifo books/MainBook.obk && ln -s /dev/zero books/GuideBook.obk
for args in "pgn /dev/zero" "epd /dev/zero" "pgn fifo.pgn" "epd fifo.epd" "pgn books/GuideBook.obk"; do
  # shellcheck disable=SC2086
  timeout 60 "$SABLEMIR" $args >out.txt 2>err.txt
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exits with $status, not 2"
  grep -q "not a regular file" err.txt || fail "'$args' does not say why: $(cat err.txt)"
done
out=$(printf 'xboard\nping 1\nquit\n' | timeout 60 "$SABLEMIR")
echo "$out" | grep -qx "pong 1" || fail "the engine answers with FIFOs at its data names"
for name in sablemir.ini books/MainBook.obk books/GuideBook.obk; do
  grep -qx "Ignored $name: not a regular file." WBLog.log || fail "the log names the refused $name"
done
[ -f rand.dat ] && [ "$(wc -c <rand.dat)" -eq 6144 ] || fail "a key table replaces the FIFO at rand.dat"
exit $failures
