#!/bin/sh
# Installs the Stockfish package that tools/checks/verify-suite.py checks a suite against, unless it
# is already there.
exec "$(dirname "$0")/install-packages.sh" verify-suite stockfish
