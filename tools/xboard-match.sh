#!/bin/bash
# Plays Sablemir against peer engines under xboard in match mode, on a virtual X display and
# without any dialog, then writes every game (games.pgn) and a summary table (summary.txt).
#
# Usage: tools/xboard-match.sh [-u] [-e SABLEMIR] [-d DATA_DIR] [-o OUT_DIR] [-j JOBS] [-s SCHEDULE]
#   -u  load Sablemir as a UCI engine (xboard's -fUCI / -sUCI, through polyglot)
#   -e  the sablemir program (default build/bin/sablemir)
#   -d  its data folder: books and sablemir.ini (default data/ when it exists)
#   -o  where games, logs and the summary go (default match-out/, emptied first)
#   -j  games played at the same time (default 6)
#   -s  a schedule file, one game per line: OPPONENT CONTROL COLOUR OPENING
#         OPPONENT  fairymax | phalanx | hoichess | gnuchess (UCI, through polyglot)
#         CONTROL   g1 (game in 1 minute) | 40x5 (40 moves in 5 minutes) | st10 (10 s a move)
#         COLOUR    white | black: Sablemir's colour
#         OPENING   0 for none, else game N of tools/xboard-openings.pgn, which xboard feeds
#                   to both engines after "force"
#       (default: the built-in schedule below, 24 games, half with each colour)
# Every game runs under `timeout`, so a stalled start-up or a hang cannot block the script.
# Each game keeps its folder under OUT_DIR/games/: the PGN, xboard's debug file with the whole
# engine traffic, and Sablemir's WBLog.log.
set -u
cd "$(dirname "$0")/.."
ROOT=$(pwd)

SABLEMIR=build/bin/sablemir
DATA=data
OUT=match-out
JOBS=6
SCHEDULE=-
SABLEMIR_UCI=""
while getopts "ue:d:o:j:s:h" opt; do
  case $opt in
    u) SABLEMIR_UCI=UCI ;;
    e) SABLEMIR=$OPTARG ;;
    d) DATA=$OPTARG ;;
    o) OUT=$OPTARG ;;
    j) JOBS=$OPTARG ;;
    s) SCHEDULE=$OPTARG ;;
    *) sed -n '2,21p' "$0"; exit 2 ;;
  esac
done

# At 10 s per move xboard's flag falls at exactly ten seconds; phalanx, hoichess and gnuchess
# (through polyglot) reach it on their first move, so those games are played against fairymax.
DEFAULT_SCHEDULE="
fairymax g1 white 0
fairymax g1 black 0
phalanx g1 white 0
phalanx g1 black 0
hoichess g1 white 0
hoichess g1 black 0
gnuchess g1 white 0
gnuchess g1 black 0
fairymax g1 white 1
fairymax g1 black 2
hoichess g1 white 3
hoichess g1 black 4
phalanx 40x5 white 5
phalanx 40x5 black 0
fairymax 40x5 white 0
fairymax 40x5 black 6
hoichess 40x5 white 0
gnuchess 40x5 black 1
fairymax st10 white 0
fairymax st10 black 0
fairymax st10 white 3
fairymax st10 black 2
phalanx g1 white 6
gnuchess g1 black 5"

# The peers and the virtual display come from Debian packages.
need=""
for p in xboard xvfb xauth fairymax phalanx hoichess gnuchess polyglot; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing:$need"
  $SUDO apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $need >/dev/null || exit 1
fi
export PATH="/usr/games:$PATH"  # polyglot, which xboard starts for the UCI engine, too

[ -x "$SABLEMIR" ] || { echo "no sablemir program at $SABLEMIR (build first)" >&2; exit 1; }
SABLEMIR=$(cd "$(dirname "$SABLEMIR")" && pwd)/$(basename "$SABLEMIR")
rm -rf "$OUT"
mkdir -p "$OUT/games" "$OUT/home"
OUT=$(cd "$OUT" && pwd)
OPENINGS=$ROOT/tools/xboard-openings.pgn

# Fairy-Max 5.0b can die on xboard's "computer" line: it reads its input through a filter.
cat >"$OUT/fairymax.sh" <<'EOF'
#!/bin/sh
grep --line-buffered -v '^computer$' | exec /usr/games/fairymax "$@"
EOF
chmod +x "$OUT/fairymax.sh"

if [ "$SCHEDULE" = "-" ]; then
  echo "$DEFAULT_SCHEDULE" | grep -v '^ *$' >"$OUT/schedule.txt"
else
  grep -v '^ *\(#.*\)\?$' "$SCHEDULE" >"$OUT/schedule.txt"
fi

# play_game NUMBER OPPONENT CONTROL COLOUR OPENING
play_game() {
  local n=$1 opp=$2 control=$3 colour=$4 opening=$5
  local dir="$OUT/games/$(printf %02d "$n")-$opp-$control-$colour"
  mkdir -p "$dir/sablemir" "$dir/peer"
  [ -d "$DATA" ] && cp -r "$DATA"/. "$dir/sablemir/"
  echo "$opp $control $colour $opening" >"$dir/game.txt"
  local peer uci=""
  case $opp in
    fairymax) peer="$OUT/fairymax.sh" ;;
    phalanx) peer=/usr/games/phalanx ;;
    hoichess) peer="/usr/games/hoichess -x" ;;
    gnuchess) peer="gnuchess -u" uci=UCI ;;
    *) echo "unknown opponent $opp" >"$dir/error.txt"; return ;;
  esac
  local clock limit
  case $control in
    g1) clock=(-tc 1 -inc 0); limit=420 ;;
    40x5) clock=(-mps 40 -tc 5); limit=2700 ;;
    st10) clock=(-st 0:10); limit=2700 ;;
    *) echo "unknown control $control" >"$dir/error.txt"; return ;;
  esac
  local first second
  if [ "$colour" = white ]; then
    first=(-fcp "$SABLEMIR" -fd "$dir/sablemir")
    [ -n "$SABLEMIR_UCI" ] && first+=(-f$SABLEMIR_UCI)
    second=(-scp "$peer" -sd "$dir/peer")
    [ -n "$uci" ] && second+=(-s$uci)
  else
    first=(-fcp "$peer" -fd "$dir/peer")
    [ -n "$uci" ] && first+=(-f$uci)
    second=(-scp "$SABLEMIR" -sd "$dir/sablemir")
    [ -n "$SABLEMIR_UCI" ] && second+=(-s$SABLEMIR_UCI)
  fi
  local load=()
  [ "$opening" != 0 ] && load=(-lgf "$OPENINGS" -lgi "$opening")
  # A display number of its own per game; another run on the machine may hold it, so a
  # display that fails to start is tried again with another number.
  local attempt status
  for attempt in 0 1 2 3 4; do
    HOME="$OUT/home" timeout -k 10 "$limit" \
      xvfb-run -n $((200 + n + 97 * attempt + 31 * ($$ % 7))) -s "-screen 0 1024x768x24" \
      xboard "${first[@]}" "${second[@]}" "${clock[@]}" "${load[@]}" \
      -autoCallFlag true -matchMode true -matchGames 1 -sgf "$dir/game.pgn" \
      -popupExitMessage false -popupMoveErrors false -saveSettingsOnExit false \
      -adjudicateDrawMoves 150 -debug -nameOfDebugFile "$dir/xboard.debug" \
      >"$dir/xboard.out" 2>&1
    status=$?
    grep -q "Xvfb failed to start" "$dir/xboard.out" || break
  done
  echo $status >"$dir/status.txt"
}

n=0
while read -r opp control colour opening; do
  n=$((n + 1))
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  echo "game $n: sablemir ($colour) against $opp, $control, opening $opening"
  play_game "$n" "$opp" "$control" "$colour" "$opening" &
done <"$OUT/schedule.txt"
wait

for g in "$OUT"/games/*/game.pgn; do [ -f "$g" ] && cat "$g" && echo; done >"$OUT/games.pgn"
python3 "$ROOT/tools/xboard_summary.py" "$OUT/games" | tee "$OUT/summary.txt"
