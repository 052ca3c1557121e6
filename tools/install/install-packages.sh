#!/bin/sh
# Installs the Debian packages named on the command line that are not installed yet, through
# apt-get (as root, or through sudo). The shared step of the install scripts.
#
#   tools/install/install-packages.sh [--optional] WHO PACKAGE...
#
# WHO names the caller in its messages. Without --optional the packages are installed in one
# go and any failure fails the script; with --optional each is tried on its own, one that
# cannot be installed is reported and left out, and the script succeeds.
optional=""
if [ "$1" = "--optional" ]; then optional=1; shift; fi
who="$1"
shift
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "$who: no apt-get; install by hand:$missing"
  [ -n "$optional" ] && exit 0
  exit 1
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -q || true
if [ -z "$optional" ]; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
  exit $?
fi
for p in $missing; do
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "$p" || echo "$who: could not install $p"
done
exit 0
