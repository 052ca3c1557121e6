#!/bin/sh
# The installed programs' data folders: an install layout of their own in a scratch folder
# (the program beside its shipped data, as `make install` lays them out), then runs from an
# empty folder, from a folder that holds data and from the build folder's program.
#
#   installed_data_test.sh SABLEMIR SABLEMIR_DATA_FROM_PROGRAM DATA [ARVENDEL ARVENDEL_DATA_FROM_PROGRAM]
#
# No run sees the real home folder: HOME and XDG_DATA_HOME point into the scratch folder.
SABLEMIR="$1"
SABLEMIR_REL="$2"
DATA="$3"
ARVENDEL="$4"
ARVENDEL_REL="$5"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work="$(mktemp -d)" || exit 1
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
HOME="$work/home"
XDG_DATA_HOME="$work/xdg"
export HOME XDG_DATA_HOME
mkdir -p "$HOME" "$work/prefix/bin" "$work/empty"

# Lays out PROGRAM in prefix/bin with the data files named after it at REL from there.
install_layout() {
  cp "$1" "$work/prefix/bin/"
  target="$work/prefix/bin/$2"
  mkdir -p "$target"
  shift 2
  for f in "$@"; do cp -r "$DATA/$f" "$target/"; done
}
session() { printf 'xboard\nprotover 2\nnew\nquit\n' | (cd "$1" && "$2") >"$work/out.txt" 2>&1; }

install_layout "$SABLEMIR" "$SABLEMIR_REL" books sablemir.ini
installed="$work/prefix/bin/sablemir"
chmod -R a-w "$work/prefix/bin/$SABLEMIR_REL"

# From a folder without data: a per-user copy, where the engine keeps its keys and its log.
session "$work/empty" "$installed"
user="$XDG_DATA_HOME/sablemir"
for f in books/MainBook.obk sablemir.ini rand.dat WBLog.log; do
  [ -f "$user/$f" ] || fail "no $f in the per-user folder"
done
[ -z "$(ls -A "$work/empty")" ] || fail "the engine wrote into the folder without data: $(ls "$work/empty")"
[ -w "$user/sablemir.ini" ] || fail "the per-user copy of sablemir.ini is not writable"
grep -q "feature done=1" "$work/out.txt" || fail "the engine in its per-user folder did not start"
# A second run keeps the user's files: the same keys, and a changed setting file stays.
cp "$user/rand.dat" "$work/keys"
echo "; the user's own line" >>"$user/sablemir.ini"
session "$work/empty" "$installed"
cmp -s "$user/rand.dat" "$work/keys" || fail "the second run made new random keys"
grep -q "the user's own line" "$user/sablemir.ini" || fail "the second run replaced the user's sablemir.ini"
# Without XDG_DATA_HOME the copy goes to ~/.local/share.
(unset XDG_DATA_HOME; session "$work/empty" "$installed")
[ -f "$HOME/.local/share/sablemir/rand.dat" ] || fail "no per-user folder below ~/.local/share"

# A folder that holds data (a GUI's engine folder) stays the working folder.
mkdir -p "$work/engine" && cp "$DATA/sablemir.ini" "$work/engine/"
rm -rf "$user"
session "$work/engine" "$installed"
[ -f "$work/engine/rand.dat" ] && [ -f "$work/engine/WBLog.log" ] || fail "the engine left its data folder"
[ -e "$user" ] && fail "the engine made a per-user folder though its folder holds data"

# The program of the build folder has no installed data beside it: it works where it starts.
mkdir -p "$work/build-run"
session "$work/build-run" "$SABLEMIR"
[ -f "$work/build-run/rand.dat" ] || fail "the build's engine did not work in its own folder"
[ -e "$user" ] && fail "the build's engine made a per-user folder"

if [ -n "$ARVENDEL" ]; then
  install_layout "$ARVENDEL" "$ARVENDEL_REL" graf style arvendel.ini
  # The books are Sablemir's, linked in, as the packages share them.
  ln -s ../sablemir/books "$work/prefix/bin/$ARVENDEL_REL/books"
  rm -rf "$XDG_DATA_HOME"
  # --report and --screenshot work in the per-user folder too; the picture's name counts
  # from the folder the program was started in.
  (cd "$work/empty" && "$work/prefix/bin/arvendel" --report e2e4 >"$work/out.txt" 2>&1) ||
    fail "arvendel --report failed: $(cat "$work/out.txt")"
  (cd "$work/empty" && QT_QPA_PLATFORM=offscreen "$work/prefix/bin/arvendel" --screenshot shot.png) ||
    fail "arvendel --screenshot failed"
  [ "$(ls -A "$work/empty")" = "shot.png" ] || fail "arvendel left in its start folder: $(ls -A "$work/empty")"
  for f in books/MainBook.obk graf/marble3.bmp arvendel.ini rand.dat; do
    [ -f "$XDG_DATA_HOME/arvendel/$f" ] || fail "no $f in Arvendel's per-user folder"
  done
  [ -L "$XDG_DATA_HOME/arvendel/books" ] && fail "Arvendel's per-user books are a link"
  [ "$(ls "$XDG_DATA_HOME")" = "arvendel" ] || fail "Arvendel wrote beside its folder: $(ls "$XDG_DATA_HOME")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed data folders: ok"
