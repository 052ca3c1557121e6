#!/bin/sh
# Installs the Debian 12 packages the build and the tests need, skipping those already
# present: the package build's dependencies as debian/control lists them (debhelper among
# them, for `make deb`; stockfish as the tests' referee of legal moves, openbox and xprop for
# the test of where windows open, the desktop-entry and AppStream validators), plus the
# compiler and clang with its runtime libraries for the sanitizer and fuzz builds.
here="$(dirname "$0")"
# The Build-Depends field, one package a line, without versions and build profiles;
# debhelper-compat is provided by debhelper.
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' "$here/../../debian/control" |
  sed 's/^Build-Depends://; /^[A-Z][A-Za-z-]*:/d' | tr ',' '\n' |
  sed 's/([^)]*)//g; s/<[^>]*>//g; s/[[:space:]]//g; /^$/d; s/^debhelper-compat$/debhelper/')
[ -n "$build_depends" ] || { echo "install-deps: no Build-Depends in debian/control" >&2; exit 1; }
# shellcheck disable=SC2086
exec "$here/install-packages.sh" deps build-essential clang libclang-rt-14-dev $build_depends
