#!/bin/sh
# Installs the Debian 12 packages the build and the tests need (clang and its runtime
# libraries for the sanitizer and fuzz builds), skipping those already present.
set -e
PACKAGES="build-essential clang libclang-rt-14-dev cmake pkg-config python3 libgtest-dev libgmock-dev qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev xvfb xauth"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
