#!/bin/bash
# The soak: Sablemir plays many fast games under xboard against the Debian peer engines, and
# many self-play games through the WinBoard protocol with stockfish checking every move. Prints
# a table per phase: games, crashes, hangs, illegal moves, time losses, false claims, files
# corrupted, and the results (W/D/L from Sablemir's side, from White's in self-play).
#
# Usage: tools/soak/soak.sh [-e SABLEMIR] [-d DATA_DIR] [-o OUT_DIR] [-x GAMES] [-n GAMES] [-j JOBS]
#   -e  the sablemir program (default build/bin/sablemir; built first when missing)
#   -d  its data folder: books and sablemir.ini (default data/)
#   -o  where games, transcripts and tables go (default soak-out/)
#   -x  games under xboard (default 200; 0 skips the phase)
#   -n  self-play games at sd 3 (default 200; 0 skips the phase)
#   -j  games played at the same time (default 8)
# Exit status 0 when every fault count is 0.
#
# The xboard phase (tools/soak/xboard_soak.py on the match harness tools/matches/xboardmatch.py): one
# xboard per game on a virtual display of its own, under `timeout`, colours alternating,
# openings from tools/matches/openings.pgn, with xboard checking claims (-testClaims), mates
# (-checkMates), bare material (-materialDraws), the 50-move rule and flags; every game's PGN
# goes through pgn-extract. Time controls: 40 moves in 30 s, 30 s with 0.5 s a move, 2 s a
# move. The self-play phase (tools/soak/selfplay.py): two Sablemir processes at sd 3 from 2-4
# random opening plies, each move checked with stockfish's "go perft 1".
set -u
cd "$(dirname "$0")/../.."
ROOT=$(pwd)

SABLEMIR=build/bin/sablemir
DATA=data
OUT=soak-out
XGAMES=200
SGAMES=200
JOBS=8
while getopts "e:d:o:x:n:j:h" opt; do
  case $opt in
    e) SABLEMIR=$OPTARG ;;
    d) DATA=$OPTARG ;;
    o) OUT=$OPTARG ;;
    x) XGAMES=$OPTARG ;;
    n) SGAMES=$OPTARG ;;
    j) JOBS=$OPTARG ;;
    *) sed -n '2,22p' "$0"; exit 2 ;;
  esac
done
[ "$JOBS" -gt 8 ] && JOBS=8  # at most 8 games at once on a shared machine

# The GUI, the virtual display, the peers, the PGN checker and the move judge: Debian packages.
tools/install/install-packages.sh soak python3 xboard xvfb xauth polyglot pgn-extract stockfish \
  fairymax phalanx gnuchess hoichess toga2 glaurung >/dev/null || exit 1

if [ ! -x "$SABLEMIR" ] && [ "$SABLEMIR" = build/bin/sablemir ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build build -j6 --target sablemir >/dev/null
fi
[ -x "$SABLEMIR" ] || { echo "no sablemir program at $SABLEMIR" >&2; exit 1; }
SABLEMIR=$(cd "$(dirname "$SABLEMIR")" && pwd)/$(basename "$SABLEMIR")
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
# The games run a copy, so that a rebuild meanwhile does not change the program under test.
cp "$SABLEMIR" "$OUT/sablemir" && SABLEMIR="$OUT/sablemir"

# One rand.dat for every engine folder, made by a first start, so that it is checked as well.
rm -rf "$OUT/rand" && mkdir -p "$OUT/rand"
(cd "$OUT/rand" && echo quit | "$SABLEMIR" >/dev/null 2>&1)
RAND="$OUT/rand/rand.dat"

status=0
date -u +"soak started %Y-%m-%d %H:%M UTC" | tee "$OUT/summary.md"
if [ "$XGAMES" -gt 0 ]; then
  echo "xboard phase: $XGAMES games under xboard" | tee -a "$OUT/summary.md"
  nice python3 tools/soak/xboard_soak.py "$SABLEMIR" "$DATA" "$OUT/xboard" --games "$XGAMES" \
    --jobs "$JOBS" --rand "$RAND" | tee -a "$OUT/summary.md"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
fi
if [ "$SGAMES" -gt 0 ]; then
  echo "self-play phase: $SGAMES self-play games" | tee -a "$OUT/summary.md"
  nice python3 tools/soak/selfplay.py "$SABLEMIR" "$DATA" "$OUT/selfplay" --games "$SGAMES" \
    --jobs "$JOBS" --rand "$RAND" >"$OUT/selfplay.log" 2>&1
  [ $? -eq 0 ] || status=1
  tail -5 "$OUT/selfplay.log" | tee -a "$OUT/summary.md"
fi
date -u +"soak ended %Y-%m-%d %H:%M UTC" | tee -a "$OUT/summary.md"
exit $status
