#!/bin/sh
# Sablemir under a real xboard on a virtual display (xvfb-run, with openbox as the window
# manager), run by hand after `make install` or after installing the sablemir package (the
# installed sablemir and its plugin file are what it checks). xboard starts the engine in
# folders without its data, so the engine works in its per-user folder, below a HOME of the
# run's own:
#  1. analysis: xboard loads a position from a FEN file (which it sends by setboard) and
#     starts Analysis mode; the engine's log must show the setboard, the analyze and thinking
#     lines, and the engine-output window shows them (analysis.png);
#  2. the engine list: with a settings file of its own (the user's is left alone), xboard
#     finds share/games/plugins/xboard/sablemir.eng, so its "Load New 1st Engine" dialog lists
#     Sablemir (load-engine.png) and its saved settings keep it;
#  3. a game from that entry: the entry is chosen in the dialog and the engine is made to
#     play White (game.png); its log must show moves it sent.
# Usage: tools/checks/xboard-gui-check.sh [OUT_DIR]   (default: xboard-check/, pictures and logs)
# Exits 1 when a check fails. Installs xboard, openbox, xdotool and imagemagick if missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-xboard-check}" && cd "${1:-xboard-check}" && pwd)
"$here/../install/install-packages.sh" xboard-gui-check xboard openbox xdotool imagemagick xvfb x11-utils
engine=$(PATH=$PATH:/usr/games command -v sablemir || echo /usr/local/bin/sablemir)
[ -x "$engine" ] || { echo "no installed sablemir: install the package or run make install" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/engine" "$work/xboard" "$work/home"
HOME="$work/home"
export HOME
unset XDG_DATA_HOME
log="$HOME/.local/share/sablemir/WBLog.log"
echo "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1" > "$work/pos.fen"

xvfb-run -a -s "-screen 0 1400x1000x24" sh -s "$work" "$engine" "$out" "$log" <<'EOF'
work=$1 engine=$2 out=$3 log=$4
PATH=$PATH:/usr/games
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
while [ $i -lt 100 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  sleep 0.1; i=$((i + 1))
done
status=0

# 1. Analysis of a position loaded from a file.
cd "$work/engine"
xboard -settingsFile "$work/xboardrc1" -fcp "$engine" -fd "$work/engine" -lpf "$work/pos.fen" \
  -initialMode Analysis -engineOutputUp true -saveSettingsOnExit false >/dev/null 2>&1 &
xb=$!
sleep 8
import -window root "$out/analysis.png"
kill $xb; wait $xb 2>/dev/null
cp "$log" "$out/analysis-WBLog.log"
for want in "RECEIVING setboard 6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1" "RECEIVING analyze" \
            "SENDING 1 "; do
  if grep -q "^$want" "$log"; then echo "analysis: '$want' ok"; else
    echo "analysis: no '$want' in the log"; status=1; fi
done
grep -q "^SENDING [0-9]* 100001 .* a1a8" "$log" && echo "analysis: the mate in one shown" \
  || { echo "analysis: no mate line"; status=1; }
[ -z "$(ls -A "$work/engine")" ] && echo "analysis: the engine kept its files in its per-user folder" \
  || { echo "analysis: the engine wrote into xboard's engine folder"; status=1; }
rm -f "$log"

# 2. The engine list of a fresh xboard, which scans the plugin folders at start-up, and 3. a
# game from its entry. xboard keeps its settings in a file of this run only.
cd "$work/xboard"
rc="$work/xboardrc"
xboard -settingsFile "$rc" -saveSettingsFile "$rc" -fcp fairymax -tc 1 -inc 0 >/dev/null 2>&1 &
xb=$!
sleep 5
board=$(xdotool search --onlyvisible --class xboard | head -1)
xdotool windowactivate --sync "$board"
# F10 opens the menu bar; the sixth menu is Engine, its first item "Load New 1st Engine...".
xdotool key F10; sleep 0.5
for i in 1 2 3 4 5; do xdotool key Right; sleep 0.2; done
xdotool key Down; sleep 0.3; xdotool key Return; sleep 2
dialog=$(xdotool search --onlyvisible --name "Load first engine" | head -1)
import -window root "$out/load-engine.png"
[ -n "$dialog" ] && echo "list: the Load first engine dialog is open" || {
  echo "list: no Load first engine dialog"; status=1; }
# The list holds the settings' engines, then those of the plugin files: Sablemir's is the
# sixth row (rows of 25 pixels from y = 36 in the dialog).
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --window "$dialog" 40 $((36 + 5 * 25)) click 1; sleep 0.5
import -window root "$out/load-engine-chosen.png"
xdotool mousemove --window "$dialog" $((WIDTH - 150)) $((HEIGHT - 24)) click 1; sleep 3
xdotool windowactivate --sync "$board"
xdotool key ctrl+w   # Mode > Machine White
sleep 10
import -window root "$out/game.png"
xdotool windowactivate --sync "$board"; xdotool key ctrl+q; sleep 2
kill $xb 2>/dev/null; wait $xb 2>/dev/null
grep -i 'sablemir' "$rc" | sed 's/^/settings: /'
grep -qi '^"*sablemir' "$rc" && echo "list: Sablemir in xboard's saved engine list" \
  || { echo "list: Sablemir is not in the saved engine list"; status=1; }
if [ -f "$log" ] && grep -q '^SENDING move ' "$log"; then
  echo "game: the entry played $(grep -c '^SENDING move ' "$log") moves"
  cp "$log" "$out/game-WBLog.log"
else
  echo "game: no move from the entry"; status=1
fi
kill $wm 2>/dev/null
exit $status
EOF
