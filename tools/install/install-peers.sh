#!/bin/sh
# Installs the peer engines the benchmark compares against, and gnuplot for its plot, skipping
# those already present. A package that cannot be installed is left out: the benchmark then
# reports its rows as not available.
exec "$(dirname "$0")/install-packages.sh" --optional bench stockfish toga2 glaurung \
  fairymax phalanx hoichess gnuchess sjeng gnuplot-nox
