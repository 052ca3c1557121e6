#!/bin/sh
# Runs every fuzz target of a clang sanitizer build for a fixed time on its committed corpus:
#   tests/fuzz/run.sh BUILD_DIR SECONDS [PARALLEL]
# New inputs go to BUILD_DIR/fuzz/<target>/, findings (crash, leak, timeout files) to
# BUILD_DIR/fuzz/findings/, each target's output to BUILD_DIR/fuzz/<target>.log. Fails when
# any target found something.
set -e
build=$(cd "$1" && pwd)
seconds=${2:-60}
parallel=${3:-1}
source=$(cd "$(dirname "$0")" && pwd)
out="$build/fuzz"
mkdir -p "$out/findings"

# Longest input per target: command lines make engine moves, so they get the least room.
max_len() {
  case "$1" in
    commands | wbinput | uci) echo 2048 ;;
    book) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  name=$1
  mkdir -p "$out/$name"
  status=0
  nice "$build/bin/fuzz_$name" -max_total_time="$seconds" -max_len="$(max_len "$name")" \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$out/findings/$name-" \
    "$out/$name" "$source/corpus/$name" >"$out/$name.log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
  echo "fuzz_$name: ${seconds} s, ${runs:-?} runs, exit status $status"
  return $status
}

if [ "${4:-}" = "--one" ]; then
  run_one "$5"
  exit
fi
# One process per target, PARALLEL at a time.
printf '%s\n' commands wbinput config book movetext uci pgn |
  xargs -P "$parallel" -I{} "$0" "$build" "$seconds" 1 --one {} || {
  echo "fuzzing found something: see $out/*.log and $out/findings/" >&2
  exit 1
}
