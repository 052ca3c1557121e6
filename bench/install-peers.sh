#!/bin/sh
# Installs the peer engines the benchmark compares against, and gnuplot for its plot, skipping
# those already present. A package that cannot be installed is left out: the benchmark then
# reports its rows as not available.
PACKAGES="stockfish toga2 glaurung fairymax phalanx gnuplot-nox"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
command -v apt-get >/dev/null 2>&1 || { echo "bench: no apt-get; peers not installed:$missing"; exit 0; }
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -q || true
for p in $missing; do
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "$p" || echo "bench: could not install $p"
done
exit 0
