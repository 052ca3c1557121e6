#!/bin/sh
# The Debian packages end to end, as root on a Debian 12 machine: builds them (`make deb`),
# installs them with apt, runs their autopkgtests against the installed packages (the null
# runner, on this machine), removes them with apt and checks that the removal left nothing
# behind: the file tree of /usr, /etc and dpkg's lists are as they were before the install.
#
#   tools/checks/package-check.sh [--no-build]
#
# --no-build takes the sablemir_*.deb and arvendel_*.deb already in the repository root. The
# package build neither builds nor runs the test suite here (DEB_BUILD_OPTIONS=nocheck):
# `make test` runs the same tests. Prints one line per step and "N passed, N failed"; exits 1 when a step
# fails. Installs autopkgtest and the tests' own dependencies if missing.
set -u
cd "$(dirname "$0")/../.."
passed=0
failed=0
step() {
  if [ "$1" = 0 ]; then echo "ok: $2"; passed=$((passed + 1)); else echo "FAIL: $2"; failed=$((failed + 1)); fi
}
finish() {
  echo "packages: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit $?
}
[ "$(id -u)" -eq 0 ] || { echo "package-check: run as root (it installs and removes the packages)" >&2; exit 1; }
./tools/install/install-packages.sh package-check autopkgtest lintian >/dev/null || exit 1

if [ "${1:-}" != "--no-build" ]; then
  make deb DEB_BUILD_OPTIONS=nocheck >package-build.log 2>&1
  step $? "make deb (log in package-build.log)"
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
debs="./sablemir_${version}_${arch}.deb ./arvendel_${version}_${arch}.deb"
for deb in $debs; do [ -f "$deb" ] || { step 1 "no $deb"; finish; }; done
lintian --fail-on error $debs >lintian.log 2>&1
step $? "lintian finds no error (tags in lintian.log: $(grep -c '^[EW]:' lintian.log) errors and warnings)"

# A clean start: packages of an earlier check go first.
for p in arvendel sablemir; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$p" >/dev/null
done
snapshot() { find /usr /etc /var/lib/dpkg/info -xdev 2>/dev/null | sort; }
before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
snapshot >"$before"

# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get install -y -q $debs >package-install.log 2>&1
step $? "apt-get install $debs"
[ -x /usr/games/sablemir ] && [ -x /usr/games/arvendel ] && [ -f /usr/share/games/plugins/xboard/sablemir.eng ]
step $? "the programs are in /usr/games and xboard's engine file in place"

autopkgtest -B . -- null >autopkgtest.log 2>&1
step $? "autopkgtest (log in autopkgtest.log): $(sed -n '/@@@@ summary/,$p' autopkgtest.log | grep -v summary | tr -s ' ' | tr '\n' ';')"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q sablemir arvendel >>package-install.log 2>&1
step $? "apt-get remove sablemir arvendel"
snapshot >"$after"
left=$(comm -13 "$before" "$after")
[ -z "$left" ]
step $? "nothing left behind${left:+: $left}"
finish
