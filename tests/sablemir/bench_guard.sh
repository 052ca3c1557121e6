#!/bin/sh
# Sameness guard: `sablemir bench 5` must search exactly the committed node counts and choose
# the committed best moves (tests/sablemir/bench_depth5.txt). Speed-ups never change them. A change of
# the search or the evaluation that is meant to change them updates the file in the same
# commit (sablemir bench 5 | sed 's/, [0-9]* ms$//; s/ in [0-9]* ms$//'), and the commit
# message says why the count changed.
# Both arguments may be relative to the folder the script is started in; a program name
# without a slash is looked up in PATH.
absolute() { case "$1" in /*) echo "$1" ;; */*) echo "$(pwd)/$1" ;; *) echo "$1" ;; esac; }
SABLEMIR="$(absolute "$1")"
EXPECTED="$2"
case "$EXPECTED" in /*) ;; *) EXPECTED="$(pwd)/$EXPECTED" ;; esac
work="$(mktemp -d)" || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$SABLEMIR" bench 5 >bench.txt 2>&1 || { echo "FAIL: sablemir bench 5 exited with $?"; cat bench.txt; exit 1; }
sed 's/, [0-9]* ms$//; s/ in [0-9]* ms$//' bench.txt >actual.txt
if ! diff -u "$EXPECTED" actual.txt; then
  echo "FAIL: bench 5 node counts or best moves differ from $EXPECTED (see the diff above)"
  exit 1
fi
echo "bench 5: $(tail -n 1 actual.txt)"
