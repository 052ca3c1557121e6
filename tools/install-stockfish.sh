#!/bin/sh
# Installs the Stockfish package that tools/verify-suite.py checks a suite against, unless it
# is already there.
dpkg-query -W -f='${Status}' stockfish 2>/dev/null | grep -q "install ok installed" && exit 0
command -v apt-get >/dev/null 2>&1 || { echo "verify-suite: no apt-get; install stockfish by hand"; exit 1; }
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q || true
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q stockfish
