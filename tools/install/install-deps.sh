#!/bin/sh
# Installs the Debian 12 packages the build and the tests need (clang and its runtime
# libraries for the sanitizer and fuzz builds, stockfish as the tests' referee of legal
# moves, openbox and xprop for the test of where windows open), skipping those already present.
exec "$(dirname "$0")/install-packages.sh" deps build-essential clang libclang-rt-14-dev cmake \
  pkg-config python3 libgtest-dev libgmock-dev qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
  xvfb xauth stockfish openbox x11-utils
