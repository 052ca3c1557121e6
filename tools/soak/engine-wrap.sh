#!/bin/bash
# Starts an engine for xboard and records how it ended: one line "exit N" or "signal NAME" in
# $SOAK_STATUS (appended, one line per start). Core dumps are allowed, so a crash leaves a core
# file in the engine's folder. xboard's SIGINT is ignored (as the engine itself does) and its
# SIGTERM is passed on, so the status is the engine's own.
#
# Usage: engine-wrap.sh ENGINE [ARGS...]
trap '' INT
ulimit -c unlimited 2>/dev/null
exec 3<&0
"$@" <&3 3<&- &
child=$!
exec 3<&-
trap 'kill -TERM $child 2>/dev/null' TERM
while :; do
  wait $child
  status=$?
  kill -0 $child 2>/dev/null || break  # wait was cut short by the trap: the engine still runs
done
if [ "$status" -gt 128 ]; then
  echo "signal $(kill -l $((status - 128)))" >>"${SOAK_STATUS:-/dev/null}"
else
  echo "exit $status" >>"${SOAK_STATUS:-/dev/null}"
fi
exit $status
